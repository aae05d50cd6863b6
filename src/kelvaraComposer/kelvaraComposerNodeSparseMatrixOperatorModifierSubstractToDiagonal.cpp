/*
 * Lowers the diagonal of a received matrix by a received number and passes the matrix on.
 */
#include "kelvaraComposerNodeSparseMatrixOperatorModifierSubstractToDiagonal.h"

#include <kelvaraHJB/kelvaraSparseMatrix>

QString kelvaraComposerNodeSparseMatrixOperatorModifierSubstractToDiagonal::type()
{
    return QStringLiteral("kelvaraSparseMatrixSubstractToDiagonal");
}

QString kelvaraComposerNodeSparseMatrixOperatorModifierSubstractToDiagonal::titleHint()
{
    return QStringLiteral("Sparse matrix : Diagonal of Mat - Value");
}

void kelvaraComposerNodeSparseMatrixOperatorModifierSubstractToDiagonal::run()
{
    double v = 0.0;
    kelvaraSparseMatrix *m = inputs(v);
    if (!m)
        return;
    // Subtraction reuses the diagonal addition with the sign flipped: for 2.0 it adds -2.0.
    m->addCoefficientDiagonal(-v);
    emitMatrix(m);
}
