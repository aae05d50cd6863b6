#ifndef MOXDISTRIBUTEDCONTROLLERSTATUSMODELITEM_H
#define MOXDISTRIBUTEDCONTROLLERSTATUSMODELITEM_H

// One row of the cluster status tree: a node or a core, with one value per column; owns its
// children.

#include <QList>
#include <QVariant>

class moxDistributedControllerStatusModelItemPrivate;

class moxDistributedControllerStatusModelItem
{
public:
    // Does not append itself to the parent.
    moxDistributedControllerStatusModelItem(const QList<QVariant> &data,
                                            moxDistributedControllerStatusModelItem *parent);
    // Deletes every child, recursively.
    ~moxDistributedControllerStatusModelItem();

    // Takes ownership.
    void appendChild(moxDistributedControllerStatusModelItem *child);
    // Removes every occurrence without deleting it.
    void removeChild(moxDistributedControllerStatusModelItem *child);
    void clear();

    // Null when the row is out of range.
    moxDistributedControllerStatusModelItem *child(int row) const;
    int childCount() const;
    int columnCount() const;
    // An invalid value when the column is out of range.
    QVariant data(int column) const;
    moxDistributedControllerStatusModelItem *parent() const;
    // Index in the parent's children; 0 without parent.
    int row() const;

    // 0 for a node row, 1 for a core row; set by the model.
    int kind;

private:
    Q_DISABLE_COPY(moxDistributedControllerStatusModelItem)
    moxDistributedControllerStatusModelItemPrivate *d;
};

#endif
