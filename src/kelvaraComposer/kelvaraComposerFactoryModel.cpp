// Spot, producer model and simulation process nodes of the application factory.

#include "kelvaraComposerFactory_p.h"

#include "kelvaraComposerNodeSpot.h"
#include "kelvaraComposerNodeTax.h"

moxComposerNode *kelvaraComposerFactoryCreateModel(const QString &type)
{
    static const kelvaraComposerFactoryMakers makers = {
        {"kelvaraTax", kelvaraComposerFactoryMake<kelvaraComposerNodeTax>},
        {"kelvaraSpot", kelvaraComposerFactoryMake<kelvaraComposerNodeSpot>},
    };
    return kelvaraComposerFactoryFind(makers, type);
}
