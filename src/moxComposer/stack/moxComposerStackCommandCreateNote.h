/*
 * Redo needs a scene and a parent; undo takes the note out and saves its position and index for
 * the next redo.
 */
#ifndef MOXCOMPOSERSTACKCOMMANDCREATENOTE_H
#define MOXCOMPOSERSTACKCOMMANDCREATENOTE_H

// Creates a note in a composite; the note is made once and reused.

#include "moxComposerStackCommand.h"
#include <QPointF>

class moxComposerSceneNodeComposite;
class moxComposerSceneNote;
class moxComposerStackCommandCreateNotePrivate;

class moxComposerStackCommandCreateNote : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandCreateNote(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandCreateNote() override;

    void setParent(moxComposerSceneNodeComposite *parent);
    // Used until the first undo, which overwrites it with the note's scene position.
    void setPosition(const QPointF &position);
    // Null until a redo has made the note.
    moxComposerSceneNote *note() const;

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandCreateNotePrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDCREATENOTE_H
