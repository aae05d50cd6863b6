/*
 * Paints a pie, 3D pie or bar chart with title and legend in a private widget, and wraps that
 * widget as a moxAbstractView. The view's setters store values in the widget; update() turns data,
 * names and colours into pieces and schedules a repaint. A paint runs computeCoords, drawTitle,
 * drawChart and drawLegend in this order, because each leaves state for the next: the layout, the
 * font, then depth and startAngle. Angles are in degrees, counter-clockwise from the right, as
 * QPainter counts them.
 */
#include "kelvaraChartView.h"
#include "kelvaraChartView_p.h"

#include "kelvaraColorMap.h"
#include "kelvaraExporter.h"

#include <moxCore/moxAbstractViewFactory>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

const double degree = M_PI / 180.0;

// 100 percent fills 360 degrees, so a piece of 25 percent spans 90.
double spanOf(const kelvaraChartPiece& piece)
{
    return 3.6 * piece.percentage();
}

// Quadrants 3 and 4 cover 180 to 360 degrees, the lower half on screen, where the wall of the 3D
// pie faces the viewer.
bool inFront(int quadrant)
{
    return quadrant == 3 || quadrant == 4;
}

} // namespace

// The private widget: layout and painting

kelvaraChartViewPrivate::kelvaraChartViewPrivate()
    : QWidget(nullptr)
{
    font.setFamily("verdana");
}

// Takes the remainder of the whole part only and adds the fraction back: 725.5 with m = 360 gives
// 5 + 0.5 = 5.5. The result keeps the sign of the angle. m is cut to a whole number, and 0 returns
// the angle unchanged instead of dividing by zero.
double kelvaraChartViewPrivate::moduloAngle(double angle, double m)
{
    // Non-finite and huge angles become 0, because converting them to long long below could be
    // undefined.
    if (!std::isfinite(angle) || std::abs(angle) > 1e15)
        return 0;
    const double t = std::trunc(angle);
    const long long mi = static_cast<long long>(m);
    if (mi == 0)
        return angle;
    return double(static_cast<long long>(t) % mi) + (angle - t);
}

// The ranges include their lower bound: 90 is in quadrant 2, and 360 wraps to 0 and so lies in
// quadrant 1.
int kelvaraChartViewPrivate::getQuater(double angle)
{
    const double b = moduloAngle(angle, 360);
    if (b >= 0 && b < 90)
        return 1;
    if (b >= 90 && b < 180)
        return 2;
    if (b >= 180 && b < 270)
        return 3;
    return 4;
}

// The cut at the start of the first piece faces clockwise. It is turned towards the viewer while
// it points to the right half: at 0 degrees it shows, at 120 it is hidden.
bool kelvaraChartViewPrivate::showsStartFace(double startAngle)
{
    const int q = getQuater(startAngle);
    return q == 1 || q == 4;
}

// The mirror case of showsStartFace: the cut at the end faces counter-clockwise and shows in the
// left half.
bool kelvaraChartViewPrivate::showsEndFace(double endAngle)
{
    const int q = getQuater(endAngle);
    return q == 2 || q == 3;
}

// Gives the point at an angle on an ellipse of size w by h around the chart's centre. The sine is
// subtracted because y grows downwards on screen: for a 200 by 200 chart at (10, 60), 90 degrees
// gives (110, 60), the top of the rim.
QPointF kelvaraChartViewPrivate::getPoint(double angle, double w, double h) const
{
    // Leaving both sizes at 0 selects the chart's own rim.
    if (w == 0 && h == 0) {
        w = chartWidth;
        h = chartHeight;
    }
    return QPointF(chartX + chartWidth / 2 + std::cos(angle * degree) * w / 2,
                   chartY + chartHeight / 2 - std::sin(angle * degree) * h / 2);
}

// The value is in MW and the unit follows its size: 0.005 becomes "5 KW", 0.000005 becomes "5 W"
// and 0 becomes "0 W". update() uses the same two limits when it rounds, so a change here belongs
// there too.
QString kelvaraChartViewPrivate::valueText(double value)
{
    if (value >= 0.01)
        return QString::number(value, 'g', 6) + " MW";
    if (value >= 0.00001)
        return QString::number(value / 0.001, 'g', 6) + " KW";
    return QString::number(value / 0.000001, 'g', 6) + " W";
}

QString kelvaraChartViewPrivate::listLine1(const kelvaraChartPiece& piece)
{
    return piece.name() + " - " + QString::number(piece.percentage(), 'g', 6) + "%";
}

