/*
 * Shifts the diagonal of a received matrix by a received number and emits the matrix.
 */
#include "kelvaraComposerNodeSparseMatrixOperatorModifierAddToDiagonal.h"

#include <kelvaraHJB/kelvaraSparseMatrix>

QString kelvaraComposerNodeSparseMatrixOperatorModifierAddToDiagonal::type()
{
    return QStringLiteral("kelvaraSparseMatrixAddToDiagonal");
}

QString kelvaraComposerNodeSparseMatrixOperatorModifierAddToDiagonal::titleHint()
{
    return QStringLiteral("Sparse matrix : Diagonal of Mat + Value");
}

void kelvaraComposerNodeSparseMatrixOperatorModifierAddToDiagonal::run()
{
    double v = 0.0;
    kelvaraSparseMatrix *m = inputs(v);
    // Null means inputs() has already warned; returning here leaves the emitter as it was.
    if (!m)
        return;
    m->addCoefficientDiagonal(v);
    emitMatrix(m);
}
