#ifndef MOXCOMPOSERNODENUMBERCOMPARATOR_P_H
#define MOXCOMPOSERNODENUMBERCOMPARATOR_P_H

#include "moxComposerTransmitterEmitter.h"
#include "moxComposerTransmitterVariant.h"

class moxComposerNodeNumberComparatorPrivate
{
public:
    moxComposerTransmitterVariant lhs;
    moxComposerTransmitterVariant rhs;
    moxComposerTransmitterEmitter<bool> output;
    bool result = false;
};

#endif // MOXCOMPOSERNODENUMBERCOMPARATOR_P_H
