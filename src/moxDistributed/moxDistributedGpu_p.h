/*
 * Holds the data of one graphics processor.
 */
#ifndef MOXDISTRIBUTEDGPU_P_H
#define MOXDISTRIBUTEDGPU_P_H

#include "moxDistributedGpu.h"

class moxDistributedGpuPrivate
{
public:
    moxDistributedNode *node = nullptr; // not owned
    // 0 equals no enumerator and so marks a value not set yet, as it does for the model.
    moxDistributedGpu::Architecture architecture = moxDistributedGpu::Architecture(0);
    moxDistributedGpu::Model model = moxDistributedGpu::Model(0);
};

#endif
