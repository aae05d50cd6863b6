// Sparse matrix builder, solver and operator nodes of the application factory.

#include "kelvaraComposerFactory_p.h"

moxComposerNode *kelvaraComposerFactoryCreateMatrix(const QString &type)
{
    static const kelvaraComposerFactoryMakers makers = {
    };
    return kelvaraComposerFactoryFind(makers, type);
}
