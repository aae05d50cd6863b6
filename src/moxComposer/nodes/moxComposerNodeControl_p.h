/*
 * Groups the input and output twins of a control node in two lists.
 */
#ifndef MOXCOMPOSERNODECONTROL_P_H
#define MOXCOMPOSERNODECONTROL_P_H

#include <QList>

// The lists store pointers only, so this declaration is enough here.
class moxComposerTransmitterVariant;

class moxComposerNodeControlPrivate
{
public:
    QList<moxComposerTransmitterVariant *> inputTwins;
    QList<moxComposerTransmitterVariant *> outputTwins;
};

#endif // MOXCOMPOSERNODECONTROL_P_H
