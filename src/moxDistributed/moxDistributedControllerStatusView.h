#ifndef MOXDISTRIBUTEDCONTROLLERSTATUSVIEW_H
#define MOXDISTRIBUTEDCONTROLLERSTATUSVIEW_H

// The tree of a cluster's nodes and cores, shown through the status filter.

#include <QTreeView>

class moxDistributedControllerStatusView : public QTreeView
{
    Q_OBJECT

public:
    explicit moxDistributedControllerStatusView(QWidget *parent = nullptr);
};

#endif
