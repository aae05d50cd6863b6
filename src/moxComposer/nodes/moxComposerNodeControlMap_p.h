/*
 * Extends the shared container-loop state with the item port, the result port and the two
 * containers that a Map pass works on.
 */
#ifndef MOXCOMPOSERNODECONTROLMAP_P_H
#define MOXCOMPOSERNODECONTROLMAP_P_H

#include "moxComposerNodeControlContainerLoop_p.h"

class moxComposerNodeControlMapPrivate : public moxComposerNodeControlContainerLoopPrivate
{
public:
    moxComposerTransmitterVariant footerContainer;
    moxComposerTransmitterVariant newItem;
    // Borrowed from the header's input and fetched again by setInputs(); the node does not delete
    // it.
    moxAbstractContainerWrapper *containerIn = nullptr;
    // Owned by the node.
    moxAbstractContainerWrapper *containerOut = nullptr;
};

#endif // MOXCOMPOSERNODECONTROLMAP_P_H
