/*
 * Removes one port of a composite, the transmitter paired with it and the edges at it on both
 * sides. setPort looks up the side, the transmitter and the edges and wraps each edge in a
 * destroy-edge command; redo runs these before the port goes, and undo puts back port and
 * transmitter before it runs them in reverse. setNode comes first, then setPort, and redo does
 * nothing if no transmitter was found.
 */
#include "moxComposerStackCommandDestroyPort.h"
#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/scene/moxComposerSceneState_p.h>
#include "moxComposerStackCommandDestroyEdge.h"
#include <moxComposer/moxComposerTransmitter>

#include <QList>

class moxComposerStackCommandDestroyPortPrivate
{
public:
    moxComposerSceneNodeComposite *node = nullptr;
    moxComposerScenePort *port = nullptr;
    moxComposerTransmitter *transmitter = nullptr;
    QList<moxComposerStackCommandDestroyEdge *> incoming;
    QList<moxComposerStackCommandDestroyEdge *> outgoing;
    bool input = true;
    int index = -1;
};

moxComposerStackCommandDestroyPort::moxComposerStackCommandDestroyPort(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandDestroyPortPrivate)
{
    setText(QStringLiteral("Destroy port"));
}

moxComposerStackCommandDestroyPort::~moxComposerStackCommandDestroyPort()
{
    qDeleteAll(d->incoming);
    qDeleteAll(d->outgoing);
    delete d;
}

void moxComposerStackCommandDestroyPort::setNode(moxComposerSceneNodeComposite *node)
{
    d->node = node;
}

void moxComposerStackCommandDestroyPort::setPort(moxComposerScenePort *port)
{
    // A call refused here leaves an earlier port and its edge commands as they were.
    if (!d->node || !port || !d->node->wrapee())
        return;
    d->port = port;
    qDeleteAll(d->incoming);
    qDeleteAll(d->outgoing);
    d->incoming.clear();
    d->outgoing.clear();
    // Scene, graph and factory are read now and not handed down later, so all three must be set
    // before setPort.
    auto make = [this](moxComposerSceneEdge *edge) {
        auto *command = new moxComposerStackCommandDestroyEdge;
        command->setFactory(factory());
        command->setScene(scene());
        command->setGraph(graph());
        command->setEdge(edge);
        return command;
    };
    d->input = d->node->inputPorts().contains(port);
    if (d->input) {
        // Ports and transmitters pair by index: the port at 2 goes with the receiver at 2. An
        // index out of range gives null, and redo and undo then return early.
        d->transmitter = d->node->wrapee()->receivers().value(d->node->inputPorts().indexOf(port), nullptr);
        // An input port has edges on both sides: those arriving are filtered from the node's input
        // edges, those going on from it come from edgesFrom. The output case mirrors this.
        for (moxComposerSceneEdge *edge : d->node->inputEdges()) {
            if (edge->destination() == port)
                d->incoming.append(make(edge));
        }
        for (moxComposerSceneEdge *edge : d->node->edgesFrom(port))
            d->outgoing.append(make(edge));
    } else {
        // A port in neither list also lands here; indexOf then gives -1 and value returns null.
        d->transmitter = d->node->wrapee()->emitters().value(d->node->outputPorts().indexOf(port), nullptr);
        for (moxComposerSceneEdge *edge : d->node->outputEdges()) {
            if (edge->source() == port)
                d->outgoing.append(make(edge));
        }
        for (moxComposerSceneEdge *edge : d->node->edgesTo(port))
            d->incoming.append(make(edge));
    }
}

void moxComposerStackCommandDestroyPort::redo()
{
    moxComposerScene *s = scene();
    if (!s || !d->node || !d->port || !d->transmitter)
        return;
    for (moxComposerStackCommandDestroyEdge *command : qAsConst(d->incoming))
        command->redo();
    for (moxComposerStackCommandDestroyEdge *command : qAsConst(d->outgoing))
        command->redo();
    if (d->input) {
        d->index = d->node->inputPorts().indexOf(d->port);
        d->node->wrapee()->removeReceiver(d->transmitter);
        d->node->removeInputPort(d->port);
    } else {
        d->index = d->node->outputPorts().indexOf(d->port);
        d->node->removeOutputPort(d->port);
        d->node->wrapee()->removeEmitter(d->transmitter);
    }
    moxComposerScene::layOut(d->node);
    s->retire(d->port);
    s->update();
}

void moxComposerStackCommandDestroyPort::undo()
{
    moxComposerScene *s = scene();
    if (!s || !d->node || !d->port || !d->transmitter)
        return;
    moxComposerSceneNodeComposite *node = d->node;
    s->restore(d->port);
    if (d->input) {
        node->insertInputPort(d->index, d->port);
        // The index is looked up again once the port is in, so that receiver and port stay paired
        // wherever the insertion put it.
        node->wrapee()->insertReceiver(node->inputPorts().indexOf(d->port), d->transmitter);
    } else {
        node->insertOutputPort(d->index, d->port);
        node->wrapee()->insertEmitter(node->outputPorts().indexOf(d->port), d->transmitter);
    }
    moxComposerScene::layOut(node);
    // Reverse order, so that each edge goes back to its place in its composite's list.
    for (int i = d->outgoing.count() - 1; i >= 0; --i)
        d->outgoing.at(i)->undo();
    // Incoming edges left first, so they return last: if a, b came in and c went out, redo removes
    // a, b, c and undo restores c, b, a.
    for (int i = d->incoming.count() - 1; i >= 0; --i)
        d->incoming.at(i)->undo();
    s->update();
}
