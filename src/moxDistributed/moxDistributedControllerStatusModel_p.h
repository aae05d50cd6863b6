#ifndef MOXDISTRIBUTEDCONTROLLERSTATUSMODEL_P_H
#define MOXDISTRIBUTEDCONTROLLERSTATUSMODEL_P_H

#include "moxDistributedControllerStatusModel.h"
#include "moxDistributedControllerStatusModelItem.h"

#include <QPointer>

class moxDistributedControllerStatusModelPrivate
{
public:
    // Replaces the rows below the root by the controller's nodes; no rows without a controller.
    void update();

    QPointer<moxDistributedController> controller;
    moxDistributedControllerStatusModelItem *root = nullptr; // owned
    QString cluster;
};

#endif
