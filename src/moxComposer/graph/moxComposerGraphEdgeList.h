#ifndef MOXCOMPOSERGRAPHEDGELIST_H
#define MOXCOMPOSERGRAPHEDGELIST_H

// A list of graph edges; copies share the elements and it owns nothing.

#include <QList>

#include <initializer_list>

class moxComposerGraphEdge;

class moxComposerGraphEdgeList : public QList<moxComposerGraphEdge *>
{
public:
    moxComposerGraphEdgeList() {}
    moxComposerGraphEdgeList(const QList<moxComposerGraphEdge *> &other)
        : QList<moxComposerGraphEdge *>(other)
    {
    }
    moxComposerGraphEdgeList(std::initializer_list<moxComposerGraphEdge *> items)
        : QList<moxComposerGraphEdge *>(items)
    {
    }
};

#endif // MOXCOMPOSERGRAPHEDGELIST_H
