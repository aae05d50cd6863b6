/*
 * Gives a list of note item pointers a class name that can be forward declared.
 */
#ifndef MOXCOMPOSERSCENENOTELIST_H
#define MOXCOMPOSERSCENENOTELIST_H

// A list of scene note items; it owns nothing.

#include <QList>

#include <initializer_list>

class moxComposerSceneNote;

class moxComposerSceneNoteList : public QList<moxComposerSceneNote *>
{
public:
    moxComposerSceneNoteList() {}
    // Not explicit, so a plain QList can be passed where this type is expected.
    moxComposerSceneNoteList(const QList<moxComposerSceneNote *> &other)
        : QList<moxComposerSceneNote *>(other)
    {
    }
    moxComposerSceneNoteList(std::initializer_list<moxComposerSceneNote *> items)
        : QList<moxComposerSceneNote *>(items)
    {
    }
};

#endif // MOXCOMPOSERSCENENOTELIST_H
