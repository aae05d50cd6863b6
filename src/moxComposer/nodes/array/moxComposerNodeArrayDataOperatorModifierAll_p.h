/*
 * Holds the three ports, all of the variant kind, of a node that takes an array and an item.
 */
#ifndef MOXCOMPOSERNODEARRAYDATAOPERATORMODIFIERALL_P_H
#define MOXCOMPOSERNODEARRAYDATAOPERATORMODIFIERALL_P_H

#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeArrayDataOperatorModifierAllPrivate
{
public:
    moxComposerTransmitterVariant arrayIn;
    moxComposerTransmitterVariant itemIn;
    moxComposerTransmitterVariant arrayOut;
};

#endif // MOXCOMPOSERNODEARRAYDATAOPERATORMODIFIERALL_P_H
