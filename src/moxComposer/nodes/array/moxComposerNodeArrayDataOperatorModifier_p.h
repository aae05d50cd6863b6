/*
 * Holds the four ports of a node that takes an array, an index and an item, all of the variant
 * kind.
 */
#ifndef MOXCOMPOSERNODEARRAYDATAOPERATORMODIFIER_P_H
#define MOXCOMPOSERNODEARRAYDATAOPERATORMODIFIER_P_H

#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeArrayDataOperatorModifierPrivate
{
public:
    moxComposerTransmitterVariant arrayIn;
    moxComposerTransmitterVariant indexIn;
    moxComposerTransmitterVariant itemIn;
    moxComposerTransmitterVariant arrayOut;
};

#endif // MOXCOMPOSERNODEARRAYDATAOPERATORMODIFIER_P_H
