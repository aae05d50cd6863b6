/*
 * Turns pairs of x and y vectors into curve items for a plot. run() gathers the vectors from the
 * single ports, the list ports and a file or text, evens out the two lists, works out the ranges
 * and builds curves from the points inside them. open() hands over to readFile() or readContent(),
 * which append to the same x and y lists, so run() has to clear these first. Curves are moved to
 * the application's thread, and the emitter gets the address of the node's curve list.
 */
#include "kelvaraComposerNodePlotCurves.h"
#include "kelvaraComposerNodePlotCurves_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <QColor>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPointF>
#include <QTextStream>
#include <cmath>
#include <kelvaraPlot/kelvaraColorMap.h>
#include <kelvaraPlot/kelvaraPlotCurve.h>

namespace {
const kelvaraComposerNodeTable table("kelvaraPlotCurves", "Curves",
                                     {"File", "Vector x", "Vector y", "Vector x list", "Vector y list",
                                      "Titles list", "Colors list", "x minimum", "x maximum", "y minimum",
                                      "y maximum"},
                                     {"Curves"}, kelvaraComposerNodeTable::FrameworkLabel);
}

kelvaraComposerNodePlotCurves::kelvaraComposerNodePlotCurves() : d(new kelvaraComposerNodePlotCurvesPrivate)
{
    // Labels in the table go by position, so the append order has to follow them.
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    appendReceiver(&d->i4);
    appendReceiver(&d->i5);
    appendReceiver(&d->i6);
    appendReceiver(&d->i7);
    appendReceiver(&d->i8);
    appendReceiver(&d->i9);
    appendReceiver(&d->i10);
    appendEmitter(&d->o0);
}

kelvaraComposerNodePlotCurves::~kelvaraComposerNodePlotCurves()
{
    qDeleteAll(d->curves);
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodePlotCurves, table)

