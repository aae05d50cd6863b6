/*
 * Gives lists of edges one named type that converts implicitly from a plain list of edge pointers,
 * so what QList's own operations return can be passed on without a cast.
 */
#ifndef MOXCOMPOSERSCENEEDGELIST_H
#define MOXCOMPOSERSCENEEDGELIST_H

// A list of scene edge items; it owns nothing.

#include <QList>

#include <initializer_list>

class moxComposerSceneEdge;

class moxComposerSceneEdgeList : public QList<moxComposerSceneEdge *>
{
public:
    moxComposerSceneEdgeList() {}
    moxComposerSceneEdgeList(const QList<moxComposerSceneEdge *> &other)
        : QList<moxComposerSceneEdge *>(other)
    {
    }
    moxComposerSceneEdgeList(std::initializer_list<moxComposerSceneEdge *> items)
        : QList<moxComposerSceneEdge *>(items)
    {
    }
};

#endif // MOXCOMPOSERSCENEEDGELIST_H
