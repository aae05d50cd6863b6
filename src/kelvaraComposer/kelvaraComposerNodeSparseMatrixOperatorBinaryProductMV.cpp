/*
 * Wires the two inputs and one output shared by the matrix-vector product nodes and frees their
 * result; the computation itself is left to run() in derived classes.
 */
#include "kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV.h"
#include "kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV_p.h"

kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV::
    kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV()
    : d(new kelvaraComposerNodeSparseMatrixOperatorBinaryProductMVPrivate)
{
    // The matrix must be appended first, since inputLabelHint() labels port 0 as the matrix.
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV::
    ~kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV()
{
    delete d->result;
    delete d;
}

QString kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV::inputLabelHint(int port)
{
    return port == 0 ? QStringLiteral("matrix") : QStringLiteral("vector");
}

QString kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV::outputLabelHint(int)
{
    return QStringLiteral("vector");
}
