#ifndef MOXCOMPOSERGRAPH_P_H
#define MOXCOMPOSERGRAPH_P_H

#include "moxComposerGraphOrder_p.h"
#include "moxComposerScenePolish_p.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <QPair>

class QGraphicsItem;
class moxComposerGraph;
class moxComposerGraphEdge;
class moxComposerGraphNode;
class moxComposerSceneEdge;
class moxComposerSceneNode;
class moxComposerSceneNodeControl;
class moxComposerGraphNodePrivate;

// The edges of one kind (out, in, dummy out, dummy in) at every graph node, kept in the node
// itself: a hash of a list per node would cost an entry and an allocation four times per node.
// It reads as that hash: an iterator is the node's list, and only a null node has none.
class moxComposerGraphEdgeIndex
{
public:
    using List = moxComposerOrderedList<moxComposerGraphEdge *>;
    explicit moxComposerGraphEdgeIndex(List moxComposerGraphNodePrivate::*member) : m_member(member) {}
    List &operator[](moxComposerGraphNode *node) const;
    List *find(moxComposerGraphNode *node) const;
    const List *constFind(moxComposerGraphNode *node) const { return find(node); }
    List *end() const { return nullptr; }
    const List *constEnd() const { return nullptr; }
    List value(moxComposerGraphNode *node) const;
    // Empties the node's list.
    void remove(moxComposerGraphNode *node) const;
    // The lists go with their nodes.
    void clear() const {}

private:
    List moxComposerGraphNodePrivate::*m_member;
};

// The three maps keep filing order, so that nodes(), edges(), toString(), root() and the layout
// are the same on every run. Every edge of the edge map is also indexed by its ends.
class moxComposerGraphPrivate
{
public:
    moxComposerGraphPrivate();
    // A layout asked for and not yet run.
    bool layoutPending = false;
    moxComposerScenePolish polish;
    moxComposerGraphNode *begin(moxComposerSceneNode *node) const;
    moxComposerGraphNode *end(moxComposerSceneNode *node) const;
    void addNode(moxComposerSceneNode *node, moxComposerGraphNode *graphNode, moxComposerGraphNode *parent);
    void remNode(moxComposerSceneNode *node, moxComposerGraphNode *graphNode, moxComposerGraphNode *parent);
    moxComposerGraphEdge *addDummyEdge(moxComposerGraphNode *from, moxComposerGraphNode *to,
                                       moxComposerSceneNode *node, int id = 0);
    void remDummyEdge(moxComposerGraphEdge *edge, moxComposerSceneNode *node);
    void removeDummyEdge(moxComposerSceneNode *node);
    // Dummy edges under node from (begin of parent -> begin of node) or (end of node -> end of parent).
    void removeParentDummyEdges(moxComposerSceneNode *parent, moxComposerSceneNode *node);
    bool exists(moxComposerSceneEdge *edge) const;
    // Whether the parent holds nothing once the node is out (the node may still be listed).
    bool emptyWithout(moxComposerSceneNode *parent, moxComposerSceneNode *node) const;
    // The nodes whose graph nodes a scene edge joins (a control for its strips and blocks); false
    // for an edge inside a composite from or to its own port, which joins nothing.
    static bool ends(moxComposerSceneEdge *edge, moxComposerSceneNode *&s, moxComposerSceneNode *&t);
    bool exists(moxComposerGraphNode *from, moxComposerGraphNode *to) const;

    void fileEdge(moxComposerSceneEdge *key, moxComposerGraphEdge *edge);
    void unfileEdge(moxComposerGraphEdge *edge);
    bool isDummy(moxComposerGraphEdge *edge) const;
    // A new node or edge joins the scene at the next synchronize(); one that leaves before
    // never touches the scene's index.
    void show(QGraphicsItem *item);
    void hide(QGraphicsItem *item);
    void show(moxComposerGraphEdge *edge);
    void hide(moxComposerGraphEdge *edge);
    // The holder a shown item joins the scene under.
    QGraphicsItem *holderFor(QGraphicsItem *item);
    // The edges of an index at a node, without copying them; empty for a node not indexed.
    static QList<moxComposerGraphEdge *> edgesAt(const moxComposerGraphEdgeIndex &index, moxComposerGraphNode *node);
    int inCount(moxComposerGraphNode *node) const;
    int outCount(moxComposerGraphNode *node) const;
    // Unlinks, takes out of the scene and deletes an edge of the edge map.
    void dropEdge(moxComposerGraphEdge *edge);

    void addLeaf(moxComposerSceneNode *node, moxComposerSceneNode *parent);
    void addComposite(moxComposerSceneNode *node, moxComposerSceneNode *parent);
    void addControl(moxComposerSceneNodeControl *node, moxComposerSceneNode *parent);
    void wireCaseBlock(moxComposerSceneNodeControl *control, moxComposerSceneNode *block, int id);

    moxComposerOrderedMultiMap<moxComposerSceneEdge *, moxComposerGraphEdge *> edges;
    moxComposerOrderedMultiMap<moxComposerSceneNode *, moxComposerGraphNode *> nodes;
    moxComposerOrderedMultiMap<moxComposerSceneNode *, moxComposerGraphEdge *> dummyEdges;
    moxComposerGraph *graph = nullptr;
    // A graph edge stands for every scene edge that resolves to its pair of graph nodes (two
    // inputs of one node fed by the same output, a node feeding a control's header and one of its
    // blocks): it is filed under the first of them, the others wait here in drawing order, and
    // it goes only with the last of them.
    QHash<moxComposerGraphEdge *, QVector<moxComposerSceneEdge *>> sharers;
    QHash<moxComposerSceneEdge *, moxComposerGraphEdge *> shared;
    // The regular (not dummy) edge from one graph node to another, else null.
    moxComposerGraphEdge *regularEdge(moxComposerGraphNode *from, moxComposerGraphNode *to) const;

    moxComposerGraphEdgeIndex outEdges;
    moxComposerGraphEdgeIndex inEdges;
    // The dummy edges alone, by their ends.
    moxComposerGraphEdgeIndex dummyOut;
    moxComposerGraphEdgeIndex dummyIn;
    QHash<QPair<moxComposerGraphNode *, moxComposerGraphNode *>, int> pairs;
    // Items waiting for synchronize(), in the order shown. One that leaves first is only noted in
    // left and passed over (no index per item); shown again, it keeps its place.
    QVector<QGraphicsItem *> pending;
    QSet<QGraphicsItem *> left;
    // The same for edges, which join the edge holders (items that draw the edges they hold).
    QVector<moxComposerGraphEdge *> pendingEdges;
    QSet<moxComposerGraphEdge *> leftEdges;
    // Items in the scene are children of holders, edges drawn by holders of their own below those
    // of nodes, at most holderSize each. Qt takes an item out of its parent's list, or of the
    // scene's list of top-level items, by looking for it from the front once a removal left a hole:
    // short lists keep each removal cheap, whatever the order. The holder new items join, per kind
    // (0 edges, 1 nodes); a holder emptied otherwise is deleted.
    static constexpr int holderSize = 64;
    QGraphicsItem *open[2] = {nullptr, nullptr};
};

#endif // MOXCOMPOSERGRAPH_P_H
