/*
 * Subtracts a received number from a matrix by adding its negation, then passes the matrix on; a
 * value of 2.5 is applied as += -2.5.
 */
#include "kelvaraComposerNodeSparseMatrixOperatorModifierAllSubstract.h"

#include <kelvaraHJB/kelvaraSparseMatrix>

QString kelvaraComposerNodeSparseMatrixOperatorModifierAllSubstract::type()
{
    return QStringLiteral("kelvaraSparseMatrixAllSubstract");
}

QString kelvaraComposerNodeSparseMatrixOperatorModifierAllSubstract::titleHint()
{
    return QStringLiteral("Sparse matrix : Mat - Value");
}

void kelvaraComposerNodeSparseMatrixOperatorModifierAllSubstract::run()
{
    double v = 0.0;
    kelvaraSparseMatrix *m = inputs(v);
    if (!m)
        return;
    *m += -v;
    emitMatrix(m);
}
