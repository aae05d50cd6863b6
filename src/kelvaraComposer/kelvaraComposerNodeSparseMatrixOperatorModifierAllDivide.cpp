/*
 * Divides a received matrix by a received number through its /= operator and passes it on.
 */
#include "kelvaraComposerNodeSparseMatrixOperatorModifierAllDivide.h"

#include <kelvaraHJB/kelvaraSparseMatrix>

QString kelvaraComposerNodeSparseMatrixOperatorModifierAllDivide::type()
{
    return QStringLiteral("kelvaraSparseMatrixAllDivide");
}

QString kelvaraComposerNodeSparseMatrixOperatorModifierAllDivide::titleHint()
{
    return QStringLiteral("Sparse matrix : Mat / Value");
}

void kelvaraComposerNodeSparseMatrixOperatorModifierAllDivide::run()
{
    // Only an initial value: inputs() overwrites it whenever it returns a matrix.
    double v = 0.0;
    kelvaraSparseMatrix *m = inputs(v);
    if (!m)
        return;
    *m /= v;
    emitMatrix(m);
}
