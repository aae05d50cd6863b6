/*
 * Finds or creates the record that stands for an ordered pair of transmitters. Because of()
 * registers each new record in the link lists of both ends, repeated walks get the same pointer
 * and links can be compared by address.
 */
#include "moxComposerTransmitterLink.h"
#include "moxComposerTransmitter_p.h"

moxComposerTransmitterLink::moxComposerTransmitterLink(moxComposerTransmitter *source,
                                                       moxComposerTransmitter *destination)
    : m_source(source), m_destination(destination)
{
}

moxComposerTransmitter *moxComposerTransmitterLink::source() const
{
    return m_source;
}

moxComposerTransmitter *moxComposerTransmitterLink::destination() const
{
    return m_destination;
}

moxComposerTransmitterLink *moxComposerTransmitterLink::of(moxComposerTransmitter *source,
                                                           moxComposerTransmitter *destination)
{
    // Both ends hold the record: look through the shorter list (a fan's emitter holds many).
    const QList<moxComposerTransmitterLink *> &held =
        destination->d->links.size() < source->d->links.size() ? destination->d->links : source->d->links;
    for (moxComposerTransmitterLink *link : held) {
        // Direction counts: a to b and b to a are separate records.
        if (link->m_source == source && link->m_destination == destination)
            return link;
    }
    moxComposerTransmitterLink *link = new moxComposerTransmitterLink(source, destination);
    source->d->links.append(link);
    // A transmitter linked to itself has one list for both ends, so a second append would enter
    // the record twice.
    if (destination != source)
        destination->d->links.append(link);
    return link;
}
