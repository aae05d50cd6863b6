/*
 * Owns the root of a tree of items and points to the current one, at first the root. The items
 * change the current one as the focus moves, and the root's focused signal is relayed from here.
 * Clearing leaves the root as one empty leaf.
 */
#include "moxViewLayout.h"
#include "moxViewLayout_p.h"

#include "moxViewLayoutItem.h"

#include <QVBoxLayout>

moxViewLayout::moxViewLayout(QWidget *parent) : QFrame(parent), d(new moxViewLayoutPrivate)
{
    d->root = new moxViewLayoutItem(nullptr);
    d->root->setParent(this);
    // Child items copy this pointer when they are created, so it must be set before any split.
    d->root->setLayout(this);
    d->current = d->root;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->root);
    connect(d->root, &moxViewLayoutItem::focused, this, &moxViewLayout::focused);
}

moxViewLayout::~moxViewLayout()
{
    // The tree goes first, while the layout it reports to is whole.
    delete d->root;
    delete d;
}

moxViewLayoutItem *moxViewLayout::root() const
{
    return d->root;
}

moxViewLayoutItem *moxViewLayout::current() const
{
    return d->current;
}

void moxViewLayout::setCurrent(moxViewLayoutItem *item)
{
    d->current = item;
}

void moxViewLayout::clear()
{
    d->root->clear();
}
