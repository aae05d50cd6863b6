#ifndef MOXDISTRIBUTEDNODE_P_H
#define MOXDISTRIBUTEDNODE_P_H

#include "moxDistributedNode.h"

#include <QSet>

class moxDistributedNodePrivate
{
public:
    QList<moxDistributedNode::Network> networks; // nothing fills it yet
    QList<moxDistributedCpu *> cpus;             // owned
    QList<moxDistributedGpu *> gpus;             // owned
    // The same children, so that an append is tested in constant time.
    QSet<moxDistributedCpu *> cpuSet;
    QSet<moxDistributedGpu *> gpuSet;
    QString name;
    moxDistributedNode::Network network = moxDistributedNode::Network(0);
    moxDistributedNode::State state = moxDistributedNode::State(0);
    moxDistributedNode::Brand brand = moxDistributedNode::Brand(0);
};

#endif
