#ifndef MOXCOMPOSERGRAPHNODE_P_H
#define MOXCOMPOSERGRAPHNODE_P_H

#include "moxComposerGraphOrder_p.h"

#include "moxComposerGraphNode.h"
#include "moxComposerGraphNodeList.h"

#include <QAtomicInt>
#include <QMutex>
#include <QString>

class moxComposerGraphEdge;
class moxComposerGraphNode;

// The three lists keep insertion order and remove in constant time (a Begin of a large
// composite has thousands of successors and children).
class moxComposerGraphNodePrivate
{
public:
    // What every evaluation step reads, first and together (one cache line): the state, the
    // queue mark and the shared copies of the two lists.
    // Read by paint() in the GUI thread while the evaluating thread writes them.
    QAtomicInt status = 0;
    QAtomicInt breakpoint = 0;
    QAtomicInt initialEndLoop = 0;
    QAtomicInt endLoop = 0;
    QAtomicInt successorsDirty = 1;
    QAtomicInt predecessorsDirty = 1;
    moxComposerGraphNode::QueueMark queueMark;
    // The run order build that last numbered this node, and the node's step there: how a build
    // finds the nodes it has already numbered without a table of its own.
    quint64 orderBuild = 0;
    int orderSlot = -1;
    // What a build reads of the node itself (its kind and whether it decides its links at run
    // time), neither of which changes once the node is made: noted here the first time (in the
    // padding after the slot), so a build reads neither through virtual calls nor dynamic_cast. A
    // kind of -1: not noted yet.
    qint8 runKind = -1;
    bool runAsksSuccessors = false;
    bool runAsksPredecessors = false;
    moxComposerGraphNodeList successorsCopy;
    moxComposerGraphNodeList predecessorsCopy;

    QString title;
    moxComposerOrderedList<moxComposerGraphNode *> successors;
    moxComposerOrderedList<moxComposerGraphNode *> predecessors;
    moxComposerOrderedList<moxComposerGraphNode *> children;

    // Shared copies of the two lists for the evaluator, rebuilt after a change.
    moxComposerGraphNodeList cached(const moxComposerOrderedList<moxComposerGraphNode *> &list,
                                    moxComposerGraphNodeList &copy, QAtomicInt &dirty)
    {
        if (dirty.loadAcquire()) {
            QMutexLocker lock(&cacheMutex);
            if (dirty.loadAcquire()) {
                copy = list.toList();
                dirty.storeRelease(0);
            }
        }
        return copy;
    }
    QMutex cacheMutex;

    // The graph's edges at this node (moxComposerGraphEdgeIndex): all out and in, and the dummy
    // ones alone.
    moxComposerOrderedList<moxComposerGraphEdge *> outEdges;
    moxComposerOrderedList<moxComposerGraphEdge *> inEdges;
    moxComposerOrderedList<moxComposerGraphEdge *> dummyOut;
    moxComposerOrderedList<moxComposerGraphEdge *> dummyIn;
};

#endif // MOXCOMPOSERGRAPHNODE_P_H
