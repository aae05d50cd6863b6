/*
 * Merges a settings store into tree items and writes edited values back. refresh() syncs the store
 * and walks it group by group with updateChildItems(), which reuses rows of the same name, so that
 * they stay expanded or selected. An edit arrives through itemChanged in updateSetting(), which is
 * disconnected while refresh() fills the rows. With auto refresh on, a 2-second timer, window
 * activation and a written edit lead to another refresh; the first two hold off while an editor is
 * open.
 */
#include "moxSettingsEditorTree.h"
#include "moxSettingsEditorTree_p.h"

#include "moxSettingsEditorVariantDelegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>

moxSettingsEditorTree::moxSettingsEditorTree(QWidget *parent)
    : QTreeWidget(parent), d(new moxSettingsEditorTreePrivate)
{
    setItemDelegate(new moxSettingsEditorVariantDelegate(this));
    // The labels create the three columns, so they must come before the resize modes that address
    // columns 0 and 2.
    setHeaderLabels(QStringList() << tr("Setting") << tr("Type") << tr("Value"));
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(2, QHeaderView::Stretch);

    d->refreshTimer.setInterval(2000);
    connect(&d->refreshTimer, &QTimer::timeout, this, &moxSettingsEditorTree::maybeRefresh);

    d->groupIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal, QIcon::Off);
    d->groupIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Normal, QIcon::On);
    d->keyIcon.addPixmap(style()->standardPixmap(QStyle::SP_FileIcon));
}

moxSettingsEditorTree::~moxSettingsEditorTree()
{
    delete d;
}

void moxSettingsEditorTree::setSettingsObject(QSettings *settings)
{
    // Passing the current store again must not delete it, since it is used further down.
    if (d->settings != settings)
        delete d->settings;
    d->settings = settings;
    clear();
    if (settings) {
        settings->setParent(this);
        refresh();
        if (d->autoRefresh)
            d->refreshTimer.start();
    } else {
        d->refreshTimer.stop();
    }
}

QSettings *moxSettingsEditorTree::settingsObject() const
{
    return d->settings;
}

bool moxSettingsEditorTree::autoRefresh() const
{
    return d->autoRefresh;
}

QSize moxSettingsEditorTree::sizeHint() const
{
    return QSize(800, 600);
}

void moxSettingsEditorTree::setAutoRefresh(bool autoRefresh)
{
    // Kept even without a store: setSettingsObject() reads the flag to decide whether to start the
    // timer.
    d->autoRefresh = autoRefresh;
    if (!d->settings)
        return;
    if (autoRefresh) {
        maybeRefresh();
        d->refreshTimer.start();
    } else {
        d->refreshTimer.stop();
    }
}

void moxSettingsEditorTree::setFallbacksEnabled(bool enabled)
{
    // Without a store the choice is dropped, not remembered for the next one.
    if (!d->settings)
        return;
    d->settings->setFallbacksEnabled(enabled);
    refresh();
}

void moxSettingsEditorTree::maybeRefresh()
{
    // A refresh rewrites rows and can delete them, which would disturb the one being edited.
    if (state() != EditingState)
        refresh();
}

void moxSettingsEditorTree::refresh()
{
    if (!d->settings)
        return;
    // Filling the rows emits itemChanged too; still connected, updateSetting() would write to the
    // store during the merge. Disconnecting first also keeps repeated refreshes from stacking up
    // connections.
    disconnect(this, &QTreeWidget::itemChanged, this, &moxSettingsEditorTree::updateSetting);
    d->settings->sync();
    updateChildItems(nullptr);
    connect(this, &QTreeWidget::itemChanged, this, &moxSettingsEditorTree::updateSetting);
}

bool moxSettingsEditorTree::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && isActiveWindow() && d->autoRefresh)
        maybeRefresh();
    return QTreeWidget::event(event);
}