QString kelvaraChartViewPrivate::listLine2(const kelvaraChartPiece& piece)
{
    return "(" + valueText(piece.data()) + ")";
}

QString kelvaraChartViewPrivate::labelText(const kelvaraChartPiece& piece)
{
    return listLine1(piece) + listLine2(piece);
}

// Stays in MW at any size, unlike valueText: 0.005 reads "0.005 MW".
QString kelvaraChartViewPrivate::barLabel(const kelvaraChartPiece& piece)
{
    return QString::number(piece.percentage(), 'g', 6) + "%(" + QString::number(piece.data(), 'g', 6) + " MW)";
}

// Works in pixels, which drawBars relies on when it shrinks the font by pixelSize(). The lower
// bound of 1 is there because Qt refuses a pixel size of 0 or less.
QFont kelvaraChartViewPrivate::titleFont(const QFont& base) const
{
    QFont f = base;
    f.setFamily(font.family());
    f.setPixelSize(std::max(1, int(titleSize)));
    f.setBold(font.bold());
    return f;
}

QFont kelvaraChartViewPrivate::legendFont(const QFont& base) const
{
    QFont f = base;
    f.setFamily(font.family());
    f.setPixelSize(std::max(1, int(legendSize)));
    f.setBold(font.bold());
    return f;
}

// computeCoords goes first because it erases the whole widget. drawTitle leaves the title font set
// for drawBars, and drawChart sets the depth and startAngle that drawLegend uses to place labels.
void kelvaraChartViewPrivate::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    computeCoords(&painter);
    drawTitle(&painter);
    drawChart(&painter);
    drawLegend(&painter);
}

// Lays out title, chart and legend for the current widget size. It draws the legend to measure it,
// so the painting it causes has to be erased before the real drawing starts.
void kelvaraChartViewPrivate::computeCoords(QPainter* painter)
{
    const int w = width();
    const int h = height();
    // The font must be set before measuring, since fontMetrics() describes the painter's current
    // font.
    painter->setFont(titleFont(painter->font()));
    const QRect bound = painter->fontMetrics().boundingRect(QRect(0, 5, w, int(titleSize)),
                                                            Qt::AlignCenter | Qt::TextWordWrap, title);
    const double tw = bound.width();
    const double th = bound.height();
    titleX = int((w - tw) / 2);
    titleY = 5;
    titleWidth = tw;
    titleHeight = th;

    chartX = 15;
    chartY = th + 5 + 35;
    // The chart is square, so the shorter side limits it. In a 600 by 400 widget with a title 20
    // high, chartY is 60 and the width is 400 - 60 - 40 = 300, which puts the legend at 15 + 300 +
    // 5 = 320.
    chartWidth = std::min(w, h) - chartY - 40;
    if (h < chartWidth + chartY)
        chartWidth *= 0.75;
    legendX = chartX + chartWidth + 5;
    legendY = chartY;

    // Measuring passes: shrink the chart until the legend fits.
    double over = drawLegend(painter);
    // Each pass moves the legend 5 pixels left, first by using up the left margin (15, 10, 5, 0)
    // and then by narrowing the chart. The test on legendX ends the loop when the text is too wide
    // for the widget even without a chart.
    while (over > 0 && legendX >= 0) {
        over = drawLegend(painter);
        if (chartX > 0)
            chartX -= 5;
        else
            chartWidth -= 5;
        legendX = chartX + chartWidth + 5;
    }
    // Set only after the width has settled, so that the chart stays square.
    chartHeight = chartWidth;

    // Wipes the legends painted by the measuring passes; without this they would show through as
    // shifted copies.
    painter->setBackground(QBrush(background));
    painter->eraseRect(rect());

    // A negative value is free space to the right of the legend, and half of it is moved to the
    // left: -40 shifts the legend 20 pixels right. The chart is then centred between the left edge
    // and the legend.
    legendX = legendX - int(over / 2);
    chartX = int((legendX - chartWidth) / 2);
    if (chartX < 0)
        chartX = 0;

    // Labels sit 50 pixels beyond the rim with their boxes outside it: the chart is made small enough
    // to keep them inside the widget, and centred.
    if (legendType == kelvaraChartView::Labels && !pieces.isEmpty()) {
        const QFontMetrics metrics(legendFont(painter->font()));
        int widest = 0;
        for (const kelvaraChartPiece& piece : pieces)
            widest = std::max(widest, metrics.horizontalAdvance(labelText(piece)) + 10);
        // Room needed on each side: the 50 pixel connecting line, the widest box and 5 pixels of
        // margin. With a widest box of 150 this is 205, so a widget 800 wide leaves 390 for the
        // chart.
        const double side = 50 + widest + 5;
        // Equals the depth that drawPie3D uses; the wall hangs below the ellipse and takes up
        // height as well.
        const double wall = type == kelvaraChartView::Pie3D ? 50 : 0;
        chartY = std::max(chartY, th + 5 + 55);
        const double fit = std::min(w - 2 * side, h - chartY - wall - 55);
        // Only shrinks the chart found above, and keeps at least 10 pixels so that a tiny widget
        // does not give a negative size.
        chartWidth = std::max(10.0, std::min(chartWidth, fit));
        chartHeight = chartWidth;
        chartX = int((w - chartWidth) / 2);
        legendX = chartX + chartWidth + 5;
    }
}

