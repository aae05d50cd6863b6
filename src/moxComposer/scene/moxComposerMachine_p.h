/*
 * Private part of the machine, without members; each machine owns one.
 */
#ifndef MOXCOMPOSERMACHINE_P_H
#define MOXCOMPOSERMACHINE_P_H

class moxComposerMachinePrivate
{
};

#endif // MOXCOMPOSERMACHINE_P_H
