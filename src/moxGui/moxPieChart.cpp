/*
 * Keeps named pieces in a vector and paints them as a pie with a legend. addPiece() lets in only
 * positive values, on which the division in spans() relies. paintEvent() takes the angles from
 * spans() and the legend boxes from legendSquare(), and goes through the pieces in vector order,
 * so slice and legend row share one index.
 */
#include "moxPieChart.h"
#include "moxPieChart_p.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

int moxPieChartPrivate::indexOf(const QString &name) const
{
    for (int i = 0; i < pieces.size(); ++i)
        if (pieces.at(i).name == name)
            return i;
    return -1;
}

QRect moxPieChartPrivate::legendSquare(const QRect &widgetRect, int row, int lineHeight)
{
    // The legend starts right of the pie, which is as wide as the widget is high, with a margin of
    // 10. In a 320 by 80 widget it begins at (90, 10); with a line height of 16, row 2 lies 48
    // lower, at y 58.
    const QRect legend = widgetRect.adjusted(widgetRect.height(), 0, 0, 0).adjusted(10, 10, -10, -10);
    return QRect(0, int(lineHeight * 1.5 * row), lineHeight, lineHeight).translated(legend.topLeft());
}

moxPieChart::moxPieChart(QWidget *parent, int w, int h) : QWidget(parent), d(new moxPieChartPrivate)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumSize(w, h);
    // When just one dimension is given, that direction is fixed and the other may expand.
    if (w != 0 && h == 0)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    else if (w == 0 && h != 0)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

moxPieChart::~moxPieChart()
{
    delete d;
}

void moxPieChart::addPiece(const QString &name, int value, QColor color)
{
    if (value <= 0)
        return;
    const int i = d->indexOf(name);
    if (i < 0) {
        d->pieces.append({name, value, color});
    } else {
        // A known name is changed in place, so its slice and legend row keep their position.
        d->pieces[i].value = value;
        d->pieces[i].color = color;
    }
}

void moxPieChart::clear()
{
    d->pieces.clear();
}

QStringList moxPieChart::names() const
{
    QStringList names;
    for (const moxPieChartPrivate::Piece &piece : qAsConst(d->pieces))
        names << piece.name;
    return names;
}

int moxPieChart::value(const QString &name) const
{
    const int i = d->indexOf(name);
    // Stored values are positive, so 0 can only mean that there is no such piece.
    return i < 0 ? 0 : d->pieces.at(i).value;
}

QColor moxPieChart::color(const QString &name) const
{
    const int i = d->indexOf(name);
    return i < 0 ? QColor() : d->pieces.at(i).color;
}

QVector<int> moxPieChart::spans() const
{
    // A double, so that the division below keeps its fraction. Without pieces the second loop does
    // not run, so the zero total is never used as a divisor.
    double total = 0;
    for (const moxPieChartPrivate::Piece &piece : qAsConst(d->pieces))
        total += piece.value;
    QVector<int> spans;
    // A full circle is 360 * 16 = 5760 units. Values 1 and 3 give 1440 and 4320, a quarter and
    // three quarters.
    for (const moxPieChartPrivate::Piece &piece : qAsConst(d->pieces))
        spans << int(piece.value / total * 5760);
    return spans;
}

QSize moxPieChart::sizeHint() const
{
    return QSize(320, 80);
}

void moxPieChart::paintEvent(QPaintEvent *)
{
    if (d->pieces.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = rect().height();
    const QRect square(0, 0, side, side);
    const QRect legend = rect().adjusted(side, 0, 0, 0).adjusted(10, 10, -10, -10);
    const QVector<int> spans = this->spans();
    const int lineHeight = painter.fontMetrics().height();
    const int gap = painter.fontMetrics().horizontalAdvance(QLatin1Char('x'));
    // Kept because slices and legend squares are drawn without a pen, while the names need the
    // original one.
    const QPen pen = painter.pen();
    int start = 0;
    for (int row = 0; row < d->pieces.size(); ++row) {
        const moxPieChartPrivate::Piece &piece = d->pieces.at(row);
        // The focal point lies towards the top left, so each slice shades from white there to its
        // own colour at the rim.
        QRadialGradient radial(square.center(), square.width() / 2, square.topLeft());
        radial.setColorAt(0, Qt::white);
        radial.setColorAt(1, piece.color);
        painter.setPen(Qt::NoPen);
        painter.setBrush(radial);
        painter.drawPie(square, start, spans.at(row));
        // Each slice begins where the last one ended. Angles count from three o'clock,
        // anticlockwise.
        start += spans.at(row);

        const QRect box = moxPieChartPrivate::legendSquare(rect(), row, lineHeight);
        QLinearGradient linear(box.topLeft(), box.bottomRight());
        linear.setColorAt(0, piece.color);
        linear.setColorAt(1, Qt::white);
        painter.setBrush(linear);
        painter.drawRect(box);

        painter.setPen(pen);
        const QRect text(box.topRight() + QPoint(gap, 0), QPoint(legend.right(), box.bottom()));
        painter.drawText(text, Qt::AlignVCenter, piece.name);
    }
}
