#ifndef MOXDISTRIBUTEDNODE_P_H
#define MOXDISTRIBUTEDNODE_P_H

#include "moxDistributedNode.h"

class moxDistributedNodePrivate
{
public:
    QList<moxDistributedNode::Network> networks; // nothing fills it yet
    QList<moxDistributedCpu *> cpus;             // owned
    QList<moxDistributedGpu *> gpus;             // owned
    QString name;
    moxDistributedNode::Network network = moxDistributedNode::Network(0);
    moxDistributedNode::State state = moxDistributedNode::State(0);
    moxDistributedNode::Brand brand = moxDistributedNode::Brand(0);
};

#endif