void kelvaraComposerNodePlotCurves::run()
{
    using namespace kelvaraComposerSupport;
    // The lists live in the private object so that the readers can append to them; without
    // clearing, the vectors of the last run would be drawn again.
    d->xs.clear();
    d->ys.clear();
    const QString *file = value(d->i0);
    const QVector<double> *x = value(d->i1);
    const QVector<double> *y = value(d->i2);
    const QList<QVector<double>> *xList = value(d->i3);
    const QList<QVector<double>> *yList = value(d->i4);
    // Missing vectors matter only when no file is given, since a file brings both x and y.
    if (!file) {
        if (!x && !xList) {
            moxWarn().noquote() << "no vector x speficied in Curves node!";
            return;
        }
        if (!y && !yList) {
            moxWarn().noquote() << "no vector y speficied in Curves node!";
            return;
        }
    }
    // The order sets the curve numbers, and so which title and colour each gets: single vector
    // first, then the list, then the curves from the file.
    if (x)
        d->xs.append(*x);
    if (xList)
        d->xs.append(*xList);
    if (y)
        d->ys.append(*y);
    if (yList)
        d->ys.append(*yList);
    if (file && !open(*file))
        return;
    if (d->xs.isEmpty()) {
        moxWarn().noquote() << "vector x is empty in Curves node!";
        return;
    }
    if (d->ys.isEmpty()) {
        moxWarn().noquote() << "vector y is empty in Curves node!";
        return;
    }
    // The shorter list is filled up with its first vector, so one x can serve many y. With x
    // vectors A, B and y vectors P, Q, R the pairs are A-P, B-Q and A-R.
    while (d->xs.size() < d->ys.size())
        d->xs.append(d->xs.first());
    while (d->ys.size() < d->xs.size())
        d->ys.append(d->ys.first());
    const int n = d->xs.size();
    // Curves of earlier runs beyond the first n go; a plot may still show them, so they are deleted
    // in the GUI thread that paints it, and the plot's guarded list lets them go.
    while (d->curves.size() > n)
        d->curves.takeLast()->deleteLater();
    // Ranges over the values as received; an empty vector adds nothing, no value at all gives [0, 0].
    bool any = false;
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
    for (int i = 0; i < n; ++i) {
        const QVector<double> &xi = d->xs.at(i);
        const QVector<double> &yi = d->ys.at(i);
        if (xi.size() != yi.size()) {
            moxWarn().noquote() << "size of vectors x and y are different in Curves node (size x = "
                                << xi.size() << ", size y = " << yi.size() << ")!";
            return;
        }
        // A NaN has no place in an order and is left out; infinite values widen the ranges.
        for (int k = 0; k < xi.size(); ++k) {
            if (std::isnan(xi[k]) || std::isnan(yi[k]))
                continue;
            // The first usable pair seeds the ranges. Starting from the zeros instead would
            // stretch values 5 to 9 into a range of 0 to 9.
            if (!any) {
                xMin = xMax = xi[k];
                yMin = yMax = yi[k];
                any = true;
            }
            xMin = qMin(xMin, xi[k]);
            xMax = qMax(xMax, xi[k]);
            yMin = qMin(yMin, yi[k]);
            yMax = qMax(yMax, yi[k]);
        }
    }
    // A connected limit replaces the computed one, and it also filters points below: x values 1,
    // 2, 3 with a minimum of 2 keep only 2 and 3.
    if (!missing(d->i7))
        xMin = *value(d->i7);
    if (!missing(d->i8))
        xMax = *value(d->i8);
    if (!missing(d->i9))
        yMin = *value(d->i9);
    if (!missing(d->i10))
        yMax = *value(d->i10);
    const QStringList *titles = value(d->i5);
    // Titles, and colours below, must match the number of pairs after filling up, not the number
    // of vectors received.
    if (titles && titles->size() != n) {
        moxWarn().noquote() << "Wrong number of titles in Curves node!";
        return;
    }
    const QStringList *colourList = value(d->i6);
    if (colourList && colourList->size() != n) {
        moxWarn().noquote() << "Wrong number of colors in Curves node!";
        return;
    }
    const QStringList colours = colourList ? *colourList : kelvaraColorMap::randomColors(n, false);
    for (int i = 0; i < n; ++i) {
        const QVector<double> &xi = d->xs.at(i);
        const QVector<double> &yi = d->ys.at(i);
        QVector<QPointF> points;
        double cxMin = 0.0, cxMax = 0.0, cyMin = 0.0, cyMax = 0.0;
        for (int k = 0; k < xi.size(); ++k) {
            const double px = xi[k];
            const double py = yi[k];
            // Points exactly on a limit stay. Infinite values may have widened the ranges above,
            // but they are never drawn.
            if (!std::isfinite(px) || !std::isfinite(py) || px < xMin || px > xMax || py < yMin || py > yMax)
                continue;
            // Each curve gets its own bounds, taken from the points it keeps.
            if (points.isEmpty()) {
                cxMin = cxMax = px;
                cyMin = cyMax = py;
            } else {
                cxMin = qMin(cxMin, px);
                cxMax = qMax(cxMax, px);
                cyMin = qMin(cyMin, py);
                cyMax = qMax(cyMax, py);
            }
            points.append(QPointF(px, py));
        }
        // A curve with no point left still needs an interval: the common x range, with y held at
        // 0.
        if (points.isEmpty()) {
            cxMin = xMin;
            cxMax = xMax;
            cyMin = cyMax = 0.0;
        }
        auto *curve = new kelvaraPlotCurve(QString());
        // An object can only be pushed away by the thread it lives in, so this is done right here
        // by the thread that created the curve.
        if (QCoreApplication::instance())
            curve->moveToThread(QCoreApplication::instance()->thread());
        // Double quotes are removed from given titles; without titles the names count from 1, as
        // in "Curve1".
        curve->setTitle(titles ? QString(titles->at(i)).remove(QLatin1Char('"'))
                               : QStringLiteral("Curve") + QString::number(i + 1));
        // value() returns an empty string for an index past the end, where at() would be out of
        // range.
        curve->setColor(QColor(colours.value(i)));
        curve->setInterval(cxMin, cxMax, cyMin, cyMax);
        curve->setData(points);
        d->curves.append(curve);
    }
    d->o0.setData(&d->curves);
}

