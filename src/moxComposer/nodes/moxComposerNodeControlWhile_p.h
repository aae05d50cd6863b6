/*
 * Gives the While node a private type of its own, with all its state inherited.
 */
#ifndef MOXCOMPOSERNODECONTROLWHILE_P_H
#define MOXCOMPOSERNODECONTROLWHILE_P_H

#include "moxComposerNodeControlConditionalLoop_p.h"

class moxComposerNodeControlWhilePrivate : public moxComposerNodeControlConditionalLoopPrivate
{
};

#endif // MOXCOMPOSERNODECONTROLWHILE_P_H
