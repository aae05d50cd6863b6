#ifndef KELVARACOMPOSERNODEMULTIPLEVIEWS_P_H
#define KELVARACOMPOSERNODEMULTIPLEVIEWS_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraPlot/kelvaraMultipleViews.h>
#include <QCoreApplication>

class kelvaraComposerNodeMultipleViewsPrivate
{
public:
    moxAbstractView *view = nullptr; // not owned
    moxComposerTransmitterReceiver<QString> i0;
    moxComposerTransmitterReceiver<moxAbstractView> i1;
    moxComposerTransmitterReceiver<QString> i2;
};

#endif
