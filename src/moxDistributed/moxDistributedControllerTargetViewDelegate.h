#ifndef MOXDISTRIBUTEDCONTROLLERTARGETVIEWDELEGATE_H
#define MOXDISTRIBUTEDCONTROLLERTARGETVIEWDELEGATE_H

// Gives every server row its persistent editor of buttons; the row's text never changes through it.

#include <QStyledItemDelegate>

class moxDistributedController;
class moxDistributedControllerTargetViewDelegatePrivate;

class moxDistributedControllerTargetViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit moxDistributedControllerTargetViewDelegate(QWidget *parent = nullptr);
    ~moxDistributedControllerTargetViewDelegate() override;

    // Not owned; handed to every editor made from now on.
    void setController(moxDistributedController *controller);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    Q_DISABLE_COPY(moxDistributedControllerTargetViewDelegate)
    moxDistributedControllerTargetViewDelegatePrivate *d;
};

#endif
