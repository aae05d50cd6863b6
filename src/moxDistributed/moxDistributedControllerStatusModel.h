#ifndef MOXDISTRIBUTEDCONTROLLERSTATUSMODEL_H
#define MOXDISTRIBUTEDCONTROLLERSTATUSMODEL_H

// The nodes of one cluster (or of every known cluster) as a tree model: a row per node and, under
// it, a row per core; rebuilt whole from the controller whenever it reports new status.

#include "moxDistributedCpu.h"
#include "moxDistributedNode.h"

#include <QAbstractItemModel>
#include <QUrl>

class moxDistributedController;
class moxDistributedControllerStatusModelPrivate;

// Display texts of the resource model's enumerations; an unlisted value gives an empty text. The
// status filter recognises cells by these texts.
QVariant toString(moxDistributedNode::Network network);
QVariant toString(moxDistributedNode::State state);
QVariant toString(moxDistributedNode::Brand brand);
QVariant toString(moxDistributedCpu::Architecture architecture);
QVariant toString(moxDistributedCpu::Model model);

class moxDistributedControllerStatusModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit moxDistributedControllerStatusModel(QObject *parent = nullptr);
    ~moxDistributedControllerStatusModel() override;

    // Not owned; rebuilds at once and follows the controller's signals from then on.
    void setController(moxDistributedController *controller);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

public slots:
    // The server's URL in string form; empty: every server the controller knows.
    void setCluster(const QString &server);
    void onUpdated();
    void onUpdated(const QUrl &cluster);
    void onDisconnected(const QUrl &cluster);

private:
    Q_DISABLE_COPY(moxDistributedControllerStatusModel)
    moxDistributedControllerStatusModelPrivate *d;
};

#endif
