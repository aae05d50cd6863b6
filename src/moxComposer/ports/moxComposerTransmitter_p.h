#ifndef MOXCOMPOSERTRANSMITTER_P_H
#define MOXCOMPOSERTRANSMITTER_P_H

#include "moxComposerTransmitter.h"

#include <QList>
#include <QSet>
#include <QVariant>

class moxComposerTransmitterPrivate
{
public:
    bool active = true;
    bool required = true;
    moxComposerNode *parentNode = nullptr;
    QList<moxComposerTransmitter *> next;
    QList<moxComposerTransmitter *> previous;
    // Membership of next and previous, so that a port with many neighbours connects in constant time.
    QSet<moxComposerTransmitter *> nextSet;
    QSet<moxComposerTransmitter *> previousSet;
    QList<moxComposerTransmitter *> receivers;
    int dataType = 0;
    QVariant variant;
    moxAbstractData *object = nullptr;
    moxMatrix<double> *matrix = nullptr;
    moxAbstractContainerWrapper *container = nullptr;
    moxComposerTransmitter::DataTransmission dataTransmission = moxComposerTransmitter::CopyOnShare;
    // Link records of the pairs this transmitter belongs to; shared with the other end.
    QList<moxComposerTransmitterLink *> links;
};

#endif // MOXCOMPOSERTRANSMITTER_P_H
