/*
 * Gives the shared conditional-loop parts a type of their own and adds nothing.
 */
#ifndef MOXCOMPOSERNODECONTROLDOWHILE_P_H
#define MOXCOMPOSERNODECONTROLDOWHILE_P_H

#include "moxComposerNodeControlConditionalLoop_p.h"

class moxComposerNodeControlDoWhilePrivate : public moxComposerNodeControlConditionalLoopPrivate
{
};

#endif // MOXCOMPOSERNODECONTROLDOWHILE_P_H
