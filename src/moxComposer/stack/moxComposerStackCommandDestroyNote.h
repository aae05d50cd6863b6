/*
 * Undoable removal of one note that restores both its place in the composite's list and its
 * position. setNote must run while the note has its parent; the node removal makes one for each
 * note in its content.
 */
#ifndef MOXCOMPOSERSTACKCOMMANDDESTROYNOTE_H
#define MOXCOMPOSERSTACKCOMMANDDESTROYNOTE_H

// Takes a note out of its composite.

#include "moxComposerStackCommand.h"

class moxComposerSceneNote;
class moxComposerStackCommandDestroyNotePrivate;

class moxComposerStackCommandDestroyNote : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandDestroyNote(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandDestroyNote() override;

    void setNote(moxComposerSceneNote *note);

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandDestroyNotePrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDDESTROYNOTE_H
