// Sparse matrix builder, solver and operator nodes of the application factory.

#include "kelvaraComposerFactory_p.h"

#include "kelvaraComposerNodeSparseMatrixBuilder.h"
#include "kelvaraComposerNodeSparseMatrixOperatorBinaryRightProductMV.h"
#include "kelvaraComposerNodeSparseMatrixOperatorModifierAddToDiagonal.h"
#include "kelvaraComposerNodeSparseMatrixOperatorModifierAllAdd.h"
#include "kelvaraComposerNodeSparseMatrixOperatorModifierAllDivide.h"
#include "kelvaraComposerNodeSparseMatrixOperatorModifierAllMult.h"
#include "kelvaraComposerNodeSparseMatrixOperatorModifierAllSubstract.h"
#include "kelvaraComposerNodeSparseMatrixOperatorModifierSubstractToDiagonal.h"
#include "kelvaraComposerNodeSparseSystemSolver.h"

// Chooses among the builder, the solver, the matrix-vector product and the matrix modifiers by
// type string. No state passes between calls apart from the table, which stays unchanged once
// built.
moxComposerNode *kelvaraComposerFactoryCreateMatrix(const QString &type)
{
    // Every maker has the same function pointer type, so the compiler can't notice a key paired
    // with the wrong class; AllAdd and AddToDiagonal, for instance, would swap silently. The
    // product's key, kelvaraSparseMatrixProductVector, differs most from its class name. The
    // spelling Substract is part of the lookup keys and must stay the same as in the strings
    // callers pass.
    static const kelvaraComposerFactoryMakers makers = {
        {"kelvaraSparseMatrixBuilder", kelvaraComposerFactoryMake<kelvaraComposerNodeSparseMatrixBuilder>},
        {"kelvaraAbstractSparseSystemSolver", kelvaraComposerFactoryMake<kelvaraComposerNodeSparseSystemSolver>},
        {"kelvaraSparseMatrixProductVector", kelvaraComposerFactoryMake<kelvaraComposerNodeSparseMatrixOperatorBinaryRightProductMV>},
        {"kelvaraSparseMatrixAllMult", kelvaraComposerFactoryMake<kelvaraComposerNodeSparseMatrixOperatorModifierAllMult>},
        {"kelvaraSparseMatrixAllDivide", kelvaraComposerFactoryMake<kelvaraComposerNodeSparseMatrixOperatorModifierAllDivide>},
        {"kelvaraSparseMatrixAllAdd", kelvaraComposerFactoryMake<kelvaraComposerNodeSparseMatrixOperatorModifierAllAdd>},
        {"kelvaraSparseMatrixAllSubstract", kelvaraComposerFactoryMake<kelvaraComposerNodeSparseMatrixOperatorModifierAllSubstract>},
        {"kelvaraSparseMatrixAddToDiagonal", kelvaraComposerFactoryMake<kelvaraComposerNodeSparseMatrixOperatorModifierAddToDiagonal>},
        {"kelvaraSparseMatrixSubstractToDiagonal", kelvaraComposerFactoryMake<kelvaraComposerNodeSparseMatrixOperatorModifierSubstractToDiagonal>},
    };
    // Returns the base pointer, so callers work with a moxComposerNode whichever class was made.
    return kelvaraComposerFactoryFind(makers, type);
}
