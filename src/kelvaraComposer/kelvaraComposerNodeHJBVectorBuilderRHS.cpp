/*
 * Computes r = u + s (A u + f) row by row, where A may be absent and s = 0 leaves a plain copy of
 * u. The checks come first and end the run before the result vector is made or resized; the output
 * is then set to the result of an earlier run, or to null if there is none. The loops read the
 * inputs through raw pointers and rely on those checks for the lengths.
 */
#include "kelvaraComposerNodeHJBVectorBuilderRHS.h"
#include "kelvaraComposerNodeHJBVectorBuilderRHS_p.h"

#include "kelvaraComposerNodeSupport_p.h"

namespace {
const kelvaraComposerNodeTable table("kelvaraHJBVectorBuilderRHS", "HJB Vector Builder RHS",
                                     {"Sparse Matrix", "Vector", "Scalar", "Vector F"}, {"Vector"},
                                     kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeHJBVectorBuilderRHS::kelvaraComposerNodeHJBVectorBuilderRHS()
    : d(new kelvaraComposerNodeHJBVectorBuilderRHSPrivate)
{
    appendReceiver(&d->i0);
    d->i0.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i1);
    d->i1.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    d->i3.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeHJBVectorBuilderRHS::~kelvaraComposerNodeHJBVectorBuilderRHS()
{
    delete d->result;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeHJBVectorBuilderRHS, table)

void kelvaraComposerNodeHJBVectorBuilderRHS::run()
{
    using namespace kelvaraComposerSupport;
    const moxContainerVector<double> *u = value(d->i1);
    const double *scalar = value(d->i2);
    const moxContainerVector<double> *f = value(d->i3);
    if (!u || !scalar || !f) {
        moxDebug().noquote() << "No input specified in HJB Vector Builder RHS node. Nothing is done.";
        d->o0.setData(d->result);
        return;
    }
    const int n = int(u->count());
    const double s = *scalar;
    kelvaraSparseMatrix *a = value(d->i0);
    // The address of element 0 is taken below, so an empty vector has to stop here.
    if (n == 0) {
        moxWarn().noquote() << "Vector holds no values in HJB Vector Builder RHS node. Nothing is done.";
        d->o0.setData(d->result);
        return;
    }
    // With s = 0 neither F nor the matrix is read, so their sizes do not matter, though F must
    // still be present.
    if (s != 0.0) {
        // F may be longer than U; its extra values are ignored.
        if (f->count() < n) {
            moxWarn().noquote() << "Vector F holds" << f->count() << "values for" << n
                                << "in HJB Vector Builder RHS node. Nothing is done.";
            d->o0.setData(d->result);
            return;
        }
        // No matrix is fine and leads to the last branch below. One that is given must fit n
        // values, as its row and column indices are used unchecked in the loop.
        if (a && !kelvaraComposerSupport::fitsProduct(*a, n)) {
            moxWarn().noquote() << "Sparse Matrix of" << a->lineNumber() << "lines does not fit a vector of"
                                << n << "values in HJB Vector Builder RHS node. Nothing is done.";
            d->o0.setData(d->result);
            return;
        }
    }
    if (!d->result)
        d->result = new moxContainerVector<double>(n);
    else if (d->result->count() != n)
        d->result->resize(n);
    double *r = d->result->data();
    const double *uv = &u->at(0);
    if (s == 0.0) {
        for (int i = 0; i < n; ++i)
            r[i] = uv[i];
    } else if (a) {
        const double *fv = &f->at(0);
        // Compressed rows: the entries of row i run from rows[i] up to but not including rows[i +
        // 1], and columns count from zero.
        const int *rows = a->pointerLineVector();
        const int *columns = a->pointerColumnVector();
        const double *coefficients = a->pointerCoefficientVector();
        for (int i = 0; i < n; ++i) {
            double au = 0.0;
            for (int k = rows[i]; k < rows[i + 1]; ++k)
                au += coefficients[k] * uv[columns[k]];
            // With u = (1, 2), s = 0.5, fv[0] = 4 and a row 0 of 3 and -1, au is 3 - 2 = 1 and
            // r[0] is 1 + 0.5 * (1 + 4) = 3.5.
            r[i] = uv[i] + s * (au + fv[i]);
        }
    } else {
        const double *fv = &f->at(0);
        for (int i = 0; i < n; ++i)
            r[i] = uv[i] + s * fv[i];
    }
    d->o0.setData(d->result);
}
