/*
 * Keeps a list row for each server the controller reports as connected. onConnected() adds the row
 * and opens an editor from the delegate that stays on it, and onDisconnected() closes the editor
 * and deletes the row. A row is tied to its server only by the URL text, which a click passes on
 * through selected().
 */
#include "moxDistributedControllerTargetView.h"

#include "moxDistributedController.h"
#include "moxDistributedControllerTargetViewDelegate.h"

#include <QPointer>

class moxDistributedControllerTargetViewPrivate
{
public:
    QPointer<moxDistributedController> controller;
    moxDistributedControllerTargetViewDelegate *delegate = nullptr;
};

moxDistributedControllerTargetView::moxDistributedControllerTargetView(QWidget *parent)
    : QListWidget(parent), d(new moxDistributedControllerTargetViewPrivate)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // setItemDelegate() does not take ownership; the parent given here deletes the delegate.
    d->delegate = new moxDistributedControllerTargetViewDelegate(this);
    setItemDelegate(d->delegate);
    connect(this, &QListWidget::itemClicked, this, &moxDistributedControllerTargetView::onItemClicked);
}

moxDistributedControllerTargetView::~moxDistributedControllerTargetView()
{
    delete d;
}

void moxDistributedControllerTargetView::setController(moxDistributedController *controller)
{
    if (d->controller)
        QObject::disconnect(d->controller, nullptr, this, nullptr);
    d->controller = controller;
    // Done before the null check, so the delegate is told of a null controller too.
    d->delegate->setController(controller);
    if (!controller)
        return;
    connect(controller, &moxDistributedController::connected, this,
            &moxDistributedControllerTargetView::onConnected);
    connect(controller, &moxDistributedController::disconnected, this,
            &moxDistributedControllerTargetView::onDisconnected);
}

QSize moxDistributedControllerTargetView::sizeHint() const
{
    return QSize(100, 100);
}

void moxDistributedControllerTargetView::onConnected(const QUrl &server)
{
    auto *item = new QListWidgetItem(server.toString());
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable);
    addItem(item);
    // Has to follow addItem(), because the editor is opened at the item's index, which exists only
    // within a list.
    openPersistentEditor(item);
}

void moxDistributedControllerTargetView::onDisconnected(const QUrl &server)
{
    const QString text = server.toString();
    // Runs backwards because takeItem() moves later rows up: if rows 2 and 3 both match, removing
    // 3 first leaves row 2 in place.
    for (int row = count() - 1; row >= 0; --row) {
        QListWidgetItem *row_item = item(row);
        if (row_item->text() != text)
            continue;
        closePersistentEditor(row_item);
        // takeItem() hands the item over to the caller, so it must be deleted here.
        delete takeItem(row);
    }
}

void moxDistributedControllerTargetView::onItemClicked(QListWidgetItem *item)
{
    if (item)
        emit selected(item->text());
}
