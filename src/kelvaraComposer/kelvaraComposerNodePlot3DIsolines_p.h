/*
 * Holds the ports of the isolines node and the result lists its emitters point to, which must
 * outlive each run.
 */
#ifndef KELVARACOMPOSERNODEPLOT3DISOLINES_P_H
#define KELVARACOMPOSERNODEPLOT3DISOLINES_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <QStringList>
#include <kelvaraPlot/kelvaraPlot3DView>

class kelvaraComposerNodePlot3DIsolinesPrivate
{
public:
    /* Allocated by the first run that passes its checks and freed by the node's destructor, not by
       this class. */
    QList<QVector<double>> *xs = nullptr;
    QList<QVector<double>> *ys = nullptr;
    QStringList *legends = nullptr;
    moxComposerTransmitterReceiver<moxAbstractView> i0;
    moxComposerTransmitterReceiver<long long> i1;
    moxComposerTransmitterReceiver<long long> i2;
    moxComposerTransmitterReceiverVector<double> i3;
    moxComposerTransmitterEmitter<QList<QVector<double>>> o0;
    moxComposerTransmitterEmitter<QList<QVector<double>>> o1;
    moxComposerTransmitterEmitter<QStringList> o2;
};

#endif
