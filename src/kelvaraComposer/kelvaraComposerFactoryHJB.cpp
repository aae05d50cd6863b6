// HJB step nodes and the value-function writer of the application factory.

#include "kelvaraComposerFactory_p.h"

#include "kelvaraComposerNodeHJBBoundaryConditions.h"
#include "kelvaraComposerNodeHJBDiscreteScheme.h"
#include "kelvaraComposerNodeHJBIndifferencePrice.h"
#include "kelvaraComposerNodeHJBInitialConditions.h"
#include "kelvaraComposerNodeHJBPolicyIterationStopCriterium.h"
#include "kelvaraComposerNodeHJBSparseMatrixBuilderSolver.h"
#include "kelvaraComposerNodeHJBTimeStepCalculation.h"
#include "kelvaraComposerNodeHJBVectorBuilder.h"
#include "kelvaraComposerNodeHJBVectorBuilderRHS.h"
#include "kelvaraComposerNodeHJBWriteValueFunction.h"

// Maps the step's type string to its node class through a table private to this function. The
// result is a new node on each match and null for a type this table lacks.
moxComposerNode *kelvaraComposerFactoryCreateHJB(const QString &type)
{
    // Five keys carry the word Abstract while their node classes drop it, so a key can't be
    // derived from the class name: kelvaraHJBAbstractTimeStepCalculation makes a
    // kelvaraComposerNodeHJBTimeStepCalculation. kelvaraHJBVectorBuilder and
    // kelvaraHJBVectorBuilderRHS are distinct entries although one begins with the other. A new
    // step needs its header included above and one row here.
    static const kelvaraComposerFactoryMakers makers = {
        {"kelvaraHJBAbstractDiscreteScheme", kelvaraComposerFactoryMake<kelvaraComposerNodeHJBDiscreteScheme>},
        {"kelvaraHJBVectorBuilder", kelvaraComposerFactoryMake<kelvaraComposerNodeHJBVectorBuilder>},
        {"kelvaraHJBVectorBuilderRHS", kelvaraComposerFactoryMake<kelvaraComposerNodeHJBVectorBuilderRHS>},
        {"kelvaraHJBSparseMatrixBuilderSolver", kelvaraComposerFactoryMake<kelvaraComposerNodeHJBSparseMatrixBuilderSolver>},
        {"kelvaraHJBPolicyIterationStopCriterium", kelvaraComposerFactoryMake<kelvaraComposerNodeHJBPolicyIterationStopCriterium>},
        {"kelvaraHJBAbstractInitialConditions", kelvaraComposerFactoryMake<kelvaraComposerNodeHJBInitialConditions>},
        {"kelvaraHJBAbstractBoundaryConditions", kelvaraComposerFactoryMake<kelvaraComposerNodeHJBBoundaryConditions>},
        {"kelvaraHJBAbstractTimeStepCalculation", kelvaraComposerFactoryMake<kelvaraComposerNodeHJBTimeStepCalculation>},
        {"kelvaraHJBAbstractIndifferencePrice", kelvaraComposerFactoryMake<kelvaraComposerNodeHJBIndifferencePrice>},
        {"kelvaraHJBWriteValueFunction", kelvaraComposerFactoryMake<kelvaraComposerNodeHJBWriteValueFunction>},
    };
    // The table is passed by const reference, so a lookup neither copies nor changes it.
    return kelvaraComposerFactoryFind(makers, type);
}
