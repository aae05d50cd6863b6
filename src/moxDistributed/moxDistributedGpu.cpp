/*
 * Keeps the architecture and model of one graphics processor behind plain accessors; the setters
 * store what they get unchecked, and the node is only remembered, never deleted here.
 */
#include "moxDistributedGpu.h"

#include "moxDistributedGpu_p.h"

moxDistributedGpu::moxDistributedGpu(moxDistributedNode *node) : d(new moxDistributedGpuPrivate)
{
    d->node = node;
}

moxDistributedGpu::~moxDistributedGpu()
{
    delete d;
}

moxDistributedGpu::Architecture moxDistributedGpu::architecture() const
{
    return d->architecture;
}
void moxDistributedGpu::setArchitecture(Architecture architecture)
{
    d->architecture = architecture;
}
moxDistributedGpu::Model moxDistributedGpu::model() const
{
    return d->model;
}
void moxDistributedGpu::setModel(Model model)
{
    d->model = model;
}
