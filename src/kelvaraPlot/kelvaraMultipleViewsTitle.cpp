/*
 * Paints a centred, wrapped title and fits the widget's height to it. Setters store into d; the
 * two colour setters also renew the style sheet. Layout happens during painting: paintEvent draws
 * the background, then computeCoords measures the text and drawTitle draws into the measured
 * rectangle.
 */
#include "kelvaraMultipleViewsTitle.h"
#include "kelvaraMultipleViewsTitle_p.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {
const int titleFlags = Qt::AlignCenter | Qt::TextWordWrap;
}

kelvaraMultipleViewsTitle::kelvaraMultipleViewsTitle(QWidget* parent)
    : QWidget(parent), d(new kelvaraMultipleViewsTitlePrivate)
{
    updateColors();
}

kelvaraMultipleViewsTitle::~kelvaraMultipleViewsTitle()
{
    delete d;
}

void kelvaraMultipleViewsTitle::setText(const QString& text)
{
    // Just stored: the new text, and the height it needs, take effect with the next paint event.
    d->text = text;
}

QString kelvaraMultipleViewsTitle::text() const
{
    return d->text;
}

void kelvaraMultipleViewsTitle::setTextSize(const int& size)
{
    d->textSize = size;
}

int kelvaraMultipleViewsTitle::textSize() const
{
    return int(d->textSize);
}

void kelvaraMultipleViewsTitle::setBackgroundColor(const QColor& colour)
{
    d->background = colour;
    updateColors();
}

void kelvaraMultipleViewsTitle::setForegroundColor(const QColor& colour)
{
    d->foreground = colour;
    updateColors();
}

QColor kelvaraMultipleViewsTitle::backgroundColor() const
{
    return d->background;
}

QColor kelvaraMultipleViewsTitle::foregroundColor() const
{
    return d->foreground;
}

void kelvaraMultipleViewsTitle::updateColors()
{
    setStyleSheet(QString("background: %1; color: %2;").arg(d->background.name(), d->foreground.name()));
}

void kelvaraMultipleViewsTitle::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // Subclasses of QWidget paint their style-sheet background themselves.
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    computeCoords(&painter);
    drawTitle(&painter);
}

// Measures the text wrapped at the widget's width. In a 400 wide widget, text 100 wide and 30 high
// gets x = 150, y = 5 and a widget height of 35. A changed height brings on another layout and
// paint; the same text at the same width then gives the same height, so this settles.
void kelvaraMultipleViewsTitle::computeCoords(QPainter* painter)
{
    const int W = width();
    QFont font = painter->font();
    font.setFamily(d->font.family());
    // A pixel size must be above 0, and textSize starts at 0.
    font.setPixelSize(qMax(1, int(d->textSize)));
    font.setBold(d->font.bold());
    painter->setFont(font);
    const QRect bound = painter->fontMetrics().boundingRect(QRect(0, 5, W, int(d->textSize)), titleFlags, d->text);
    d->x = (W - bound.width()) / 2;
    d->y = 5;
    d->width = bound.width();
    d->height = bound.height();
    setFixedHeight(int(d->height + 5));
}

void kelvaraMultipleViewsTitle::drawTitle(QPainter* painter)
{
    QFont font = painter->font();
    font.setFamily(d->font.family());
    font.setPixelSize(qMax(1, int(d->textSize)));
    font.setBold(d->font.bold());
    painter->setFont(font);
    painter->setPen(QPen(QBrush(d->foreground), 1, Qt::SolidLine));
    painter->drawText(QRect(int(d->x), int(d->y), int(d->width), int(d->height)), titleFlags, d->text);
}
