/*
 * Holds the ports and the stored result behind the two almost-equality nodes; the negated variant
 * shares the same comparison and adds nothing of its own.
 */
#ifndef MOXCOMPOSERNODENUMBERALMOSTEQ_P_H
#define MOXCOMPOSERNODENUMBERALMOSTEQ_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeNumberAlmosteqPrivate
{
public:
    moxComposerNodeNumberAlmosteqPrivate();

    // False when an input gives no value.
    bool compare(bool &almostEqual);

    moxComposerTransmitterVariant lhs;
    moxComposerTransmitterVariant rhs;
    moxComposerTransmitterVariant eps;
    moxComposerTransmitterEmitter<bool> output;
    // Starts false, so it is defined before the first comparison.
    bool result = false;
};

class moxComposerNodeNumberNotalmosteqPrivate : public moxComposerNodeNumberAlmosteqPrivate
{
};

#endif // MOXCOMPOSERNODENUMBERALMOSTEQ_P_H
