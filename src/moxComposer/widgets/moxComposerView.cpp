/*
 * Turns wheel turns with Control into zoom steps, reports scrolling and resizing through signals,
 * and opens the search dialog. The private part keeps one dialog, made by the first search and
 * given the view's current scene at each one.
 */
#include "moxComposerView.h"
#include <moxComposer/moxComposerScene>
#include "moxComposerSearchDialog.h"

#include <QAction>
#include <QKeySequence>
#include <QWheelEvent>
#include <cmath>

class moxComposerViewPrivate
{
public:
    moxComposerSearchDialog *dialog = nullptr;
    QAction *action = nullptr;
};

moxComposerView::moxComposerView(QWidget *parent) : QGraphicsView(parent), d(new moxComposerViewPrivate)
{
    setAcceptDrops(true);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(QBrush(QColor(85, 85, 85), Qt::SolidPattern));
    setDragMode(QGraphicsView::RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    d->action = new QAction(tr("Find node"), this);
    d->action->setShortcut(QKeySequence::Find);
    d->action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(d->action);
    connect(d->action, &QAction::triggered, this, &moxComposerView::search);
}

moxComposerView::~moxComposerView()
{
    delete d;
}

QAction *moxComposerView::searchAction() const
{
    return d->action;
}

moxComposerSearchDialog *moxComposerView::searchDialog() const
{
    return d->dialog;
}

void moxComposerView::search()
{
    if (!d->dialog)
        d->dialog = new moxComposerSearchDialog(this);
    d->dialog->setScene(qobject_cast<moxComposerScene *>(scene()));
    d->dialog->show();
}

void moxComposerView::scroll(int dx, int dy)
{
    const QPointF centre = mapToScene(viewport()->rect().center());
    centerOn(centre + QPointF(dx, dy));
}

void moxComposerView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // Exponential, so opposite turns cancel out: a delta of 120 gives 2^0.24, about 1.18, and -120
    // gives about 0.85.
    const double factor = std::pow(2.0, event->angleDelta().y() / 500.0);
    // The width a unit square would have after the step, which is the new scale. From 0.9, a
    // factor of 1.18 would give 1.06, so the step is dropped whole and the scale stays at 0.9
    // instead of going to 1.
    const double width = transform().scale(factor, factor).mapRect(QRectF(0, 0, 1, 1)).width();
    if (width < 0.1 || width > 1)
        return;
    const ViewportAnchor anchor = transformationAnchor();
    // With this anchor scale() keeps the scene point under the cursor in place; the previous
    // anchor is put back afterwards for other transformations.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    scale(factor, factor);
    setTransformationAnchor(anchor);
    event->accept();
}

void moxComposerView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    emit scrolled();
    emit viewChanged();
}

void moxComposerView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    emit viewChanged();
}
