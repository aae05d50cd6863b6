/*
 * Keeps the two ports of a one-number operator beside an integer and a real that persist between
 * runs.
 */
#ifndef MOXCOMPOSERNODENUMBEROPERATORUNARY_P_H
#define MOXCOMPOSERNODENUMBEROPERATORUNARY_P_H

#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeNumberOperatorUnaryPrivate
{
public:
    moxComposerTransmitterVariant input;
    moxComposerTransmitterVariant output;
    long long integer = 0;
    double real = 0.0;
};

#endif // MOXCOMPOSERNODENUMBEROPERATORUNARY_P_H
