/*
 * Keeps a node's emitters and receivers in two ordered lists, where the index of a transmitter is
 * its port number. Adding a transmitter also makes this node its parent, while removing one only
 * takes it out of its list. Label hints are stored apart, keyed by port number, so they stay with
 * the number when transmitters shift.
 */
#include "moxComposerNode.h"
#include "moxComposerNode_p.h"
#include <moxComposer/moxComposerTransmitter>

moxComposerNode::moxComposerNode() : d(new moxComposerNodePrivate)
{
    d->titleHint = QStringLiteral("Node");
}

moxComposerNode::~moxComposerNode()
{
    // Frees the private data with its lists of pointers; the transmitters themselves are not
    // deleted here.
    delete d;
}

QString moxComposerNode::titleHint()
{
    return d->titleHint;
}

QString moxComposerNode::inputLabelHint(int port)
{
    // A port that was given no label reads as "port", and the lookup adds no entry.
    return d->inputLabelHints.value(port, QStringLiteral("port"));
}

QString moxComposerNode::outputLabelHint(int port)
{
    return d->outputLabelHints.value(port, QStringLiteral("port"));
}

void moxComposerNode::appendEmitter(moxComposerTransmitter *emitter)
{
    // Null and duplicates are ignored, so a transmitter holds at most one port per list.
    if (!emitter || d->emitters.contains(emitter))
        return;
    d->emitters.append(emitter);
    emitter->setParentNode(this);
}

void moxComposerNode::insertEmitter(int port, moxComposerTransmitter *emitter)
{
    if (!emitter || d->emitters.contains(emitter))
        return;
    // A port outside 0..count appends: with two emitters, -1 and 5 both become 2.
    d->emitters.insert(port < 0 || port > d->emitters.count() ? d->emitters.count() : port, emitter);
    emitter->setParentNode(this);
}

void moxComposerNode::removeEmitter(moxComposerTransmitter *emitter)
{
    d->emitters.removeOne(emitter);
}

moxComposerTransmitter *moxComposerNode::removeEmitter(int port)
{
    if (port < 0 || port >= d->emitters.count())
        return nullptr;
    // Later emitters move down one port.
    return d->emitters.takeAt(port);
}

void moxComposerNode::appendReceiver(moxComposerTransmitter *receiver)
{
    if (!receiver || d->receivers.contains(receiver))
        return;
    d->receivers.append(receiver);
    receiver->setParentNode(this);
}

void moxComposerNode::insertReceiver(int port, moxComposerTransmitter *receiver)
{
    if (!receiver || d->receivers.contains(receiver))
        return;
    d->receivers.insert(port < 0 || port > d->receivers.count() ? d->receivers.count() : port, receiver);
    receiver->setParentNode(this);
}

void moxComposerNode::removeReceiver(moxComposerTransmitter *receiver)
{
    d->receivers.removeOne(receiver);
}

moxComposerTransmitter *moxComposerNode::removeReceiver(int port)
{
    // The range check comes first because takeAt() requires a valid index.
    if (port < 0 || port >= d->receivers.count())
        return nullptr;
    return d->receivers.takeAt(port);
}

QList<moxComposerTransmitter *> moxComposerNode::emitters() const
{
    return d->emitters;
}

QList<moxComposerTransmitter *> moxComposerNode::receivers() const
{
    return d->receivers;
}

void moxComposerNode::setTitleHint(const QString &hint)
{
    d->titleHint = hint;
}

void moxComposerNode::setInputLabelHint(const QString &label, int port)
{
    d->inputLabelHints.insert(port, label);
}

void moxComposerNode::setOutputLabelHint(const QString &label, int port)
{
    d->outputLabelHints.insert(port, label);
}
