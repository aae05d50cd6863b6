/*
 * Holds the data of one core, which starts out free and numbered 0.
 */
#ifndef MOXDISTRIBUTEDCORE_P_H
#define MOXDISTRIBUTEDCORE_P_H

#include "moxDistributedCore.h"

class moxDistributedCorePrivate
{
public:
    moxDistributedCpu *cpu = nullptr; // not owned
    moxDistributedJob *job = nullptr; // not owned
    qint64 id = 0;
};

#endif
