/*
 * Finds the drawn edges that join a given pair of transmitters, for the tree of composites and
 * control blocks under one root, so that link results can be shown without walking the tree. An
 * index is filled at the first query; from then on the static functions pass changes in the scene
 * to the built indexes through a shared registry. Entries are keyed by edge and composite, because
 * the composite decides which transmitter a port stands for. Queries resolve the entries they use
 * again and rebuild the index when one no longer matches.
 */
#include "moxComposerSceneEdgeIndex_p.h"
#include <moxComposer/moxComposerNode>
#include "moxComposerSceneEdge.h"
#include "moxComposerSceneNodeComposite.h"
#include "moxComposerSceneNodeComposite_p.h"
#include "moxComposerSceneNodeControl.h"
#include "moxComposerScenePort.h"
#include <moxComposer/moxComposerTransmitterLink>

#include <QList>

namespace {

// Holds the live indexes, so that the static functions can reach them without knowing any root.
QList<moxComposerSceneEdgeIndex *> &registry()
{
    static QList<moxComposerSceneEdgeIndex *> indexes;
    return indexes;
}

} // namespace

moxComposerSceneEdgeIndex::moxComposerSceneEdgeIndex(moxComposerSceneNodeComposite *root) : m_root(root)
{
    registry().append(this);
}

moxComposerSceneEdgeIndex::~moxComposerSceneEdgeIndex()
{
    registry().removeAll(this);
}

// Creates the index on first request and keeps it on the root composite; it stays empty until a
// query calls refresh().
moxComposerSceneEdgeIndex *moxComposerSceneEdgeIndex::of(moxComposerSceneNodeComposite *root)
{
    if (!root->d->index)
        root->d->index = new moxComposerSceneEdgeIndex(root);
    return root->d->index;
}

// Finds the transmitters at the two ends as seen from inside k. A port of k itself works the other
// way round there: its inputs send into the composite and its outputs receive from it. So a source
// at inputPorts() index 1 of k gives receivers() entry 1, while one at outputPorts() index 1 of a
// child gives emitters() entry 1. On false, the pair may be half filled.
bool moxComposerSceneEdgeIndex::resolve(moxComposerSceneNodeComposite *k, moxComposerSceneEdge *edge, Pair &pair)
{
    moxComposerScenePort *p = edge ? edge->source() : nullptr;
    moxComposerScenePort *q = edge ? edge->destination() : nullptr;
    if (!p || !q || !p->node() || !q->node() || !p->node()->wrapee() || !q->node()->wrapee())
        return false;
    moxComposerSceneNode *n = p->node();
    pair.first = n == k ? n->wrapee()->receivers().value(n->inputPorts().indexOf(p))
                        : n->wrapee()->emitters().value(n->outputPorts().indexOf(p));
    moxComposerSceneNode *m = q->node();
    pair.second = m == k ? m->wrapee()->emitters().value(m->outputPorts().indexOf(q))
                         : m->wrapee()->receivers().value(m->inputPorts().indexOf(q));
    return pair.first && pair.second;
}

void moxComposerSceneEdgeIndex::clear()
{
    m_composites.clear();
    m_controls.clear();
    m_entries.clear();
    m_byPair.clear();
    m_byComposite.clear();
    m_byEdge.clear();
    m_unresolved.clear();
    m_built = false;
}

void moxComposerSceneEdgeIndex::build()
{
    clear();
    cover(m_root);
    m_built = true;
}

// Adds a node and what lies below it. The sets of known composites and controls stop a second
// visit, so covering a subtree twice adds nothing; a node of neither kind has no edges to list.
void moxComposerSceneEdgeIndex::cover(moxComposerSceneNode *node)
{
    if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
        if (m_composites.contains(composite))
            return;
        m_composites.insert(composite);
        for (moxComposerSceneEdge *edge : composite->edges())
            insert(composite, edge);
        for (moxComposerSceneNode *child : composite->nodes())
            cover(child);
    } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
        if (m_controls.contains(control))
            return;
        m_controls.insert(control);
        for (moxComposerSceneNodeComposite *block : control->blocks())
            cover(block);
    }
}

