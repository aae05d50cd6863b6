/*
 * Holds the ports of the chart node and the view pointer it hands to findView(). The node creates
 * one instance in its constructor and deletes it in its destructor.
 */
#ifndef KELVARACOMPOSERNODECHARTVIEW_P_H
#define KELVARACOMPOSERNODECHARTVIEW_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <QCoreApplication>
#include <kelvaraPlot/kelvaraChartView.h>

class kelvaraComposerNodeChartViewPrivate
{
public:
    moxAbstractView *view = nullptr; // not owned
    moxComposerTransmitterReceiver<QString> i0;
    moxComposerTransmitterReceiver<QStringList> i1;
    moxComposerTransmitterReceiver<QStringList> i2;
    moxComposerTransmitterReceiver<QVector<double>> i3;
    // Takes precedence over i3 whenever it is not empty.
    moxComposerTransmitterReceiver<QStringList> i4;
    moxComposerTransmitterReceiver<QString> i5;
    moxComposerTransmitterEmitter<moxAbstractView> o0;
};

#endif
