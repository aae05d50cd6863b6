/*
 * Storage of the comparator nodes: two inputs, the output, and the bool it shows, which is false
 * until a comparison succeeds.
 */
#ifndef MOXCOMPOSERNODENUMBERCOMPARATOR_P_H
#define MOXCOMPOSERNODENUMBERCOMPARATOR_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeNumberComparatorPrivate
{
public:
    moxComposerTransmitterVariant lhs;
    moxComposerTransmitterVariant rhs;
    moxComposerTransmitterEmitter<bool> output;
    bool result = false;
};

#endif // MOXCOMPOSERNODENUMBERCOMPARATOR_P_H
