/*
 * Takes an edge out of the graph, the transmitter links, its composite and the scene, and puts it
 * back on undo. setEdge fixes the edge and its composite once; redo then stores the edge's index
 * and the marks it changes, and undo relies on both, so a redo must come before it. Both need an
 * edge, a composite parent and a graph, and log an error and return if one is absent; without a
 * scene they return silently.
 */
#include "moxComposerStackCommandDestroyEdge.h"
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/scene/moxComposerSceneEdgeMarks_p.h>
#include <moxComposer/scene/moxComposerSceneState_p.h>
#include <moxComposer/moxComposerTransmitterConnection>

#include <moxLog/moxLog>

class moxComposerStackCommandDestroyEdgePrivate
{
public:
    moxComposerSceneEdge *edge = nullptr;
    moxComposerSceneNodeComposite *parent = nullptr;
    int index = -1;
    // The marks of the edges the redo's link or unlink changed, as they were.
    moxComposerSceneEdgeMarks marks;
};

moxComposerStackCommandDestroyEdge::moxComposerStackCommandDestroyEdge(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandDestroyEdgePrivate)
{
    setText(QStringLiteral("Destroy edge"));
}

moxComposerStackCommandDestroyEdge::~moxComposerStackCommandDestroyEdge()
{
    delete d;
}

void moxComposerStackCommandDestroyEdge::setEdge(moxComposerSceneEdge *edge)
{
    d->edge = edge;
    // Kept here because undo needs the parent while the edge is out of it; a parent that is not a
    // composite gives null, which redo and undo refuse.
    d->parent = edge ? dynamic_cast<moxComposerSceneNodeComposite *>(edge->parent()) : nullptr;
}

void moxComposerStackCommandDestroyEdge::redo()
{
    if (!d->edge) {
        moxError() << "no edge in destroy edge!";
        return;
    }
    if (!d->parent) {
        moxError() << "no parent in destroy edge!";
        return;
    }
    if (!graph()) {
        moxError() << "no graph in destroy edge!";
        return;
    }
    moxComposerScene *s = scene();
    if (!s)
        return;
    s->registerItem(d->edge);
    graph()->removeEdge(d->edge);
    {
        // The inner braces end the recording before unlink, so only what the disconnection changes
        // goes into the marks.
        const moxComposerSceneEdgeMarks::Recording recording(&d->marks);
        moxComposerTransmitterDisconnection(s->root(), d->parent, d->edge, true);
    }
    d->edge->unlink();
    d->index = d->parent->removeEdge(d->edge);
    if (moxComposerContentVisible(s, d->parent))
        s->removeItem(d->edge);
    s->modify(true);
}

void moxComposerStackCommandDestroyEdge::undo()
{
    if (!d->edge) {
        moxError() << "no edge in destroy edge undo!";
        return;
    }
    if (!d->parent) {
        moxError() << "no parent in destroy edge undo!";
        return;
    }
    if (!graph()) {
        moxError() << "no graph in destroy edge undo!";
        return;
    }
    moxComposerScene *s = scene();
    if (!s)
        return;
    d->edge->link(false);
    d->parent->insertEdge(d->index, d->edge);
    if (moxComposerContentVisible(s, d->parent)) {
        s->addItem(d->edge);
        moxComposerStackEdge(s, d->parent, d->edge);
    }
    d->edge->adjust();
    s->modify(true);
    graph()->addEdge(d->edge);
    moxComposerTransmitterConnection(s->root(), d->parent, d->edge, true);
    // Last, since the reconnection above can change marks again and the recorded ones must win.
    d->marks.restore();
}
