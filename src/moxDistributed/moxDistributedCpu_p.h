#ifndef MOXDISTRIBUTEDCPU_P_H
#define MOXDISTRIBUTEDCPU_P_H

#include "moxDistributedCpu.h"

#include <QSet>

class moxDistributedCpuPrivate
{
public:
    moxDistributedNode *node = nullptr; // not owned
    moxDistributedCpu::Architecture architecture = moxDistributedCpu::Architecture(0);
    moxDistributedCpu::Model model = moxDistributedCpu::Model(0);
    int cardinality = 0;
    QList<moxDistributedCore *> cores; // owned
    QSet<moxDistributedCore *> coreSet; // the same, so that an append is tested in constant time
};

#endif
