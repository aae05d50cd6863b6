/*
 * Holds the ports of the surface view node, the view it draws into and the vectors it reads from a
 * file or text. The node's constructor registers the ports, and its destructor frees the vectors.
 */
#ifndef KELVARACOMPOSERNODEPLOT3DVIEW_P_H
#define KELVARACOMPOSERNODEPLOT3DVIEW_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <kelvaraPlot/kelvaraPlot3DView.h>

class kelvaraComposerNodePlot3DViewPrivate
{
public:
    moxAbstractView *view = nullptr; // not owned
    // Either all three are null or all three are set, because open() creates them together. They
    // are reused by later reads and play no part when the data comes from the vector and grid
    // ports.
    moxContainerVector<double> *x = nullptr;
    moxContainerVector<double> *y = nullptr;
    moxContainerVector<double> *z = nullptr;
    moxComposerTransmitterReceiver<QString> i0;
    moxComposerTransmitterReceiver<kelvaraStructuredGrid> i1;
    moxComposerTransmitterReceiverVector<double> i2;
    moxComposerTransmitterReceiverVector<double> i3;
    moxComposerTransmitterReceiverVector<double> i4;
    moxComposerTransmitterReceiver<QString> i5;
    moxComposerTransmitterReceiver<QString> i6;
    moxComposerTransmitterReceiver<QString> i7;
    moxComposerTransmitterReceiver<QString> i8;
    moxComposerTransmitterReceiver<QString> i9;
    moxComposerTransmitterReceiver<long long> i10;
    moxComposerTransmitterReceiver<QString> i11;
    moxComposerTransmitterEmitter<moxAbstractView> o0;
};

#endif