void kelvaraChartViewPrivate::drawTitle(QPainter* painter)
{
    painter->setFont(titleFont(painter->font()));
    painter->setPen(QPen(foreground));
    painter->drawText(QRectF(titleX, titleY, titleWidth, titleHeight), Qt::AlignCenter | Qt::TextWordWrap, title);
}

// With no pieces it returns early, which also protects drawBars from dividing by zero.
void kelvaraChartViewPrivate::drawChart(QPainter* painter)
{
    if (pieces.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    switch (type) {
    case kelvaraChartView::Pie:
        drawPie(painter);
        break;
    case kelvaraChartView::Pie3D:
        drawPie3D(painter);
        break;
    case kelvaraChartView::Bars:
        drawBars(painter);
        break;
    default:
        break;
    }
    // restore() brings back pen, brush and render hint; the font is carried across by hand so that
    // it survives.
    QFont current = painter->font();
    painter->restore();
    painter->setFont(current);
}

// Draws the pieces one after another counter-clockwise and moves startAngle along. It ends at the
// far edge of the last piece, where drawLegend starts to walk backwards.
void kelvaraChartViewPrivate::drawPie(QPainter* painter)
{
    const double X = chartX, Y = chartY, W = chartWidth, H = chartHeight;
    // Reset because drawLegend moves the front labels by half the depth, and an earlier 3D pie or
    // bar chart may have left another value.
    depth = 0;
    const double D = depth;
    // The gradient runs to 2.5 times the height, so the pie's lower edge is only 40 percent of the
    // way to black.
    QLinearGradient gradient(X + 0.5 * W, Y, X + 0.5 * W, Y + 2.5 * H);
    gradient.setColorAt(1, Qt::black);
    if (shadows) {
        double total = 0;
        for (const kelvaraChartPiece& piece : pieces)
            total += spanOf(piece);
        painter->setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
        // QPainter counts pie angles in sixteenths of a degree, hence the factor 16 here and
        // below. The shadow is painted first and lies 5 pixels lower, so the pieces leave just its
        // lower rim visible.
        painter->drawPie(QRectF(X, Y + D + 5, W, H), int(16 * startAngle), int(16 * total));
    }
    QPen pen;
    pen.setWidth(2);
    for (const kelvaraChartPiece& piece : pieces) {
        const double span = spanOf(piece);
        // Setting a colour at a position already in use replaces it, so one gradient serves all
        // pieces.
        gradient.setColorAt(0, piece.color());
        pen.setColor(piece.color());
        painter->setPen(pen);
        painter->setBrush(gradient);
        painter->drawPie(QRectF(X, Y, W, H), int(16 * startAngle), int(16 * span));
        startAngle += span;
    }
}

// Paints from back to front: shadow, cut faces, then the top and the outer wall of each piece.
// Like drawPie it leaves startAngle at the end of the last piece.
void kelvaraChartViewPrivate::drawPie3D(QPainter* painter)
{
    const double X = chartX, Y = chartY, W = chartWidth, H = chartHeight;
    // computeCoords reserves the same 50 pixels below the chart in Labels mode; the two have to
    // agree.
    depth = 50;
    const double D = depth;
    // The gradient is twice as wide as the pie, so the rims lie at 0.25 and 0.75 and stay tinted
    // with the piece colour instead of reaching plain black or white.
    QLinearGradient top(X - 0.5 * W, Y + H / 2, X + 1.5 * W, Y + H / 2);
    top.setColorAt(0, Qt::black);
    top.setColorAt(1, Qt::white);
    QLinearGradient side(X, Y + H, X + W, Y + H);
    side.setColorAt(0, Qt::black);
    painter->setPen(Qt::NoPen);

    double total = 0;
    for (const kelvaraChartPiece& piece : pieces)
        total += spanOf(piece);

    if (shadows) {
        painter->setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
        painter->drawPie(QRectF(X, Y + D + 5, W, H), int(16 * startAngle), int(16 * total));
    }

    const QPointF centre(X + W / 2, Y + H / 2);
    // Fills the upright face between the rim point p and the centre, D pixels deep, shaded from
    // black to the given colour.
    auto cutFace = [&](const QPointF& p, const QColor& colour) {
        QPolygonF face;
        face << p << QPointF(p.x(), p.y() + D) << QPointF(centre.x(), centre.y() + D) << centre;
        side.setColorAt(1, colour);
        painter->setBrush(side);
        painter->drawPolygon(face, Qt::OddEvenFill);
    };
    // Cut faces come before the tops and walls, which then cover them where they lie in front. The
    // end belongs to the last piece and the start to the first, hence the colours.
    if (showsEndFace(startAngle + total))
        cutFace(getPoint(startAngle + total), pieces.last().color());
    if (showsStartFace(startAngle))
        cutFace(getPoint(startAngle), pieces.first().color());

    const QRectF E(X, Y, W, H);
    const QRectF E2(X, Y + D, W, H);
    const QPointF L(X, Y + H / 2);
    const QPointF R2(X + W, Y + H / 2 + D);
    for (const kelvaraChartPiece& piece : pieces) {
        const double span = spanOf(piece);
        top.setColorAt(0.5, piece.color());
        painter->setBrush(top);
        painter->drawPie(E, int(16 * startAngle), int(16 * span));

        // The unreduced angles first and last place the arcs, while the reduced a0 and a1 and
        // their quadrants decide which part of the wall is in front.
        const double first = startAngle;
        const double a0 = moduloAngle(startAngle, 360);
        const int q0 = getQuater(startAngle);
        startAngle += span;
        const double last = startAngle;
        const double a1 = moduloAngle(startAngle, 360);
        const int q1 = getQuater(startAngle);
        const QPointF p0 = getPoint(first);
        const QPointF p1 = getPoint(last);

        QPainterPath wall;
        // The front wall from the left rim at 180 degrees up to the piece's end: along the upper
        // ellipse, down by D, and back along the lower one.
        auto partOne = [&]() {
            wall.moveTo(L);
            wall.arcTo(E, 180, a1 - 180);
            wall.lineTo(p1.x(), p1.y() + D);
            wall.arcTo(E2, a1, 180 - a1);
            wall.lineTo(L);
        };
        // The front wall from the piece's start to the right rim at 360 degrees. fillPath closes
        // the remaining edge back to the start.
        auto partTwo = [&]() {
            wall.moveTo(p0);
            wall.arcTo(E, first, 360 - a0);
            wall.lineTo(R2);
            wall.arcTo(E2, 0, a0 - 360);
        };
        // Picks the part of the wall lying between 180 and 360 degrees. From 200 to 300 it is one
        // strip. From 300 on to 240 the piece runs round the back and shows two strips, 180 to 240
        // and 300 to 360. From 90 to 250 only 180 to 250 shows, and from 300 on to 40 only 300 to
        // 360. From 150 on to 20 the whole front shows. A piece that stays in the back half gets
        // no wall.
        if (inFront(q0) && inFront(q1) && a1 > a0) {
            wall.moveTo(p0.x() - 1, p0.y());
            wall.arcTo(E, first, span);
            wall.lineTo(p1.x(), p1.y() + D);
            wall.arcTo(E2, last, -span);
        } else if (inFront(q0) && inFront(q1) && a1 <= a0) {
            partOne();
            partTwo();
        } else if (!inFront(q0) && inFront(q1) && a0 < a1) {
            partOne();
        } else if (inFront(q0) && !inFront(q1) && a1 < a0) {
            partTwo();
        } else if (!inFront(q0) && !inFront(q1) && a1 < a0) {
            wall.moveTo(L);
            wall.arcTo(E, 180, 180);
            wall.lineTo(R2);
            wall.arcTo(E2, 0, -180);
            wall.lineTo(L);
        }
        if (!wall.isEmpty()) {
            side.setColorAt(1, piece.color());
            painter->fillPath(wall, side);
        }
    }
}

// Draws one bar per piece, then the labels, then the axes on top. It expects the title font on the
// painter, as drawTitle leaves it.
void kelvaraChartViewPrivate::drawBars(QPainter* painter)
{
    const double X = chartX, Y = chartY, W = chartWidth, H = chartHeight;
    const int n = pieces.size();
    const double g = 15;
    // Each bar has a gap of 15 on its left. With W = 300 and 4 pieces a bar is (300 - 60) / 4 = 60
    // wide, the bars start at 15, 90, 165 and 240, and the last one ends exactly at 300.
    const double bw = (W - n * g) / n;
    depth = bw;
    QLinearGradient gradient(X + W / 2, Y, X + W / 2, Y + H);
    gradient.setColorAt(0, Qt::black);
    QPen pen;
    pen.setWidth(3);
    for (int i = 0; i < n; ++i) {
        const kelvaraChartPiece& piece = pieces.at(i);
        const double p = piece.percentage();
        const double x = X + g + i * (bw + g);
        if (shadows) {
            // Set in each round, because the bar before it left a coloured pen that would outline
            // the shadow.
            painter->setPen(Qt::NoPen);
            painter->setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
            painter->drawRect(QRectF(x - g / 2, Y + H - 1, bw, g / 2 - H * p / 100 - 5).normalized());
        }
        gradient.setColorAt(1, piece.color());
        pen.setColor(piece.color());
        painter->setPen(pen);
        painter->setBrush(gradient);
        // The height is negative because bars grow upwards from the base line; normalized() turns
        // it into a regular rectangle. The extra 5 pixels keep a bar of 0 percent visible.
        painter->drawRect(QRectF(x, Y + H, bw, -H * p / 100 - 5).normalized());
    }

    // Labels after the bars, so that no bar covers the label of its neighbour; the title font
    // is made smaller where a label would be wider than its bar and the gap beside it.
    painter->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
    const QFont titleFont = painter->font();
    for (int i = 0; i < n; ++i) {
        const kelvaraChartPiece& piece = pieces.at(i);
        const double p = piece.percentage();
        const double x = X + g + i * (bw + g);
        const QString label = barLabel(piece);
        QFont font = titleFont;
        // Starts from the title font for each label, so one long label does not shrink the others,
        // and stops at 8 pixels even if the text is still too wide.
        while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(label) > bw + g)
            font.setPixelSize(font.pixelSize() - 1);
        painter->setFont(font);
        const QFontMetrics metrics = painter->fontMetrics();
        painter->drawText(QPointF(int(x + bw / 2 - metrics.horizontalAdvance(label) / 2),
                                  int(Y + H - H * p / 100 - metrics.height() / 2)),
                          label);
    }
    painter->setFont(titleFont);
    painter->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
    // Nine ticks divide the axis into tenths of its height, so each stands for 10 percent.
    for (int k = 1; k <= 9; ++k)
        painter->drawLine(QPointF(X - 3, Y + k * H / 10), QPointF(X + 3, Y + k * H / 10));
    painter->drawLine(QPointF(X, Y + H), QPointF(X, Y));
    painter->drawLine(QPointF(X, Y), QPointF(X + 4, Y + 10));
    painter->drawLine(QPointF(X, Y), QPointF(X - 4, Y + 10));
    painter->drawLine(QPointF(X, Y + H), QPointF(X + W, Y + H));
}

