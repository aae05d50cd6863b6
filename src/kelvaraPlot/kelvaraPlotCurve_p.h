/*
 * A Qwt curve that also carries two intervals, kept apart from its samples and invalid until set.
 */
#ifndef KELVARAPLOTCURVE_P_H
#define KELVARAPLOTCURVE_P_H

#include <qwt_interval.h>
#include <qwt_plot_curve.h>

class kelvaraPlotCurvePrivate : public QwtPlotCurve
{
public:
    explicit kelvaraPlotCurvePrivate(const QString& title) : QwtPlotCurve(title) {}
    ~kelvaraPlotCurvePrivate() override {}

    QwtInterval xInterval;
    QwtInterval yInterval;
};

#endif
