/*
 * Extends the Qwt histogram item with two extents, which stay invalid intervals until they are
 * assigned.
 */
#ifndef KELVARAPLOTHISTOGRAM_P_H
#define KELVARAPLOTHISTOGRAM_P_H

#include <qwt_interval.h>
#include <qwt_plot_histogram.h>

class kelvaraPlotHistogramPrivate : public QwtPlotHistogram
{
public:
    explicit kelvaraPlotHistogramPrivate(const QString& title) : QwtPlotHistogram(title) {}
    ~kelvaraPlotHistogramPrivate() override {}

    QwtInterval xInterval;
    QwtInterval yInterval;
};

#endif
