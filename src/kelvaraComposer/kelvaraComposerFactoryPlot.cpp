// Plot items and view nodes of the application factory.

#include "kelvaraComposerFactory_p.h"

#include "kelvaraComposerNodePlot3DIsolines.h"

moxComposerNode *kelvaraComposerFactoryCreatePlot(const QString &type)
{
    static const kelvaraComposerFactoryMakers makers = {
        {"kelvaraPlot3DIsolines", kelvaraComposerFactoryMake<kelvaraComposerNodePlot3DIsolines>},
    };
    return kelvaraComposerFactoryFind(makers, type);
}