// Draws the legend and also serves computeCoords as its measure. A positive result means that list
// text runs past the right edge and the chart has to give way. Labels mode returns 0, since
// computeCoords sizes the chart for the labels in a separate step.
double kelvaraChartViewPrivate::drawLegend(QPainter* painter)
{
    painter->setPen(QPen(QBrush(foreground), 1, Qt::SolidLine));
    painter->setFont(legendFont(painter->font()));
    const QFontMetrics metrics = painter->fontMetrics();
    const int fh = metrics.height();
    double over = 0;

    if (legendType == kelvaraChartView::List) {
        const int m = 5;
        for (int i = pieces.size() - 1; i >= 0; --i) {
            const kelvaraChartPiece& piece = pieces.at(i);
            painter->setBrush(QBrush(piece.color(), Qt::SolidPattern));
            const double bx = legendX + m;
            // Each entry takes two text lines plus spacing. With a font height of 14 the entries
            // are 2 * (10 + 14) = 48 pixels apart and the colour box is 28 high. The index sets
            // the row, so piece 0 is at the top although the loop runs backwards.
            const double by = legendY + m + 2 * i * (2 * m + fh);
            painter->drawRect(QRectF(bx, by, fh, 2 * fh));
            const QString line1 = listLine1(piece);
            const QString line2 = listLine2(piece);
            painter->drawText(QPointF(bx + fh + m, by + fh / 2 + m), line1);
            painter->drawText(QPointF(bx + fh + m, by + fh + 3 * m), line2);
            over = bx + fh + m + std::max(metrics.horizontalAdvance(line1), metrics.horizontalAdvance(line2))
                   - width();
        }
        return over;
    }

    if (legendType == kelvaraChartView::Labels) {
        const double W = chartWidth, H = chartHeight;
        // After drawChart this is the end of the last piece, which is why the loop goes from the
        // last piece to the first.
        double angle = startAngle;
        for (int i = pieces.size() - 1; i >= 0; --i) {
            const kelvaraChartPiece& piece = pieces.at(i);
            const double s = spanOf(piece);
            // Half the span before the label and half after it put the line in the middle of the
            // piece. With pieces of 25 and 75 percent ending at 360, the labels sit at 225 and 45
            // degrees.
            angle -= s / 2;
            QPointF p1 = getPoint(angle);
            // The size is a diameter, so 100 more puts the outer end 50 pixels beyond the rim, the
            // distance computeCoords allows for.
            QPointF p2 = getPoint(angle, W + 100, H + 100);
            if (getQuater(angle) == 3 || getQuater(angle) == 4) {
                // In the front half the line starts halfway down the wall instead of at the upper
                // rim.
                p1.ry() += depth / 2;
                p2.ry() += depth / 2;
            }
            painter->drawLine(p1, p2);
            const QString text = labelText(piece);
            const double tw = metrics.horizontalAdvance(text) + 10;
            const double th = fh + 10;
            // The cosine slides the box sideways along the line's end: at 0 degrees its left edge
            // touches p2, at 180 degrees its right edge does.
            const QPointF c(p2.x() - tw / 2 + std::cos(angle * degree) * tw / 2,
                            p2.y() + th / 2 + std::sin(angle * degree) * th / 2);
            painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
            painter->drawRoundedRect(QRectF(c.x(), c.y(), tw, -th).normalized(), 25, 25, Qt::RelativeSize);
            painter->drawText(QPointF(c.x() + 5, c.y() - th / 2 + 5), text);
            angle -= s / 2;
        }
    }
    return 0;
}

