// Spot, producer model and simulation process nodes of the application factory.

#include "kelvaraComposerFactory_p.h"

#include "kelvaraComposerNodeControl.h"
#include "kelvaraComposerNodeData.h"
#include "kelvaraComposerNodeEmission.h"
#include "kelvaraComposerNodePDF.h"
#include "kelvaraComposerNodePowerArray.h"
#include "kelvaraComposerNodePowerPlant.h"
#include "kelvaraComposerNodeReferencePeriod.h"
#include "kelvaraComposerNodeSimulateControlPath.h"
#include "kelvaraComposerNodeSimulateSpot.h"
#include "kelvaraComposerNodeSpot.h"
#include "kelvaraComposerNodeSpotDayNight.h"
#include "kelvaraComposerNodeTax.h"
#include "kelvaraComposerNodeUtility.h"
#include "kelvaraComposerNodeWealth.h"

// Turns a model type string into a new node, or null if the string isn't in the table.
// Constructing the node is all that happens here; its inputs are connected and its run is called
// elsewhere.
moxComposerNode *kelvaraComposerFactoryCreateModel(const QString &type)
{
    // Each row instantiates the maker template, which needs the complete node class, a default
    // constructor and a conversion to moxComposerNode; forward declarations would not be enough.
    // The keys are string literals, so the stored character pointers stay valid for the whole
    // program. The vector doesn't reject a repeated key, so keys have to be kept unique by hand,
    // with kelvaraSpot and kelvaraSpotDayNight as separate entries.
    static const kelvaraComposerFactoryMakers makers = {
        {"kelvaraData", kelvaraComposerFactoryMake<kelvaraComposerNodeData>},
        {"kelvaraReferencePeriod", kelvaraComposerFactoryMake<kelvaraComposerNodeReferencePeriod>},
        {"kelvaraPowerPlant", kelvaraComposerFactoryMake<kelvaraComposerNodePowerPlant>},
        {"kelvaraPowerArray", kelvaraComposerFactoryMake<kelvaraComposerNodePowerArray>},
        {"kelvaraTax", kelvaraComposerFactoryMake<kelvaraComposerNodeTax>},
        {"kelvaraUtility", kelvaraComposerFactoryMake<kelvaraComposerNodeUtility>},
        {"kelvaraWealth", kelvaraComposerFactoryMake<kelvaraComposerNodeWealth>},
        {"kelvaraEmission", kelvaraComposerFactoryMake<kelvaraComposerNodeEmission>},
        {"kelvaraControl", kelvaraComposerFactoryMake<kelvaraComposerNodeControl>},
        {"kelvaraSpot", kelvaraComposerFactoryMake<kelvaraComposerNodeSpot>},
        {"kelvaraSpotDayNight", kelvaraComposerFactoryMake<kelvaraComposerNodeSpotDayNight>},
        {"kelvaraAbstractSimulateSpot", kelvaraComposerFactoryMake<kelvaraComposerNodeSimulateSpot>},
        {"kelvaraAbstractSimulateControlPath",
         kelvaraComposerFactoryMake<kelvaraComposerNodeSimulateControlPath>},
        {"kelvaraAbstractPDF", kelvaraComposerFactoryMake<kelvaraComposerNodePDF>},
    };
    // The maker runs only for the matching row, so a failed lookup allocates no node.
    return kelvaraComposerFactoryFind(makers, type);
}
