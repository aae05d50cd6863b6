/*
 * Emits viewChanged after the base class has handled a scroll or a resize, so a listener that
 * reads the view then finds its new state.
 */
#include "moxComposerView.h"

moxComposerView::moxComposerView(QWidget *parent) : QGraphicsView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setDragMode(QGraphicsView::RubberBandDrag);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

moxComposerView::~moxComposerView() {}

void moxComposerView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    emit viewChanged();
}

void moxComposerView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    emit viewChanged();
}
