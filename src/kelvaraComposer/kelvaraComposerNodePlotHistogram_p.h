/*
 * Private state behind the histogram node's d pointer: two vectors of doubles, one text and two
 * single numbers come in, and one histogram item goes out.
 */
#ifndef KELVARACOMPOSERNODEPLOTHISTOGRAM_P_H
#define KELVARACOMPOSERNODEPLOTHISTOGRAM_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <QColor>
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <kelvaraPlot/kelvaraPlotHistogram.h>
#include <qwt_plot_histogram.h>
#include <qwt_samples.h>

class kelvaraComposerNodePlotHistogramPrivate
{
public:
    /* Starts null, so code has to test it before use. */
    kelvaraPlotHistogram *histogram = nullptr;
    moxComposerTransmitterReceiver<QVector<double>> i0;
    moxComposerTransmitterReceiver<QVector<double>> i1;
    moxComposerTransmitterReceiver<QString> i2;
    moxComposerTransmitterReceiver<double> i3;
    moxComposerTransmitterReceiver<double> i4;
    moxComposerTransmitterEmitter<kelvaraPlotHistogram> o0;
};

#endif
