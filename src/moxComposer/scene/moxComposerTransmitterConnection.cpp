/*
 * Links or unlinks the two transmitters a scene edge stands for and marks the edges whose links
 * changed. Connecting and disconnecting both resolve the edge to a transmitter pair, hand it to
 * moxComposerTransmitter and pass the links that come back to the propagation step. That step uses
 * the edge index for a root and a recursive walk for other composites. The areBrothers overloads
 * stand apart and only compare parents.
 */
#include "moxComposerTransmitterConnection.h"
#include "moxComposerSceneEdge.h"
#include "moxComposerSceneEdgeIndex_p.h"
#include "moxComposerSceneNodeComposite.h"
#include "moxComposerSceneNodeControl.h"
#include "moxComposerSceneNote.h"
#include <moxComposer/moxComposerTransmitter>
#include <moxComposer/moxComposerTransmitterLink>

void moxComposerTransmitterConnection(moxComposerSceneNodeComposite *root,
                                      moxComposerSceneNodeComposite *parent, moxComposerSceneEdge *edge,
                                      bool propagate)
{
    moxComposerSceneEdgeIndex::Pair pair;
    // An edge that breaks the port correspondence is ignored: no link, no mark.
    if (!moxComposerSceneEdgeIndex::resolve(parent, edge, pair))
        return;
    moxComposerTransmitterLinkList valid;
    moxComposerTransmitterLinkList invalid;
    // The transmitters are linked whatever propagate and root are; those two decide only whether
    // edges get marked.
    moxComposerTransmitter::onTransmittersConnected(pair.first, pair.second, valid, invalid);
    if (propagate && root)
        moxComposerPropagateEdgeValidity(root, valid, invalid);
}

void moxComposerTransmitterDisconnection(moxComposerSceneNodeComposite *root,
                                         moxComposerSceneNodeComposite *parent, moxComposerSceneEdge *edge,
                                         bool propagate)
{
    moxComposerSceneEdgeIndex::Pair pair;
    if (!moxComposerSceneEdgeIndex::resolve(parent, edge, pair))
        return;
    // Another edge of the composition still stands for the link.
    if (root && root->root() && moxComposerSceneEdgeIndex::of(root)->resolvedByOther(pair, edge))
        return;
    // Reached when no other edge resolves to the pair, or when root is null or not a real root, in
    // which case the index is not asked.
    moxComposerTransmitterLinkList links;
    moxComposerTransmitter::onTransmittersDisconnected(pair.first, pair.second, links);
    // The dropped links go in as the invalid list beside an empty valid one, so this call can only
    // invalidate edges.
    if (propagate && root)
        moxComposerPropagateEdgeValidity(root, moxComposerTransmitterLinkList(), links);
}

// The walk the index stands for: a composite's own edges, then its children depth first.
static void walkEdges(moxComposerSceneNodeComposite *composite, const moxComposerTransmitterLinkList &validLinks,
                      const moxComposerTransmitterLinkList &invalidLinks)
{
    const moxComposerSceneEdgeList edges = composite->edges();
    for (moxComposerSceneEdge *edge : edges) {
        moxComposerSceneEdgeIndex::Pair pair;
        if (!moxComposerSceneEdgeIndex::resolve(composite, edge, pair))
            continue;
        // Both ends must match in direction: a link from A to B does not touch an edge resolved as
        // B to A. Invalid links go first, so an edge whose pair is in both lists ends up valid.
        for (moxComposerTransmitterLink *link : invalidLinks) {
            if (link->source() == pair.first && link->destination() == pair.second)
                edge->invalidate();
        }
        for (moxComposerTransmitterLink *link : validLinks) {
            if (link->source() == pair.first && link->destination() == pair.second)
                edge->validate();
        }
    }
    const moxComposerSceneNodeList nodes = composite->nodes();
    for (moxComposerSceneNode *node : nodes) {
        if (auto *child = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
            walkEdges(child, validLinks, invalidLinks);
        } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
            // A control is not a composite itself, so the edges inside it are reached through its
            // blocks, each walked like a child composite.
            const QList<moxComposerSceneNodeComposite *> blocks = control->blocks();
            for (moxComposerSceneNodeComposite *block : blocks)
                walkEdges(block, validLinks, invalidLinks);
        }
    }
}

void moxComposerPropagateEdgeValidity(moxComposerSceneNodeComposite *composite,
                                      const moxComposerTransmitterLinkList &validLinks,
                                      const moxComposerTransmitterLinkList &invalidLinks)
{
    if (!composite || (validLinks.isEmpty() && invalidLinks.isEmpty()))
        return;
    // A root keeps an index of its edges by transmitter pair; any other composite is walked.
    if (composite->root())
        moxComposerSceneEdgeIndex::of(composite)->propagate(validLinks, invalidLinks);
    else
        walkEdges(composite, validLinks, invalidLinks);
}

bool areBrothers(moxComposerSceneNodeList nodes)
{
    // An empty list gives true: the loop body never runs, so first() is not called on it. A single
    // node is trivially its own brother.
    for (moxComposerSceneNode *node : qAsConst(nodes)) {
        if (node->parent() != nodes.first()->parent())
            return false;
    }
    return true;
}

bool areBrothers(moxComposerSceneNoteList notes)
{
    for (moxComposerSceneNote *note : qAsConst(notes)) {
        if (note->parent() != notes.first()->parent())
            return false;
    }
    return true;
}

bool areBrothers(moxComposerSceneNodeList nodes, moxComposerSceneNoteList notes)
{
    // With both lists empty this passes the empty notes on and gives true.
    if (nodes.isEmpty())
        return areBrothers(notes);
    if (notes.isEmpty())
        return areBrothers(nodes);
    // Both lists have an item from here on, so first() is valid, and one parent serves as
    // reference for both: two nodes in a group and a note outside it give false.
    moxComposerSceneNode *reference = nodes.first()->parent();
    for (moxComposerSceneNode *node : qAsConst(nodes)) {
        if (node->parent() != reference)
            return false;
    }
    for (moxComposerSceneNote *note : qAsConst(notes)) {
        if (note->parent() != reference)
            return false;
    }
    return true;
}
