/*
 * Ports of the binary operators, plus the real that the output shows until a first run succeeds.
 */
#ifndef MOXCOMPOSERNODENUMBEROPERATORBINARY_P_H
#define MOXCOMPOSERNODENUMBEROPERATORBINARY_P_H

#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeNumberOperatorBinaryPrivate
{
public:
    moxComposerTransmitterVariant lhs;
    moxComposerTransmitterVariant rhs;
    moxComposerTransmitterVariant output;
    double real = 0.0;
};

#endif // MOXCOMPOSERNODENUMBEROPERATORBINARY_P_H
