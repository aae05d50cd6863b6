/*
 * Gives a list of node item pointers a class name that can be forward declared.
 */
#ifndef MOXCOMPOSERSCENENODELIST_H
#define MOXCOMPOSERSCENENODELIST_H

// A list of scene node items; it owns nothing.

#include <QList>

#include <initializer_list>

class moxComposerSceneNode;

class moxComposerSceneNodeList : public QList<moxComposerSceneNode *>
{
public:
    moxComposerSceneNodeList() {}
    // Not explicit, so a plain QList can be passed where this type is expected.
    moxComposerSceneNodeList(const QList<moxComposerSceneNode *> &other)
        : QList<moxComposerSceneNode *>(other)
    {
    }
    moxComposerSceneNodeList(std::initializer_list<moxComposerSceneNode *> items)
        : QList<moxComposerSceneNode *>(items)
    {
    }
};

#endif // MOXCOMPOSERSCENENODELIST_H
