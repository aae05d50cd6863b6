/*
 * State of the logger node: a variant receiver for the value and text receivers for the header and
 * level.
 */
#ifndef MOXCOMPOSERNODELOGGER_P_H
#define MOXCOMPOSERNODELOGGER_P_H

#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeLoggerPrivate
{
public:
    moxComposerTransmitterVariant value;
    moxComposerTransmitterReceiver<QString> header;
    moxComposerTransmitterReceiver<QString> level;
};

#endif // MOXCOMPOSERNODELOGGER_P_H
