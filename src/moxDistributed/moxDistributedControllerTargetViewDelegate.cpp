/*
 * Puts a row of buttons into a view cell, while the painting and the size of the cell stay with
 * the Qt base class. createEditor builds the widget and hands it the stored controller; the view
 * then has setEditorData give it the server address read from the cell. Nothing flows back into
 * the model.
 */
#include "moxDistributedControllerTargetViewDelegate.h"

#include "moxDistributedController.h"
#include "moxDistributedControllerTargetViewEditor.h"

#include <QPointer>

class moxDistributedControllerTargetViewDelegatePrivate
{
public:
    // Turns null by itself when the controller is destroyed, so an editor made after that gets
    // null and not a dangling address.
    QPointer<moxDistributedController> controller;
};

moxDistributedControllerTargetViewDelegate::moxDistributedControllerTargetViewDelegate(QWidget *parent)
    : QStyledItemDelegate(parent), d(new moxDistributedControllerTargetViewDelegatePrivate)
{
}

moxDistributedControllerTargetViewDelegate::~moxDistributedControllerTargetViewDelegate()
{
    delete d;
}

void moxDistributedControllerTargetViewDelegate::setController(moxDistributedController *controller)
{
    d->controller = controller;
}

void moxDistributedControllerTargetViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                                       const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
}

QSize moxDistributedControllerTargetViewDelegate::sizeHint(const QStyleOptionViewItem &option,
                                                           const QModelIndex &index) const
{
    return QStyledItemDelegate::sizeHint(option, index);
}

QWidget *moxDistributedControllerTargetViewDelegate::createEditor(QWidget *parent,
                                                                  const QStyleOptionViewItem &,
                                                                  const QModelIndex &) const
{
    auto *editor = new moxDistributedControllerTargetViewEditor(parent);
    editor->setController(d->controller);
    return editor;
}

void moxDistributedControllerTargetViewDelegate::setEditorData(QWidget *editor,
                                                               const QModelIndex &index) const
{
    // An editor of another class is left alone. The display text is parsed as the URL, so the cell
    // must show the address itself.
    if (auto *buttons = qobject_cast<moxDistributedControllerTargetViewEditor *>(editor))
        buttons->setCluster(QUrl(index.data(Qt::DisplayRole).toString()));
}

// The empty body keeps the base class from writing a property of the editor into the model.
void moxDistributedControllerTargetViewDelegate::setModelData(QWidget *, QAbstractItemModel *,
                                                              const QModelIndex &) const
{
}
