/*
 * Runs a sparse solver, chosen as an implementation of an abstract process, on the matrix and
 * vectors arriving at the ports. Each run picks up the solver, checks the inputs, hands them over,
 * updates and emits the solution. The left-hand side goes in as a copy owned by the node, while
 * the matrix and right-hand side are passed as received.
 */
#include "kelvaraComposerNodeSparseSystemSolver.h"
#include "kelvaraComposerNodeSparseSystemSolver_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>

namespace {
const kelvaraComposerNodeTable table("kelvaraAbstractSparseSystemSolver", "Sparse System Solver",
                                     {"sparse matrix", "left-hand side vector", "right-hand side vector",
                                      "max iteration", "min residual norm"},
                                     {"solution vector"}, kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeSparseSystemSolver::kelvaraComposerNodeSparseSystemSolver()
    : d(new kelvaraComposerNodeSparseSystemSolverPrivate)
{
    appendReceiver(&d->i0);
    d->i0.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i1);
    d->i1.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i2);
    d->i2.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i3);
    appendReceiver(&d->i4);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeSparseSystemSolver::~kelvaraComposerNodeSparseSystemSolver()
{
    // The solver is not deleted here because it belongs to the base class; only the vector copy is
    // the node's own.
    delete d->leftHandSide;
    delete d;
}

bool kelvaraComposerNodeSparseSystemSolver::isAbstractProcess() const
{
    return true;
}

QString kelvaraComposerNodeSparseSystemSolver::abstractProcessType() const
{
    return QStringLiteral("kelvaraAbstractSparseSystemSolver");
}

// Defines the type, title and label methods from the table above.
KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeSparseSystemSolver, table)

void kelvaraComposerNodeSparseSystemSolver::run()
{
    using namespace kelvaraComposerSupport;
    // Must come first: it fills d->solver, which the rest of the method dereferences.
    pickUp(this, d->solver);
    if (!d->solver) {
        moxDebug().noquote() << "No solver implementation found in HJB Sparse System Solver node!";
        return;
    }
    kelvaraSparseMatrix *matrix = value(d->i0);
    moxContainerVector<double> *lhs = value(d->i1);
    moxContainerVector<double> *rhs = value(d->i2);
    if (!matrix || !lhs || !rhs) {
        moxDebug().noquote() << "No input specified. Nothing is done in HJB Sparse System Solver node!";
        return;
    }
    d->solver->setMatrix(matrix);
    // Allocated on the first complete run and reused later; the assignment below refreshes its
    // contents each time.
    if (!d->leftHandSide)
        d->leftHandSide = new moxContainerVector<double>(lhs->count());
    *d->leftHandSide = *lhs;
    d->solver->setLeftHandSide(d->leftHandSide);
    d->solver->setRightHandSide(rhs);
    // The matrix and both vectors have to be set before this call.
    const int result = d->solver->update();
    // A nonzero result is reported but does not stop the run, so the solver's solution vector is
    // still emitted.
    if (result != 0)
        warnUpdate(this, result, d->solver->status().message);
    d->o0.setData(d->solver->solutionVector());
}
