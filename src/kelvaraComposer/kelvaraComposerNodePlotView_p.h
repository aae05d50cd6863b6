/*
 * Private state of the plot view node: four texts, histograms and curve lists come in, and the
 * view goes out as a moxAbstractView.
 */
#ifndef KELVARACOMPOSERNODEPLOTVIEW_P_H
#define KELVARACOMPOSERNODEPLOTVIEW_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <QCoreApplication>
#include <kelvaraPlot/kelvaraPlotHistogram.h>
#include <kelvaraPlot/kelvaraPlotView.h>
#include <qwt_interval.h>

class kelvaraComposerNodePlotViewPrivate
{
public:
    moxAbstractView *view = nullptr; // not owned
    moxComposerTransmitterReceiver<QString> i0;
    moxComposerTransmitterReceiver<QString> i1;
    moxComposerTransmitterReceiver<QString> i2;
    moxComposerTransmitterReceiver<kelvaraPlotHistogram> i3;
    // Each source delivers a whole list of curves, whereas i3 takes single histograms.
    moxComposerTransmitterReceiver<kelvaraPlotCurves> i4;
    moxComposerTransmitterReceiver<QString> i5;
    moxComposerTransmitterEmitter<moxAbstractView> o0;
};

#endif
