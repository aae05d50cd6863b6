#ifndef MOXCOMPOSERSTACKCOMMANDGROUPSTATE_P_H
#define MOXCOMPOSERSTACKCOMMANDGROUPSTATE_P_H

// What the create-group and destroy-group commands keep: the group, its parent, the nodes and
// notes that go in or out, the one-level moves made by the first redo (owned), and the places the
// group and the notes leave in the parent's lists.

#include <moxComposer/moxComposerSceneNodeList>
#include <moxComposer/moxComposerSceneNoteList>
#include "moxComposerStackCommandReparentNode.h"

#include <QList>
#include <QPointF>
#include <QtAlgorithms>

class moxComposerSceneNodeComposite;

struct moxComposerStackCommandGroupState
{
    moxComposerStackCommandGroupState() = default;
    moxComposerStackCommandGroupState(const moxComposerStackCommandGroupState &) = delete;
    moxComposerStackCommandGroupState &operator=(const moxComposerStackCommandGroupState &) = delete;
    ~moxComposerStackCommandGroupState() { qDeleteAll(reparents); }

    moxComposerSceneNodeComposite *node = nullptr;
    moxComposerSceneNodeComposite *parent = nullptr;
    moxComposerSceneNodeList nodes;
    moxComposerSceneNoteList notes;
    QList<moxComposerStackCommandReparentNode *> reparents;
    bool first = true;
    QPointF position;
    int index = -1;
    QList<int> noteIndexes;
};

#endif // MOXCOMPOSERSTACKCOMMANDGROUPSTATE_P_H