void moxComposerSceneEdgeIndex::uncover(moxComposerSceneNode *node)
{
    if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
        if (!m_composites.remove(composite))
            return;
        // A copy, since remove() shrinks the stored set. The index's own record is used rather
        // than composite->edges(), so an edge the composite has already dropped goes too.
        const QSet<moxComposerSceneEdge *> edges = m_byComposite.value(composite);
        for (moxComposerSceneEdge *edge : edges)
            remove(Key(edge, composite));
        for (moxComposerSceneNode *child : composite->nodes())
            uncover(child);
    } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
        if (!m_controls.remove(control))
            return;
        for (moxComposerSceneNodeComposite *block : control->blocks())
            uncover(block);
    }
}

// A known key is left as it is, even if its ends have changed: to update an entry, remove it first
// and insert it again.
void moxComposerSceneEdgeIndex::insert(moxComposerSceneNodeComposite *composite, moxComposerSceneEdge *edge)
{
    const Key key(edge, composite);
    if (m_entries.contains(key))
        return;
    Pair pair(nullptr, nullptr);
    if (resolve(composite, edge, pair))
        m_byPair[pair].insert(key);
    else
        m_unresolved.insert(key);
    // Unresolved entries are stored as well, so that remove() and the lookups by edge or composite
    // find them.
    m_entries.insert(key, pair);
    m_byComposite[composite].insert(edge);
    m_byEdge[edge].insert(composite);
}

// Takes the entry out of every map and drops sets that become empty. The key is still read after
// its set elements are erased, so pass a copy, not a reference into those sets.
void moxComposerSceneEdgeIndex::remove(const Key &key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return;
    // The pair recorded at insertion is used, because the edge's ends may already be different.
    auto byPair = m_byPair.find(*it);
    if (byPair != m_byPair.end()) {
        byPair->remove(key);
        if (byPair->isEmpty())
            m_byPair.remove(*it);
    }
    m_unresolved.remove(key);
    m_entries.remove(key);
    auto byComposite = m_byComposite.find(key.second);
    if (byComposite != m_byComposite.end()) {
        byComposite->remove(key.first);
        if (byComposite->isEmpty())
            m_byComposite.remove(key.second);
    }
    auto byEdge = m_byEdge.find(key.first);
    if (byEdge != m_byEdge.end()) {
        byEdge->remove(key.second);
        if (byEdge->isEmpty())
            m_byEdge.remove(key.first);
    }
}

void moxComposerSceneEdgeIndex::refresh()
{
    if (!m_built)
        build();
    // Ends that did not resolve when they were listed may resolve now (ports appended since).
    const QSet<Key> unresolved = m_unresolved;
    // Walks a copy, as remove() and insert() change m_unresolved.
    for (const Key &key : unresolved) {
        Pair pair(nullptr, nullptr);
        if (resolve(key.second, key.first, pair)) {
            remove(key);
            insert(key.second, key.first);
        }
    }
}

// Tells whether an edge other than the given one joins the pair. If a listed edge has moved
// elsewhere unnoticed and no other matches, the index is rebuilt and searched once more before the
// answer is false.
bool moxComposerSceneEdgeIndex::resolvedByOther(const Pair &pair, moxComposerSceneEdge *edge)
{
    refresh();
    for (int pass = 0; pass < 2; ++pass) {
        bool stale = false;
        auto it = m_byPair.constFind(pair);
        if (it != m_byPair.constEnd()) {
            for (const Key &key : *it) {
                if (key.first == edge)
                    continue;
                Pair now(nullptr, nullptr);
                if (resolve(key.second, key.first, now) && now == pair)
                    return true;
                stale = true;
            }
        }
        if (!stale)
            return false;
        build();
    }
    return false;
}

void moxComposerSceneEdgeIndex::propagate(const moxComposerTransmitterLinkList &valid,
                                          const moxComposerTransmitterLinkList &invalid)
{
    refresh();
    // Each entry is checked against its ends again; a stale one means the index missed a change.
    bool stale = false;
    auto mark = [&](const moxComposerTransmitterLinkList &links, bool validity) {
        for (moxComposerTransmitterLink *link : links) {
            const Pair pair(link->source(), link->destination());
            auto it = m_byPair.constFind(pair);
            if (it == m_byPair.constEnd())
                continue;
            // Stale entries are only noted here; removing them would change the set being walked.
            for (const Key &key : *it) {
                Pair now(nullptr, nullptr);
                if (!resolve(key.second, key.first, now) || now != pair) {
                    stale = true;
                    continue;
                }
                if (validity)
                    key.first->validate();
                else
                    key.first->invalidate();
            }
        }
    };
    // Invalid links go first, so a pair present in both lists ends up valid. The repeat after a
    // rebuild keeps this order.
    mark(invalid, false);
    mark(valid, true);
    if (stale) {
        build();
        mark(invalid, false);
        mark(valid, true);
    }
}

