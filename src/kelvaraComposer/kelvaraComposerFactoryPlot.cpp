// Plot items and view nodes of the application factory.

#include "kelvaraComposerFactory_p.h"

moxComposerNode *kelvaraComposerFactoryCreatePlot(const QString &type)
{
    static const kelvaraComposerFactoryMakers makers = {
    };
    return kelvaraComposerFactoryFind(makers, type);
}
