/*
 * Adds an input or output port to a composite together with the transmitter behind it. The first
 * redo makes both; each redo puts the port in the item's list and the transmitter at the same
 * index in the wrapped node, as a receiver for an input or an emitter for an output. Undo saves
 * the index, takes both out and retires the port, which redo restores. Node and type must be set
 * before redo.
 */
#include "moxComposerStackCommandCreatePort.h"
#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/scene/moxComposerSceneState_p.h>
#include <moxComposer/moxComposerTransmitterProxy>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerStackCommandCreatePortPrivate
{
public:
    moxComposerSceneNodeComposite *node = nullptr;
    moxComposerScenePort *port = nullptr;
    moxComposerTransmitter *transmitter = nullptr;
    // Redo and undo accept 0 and 1 only, so the -1 here makes them do nothing until setType is
    // called.
    int type = -1;
    moxComposerTransmitter::Kind kind = moxComposerTransmitter::Proxy;
    int index = -1;
};

moxComposerStackCommandCreatePort::moxComposerStackCommandCreatePort(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandCreatePortPrivate)
{
    setText(QStringLiteral("Create port"));
}

// The port goes with its node item, the transmitter with the scene.
moxComposerStackCommandCreatePort::~moxComposerStackCommandCreatePort()
{
    delete d;
}

void moxComposerStackCommandCreatePort::setNode(moxComposerSceneNodeComposite *node)
{
    d->node = node;
}

void moxComposerStackCommandCreatePort::setType(int type)
{
    d->type = type;
}

void moxComposerStackCommandCreatePort::setKind(moxComposerTransmitter::Kind kind)
{
    d->kind = kind;
}

moxComposerScenePort *moxComposerStackCommandCreatePort::port() const
{
    return d->port;
}

void moxComposerStackCommandCreatePort::redo()
{
    moxComposerScene *s = scene();
    if (!s || !d->node || !d->node->wrapee() || d->type < 0 || d->type > 1)
        return;
    moxComposerNode *wrapee = d->node->wrapee();
    const bool input = d->type == 0;
    if (!d->port)
        d->port = new moxComposerScenePort(input ? moxComposerScenePort::Input : moxComposerScenePort::Output, d->node);
    if (!d->transmitter) {
        // Any kind other than Variant gives a proxy.
        if (d->kind == moxComposerTransmitter::Variant)
            d->transmitter = new moxComposerTransmitterVariant(wrapee);
        else
            d->transmitter = new moxComposerTransmitterProxy(wrapee);
        // Done once, when the transmitter is made, since the scene keeps it through undo and redo.
        s->adopt(d->transmitter);
    }
    moxComposerSceneNodeComposite *node = d->node;
    s->restore(d->port);
    if (input) {
        node->insertInputPort(d->index, d->port);
        // Read back from the list because the index asked for is -1 on the first redo. A port that
        // lands third gives 2, and the receiver goes in at 2 as well, which keeps ports and
        // receivers in step.
        const int at = node->inputPorts().indexOf(d->port);
        moxComposerScene::layOut(node);
        d->transmitter->setRequired(false);
        wrapee->insertReceiver(at, d->transmitter);
    } else {
        node->insertOutputPort(d->index, d->port);
        const int at = node->outputPorts().indexOf(d->port);
        moxComposerScene::layOut(node);
        d->transmitter->setRequired(false);
        wrapee->insertEmitter(at, d->transmitter);
    }
    s->update();
}

void moxComposerStackCommandCreatePort::undo()
{
    moxComposerScene *s = scene();
    if (!s || !d->node || !d->node->wrapee() || !d->port || !d->transmitter || d->type < 0 || d->type > 1)
        return;
    if (d->type == 0) {
        // Taken before the port is removed, or the search would give -1 and the next redo would
        // lose the place.
        d->index = d->node->inputPorts().indexOf(d->port);
        d->node->wrapee()->removeReceiver(d->transmitter);
        d->node->removeInputPort(d->port);
    } else {
        d->index = d->node->outputPorts().indexOf(d->port);
        d->node->wrapee()->removeEmitter(d->transmitter);
        d->node->removeOutputPort(d->port);
    }
    // Laid out once the port has left the list, so the remaining ports are placed without it.
    moxComposerScene::layOut(d->node);
    s->retire(d->port);
    s->update();
}
