/*
 * Data behind one tree row; the parent pointer is not owned and is null for the root.
 */
#ifndef MOXDISTRIBUTEDCONTROLLERSTATUSMODELITEM_P_H
#define MOXDISTRIBUTEDCONTROLLERSTATUSMODELITEM_P_H

#include "moxDistributedControllerStatusModelItem.h"

class moxDistributedControllerStatusModelItemPrivate
{
public:
    QList<moxDistributedControllerStatusModelItem *> children; // owned
    QList<QVariant> data;
    moxDistributedControllerStatusModelItem *parent = nullptr;
};

#endif
