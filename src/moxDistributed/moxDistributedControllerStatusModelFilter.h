#ifndef MOXDISTRIBUTEDCONTROLLERSTATUSMODELFILTER_H
#define MOXDISTRIBUTEDCONTROLLERSTATUSMODELFILTER_H

// Hides rows of the cluster status tree by network, state, brand, CPU architecture and CPU model:
// the groups combine with AND, the flags within a group with OR; an empty set hides nothing.

#include "moxDistributedCpu.h"
#include "moxDistributedNode.h"

#include <QSortFilterProxyModel>

class moxDistributedControllerStatusModelFilterPrivate;

class moxDistributedControllerStatusModelFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using NetworkFlags = QFlags<moxDistributedNode::Network>;
    using StateFlags = QFlags<moxDistributedNode::State>;
    using BrandFlags = QFlags<moxDistributedNode::Brand>;
    using ArchFlags = QFlags<moxDistributedCpu::Architecture>;
    using ModelFlags = QFlags<moxDistributedCpu::Model>;

    explicit moxDistributedControllerStatusModelFilter(QObject *parent = nullptr);
    ~moxDistributedControllerStatusModelFilter() override;

    void setNetworkFlags(NetworkFlags flags);
    void setStateFlags(StateFlags flags);
    void setBrandFlags(BrandFlags flags);
    void setArchFlags(ArchFlags flags);
    void setModelFlags(ModelFlags flags);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    Q_DISABLE_COPY(moxDistributedControllerStatusModelFilter)
    moxDistributedControllerStatusModelFilterPrivate *d;
};

#endif