// An index not yet built is skipped, since build() will read the edge from the composite.
void moxComposerSceneEdgeIndex::edgeAdded(moxComposerSceneNodeComposite *composite, moxComposerSceneEdge *edge)
{
    for (moxComposerSceneEdgeIndex *index : qAsConst(registry())) {
        if (index->m_built && index->m_composites.contains(composite))
            index->insert(composite, edge);
    }
}

// No check that the composite is covered is needed: remove() ignores an unknown key.
void moxComposerSceneEdgeIndex::edgeRemoved(moxComposerSceneNodeComposite *composite, moxComposerSceneEdge *edge)
{
    for (moxComposerSceneEdgeIndex *index : qAsConst(registry())) {
        if (index->m_built)
            index->remove(Key(edge, composite));
    }
}

void moxComposerSceneEdgeIndex::nodeAdded(moxComposerSceneNodeComposite *composite, moxComposerSceneNode *node)
{
    for (moxComposerSceneEdgeIndex *index : qAsConst(registry())) {
        if (index->m_built && index->m_composites.contains(composite))
            index->cover(node);
    }
}

// Follows the children and blocks the node holds at the time of the call, so those must still be
// attached for their entries to go too.
void moxComposerSceneEdgeIndex::nodeRemoved(moxComposerSceneNodeComposite *composite, moxComposerSceneNode *node)
{
    for (moxComposerSceneEdgeIndex *index : qAsConst(registry())) {
        if (index->m_built && index->m_composites.contains(composite))
            index->uncover(node);
    }
}

void moxComposerSceneEdgeIndex::blockAdded(moxComposerSceneNodeControl *control, moxComposerSceneNodeComposite *block)
{
    for (moxComposerSceneEdgeIndex *index : qAsConst(registry())) {
        if (index->m_built && index->m_controls.contains(control))
            index->cover(block);
    }
}

void moxComposerSceneEdgeIndex::blockRemoved(moxComposerSceneNodeControl *control,
                                             moxComposerSceneNodeComposite *block)
{
    for (moxComposerSceneEdgeIndex *index : qAsConst(registry())) {
        if (index->m_built && index->m_controls.contains(control))
            index->uncover(block);
    }
}

void moxComposerSceneEdgeIndex::edgeChanged(moxComposerSceneEdge *edge)
{
    for (moxComposerSceneEdgeIndex *index : qAsConst(registry())) {
        if (!index->m_built)
            continue;
        // A copy again, because the loop removes and re-adds the same composites. An edge listed
        // nowhere gives an empty set.
        const QSet<moxComposerSceneNodeComposite *> composites = index->m_byEdge.value(edge);
        for (moxComposerSceneNodeComposite *composite : composites) {
            index->remove(Key(edge, composite));
            index->insert(composite, edge);
        }
    }
}

// Uses the edge only as a key and never reads its ports, so it can run from the edge's destructor.
void moxComposerSceneEdgeIndex::forgetEdge(moxComposerSceneEdge *edge)
{
    for (moxComposerSceneEdgeIndex *index : qAsConst(registry())) {
        const QSet<moxComposerSceneNodeComposite *> composites = index->m_byEdge.value(edge);
        for (moxComposerSceneNodeComposite *composite : composites)
            index->remove(Key(edge, composite));
    }
}

// Drops this composite's own entries only; unlike uncover(), it does not go down to child nodes.
void moxComposerSceneEdgeIndex::forgetComposite(moxComposerSceneNodeComposite *composite)
{
    for (moxComposerSceneEdgeIndex *index : qAsConst(registry())) {
        const QSet<moxComposerSceneEdge *> edges = index->m_byComposite.value(composite);
        for (moxComposerSceneEdge *edge : edges)
            index->remove(Key(edge, composite));
        index->m_composites.remove(composite);
    }
}

void moxComposerSceneEdgeIndex::forgetControl(moxComposerSceneNodeControl *control)
{
    for (moxComposerSceneEdgeIndex *index : qAsConst(registry()))
        index->m_controls.remove(control);
}

// Empties the indexes but keeps them registered; the next query on each builds it anew from its
// root.
void moxComposerSceneEdgeIndex::invalidateAll()
{
    for (moxComposerSceneEdgeIndex *index : qAsConst(registry()))
        index->clear();
}
