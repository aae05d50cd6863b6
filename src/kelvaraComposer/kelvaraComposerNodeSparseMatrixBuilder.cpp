/*
 * Builds a sparse matrix from a structured grid. run reads the grid pointer, lets
 * buildStencilMatrix fill the node's own matrix and emits it if that succeeds. The matrix is
 * created once and filled again in later runs, so the emitted address does not change.
 */
#include "kelvaraComposerNodeSparseMatrixBuilder.h"
#include "kelvaraComposerNodeSparseMatrixBuilder_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBSystemBuilders>

namespace {
const kelvaraComposerNodeTable table("kelvaraSparseMatrixBuilder", "Sparse Matrix Builder",
                                     {"structured grid"}, {"sparse matrix"},
                                     kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeSparseMatrixBuilder::kelvaraComposerNodeSparseMatrixBuilder()
    : d(new kelvaraComposerNodeSparseMatrixBuilderPrivate)
{
    appendReceiver(&d->i0);
    d->i0.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeSparseMatrixBuilder::~kelvaraComposerNodeSparseMatrixBuilder()
{
    delete d->matrix;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeSparseMatrixBuilder, table)

void kelvaraComposerNodeSparseMatrixBuilder::run()
{
    using namespace kelvaraComposerSupport;
    const kelvaraStructuredGrid *grid = value(d->i0);
    if (!grid) {
        moxDebug().noquote() << "no structured grid specified in SparseMatrixBuilder node";
        return;
    }
    // Comes after the grid check, so a node that never gets a grid allocates no matrix.
    if (!d->matrix)
        d->matrix = new kelvaraSparseMatrix;
    // A false result means too many points for 32-bit counts; run then warns and returns before
    // setData.
    if (!buildStencilMatrix(*grid, *d->matrix)) {
        moxWarn().noquote()
            << "the grid of" << grid->totalNumberOfPoints()
            << "points is beyond the sparse matrix's 32-bit counts in SparseMatrixBuilder node";
        return;
    }
    d->o0.setData(d->matrix);
}
