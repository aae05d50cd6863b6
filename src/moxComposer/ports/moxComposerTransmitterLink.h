#ifndef MOXCOMPOSERTRANSMITTERLINK_H
#define MOXCOMPOSERTRANSMITTERLINK_H

// One edge segment between two ports: a source transmitter and a destination transmitter.
// One record exists per pair; it is freed with either of its two transmitters.

class moxComposerTransmitter;

class moxComposerTransmitterLink
{
public:
    moxComposerTransmitterLink(moxComposerTransmitter *source, moxComposerTransmitter *destination);

    moxComposerTransmitter *source() const;
    moxComposerTransmitter *destination() const;

    // The record of the pair, made on first request and kept by both transmitters.
    static moxComposerTransmitterLink *of(moxComposerTransmitter *source,
                                          moxComposerTransmitter *destination);

private:
    moxComposerTransmitter *m_source;
    moxComposerTransmitter *m_destination;
};

#endif // MOXCOMPOSERTRANSMITTERLINK_H
