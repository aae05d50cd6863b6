// HJB step nodes and the value-function writer of the application factory.

#include "kelvaraComposerFactory_p.h"

moxComposerNode *kelvaraComposerFactoryCreateHJB(const QString &type)
{
    static const kelvaraComposerFactoryMakers makers = {
    };
    return kelvaraComposerFactoryFind(makers, type);
}