void moxSettingsEditorTree::updateChildItems(QTreeWidgetItem *parent)
{
    QSettings &settings = *d->settings;
    // Rows before divider have been placed in this pass, groups first and then keys; rows from
    // divider on are left over from the last pass.
    int divider = 0;

    for (const QString &group : settings.childGroups()) {
        QTreeWidgetItem *child;
        const int index = findChild(parent, group, divider);
        if (index != -1) {
            child = childAt(parent, index);
            // The row may have stood for a key until now, so its type and value are cleared. If a
            // key of this name exists as well, the second loop fills them in again.
            child->setText(1, QString());
            child->setText(2, QString());
            child->setData(2, Qt::UserRole, QVariant());
            moveItemForward(parent, index, divider);
        } else {
            child = createItem(group, parent, divider);
        }
        child->setIcon(0, d->groupIcon);
        ++divider;

        // Keys and groups are read relative to the store's current group, so beginGroup() and
        // endGroup() must enclose the recursion exactly.
        settings.beginGroup(group);
        updateChildItems(child);
        settings.endGroup();
    }

    for (const QString &key : settings.childKeys()) {
        QTreeWidgetItem *child;
        // Searches from 0 to find a group of the same name as well. With groups "a" and "b"
        // placed, divider is 2; key "a" is found at 0 and shares the group's row, while a key
        // found at 3 is an old row to move up.
        const int index = findChild(parent, key, 0);
        if (index == -1 || index >= divider) {
            if (index != -1) {
                child = childAt(parent, index);
                // A key that replaced a group: the group's items are gone from the store.
                qDeleteAll(child->takeChildren());
                moveItemForward(parent, index, divider);
            } else {
                child = createItem(key, parent, divider);
            }
            child->setIcon(0, d->keyIcon);
            ++divider;
        } else {
            // A group of the same name placed in this pass.
            child = childAt(parent, index);
        }

        const QVariant value = settings.value(key);
        child->setText(1, value.isValid() ? QString::fromLatin1(value.typeName()) : QString("Invalid"));
        child->setText(2, moxSettingsEditorVariantDelegate::displayText(value));
        child->setData(2, Qt::UserRole, value);
    }

    // What remains was not found in the store. Deleting an item takes it out of its parent, so the
    // count shrinks until it reaches divider.
    while (divider < childCount(parent))
        delete childAt(parent, divider);
}

QTreeWidgetItem *moxSettingsEditorTree::createItem(const QString &text, QTreeWidgetItem *parent, int index)
{
    // A null predecessor puts the new item first.
    QTreeWidgetItem *after = index > 0 ? childAt(parent, index - 1) : nullptr;
    QTreeWidgetItem *item = parent ? new QTreeWidgetItem(parent, after) : new QTreeWidgetItem(this, after);
    item->setText(0, text);
    // The flag covers the whole row; the delegate's createEditor() limits editing to the value
    // column.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

QTreeWidgetItem *moxSettingsEditorTree::childAt(QTreeWidgetItem *parent, int index)
{
    return parent ? parent->child(index) : topLevelItem(index);
}

int moxSettingsEditorTree::childCount(QTreeWidgetItem *parent)
{
    return parent ? parent->childCount() : topLevelItemCount();
}

int moxSettingsEditorTree::findChild(QTreeWidgetItem *parent, const QString &text, int startIndex)
{
    for (int i = qMax(0, startIndex); i < childCount(parent); ++i)
        if (childAt(parent, i)->text(0) == text)
            return i;
    return -1;
}

void moxSettingsEditorTree::moveItemForward(QTreeWidgetItem *parent, int oldIndex, int newIndex)
{
    // Moves the row up by deleting those in front of it: from 5 to 2, the row at 2 is deleted
    // three times. If a deleted row's name is still to come in the pass, createItem() makes it
    // anew.
    for (int i = 0; i < oldIndex - newIndex; ++i)
        delete childAt(parent, newIndex);
}

void moxSettingsEditorTree::updateSetting(QTreeWidgetItem *item)
{
    if (!d->settings)
        return;
    // Rebuilds the full path from the ancestors: "c" below "b" below "a" gives "a/b/c".
    QString key = item->text(0);
    for (QTreeWidgetItem *ancestor = item->parent(); ancestor; ancestor = ancestor->parent())
        key.prepend(ancestor->text(0) + "/");
    d->settings->setValue(key, item->data(2, Qt::UserRole));
    if (d->autoRefresh)
        refresh();
}
