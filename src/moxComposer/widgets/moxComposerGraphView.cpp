/*
 * Sets up a frameless graphics view titled "Graph".
 */
#include "moxComposerGraphView.h"
#include "moxComposerGraphView_p.h"

moxComposerGraphView::moxComposerGraphView(QWidget *parent)
    : QGraphicsView(parent), d(new moxComposerGraphViewPrivate)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameStyle(QFrame::NoFrame);
    // A change repaints the whole viewport, which costs more drawing but leaves no stale parts.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setWindowTitle(QStringLiteral("Graph"));
}

moxComposerGraphView::~moxComposerGraphView()
{
    delete d;
}