// The view

moxAbstractView* createChartView()
{
    return new kelvaraChartView();
}

// The widget has to exist before updateColors(), which writes the style sheet to it.
kelvaraChartView::kelvaraChartView()
    : moxAbstractView(nullptr), chart(new kelvaraChartViewPrivate)
{
    updateColors();
}

kelvaraChartView::~kelvaraChartView()
{
    delete chart;
}

// Registers createChartView under the same string that identifier() returns, and passes on the
// factory's answer.
bool kelvaraChartView::registered()
{
    return moxAbstractViewFactory::instance()->registerViewType("kelvaraChartView", createChartView,
                                                                "kelvaraChartView");
}

QString kelvaraChartView::identifier() const
{
    return QStringLiteral("kelvaraChartView");
}

void kelvaraChartView::clear()
{
}

// The view keeps ownership and deletes the widget in its destructor, so a caller must not delete
// it.
QWidget* kelvaraChartView::widget()
{
    return chart;
}

void kelvaraChartView::setTitle(const QString& title)
{
    chart->title = title;
}

QString kelvaraChartView::title() const
{
    return chart->title;
}

void kelvaraChartView::setTitleSize(const int& size)
{
    chart->titleSize = size;
}

int kelvaraChartView::titleSize() const
{
    return int(chart->titleSize);
}