bool kelvaraComposerNodePlotCurves::open(const QString &text)
{
    // An existing file of that name is read; any other text is parsed as content.
    if (QFileInfo(text).isFile())
        return readFile(text);
    return readContent(text);
}

bool kelvaraComposerNodePlotCurves::readContent(const QString &text)
{
    // Splitting drops blank lines, and a line holding just a carriage return goes once that has
    // been removed.
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    lines.removeAll(QString());
    if (lines.size() < 2)
        return false;
    QList<QVector<double>> xs, ys;
    int next = 0;
    while (next < lines.size()) {
        bool ok = false;
        // Each curve starts with a line whose first word is its number of points, then one "x y"
        // line per point. The lines "2", "0 1", "1 3" give x {0, 1} and y {1, 3}.
        const qulonglong count =
            lines.at(next).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toULongLong(&ok);
        ++next;
        // Refuses a count larger than the lines left, before memory is reserved and before the
        // loop below indexes the lines.
        if (count > qulonglong(lines.size() - next)) {
            moxWarn().noquote() << "plot content text announces" << count << "points where"
                                << lines.size() - next << "lines follow in Curves node!";
            return false;
        }
        QVector<double> x, y;
        x.reserve(int(count));
        y.reserve(int(count));
        for (qulonglong k = 0; k < count; ++k, ++next) {
            const QStringList words = lines.at(next).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Further words on a point line are ignored, but fewer than two would make at(1) run
            // past the end.
            if (words.size() < 2) {
                moxWarn().noquote() << "line" << next + 1
                                    << "of the plot content text holds fewer than two words in Curves node!";
                return false;
            }
            x.append(words.at(0).toDouble());
            y.append(words.at(1).toDouble());
        }
        xs.append(x);
        ys.append(y);
    }
    // Appended only after the whole text has parsed, so a fault halfway adds no curve.
    d->xs.append(xs);
    d->ys.append(ys);
    return true;
}

bool kelvaraComposerNodePlotCurves::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Unable to read file" << path;
        return false;
    }
    QTextStream in(&file);
    in.readLine(); // header
    QList<QVector<double>> xs, ys;
    int lineNumber = 1;
    for (;;) {
        QString row = in.readLine();
        ++lineNumber;
        // The first row of a block fixes its number of curves: "0 1 2" has one x and two y, so m
        // is 2. At the end of the file the row is empty, m is -1 and the read fails.
        const int m = row.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() - 1;
        if (m <= 0)
            return false;
        QVector<double> x;
        QVector<QVector<double>> y(m);
        // A block ends at an empty line or at the end of the file. Later rows may have extra
        // words, which are ignored, but not fewer than the first row.
        while (!row.isEmpty()) {
            const QStringList words = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() < m + 1) {
                moxWarn().noquote() << "line" << lineNumber << "of" << path << "holds" << words.size()
                                    << "numbers where the block has" << m + 1 << "in Curves node!";
                return false;
            }
            x.append(words.at(0).toDouble());
            for (int j = 1; j <= m; ++j)
                y[j - 1].append(words.at(j).toDouble());
            row = in.readLine();
            ++lineNumber;
        }
        // All curves of a block share its x column. Rows "0 1 2" and "1 3 4" give x {0, 1} twice,
        // with y {1, 3} and y {2, 4}.
        for (int j = 0; j < m; ++j) {
            xs.append(x);
            ys.append(y.at(j));
        }
        if (in.atEnd())
            break;
        in.readLine(); // the next block's header
        ++lineNumber;
    }
    // Reached only when each block was read in full; the failing returns above leave the node's
    // lists unchanged.
    d->xs.append(xs);
    d->ys.append(ys);
    return true;
}
