#ifndef MOXCOMPOSERGRAPHNODELIST_H
#define MOXCOMPOSERGRAPHNODELIST_H

// A list of graph nodes; copies share the elements and it owns nothing.

#include <QList>

#include <initializer_list>

class moxComposerGraphNode;

class moxComposerGraphNodeList : public QList<moxComposerGraphNode *>
{
public:
    moxComposerGraphNodeList() {}
    moxComposerGraphNodeList(const QList<moxComposerGraphNode *> &other)
        : QList<moxComposerGraphNode *>(other)
    {
    }
    moxComposerGraphNodeList(std::initializer_list<moxComposerGraphNode *> items)
        : QList<moxComposerGraphNode *>(items)
    {
    }
};

#endif // MOXCOMPOSERGRAPHNODELIST_H