void kelvaraChartView::setLegendSize(const int& size)
{
    chart->legendSize = size;
}

int kelvaraChartView::legendSize() const
{
    return int(chart->legendSize);
}

void kelvaraChartView::setNames(const QStringList& names)
{
    chart->names = names;
}

QStringList kelvaraChartView::names() const
{
    return chart->names;
}

void kelvaraChartView::setColors(const QStringList& colours)
{
    chart->colours = colours;
}

QStringList kelvaraChartView::colors() const
{
    return chart->colours;
}

// Only stores the values; the pieces on screen stay as they were until update() rebuilds them.
void kelvaraChartView::setData(const QVector<double>& values)
{
    chart->data = values;
}

void kelvaraChartView::setData(const QStringList& values)
{
    chart->data.clear();
    for (const QString& value : values)
        chart->data.append(value.toDouble());
}

QVector<double> kelvaraChartView::data() const
{
    return chart->data;
}

// Six significant digits are kept: 1234567 becomes "1.23457e+06", so feeding the list back through
// setData() can lose precision.
QStringList kelvaraChartView::dataStringList() const
{
    QStringList list;
    for (double value : chart->data)
        list << QString::number(value, 'g', 6);
    return list;
}

void kelvaraChartView::setType(Type type)
{
    chart->type = type;
}

