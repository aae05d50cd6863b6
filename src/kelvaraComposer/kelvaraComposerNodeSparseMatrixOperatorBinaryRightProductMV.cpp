/*
 * Computes matrix times vector into the result held by the shared base state, after checking that
 * both inputs exist and their sizes agree.
 */
#include "kelvaraComposerNodeSparseMatrixOperatorBinaryRightProductMV.h"
#include "kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV_p.h"

QString kelvaraComposerNodeSparseMatrixOperatorBinaryRightProductMV::type()
{
    return QStringLiteral("kelvaraSparseMatrixProductVector");
}

QString kelvaraComposerNodeSparseMatrixOperatorBinaryRightProductMV::titleHint()
{
    return QStringLiteral("Sparse matrix : Mat * Vec");
}

void kelvaraComposerNodeSparseMatrixOperatorBinaryRightProductMV::run()
{
    using namespace kelvaraComposerSupport;
    if (!d->result)
        d->result = new moxContainerVector<double>;
    kelvaraSparseMatrix *a = value(d->i0);
    const moxContainerVector<double> *x = value(d->i1);
    // A matrix with 3 lines needs a vector of 3 entries and yields 3; another vector length takes
    // the warning branch.
    if (!a || !x) {
        moxWarn().noquote() << "Inputs not specified. Nothing is done";
    } else if (low32(x->count()) == a->lineNumber() && fitsProduct(*a, a->lineNumber())) {
        if (d->result->count() != a->lineNumber())
            d->result->resize(a->lineNumber());
        a->productVector(*x, *d->result);
    } else {
        moxWarn().noquote() << "Matrix's row and vector's column are different size. Nothing is done";
    }
    // Reached on all three branches, so after a warning the emitter gets the vector as it stood.
    d->o0.setData(d->result);
}
