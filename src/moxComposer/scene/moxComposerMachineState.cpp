/*
 * Creates the private object with the state and frees it with it; a parent state nests this one.
 */
#include "moxComposerMachineState.h"
#include "moxComposerMachineState_p.h"

moxComposerMachineState::moxComposerMachineState(QState *parent)
    : QState(parent), d(new moxComposerMachineStatePrivate)
{
}

moxComposerMachineState::~moxComposerMachineState()
{
    delete d;
}
