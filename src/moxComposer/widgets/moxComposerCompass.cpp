/*
 * Draws a small picture of a scene and marks on it the part that a moxComposerView shows. The
 * view's signals ask for a repaint, and paintEvent works out the visible rectangle, stores it and
 * shades the rest. The mouse handlers rely on that stored rectangle: a drag that starts inside it
 * scrolls the view, so nothing can be dragged before the first paint. The scene is set separately
 * from the view, through setScene.
 */
#include "moxComposerCompass.h"
#include "moxComposerView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

class moxComposerCompassPrivate
{
public:
    // Turns null when the view is destroyed, which the paint and mouse code test for.
    QPointer<moxComposerView> view;
    QRect visibleRect;
    QRect sceneRect;
    QRect paintRect;
    QPoint lastPos;
    bool dragging = false;
};

namespace {

// The rectangle from the first to the third point of a four-point polygon, else empty.
QRectF diagonal(const QPolygonF &polygon)
{
    // An invalid rectangle maps to a polygon without points. Otherwise points 0 and 2 are opposite
    // corners, such as (0,0) and (200,100) of a 200 by 100 area.
    if (polygon.size() != 4)
        return QRectF();
    return QRectF(polygon.at(0), polygon.at(2));
}

QPen markPen(const QColor &color, int width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

moxComposerCompass::moxComposerCompass(QWidget *parent)
    : QGraphicsView(parent), d(new moxComposerCompassPrivate)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(QBrush(QColor(197, 197, 197), Qt::SolidPattern));
    setInteractive(false);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // paintEvent takes the event's rectangle for the whole area, so updates should not come in
    // pieces.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

moxComposerCompass::~moxComposerCompass()
{
    delete d;
}

void moxComposerCompass::setView(moxComposerView *view)
{
    if (d->view)
        disconnect(d->view, nullptr, this, nullptr);
    d->view = view;
    if (view) {
        connect(view, &moxComposerView::scrolled, this, &moxComposerCompass::update);
        connect(view, &moxComposerView::viewChanged, this, &moxComposerCompass::update);
    }
    update();
}

moxComposerView *moxComposerCompass::view() const
{
    return d->view;
}

QRect moxComposerCompass::visibleRect() const
{
    return d->visibleRect;
}

void moxComposerCompass::update()
{
    if (scene())
        scene()->update();
    viewport()->update();
}

void moxComposerCompass::paintEvent(QPaintEvent *event)
{
    const QRect rect = event->rect();
    if (!d->view || rect.width() < 20 || rect.height() < 20)
        return;
    bool changed = false;
    const QRect sceneRect = d->view->sceneRect().toRect();
    // fitInView changes the transform and so asks for another paint; fitting only after a change
    // keeps that from going on without end.
    if (sceneRect != d->sceneRect) {
        d->sceneRect = sceneRect;
        changed = true;
    }
    if (rect != d->paintRect) {
        d->paintRect = rect;
        changed = true;
    }
    // A scene of 1000 by 400 in an area of 200 by 150 is scaled to about 0.2; one of 100 by 80 is
    // not enlarged.
    if (changed && scene() &&
        (d->sceneRect.width() > d->paintRect.width() || d->sceneRect.height() > d->paintRect.height()))
        fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
    QGraphicsView::paintEvent(event);

    const QRectF shown = diagonal(d->view->mapToScene(d->view->rect()));
    d->visibleRect = diagonal(QPolygonF(mapFromScene(shown))).toRect();
    if (d->visibleRect.contains(d->paintRect))
        return;

    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect v = d->visibleRect;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(QColor(131, 131, 131, 119), Qt::SolidPattern));
    // The clip leaves out the visible rectangle, so the shade falls only around it.
    painter.setClipRegion(QRegion(d->paintRect).subtracted(QRegion(v)));
    painter.drawRect(d->paintRect);
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(markPen(QColor(221, 221, 221), 1));
    painter.drawRect(v);

    const double third = double(0.33333334f);
    // Left plus width is used because QRect::right() is one less: left 50 and width 60 give 110,
    // not 109.
    const double left = v.left(), top = v.top(), right = v.left() + v.width(), bottom = v.top() + v.height();
    painter.setPen(markPen(QColor(153, 153, 153, 128), 1));
    for (double k : {third, 2 * third}) {
        painter.drawLine(QPointF(left, top + k * v.height()), QPointF(right, top + k * v.height()));
        painter.drawLine(QPointF(left + k * v.width(), top), QPointF(left + k * v.width(), bottom));
    }
    painter.setPen(markPen(QColor(238, 238, 238), 3));
    const double m = 10;
    painter.drawLine(QPointF(left, top), QPointF(left + m, top));
    painter.drawLine(QPointF(left, top), QPointF(left, top + m));
    painter.drawLine(QPointF(right, top), QPointF(right - m, top));
    painter.drawLine(QPointF(right, top), QPointF(right, top + m));
    painter.drawLine(QPointF(left, bottom), QPointF(left + m, bottom));
    painter.drawLine(QPointF(left, bottom), QPointF(left, bottom - m));
    painter.drawLine(QPointF(right, bottom), QPointF(right - m, bottom));
    painter.drawLine(QPointF(right, bottom), QPointF(right, bottom - m));
}

void moxComposerCompass::mousePressEvent(QMouseEvent *event)
{
    if (d->visibleRect.contains(event->pos()))
        d->dragging = true;
    d->lastPos = event->pos();
}

void moxComposerCompass::mouseMoveEvent(QMouseEvent *event)
{
    if (d->dragging && d->view) {
        // Both points are mapped to the scene first, so the step grows as the picture shrinks: at
        // a scale of 0.2, 10 pixels here make 50 scene units.
        const QPoint now = mapToScene(event->pos()).toPoint();
        const QPoint before = mapToScene(d->lastPos).toPoint();
        const QPoint step = now - before;
        d->view->scroll(step.x(), step.y());
    }
    d->lastPos = event->pos();
}

void moxComposerCompass::mouseReleaseEvent(QMouseEvent *)
{
    d->dragging = false;
}