void kelvaraChartView::setLegendType(LegendType type)
{
    chart->legendType = type;
}

void kelvaraChartView::setShadows(bool on)
{
    chart->shadows = on;
}

// Only family and boldness reach the title and legend; their sizes come from setTitleSize() and
// setLegendSize().
void kelvaraChartView::setFont(QFont font)
{
    chart->font = font;
}

// Adds to the existing pieces without asking for a repaint. update() clears the list when there is
// data, so a piece added by hand lasts until then.
void kelvaraChartView::addPiece(QString name, QColor colour, double percentage, double value)
{
    kelvaraChartPiece piece;
    piece.addName(name);
    piece.setColor(colour);
    piece.setPercentage(percentage);
    piece.setData(value);
    chart->pieces.append(piece);
}

void kelvaraChartView::setBackgroundColor(const QColor& colour)
{
    chart->background = colour;
    updateColors();
}

QColor kelvaraChartView::backgroundColor() const
{
    return chart->background;
}

void kelvaraChartView::setForegroundColor(const QColor& colour)
{
    chart->foreground = colour;
    updateColors();
}

QColor kelvaraChartView::foregroundColor() const
{
    return chart->foreground;
}

// Passes both colours to the widget's style sheet, then rebuilds the pieces through update().
// QColor::name() writes no alpha, so transparency is lost there.
void kelvaraChartView::updateColors()
{
    chart->setStyleSheet(QString("background: %1; color: %2;").arg(chart->background.name(), chart->foreground.name()));
    update();
}

// Rebuilds all pieces from data, names and colours and schedules a repaint. Call it after the
// setters to make new data visible.
void kelvaraChartView::update()
{
    const int n = chart->data.size();
    // Without data the earlier pieces stay and no repaint is requested.
    if (n <= 0)
        return;

    // Names and colours missing at the end of a shorter list are filled in as if no list were given.
    const QStringList panel = kelvaraColorMap::randomColors(n, false);
    // A value that is not a finite number counts as 0, so that no angle becomes undefined.
    double sum = 0;
    for (double v : chart->data)
        sum += std::isfinite(v) ? v : 0.0;
    // Avoids dividing by zero: when all values are 0, each piece gets 0 percent.
    if (sum == 0)
        sum = 1;

    chart->pieces.clear();
    for (int i = 0; i < n; ++i) {
        const double v = std::isfinite(chart->data.at(i)) ? chart->data.at(i) : 0.0;
        // Keeps two decimals in the unit that valueText will choose: 12.3456 becomes 12.35 MW, and
        // 0.0012345 becomes 0.00123, shown as 1.23 KW.
        const double factor = v < 0.00001 ? 1e8 : (v < 0.01 ? 1e5 : 100);
        // Generated names count from 1, so the first unnamed value of a list without names is
        // "Data1".
        const QString name = i < chart->names.size() ? chart->names.at(i) : "Data" + QString::number(i + 1);
        const QString colour = i < chart->colours.size() ? chart->colours.at(i) : panel.at(i);
        // Shares are rounded to one decimal: values 1 and 2 give 33.3 and 66.7 percent. Because
        // each is rounded on its own, the sum can differ slightly from 100.
        addPiece(name, QColor(colour), std::round(v * 1000 / sum) / 10, std::round(v * factor) / factor);
    }
    chart->update();
}

// Returns false for a hidden chart without calling the exporter; otherwise the result is the
// exporter's own.
bool kelvaraChartView::onExport()
{
    if (chart->isHidden())
        return false;
    return kelvaraExporter::exportWidgetAsImagWithDialog(chart);
}
