#ifndef MOXCOMPOSERSCENEEDGEINDEX_P_H
#define MOXCOMPOSERSCENEEDGEINDEX_P_H

// The edges below a root composite under the transmitter pair each resolves to, so that marking
// the edges of a connection change visits only the edges of the listed pairs. Built by one walk at
// the first propagation from the root, then kept up to date by the composites' and controls' list
// operations and the edges' end setters; removing a port rebuilds it at the next propagation.

#include <moxComposer/moxComposerTransmitterLinkList>

#include <QHash>
#include <QPair>
#include <QSet>

class moxComposerSceneEdge;
class moxComposerSceneNode;
class moxComposerSceneNodeComposite;
class moxComposerSceneNodeControl;
class moxComposerTransmitter;

class moxComposerSceneEdgeIndex
{
public:
    typedef QPair<moxComposerTransmitter *, moxComposerTransmitter *> Pair;
    // One edge as seen from one composite that lists it.
    typedef QPair<moxComposerSceneEdge *, moxComposerSceneNodeComposite *> Key;

    explicit moxComposerSceneEdgeIndex(moxComposerSceneNodeComposite *root);
    ~moxComposerSceneEdgeIndex();

    // The index of a root composite, made at the first call; freed with the root.
    static moxComposerSceneEdgeIndex *of(moxComposerSceneNodeComposite *root);

    // The pair of the edge seen from k; k's own ports play the opposite role. False for an edge
    // that breaks the port correspondence.
    static bool resolve(moxComposerSceneNodeComposite *k, moxComposerSceneEdge *edge, Pair &pair);

    // The same marks as a walk over every edge below the root: valid after invalid.
    void propagate(const moxComposerTransmitterLinkList &valid, const moxComposerTransmitterLinkList &invalid);

    // Whether an edge other than the given one still resolves to the pair.
    bool resolvedByOther(const Pair &pair, moxComposerSceneEdge *edge);

    // Hooks of the items' list operations; each reaches every index that is built.
    static void edgeAdded(moxComposerSceneNodeComposite *composite, moxComposerSceneEdge *edge);
    static void edgeRemoved(moxComposerSceneNodeComposite *composite, moxComposerSceneEdge *edge);
    static void nodeAdded(moxComposerSceneNodeComposite *composite, moxComposerSceneNode *node);
    static void nodeRemoved(moxComposerSceneNodeComposite *composite, moxComposerSceneNode *node);
    static void blockAdded(moxComposerSceneNodeControl *control, moxComposerSceneNodeComposite *block);
    static void blockRemoved(moxComposerSceneNodeControl *control, moxComposerSceneNodeComposite *block);
    static void edgeChanged(moxComposerSceneEdge *edge);
    // Items going away: their entries leave without being read.
    static void forgetEdge(moxComposerSceneEdge *edge);
    static void forgetComposite(moxComposerSceneNodeComposite *composite);
    static void forgetControl(moxComposerSceneNodeControl *control);
    // Positions changed in a way the hooks do not follow: rebuild at the next propagation.
    static void invalidateAll();

private:
    void build();
    void refresh();
    void cover(moxComposerSceneNode *node);
    void uncover(moxComposerSceneNode *node);
    void insert(moxComposerSceneNodeComposite *composite, moxComposerSceneEdge *edge);
    void remove(const Key &key);
    void clear();

    moxComposerSceneNodeComposite *m_root;
    bool m_built = false;
    QSet<moxComposerSceneNodeComposite *> m_composites;
    QSet<moxComposerSceneNodeControl *> m_controls;
    QHash<Key, Pair> m_entries;
    QHash<Pair, QSet<Key>> m_byPair;
    QHash<moxComposerSceneNodeComposite *, QSet<moxComposerSceneEdge *>> m_byComposite;
    QHash<moxComposerSceneEdge *, QSet<moxComposerSceneNodeComposite *>> m_byEdge;
    QSet<Key> m_unresolved;
};

#endif // MOXCOMPOSERSCENEEDGEINDEX_P_H
