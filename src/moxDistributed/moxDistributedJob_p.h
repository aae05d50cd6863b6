/*
 * Holds the data of one job; texts start empty and times invalid.
 */
#ifndef MOXDISTRIBUTEDJOB_P_H
#define MOXDISTRIBUTEDJOB_P_H

#include "moxDistributedJob.h"

class moxDistributedJobPrivate
{
public:
    QString id;
    QString username;
    QString name;
    QString queue;
    QDateTime qtime;
    QDateTime stime;
    // 0 equals no enumerator, so a new job matches none of the states.
    moxDistributedJob::State state = moxDistributedJob::State(0);
    QString walltime;
    QString script; // nothing sets it yet
    QString resources;
};

#endif
