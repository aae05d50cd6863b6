/*
 * Holds the state of the case node: its end nodes, the switch variant between them and the two
 * parallel lists.
 */
#ifndef MOXCOMPOSERNODECONTROLCASE_P_H
#define MOXCOMPOSERNODECONTROLCASE_P_H

#include "moxComposerNodeComposite.h"
#include "moxComposerNodeProxy.h"
#include <moxComposer/moxComposerTransmitterVariant>

#include <QList>

class moxComposerNodeControlCasePrivate
{
public:
    moxComposerNodeProxy header;
    moxComposerNodeProxy footer;
    QList<moxComposerNodeComposite *> blocks;
    // One entry per block after the default; an entry can be null.
    QList<moxComposerTransmitterVariant *> cases;
    moxComposerTransmitterVariant switchVariant;
};

#endif // MOXCOMPOSERNODECONTROLCASE_P_H
