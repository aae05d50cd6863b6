/*
 * Carries scene edges over to the transmitters behind their ports and brings the outcome back to
 * the scene. Connecting and disconnecting both resolve the edge first, let the transmitters update
 * their links, and then walk the composites from the root to mark the edges that match those
 * links. The areBrothers() overloads are separate checks that the given items share one parent.
 */
#include "moxComposerTransmitterConnection.h"
#include "moxComposerNode.h"
#include "moxComposerSceneEdge.h"
#include "moxComposerSceneNodeComposite.h"
#include "moxComposerSceneNodeControl.h"
#include "moxComposerSceneNote.h"
#include "moxComposerScenePort.h"
#include "moxComposerTransmitter.h"

namespace {

// Seen from inside the composite K, K's own ports play the opposite role. False for an edge that
// breaks the port correspondence (a port not found, or no transmitter there).
bool resolve(moxComposerSceneNodeComposite *k, moxComposerSceneEdge *edge, moxComposerTransmitter *&source,
             moxComposerTransmitter *&destination)
{
    moxComposerScenePort *p = edge ? edge->source() : nullptr;
    moxComposerScenePort *q = edge ? edge->destination() : nullptr;
    if (!p || !q || !p->node() || !q->node() || !p->node()->wrapee() || !q->node()->wrapee())
        return false;
    moxComposerSceneNode *n = p->node();
    // An input port of k itself feeds the edges inside k, so its receiver is the source here; for
    // a child, the emitter behind its output port is. The third port has index 2 and takes the
    // transmitter at 2. A port missing from the list gives index -1, for which value() yields
    // null, so the final test fails.
    if (n == k)
        source = n->wrapee()->receivers().value(n->inputPorts().indexOf(p));
    else
        source = n->wrapee()->emitters().value(n->outputPorts().indexOf(p));
    moxComposerSceneNode *m = q->node();
    // Mirrors the source side: an edge that ends on k leaves through one of k's output ports,
    // whose emitter takes the value.
    if (m == k)
        destination = m->wrapee()->emitters().value(m->outputPorts().indexOf(q));
    else
        destination = m->wrapee()->receivers().value(m->inputPorts().indexOf(q));
    return source && destination;
}

} // namespace

void moxComposerTransmitterConnection(moxComposerSceneNodeComposite *root,
                                      moxComposerSceneNodeComposite *parent, moxComposerSceneEdge *edge,
                                      bool propagate)
{
    moxComposerTransmitter *source = nullptr;
    moxComposerTransmitter *destination = nullptr;
    // An edge that does not resolve changes no link and marks no edge.
    if (!resolve(parent, edge, source, destination))
        return;
    moxComposerTransmitterLinkList valid;
    moxComposerTransmitterLinkList invalid;
    moxComposerTransmitter::onTransmittersConnected(source, destination, valid, invalid);
    if (propagate && root)
        moxComposerPropagateEdgeValidity(root, valid, invalid);
}

void moxComposerTransmitterDisconnection(moxComposerSceneNodeComposite *root,
                                         moxComposerSceneNodeComposite *parent, moxComposerSceneEdge *edge,
                                         bool propagate)
{
    moxComposerTransmitter *source = nullptr;
    moxComposerTransmitter *destination = nullptr;
    if (!resolve(parent, edge, source, destination))
        return;
    moxComposerTransmitterLinkList links;
    moxComposerTransmitter::onTransmittersDisconnected(source, destination, links);
    // The removed links go in as invalid ones with an empty valid list, so this walk can
    // invalidate edges but validate none.
    if (propagate && root)
        moxComposerPropagateEdgeValidity(root, moxComposerTransmitterLinkList(), links);
}

void moxComposerPropagateEdgeValidity(moxComposerSceneNodeComposite *composite,
                                      const moxComposerTransmitterLinkList &validLinks,
                                      const moxComposerTransmitterLinkList &invalidLinks)
{
    if (!composite)
        return;
    const moxComposerSceneEdgeList edges = composite->edges();
    for (moxComposerSceneEdge *edge : edges) {
        moxComposerTransmitter *source = nullptr;
        moxComposerTransmitter *destination = nullptr;
        // The composite being walked is passed as k, because the role of a port depends on the
        // level at which its edge lies.
        if (!resolve(composite, edge, source, destination))
            continue;
        // Invalid links are applied before valid ones, so an edge whose pair of ends is in both
        // lists finishes valid. An edge in neither list keeps its state.
        for (moxComposerTransmitterLink *link : invalidLinks) {
            if (link->source() == source && link->destination() == destination)
                edge->invalidate();
        }
        for (moxComposerTransmitterLink *link : validLinks) {
            if (link->source() == source && link->destination() == destination)
                edge->validate();
        }
    }
    const moxComposerSceneNodeList nodes = composite->nodes();
    for (moxComposerSceneNode *node : nodes) {
        if (auto *child = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
            moxComposerPropagateEdgeValidity(child, validLinks, invalidLinks);
        } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
            // A control has no edges of its own to visit here; the walk goes on inside its blocks,
            // which are composites.
            const QList<moxComposerSceneNodeComposite *> blocks = control->blocks();
            for (moxComposerSceneNodeComposite *block : blocks)
                moxComposerPropagateEdgeValidity(block, validLinks, invalidLinks);
        }
    }
}

bool areBrothers(moxComposerSceneNodeList nodes)
{
    // An empty list skips the loop, so first() is not called on it and the answer is true. Nodes
    // that all have a null parent count as brothers.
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
    // With one list empty the other decides alone, which also keeps first() below from being
    // called on an empty list. Two empty lists give true.
    if (nodes.isEmpty())
        return areBrothers(notes);
    if (notes.isEmpty())
        return areBrothers(nodes);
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
