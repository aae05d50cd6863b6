/*
 * Keeps the scene fitted into a small view: the main view's viewChanged signal and each resize
 * lead to fit(), which rescales and repaints, and drawForeground() then adds the frame.
 */
#include "moxComposerCompass.h"
#include "moxComposerView.h"

moxComposerCompass::moxComposerCompass(QWidget *parent) : QGraphicsView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setInteractive(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

moxComposerCompass::~moxComposerCompass() {}

void moxComposerCompass::setView(moxComposerView *view)
{
    // Otherwise the former view would go on triggering fit().
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    if (view)
        connect(view, &moxComposerView::viewChanged, this, &moxComposerCompass::fit);
    fit();
}

moxComposerView *moxComposerCompass::view() const
{
    return m_view;
}

void moxComposerCompass::fit()
{
    if (scene())
        fitInView(scene()->itemsBoundingRect().adjusted(-10, -10, 10, 10), Qt::KeepAspectRatio);
    // Needed even when the scale stays the same, as the frame moves when the main view scrolls.
    viewport()->update();
}

void moxComposerCompass::drawForeground(QPainter *painter, const QRectF &)
{
    if (!m_view || m_view->scene() != scene())
        return;
    const QRectF shown = m_view->mapToScene(m_view->viewport()->rect()).boundingRect();
    // Width 0 makes a cosmetic pen, one pixel wide at any scale.
    painter->setPen(QPen(Qt::red, 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(shown);
}

void moxComposerCompass::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fit();
}
