/*
 * Holds the ports of the curves node, the curves it has made and the vectors gathered for the
 * current run.
 */
#ifndef KELVARACOMPOSERNODEPLOTCURVES_P_H
#define KELVARACOMPOSERNODEPLOTCURVES_P_H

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

class kelvaraComposerNodePlotCurvesPrivate
{
public:
    // The emitter is given the address of this list, so the list has to live as long as the node
    // does.
    kelvaraPlotCurves curves; // owned
    // Entries with the same index in xs and ys form one curve. Both are cleared at the start of
    // run() and filled from the ports and by the node's readers.
    QList<QVector<double>> xs;
    QList<QVector<double>> ys;
    moxComposerTransmitterReceiver<QString> i0;
    moxComposerTransmitterReceiver<QVector<double>> i1;
    moxComposerTransmitterReceiver<QVector<double>> i2;
    moxComposerTransmitterReceiver<QList<QVector<double>>> i3;
    moxComposerTransmitterReceiver<QList<QVector<double>>> i4;
    moxComposerTransmitterReceiver<QStringList> i5;
    moxComposerTransmitterReceiver<QStringList> i6;
    moxComposerTransmitterReceiver<double> i7;
    moxComposerTransmitterReceiver<double> i8;
    moxComposerTransmitterReceiver<double> i9;
    moxComposerTransmitterReceiver<double> i10;
    moxComposerTransmitterEmitter<kelvaraPlotCurves> o0;
};

#endif
