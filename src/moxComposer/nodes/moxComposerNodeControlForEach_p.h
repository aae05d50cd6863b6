/*
 * Adds the container being walked to the shared loop parts.
 */
#ifndef MOXCOMPOSERNODECONTROLFOREACH_P_H
#define MOXCOMPOSERNODECONTROLFOREACH_P_H

#include "moxComposerNodeControlContainerLoop_p.h"

class moxComposerNodeControlForEachPrivate : public moxComposerNodeControlContainerLoopPrivate
{
public:
    // Set anew by setInputs() and not deleted here.
    const moxAbstractContainerWrapper *container = nullptr;
};

#endif // MOXCOMPOSERNODECONTROLFOREACH_P_H
