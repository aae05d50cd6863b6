// Structured-grid nodes of the application factory.

#include "kelvaraComposerFactory_p.h"

moxComposerNode *kelvaraComposerFactoryCreateGrid(const QString &type)
{
    static const kelvaraComposerFactoryMakers makers = {
    };
    return kelvaraComposerFactoryFind(makers, type);
}
