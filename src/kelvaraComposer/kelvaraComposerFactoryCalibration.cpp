// Optimizer and calibration nodes of the application factory.

#include "kelvaraComposerFactory_p.h"

#include "kelvaraComposerNodeCalibration.h"
#include "kelvaraComposerNodeCalibrationSpotParameters.h"
#include "kelvaraComposerNodeOptimizer.h"

// Looks the type string up in its own table and returns a newly allocated node, or null when
// nothing matches. For example, kelvaraAbstractCalibration gives a kelvaraComposerNodeCalibration.
moxComposerNode *kelvaraComposerFactoryCreateCalibration(const QString &type)
{
    // Built on the first call and reused by later ones.
    static const kelvaraComposerFactoryMakers makers = {
        {"kelvaraOptimizer", kelvaraComposerFactoryMake<kelvaraComposerNodeOptimizer>},
        {"kelvaraAbstractCalibration", kelvaraComposerFactoryMake<kelvaraComposerNodeCalibration>},
        {"kelvaraCalibrationSpotParameters", kelvaraComposerFactoryMake<kelvaraComposerNodeCalibrationSpotParameters>},
    };
    return kelvaraComposerFactoryFind(makers, type);
}
