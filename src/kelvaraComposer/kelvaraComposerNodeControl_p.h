/*
 * State of the control node: three input ports, one output port and the Control that the node
 * creates and deletes.
 */
#ifndef KELVARACOMPOSERNODECONTROL_P_H
#define KELVARACOMPOSERNODECONTROL_P_H

#include "kelvaraComposerMetaTypes.h"

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class kelvaraComposerNodeControlPrivate
{
public:
    // Null until the first run with all inputs present.
    Control *control = nullptr;

    moxComposerTransmitterReceiver<PowerArray> powerArray;
    moxComposerTransmitterReceiver<Utility> utility;
    moxComposerTransmitterReceiver<Tax> tax;

    moxComposerTransmitterEmitter<Control> emitter;
};

#endif // KELVARACOMPOSERNODECONTROL_P_H
