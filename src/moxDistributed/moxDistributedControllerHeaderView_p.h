/*
 * Holds the header view's widgets, its controller and the URL string of the shown cluster, which
 * refresh reads to fill the labels and charts.
 */
#ifndef MOXDISTRIBUTEDCONTROLLERHEADERVIEW_P_H
#define MOXDISTRIBUTEDCONTROLLERHEADERVIEW_P_H

#include "moxDistributedControllerHeaderView.h"

#include <QPointer>

class moxDistributedControllerHeaderViewPrivate
{
public:
    void refresh(moxDistributedControllerHeaderView *view);

    QLabel *title = nullptr;
    QLabel *info = nullptr;
    moxPieChart *nodeChart = nullptr;
    moxPieChart *coreChart = nullptr;
    QPointer<moxDistributedController> controller;
    QString cluster;
};

#endif
