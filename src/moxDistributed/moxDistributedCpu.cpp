/*
 * Keeps one processor's attributes and its cores, in the order they were appended. A core passed
 * to operator<< is deleted with the CPU, so it must live on the heap and have no other owner.
 */
#include "moxDistributedCpu.h"

#include "moxDistributedCore.h"
#include "moxDistributedCpu_p.h"

moxDistributedCpu::moxDistributedCpu(moxDistributedNode *node) : d(new moxDistributedCpuPrivate)
{
    d->node = node;
}

moxDistributedCpu::~moxDistributedCpu()
{
    qDeleteAll(d->cores);
    delete d;
}

moxDistributedCpu::Architecture moxDistributedCpu::architecture() const
{
    return d->architecture;
}
void moxDistributedCpu::setArchitecture(Architecture architecture)
{
    d->architecture = architecture;
}
moxDistributedCpu::Model moxDistributedCpu::model() const
{
    return d->model;
}
void moxDistributedCpu::setModel(Model model)
{
    d->model = model;
}
int moxDistributedCpu::cardinality() const
{
    return d->cardinality;
}
void moxDistributedCpu::setCardinality(int cardinality)
{
    d->cardinality = cardinality;
}
QList<moxDistributedCore *> moxDistributedCpu::cores() const
{
    return d->cores;
}

moxDistributedCpu &moxDistributedCpu::operator<<(moxDistributedCore *core)
{
    // Null and repeated cores are ignored, since a pointer listed twice would be deleted twice by
    // the destructor: appending a, a and b leaves two cores.
    if (core && !d->coreSet.contains(core)) {
        d->coreSet.insert(core);
        d->cores.append(core);
    }
    return *this;
}
