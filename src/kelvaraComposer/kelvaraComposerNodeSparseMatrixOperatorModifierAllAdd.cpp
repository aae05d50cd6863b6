/*
 * Adds a received number to a matrix through its += operator and passes the matrix on.
 */
#include "kelvaraComposerNodeSparseMatrixOperatorModifierAllAdd.h"

#include <kelvaraHJB/kelvaraSparseMatrix>

QString kelvaraComposerNodeSparseMatrixOperatorModifierAllAdd::type()
{
    return QStringLiteral("kelvaraSparseMatrixAllAdd");
}

QString kelvaraComposerNodeSparseMatrixOperatorModifierAllAdd::titleHint()
{
    return QStringLiteral("Sparse matrix : Mat + Value");
}

void kelvaraComposerNodeSparseMatrixOperatorModifierAllAdd::run()
{
    double v = 0.0;
    kelvaraSparseMatrix *m = inputs(v);
    // inputs() has already logged the reason for a null, so no second warning is needed.
    if (!m)
        return;
    *m += v;
    emitMatrix(m);
}
