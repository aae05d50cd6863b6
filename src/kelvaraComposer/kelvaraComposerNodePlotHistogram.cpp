/*
 * Builds a histogram item from bar centres x and heights y. run() copies the inputs, places the
 * bar edges halfway between neighbouring centres, drops bars whose centre lies outside the limits
 * and refills one histogram that is kept for the node's lifetime. That histogram belongs to the
 * application's thread, so a refill while a plot shows it is passed to that thread.
 */
#include "kelvaraComposerNodePlotHistogram.h"
#include "kelvaraComposerNodePlotHistogram_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <QColor>
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <kelvaraPlot/kelvaraPlotHistogram.h>
#include <qwt_plot_histogram.h>
#include <qwt_samples.h>

namespace {
const kelvaraComposerNodeTable table("kelvaraPlotHistogram", "Histogram",
                                     {"Vector x", "Vector y", "Color", "x minimum", "x maximum"},
                                     {"Histogram"}, kelvaraComposerNodeTable::FrameworkLabel);
}

kelvaraComposerNodePlotHistogram::kelvaraComposerNodePlotHistogram()
    : d(new kelvaraComposerNodePlotHistogramPrivate)
{
    // Appended in the order of the input labels in the table.
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    appendReceiver(&d->i4);
    appendEmitter(&d->o0);
}

kelvaraComposerNodePlotHistogram::~kelvaraComposerNodePlotHistogram()
{
    // The histogram lives in the GUI thread (where plots show it); the node is destroyed there.
    delete d->histogram;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodePlotHistogram, table)

void kelvaraComposerNodePlotHistogram::run()
{
    using namespace kelvaraComposerSupport;
    const QVector<double> *xIn = value(d->i0);
    const QVector<double> *yIn = value(d->i1);
    if (!xIn)
        moxWarn().noquote() << "no vector x speficied in histogram node!";
    if (!yIn)
        moxWarn().noquote() << "no vector y speficied in histogram node!";
    if (!xIn || !yIn)
        return;
    // Created by the first run with both inputs and then reused, so a plot that shows it keeps a
    // valid item.
    if (!d->histogram) {
        d->histogram = new kelvaraPlotHistogram(QString());
        if (QCoreApplication::instance())
            d->histogram->moveToThread(QCoreApplication::instance()->thread());
    }
    // Working copies, because the vectors are padded or cut below and the inputs must stay
    // unchanged.
    QVector<double> x = *xIn;
    QVector<double> y = *yIn;
    double lower = 0.0;
    double upper = 0.0;
    if (x.isEmpty()) {
        x.append(0.0);
        y.append(0.0); // the one bar has the first height, or 0 without heights
    } else {
        // Default limits come from all of x, before it is cut to the number of heights. x is not
        // empty here, so the iterators can be dereferenced.
        lower = missing(d->i3) ? *std::min_element(x.constBegin(), x.constEnd()) : *value(d->i3);
        upper = missing(d->i4) ? *std::max_element(x.constBegin(), x.constEnd()) : *value(d->i4);
        // Only indexes with both a centre and a height make bins.
        const int n = qMin(x.size(), y.size());
        x.resize(n);
        y.resize(n);
    }
    QVector<QwtIntervalSample> samples;
    double yMax = 0.0;
    const int last = x.size() - 1;
    if (last > 0) {
        for (int i = 0; i <= last; ++i) {
            // Only the centre decides whether a bar stays; a NaN centre fails the comparison and
            // is dropped.
            if (!(lower <= x[i] && x[i] <= upper))
                continue;
            double left, right;
            // The outer bars have one neighbour, so the known half width is mirrored. Centres 1,
            // 2, 4 give the bars 0.5 to 1.5, 1.5 to 3 and 3 to 5.
            if (i == 0) {
                right = (x[0] + x[1]) / 2.0;
                left = x[0] - qAbs(x[0] - right);
            } else if (i == last) {
                left = (x[last - 1] + x[last]) / 2.0;
                right = x[last] + qAbs(x[last] - left);
            } else {
                left = (x[i - 1] + x[i]) / 2.0;
                right = (x[i] + x[i + 1]) / 2.0;
            }
            samples.append(QwtIntervalSample(y[i], left, right));
            // yMax starts at 0, so heights that are all negative leave it at 0.
            if (y[i] > yMax)
                yMax = y[i];
        }
    } else if (last == 0) {
        // A single bar has no neighbour to set its width and gets a width of 1: centre 3 spans 2.5
        // to 3.5. The limits are not applied to it.
        samples.append(QwtIntervalSample(y[0], x[0] - 0.5, x[0] + 0.5));
        yMax = y[0];
    }
    double xMin = lower;
    double xMax = upper;
    // The axis covers whole bars, not just centres: 0.5 to 5 in the example above. With no bars
    // the limits stand.
    if (!samples.isEmpty()) {
        xMin = samples.first().interval.minValue();
        xMax = samples.last().interval.maxValue();
    }
    const QString *colour = value(d->i2);
    const QString colourName = colour ? *colour : QString();
    kelvaraPlotHistogram *histogram = d->histogram;
    // Everything is captured by value. The colour pointer is only tested for null inside; the name
    // itself was copied beforehand.
    auto refill = [histogram, colour, colourName, xMin, xMax, yMax, samples]() {
        if (colour)
            histogram->setColor(QColor(colourName));
        histogram->setInterval(xMin, xMax, 0.0, yMax);
        histogram->setData(samples);
    };
    // A histogram that a plot shows is refilled in the GUI thread, which paints it.
    if (histogram->item()->plot() && QThread::currentThread() != histogram->thread())
        QMetaObject::invokeMethod(histogram, refill, Qt::BlockingQueuedConnection);
    else
        refill();
    d->o0.setData(d->histogram);
}
