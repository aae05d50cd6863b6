/*
 * Scales a received matrix by a received number through its *= operator and passes it on.
 */
#include "kelvaraComposerNodeSparseMatrixOperatorModifierAllMult.h"

#include <kelvaraHJB/kelvaraSparseMatrix>

QString kelvaraComposerNodeSparseMatrixOperatorModifierAllMult::type()
{
    return QStringLiteral("kelvaraSparseMatrixAllMult");
}

QString kelvaraComposerNodeSparseMatrixOperatorModifierAllMult::titleHint()
{
    return QStringLiteral("Sparse matrix : Mat * Value");
}

void kelvaraComposerNodeSparseMatrixOperatorModifierAllMult::run()
{
    double v = 0.0;
    kelvaraSparseMatrix *m = inputs(v);
    // Without both inputs there is no matrix to scale, and nothing is emitted.
    if (!m)
        return;
    *m *= v;
    emitMatrix(m);
}
