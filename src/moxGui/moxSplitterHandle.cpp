/*
 * Sizes and paints a splitter handle by the splitter's orientation and the slim flag. sizeHint()
 * reserves the thickness that paintEvent() then fills, so the two must branch alike.
 */
#include "moxSplitterHandle.h"
#include "moxSplitterHandle_p.h"

#include <QLinearGradient>
#include <QPainter>

moxSplitterHandle::moxSplitterHandle(Qt::Orientation orientation, bool slim, QSplitter *parent)
    : QSplitterHandle(orientation, parent), d(new moxSplitterHandlePrivate)
{
    d->slim = slim;
}

moxSplitterHandle::~moxSplitterHandle()
{
    delete d;
}

bool moxSplitterHandle::isSlim() const
{
    return d->slim;
}

QSize moxSplitterHandle::sizeHint() const
{
    QSize hint = QSplitterHandle::sizeHint();
    // A horizontal splitter has its widgets side by side, so the handle's thickness is its width.
    if (splitter()->orientation() == Qt::Horizontal)
        hint.setWidth(1);
    else if (d->slim)
        hint.setHeight(1);
    else
        hint.rheight() += 3;
    return hint;
}

void moxSplitterHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (splitter()->orientation() == Qt::Horizontal) {
        painter.setPen(QColor(145, 145, 145));
        painter.drawLine(0, 0, 0, height());
        return;
    }
    painter.setPen(QColor(145, 145, 145));
    painter.drawLine(0, 0, width(), 0);
    if (d->slim)
        return;
    painter.setPen(QColor(142, 142, 142));
    painter.drawLine(0, height() - 1, width(), height() - 1);
    QLinearGradient gradient(0, 0, 0, height() - 3);
    gradient.setColorAt(0, QColor(252, 252, 252));
    gradient.setColorAt(1, QColor(223, 223, 223));
    // Fills the rows between the two lines: at height 8 the lines are in rows 0 and 7 and the
    // gradient covers 1 to 6.
    painter.fillRect(QRect(0, 1, width(), height() - 2), gradient);
}
