/*
 * Stores the rows of the status tree: column values, an owning list of children and a plain
 * pointer back to the parent. Linking takes two steps, naming the parent in the constructor and
 * calling appendChild() on that same parent.
 */
#include "moxDistributedControllerStatusModelItem.h"
#include "moxDistributedControllerStatusModelItem_p.h"

moxDistributedControllerStatusModelItem::moxDistributedControllerStatusModelItem(
    const QList<QVariant> &data, moxDistributedControllerStatusModelItem *parent)
    : kind(0), d(new moxDistributedControllerStatusModelItemPrivate)
{
    d->data = data;
    d->parent = parent;
}

moxDistributedControllerStatusModelItem::~moxDistributedControllerStatusModelItem()
{
    clear();
    delete d;
}

void moxDistributedControllerStatusModelItem::appendChild(moxDistributedControllerStatusModelItem *child)
{
    d->children.append(child);
}

void moxDistributedControllerStatusModelItem::removeChild(moxDistributedControllerStatusModelItem *child)
{
    // The child keeps its parent pointer, and deleting it falls to the caller.
    d->children.removeAll(child);
}

void moxDistributedControllerStatusModelItem::clear()
{
    // Each child's destructor calls clear() in turn, so whole subtrees go; the list then holds
    // dangling pointers until it is emptied.
    qDeleteAll(d->children);
    d->children.clear();
}

moxDistributedControllerStatusModelItem *moxDistributedControllerStatusModelItem::child(int row) const
{
    return d->children.value(row, nullptr);
}

int moxDistributedControllerStatusModelItem::childCount() const
{
    return d->children.size();
}

int moxDistributedControllerStatusModelItem::columnCount() const
{
    return d->data.size();
}

QVariant moxDistributedControllerStatusModelItem::data(int column) const
{
    return d->data.value(column);
}

moxDistributedControllerStatusModelItem *moxDistributedControllerStatusModelItem::parent() const
{
    return d->parent;
}

int moxDistributedControllerStatusModelItem::row() const
{
    if (!d->parent)
        return 0;
    // A linear search. indexOf() gives -1 for an item not yet appended, which becomes 0; the cast
    // is needed because the list holds non-const pointers.
    return qMax(0,
                d->parent->d->children.indexOf(const_cast<moxDistributedControllerStatusModelItem *>(this)));
}
