/*
 * Forwards activation to the upstream ports and extends link walks in both directions. Activation
 * recurses through previous(), with one visited set per thread shared by the nested calls. The
 * link walks go depth first, carry the current path in list and merge what each branch returns.
 */
#include "moxComposerTransmitterProxy.h"

#include <QSet>

namespace {
// Proxies already reached by the activation running on this thread; null outside one.
thread_local QSet<const moxComposerTransmitterProxy *> *activationVisited = nullptr;
} // namespace

moxComposerTransmitterProxy::moxComposerTransmitterProxy(moxComposerNode *parent)
    : moxComposerTransmitter(parent)
{
}

moxComposerTransmitterProxy::~moxComposerTransmitterProxy() {}

int moxComposerTransmitterProxy::kind() const
{
    return Proxy;
}

QString moxComposerTransmitterProxy::kindName() const
{
    return QStringLiteral("Proxy");
}

void moxComposerTransmitterProxy::setActive(bool active)
{
    QSet<const moxComposerTransmitterProxy *> visited;
    const bool outermost = !activationVisited;
    if (outermost)
        activationVisited = &visited;
    // Stops rings, and also handles a proxy reached over two branches only once.
    if (!activationVisited->contains(this)) {
        activationVisited->insert(this);
        moxComposerTransmitter::setActive(active);
        const QList<moxComposerTransmitter *> upstream = previous();
        for (moxComposerTransmitter *transmitter : upstream)
            transmitter->setActive(active);
    }
    // The set lives in the outermost call's frame, so the pointer must be cleared before that
    // frame ends.
    if (outermost)
        activationVisited = nullptr;
}

moxComposerTransmitterLinkMap moxComposerTransmitterProxy::leftLinks(moxComposerTransmitter *,
                                                                     moxComposerTransmitterLinkList list)
{
    moxComposerTransmitterLinkMap result;
    const QList<moxComposerTransmitter *> upstream = previous();
    for (moxComposerTransmitter *p : upstream) {
        // A ring of proxies would walk for ever: a path never visits a transmitter twice.
        if (onPath(list, p))
            continue;
        // For E -> P1 -> P2, a walk from P2 with an empty list adds P1-P2, then E-P1, and emitter
        // E files both under itself. Removing the last link afterwards restores the path for the
        // next neighbour.
        list.append(moxComposerTransmitterLink::of(p, this));
        result += p->leftLinks(this, list);
        list.removeLast();
    }
    return result;
}

moxComposerTransmitterLinkMap moxComposerTransmitterProxy::rightLinks(moxComposerTransmitter *,
                                                                      moxComposerTransmitterLinkList list)
{
    moxComposerTransmitterLinkMap result;
    const QList<moxComposerTransmitter *> downstream = next();
    for (moxComposerTransmitter *n : downstream) {
        if (onPath(list, n))
            continue;
        list.append(moxComposerTransmitterLink::of(this, n));
        result += n->rightLinks(this, list);
        list.removeLast();
    }
    return result;
}
