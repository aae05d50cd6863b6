/*
 * Builds I - s A from a matrix A and a scalar s. The input matrix is left as it is: its values go
 * into a matrix the node keeps from run to run, which is then scaled by -s and given ones on the
 * diagonal. The output carries that kept matrix, so it lives as long as the node.
 */
#include "kelvaraComposerNodeHJBSparseMatrixBuilderSolver.h"
#include "kelvaraComposerNodeHJBSparseMatrixBuilderSolver_p.h"

#include "kelvaraComposerNodeSupport_p.h"

namespace {
const kelvaraComposerNodeTable table("kelvaraHJBSparseMatrixBuilderSolver",
                                     "HJB Sparse Matrix Builder Solver", {"sparse matrix", "scalar"},
                                     {"sparse matrix"}, kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeHJBSparseMatrixBuilderSolver::kelvaraComposerNodeHJBSparseMatrixBuilderSolver()
    : d(new kelvaraComposerNodeHJBSparseMatrixBuilderSolverPrivate)
{
    appendReceiver(&d->i0);
    d->i0.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i1);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeHJBSparseMatrixBuilderSolver::~kelvaraComposerNodeHJBSparseMatrixBuilderSolver()
{
    delete d->result;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeHJBSparseMatrixBuilderSolver, table)

void kelvaraComposerNodeHJBSparseMatrixBuilderSolver::run()
{
    using namespace kelvaraComposerSupport;
    const kelvaraSparseMatrix *a = value(d->i0);
    if (!a) {
        moxDebug().noquote() << "no matrix specified in HJB Sparse Matrix Builder Solver node";
        return;
    }
    const double *scalar = value(d->i1);
    if (!scalar) {
        moxDebug().noquote() << "no scalar specified in HJB Sparse Matrix Builder Solver node";
        return;
    }
    if (!d->result)
        d->result = new kelvaraSparseMatrix;
    // Same structure as last time: only the coefficients are copied, so the structure stamp (and what
    // solvers keep per structure) stays.
    if (!kelvaraComposerSupport::copyCoefficientsIfSamePattern(*a, *d->result))
        *d->result = *a;
    *d->result *= -*scalar;
    // The identity is added after the scaling; the other way round it would be scaled by -s too.
    // With s = 0.5, a diagonal entry -2 becomes 1 and then 2, while an off-diagonal 1 becomes
    // -0.5.
    d->result->addCoefficientDiagonal(1.0);
    d->o0.setData(d->result);
}
