/*
 * Shows a model as a tree, keeps it expanded after resets and mirrors the picked row into a scene.
 * Model resets start a timer that expands the tree later, while selection changes go straight to
 * the scene's items. setScene() only links the scene for selection; it does not set the tree's
 * model.
 */
#include "moxComposerSceneView.h"
#include <moxComposer/moxComposerScene>

#include <QGraphicsItem>
#include <QItemSelectionModel>
#include <QTimer>

class moxComposerSceneViewPrivate
{
public:
    moxComposerScene *scene = nullptr;
    QTimer expand;
    int expansions = 0;
};

moxComposerSceneView::moxComposerSceneView(QWidget *parent)
    : QTreeView(parent), d(new moxComposerSceneViewPrivate)
{
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // A read resets the model once per item: the tree expands once, when the read is over.
    d->expand.setSingleShot(true);
    // With interval 0 the timeout waits for the event loop, and start() on a running timer
    // restarts it: five resets in one call give one expandAll() and raise the count by 1.
    d->expand.setInterval(0);
    connect(&d->expand, &QTimer::timeout, this, [this] {
        ++d->expansions;
        expandAll();
    });
}

moxComposerSceneView::~moxComposerSceneView()
{
    delete d;
}

void moxComposerSceneView::setScene(moxComposerScene *scene)
{
    if (d->scene)
        disconnect(d->scene, nullptr, this, nullptr);
    d->scene = scene;
    if (scene)
        connect(scene, &moxComposerScene::selectionCleared, this, &moxComposerSceneView::clearSelection);
}

moxComposerScene *moxComposerSceneView::scene() const
{
    return d->scene;
}

int moxComposerSceneView::expansions() const
{
    return d->expansions;
}

void moxComposerSceneView::reset()
{
    QTreeView::reset();
    d->expand.start();
}

void moxComposerSceneView::clearSelection()
{
    if (selectionModel())
        selectionModel()->clearSelection();
}

void moxComposerSceneView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    if (!d->scene)
        return;
    // A selectionCleared sent during these calls would reach clearSelection() here and wipe the
    // row just picked.
    const bool blocked = d->scene->blockSignals(true);
    d->scene->clearSelection();
    if (!selected.isEmpty() && !selected.indexes().isEmpty()) {
        // The model must store a QGraphicsItem pointer in its indexes, as the cast from void*
        // checks nothing. Only the first index of the change is used.
        if (auto *item = static_cast<QGraphicsItem *>(selected.indexes().first().internalPointer()))
            item->setSelected(true);
    }
    if (!deselected.isEmpty() && !deselected.indexes().isEmpty()) {
        if (auto *item = static_cast<QGraphicsItem *>(deselected.indexes().first().internalPointer()))
            item->setSelected(false);
    }
    d->scene->blockSignals(blocked);
}
