/*
 * Ports of the multiple-view node and the view it fills.
 */
#ifndef KELVARACOMPOSERNODEMULTIPLEVIEWS_P_H
#define KELVARACOMPOSERNODEMULTIPLEVIEWS_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <QCoreApplication>
#include <kelvaraPlot/kelvaraMultipleViews.h>

class kelvaraComposerNodeMultipleViewsPrivate
{
public:
    moxAbstractView *view = nullptr; // not owned
    moxComposerTransmitterReceiver<QString> i0;
    // Can carry several views at once; the slot adds each one that is not null.
    moxComposerTransmitterReceiver<moxAbstractView> i1;
    moxComposerTransmitterReceiver<QString> i2;
};

#endif
