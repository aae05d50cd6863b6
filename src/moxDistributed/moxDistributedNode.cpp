/*
 * Stores one machine's plain attributes and owns the CPUs and GPUs appended to it, using a set to
 * turn repeats away and a list to keep their order.
 */
#include "moxDistributedNode.h"

#include "moxDistributedCpu.h"
#include "moxDistributedGpu.h"
#include "moxDistributedNode_p.h"

moxDistributedNode::moxDistributedNode() : d(new moxDistributedNodePrivate) {}

moxDistributedNode::~moxDistributedNode()
{
    // Children go first, while the lists in d still exist; each pointer is listed once, so none is
    // deleted twice.
    qDeleteAll(d->cpus);
    qDeleteAll(d->gpus);
    delete d;
}

QList<moxDistributedNode::Network> moxDistributedNode::networks() const
{
    return d->networks;
}
QList<moxDistributedCpu *> moxDistributedNode::cpus() const
{
    // The list is a copy, but its pointers stay the node's and dangle once it is destroyed.
    return d->cpus;
}
QList<moxDistributedGpu *> moxDistributedNode::gpus() const
{
    return d->gpus;
}
QString moxDistributedNode::name() const
{
    return d->name;
}
moxDistributedNode::Network moxDistributedNode::network() const
{
    return d->network;
}
moxDistributedNode::State moxDistributedNode::state() const
{
    return d->state;
}
moxDistributedNode::Brand moxDistributedNode::brand() const
{
    return d->brand;
}
void moxDistributedNode::setName(const QString &name)
{
    d->name = name;
}
void moxDistributedNode::setNetwork(Network network)
{
    d->network = network;
}
void moxDistributedNode::setState(State state)
{
    d->state = state;
}
void moxDistributedNode::setBrand(Brand brand)
{
    d->brand = brand;
}

moxDistributedNode &moxDistributedNode::operator<<(moxDistributedCpu *cpu)
{
    // Null is ignored, and appending the same CPU twice leaves one entry.
    if (cpu && !d->cpuSet.contains(cpu)) {
        d->cpuSet.insert(cpu);
        d->cpus.append(cpu);
    }
    return *this;
}

moxDistributedNode &moxDistributedNode::operator<<(moxDistributedGpu *gpu)
{
    if (gpu && !d->gpuSet.contains(gpu)) {
        d->gpuSet.insert(gpu);
        d->gpus.append(gpu);
    }
    // Returning the node lets appends of both kinds be chained.
    return *this;
}
