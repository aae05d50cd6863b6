/*
 * Puts a view list and a split layout side by side in a frame, both created as its children, and
 * passes clear() on to each.
 */
#include "moxViewManager.h"
#include "moxViewManager_p.h"

#include "moxViewLayout.h"
#include "moxViewList.h"

#include <QHBoxLayout>

moxViewManager::moxViewManager(QWidget *parent) : QFrame(parent), d(new moxViewManagerPrivate)
{
    d->list = new moxViewList(this);
    d->layout = new moxViewLayout(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout takes the width the list does not need.
    layout->addWidget(d->list, 0);
    layout->addWidget(d->layout, 1);
}

moxViewManager::~moxViewManager()
{
    // Frees only the struct: the two widgets go with this frame, their parent.
    delete d;
}

void moxViewManager::clear()
{
    d->list->clear();
    d->layout->clear();
}
