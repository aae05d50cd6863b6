/*
 * Ties the private object's lifetime to the machine's; the parent goes to QStateMachine.
 */
#include "moxComposerMachine.h"
#include "moxComposerMachine_p.h"

moxComposerMachine::moxComposerMachine(QObject *parent)
    : QStateMachine(parent), d(new moxComposerMachinePrivate)
{
}

moxComposerMachine::~moxComposerMachine()
{
    delete d;
}
