// Optimizer and calibration nodes of the application factory.

#include "kelvaraComposerFactory_p.h"

moxComposerNode *kelvaraComposerFactoryCreateCalibration(const QString &type)
{
    static const kelvaraComposerFactoryMakers makers = {
    };
    return kelvaraComposerFactoryFind(makers, type);
}
