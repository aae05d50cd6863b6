/*
 * Common ports and input handling for nodes that modify a matrix by a number. A derived run()
 * calls inputs(), stops on null, changes the matrix and then passes it to emitMatrix().
 */
#include "kelvaraComposerNodeSparseMatrixOperatorModifier.h"
#include "kelvaraComposerNodeSparseMatrixOperatorModifier_p.h"

kelvaraComposerNodeSparseMatrixOperatorModifier::kelvaraComposerNodeSparseMatrixOperatorModifier()
    : d(new kelvaraComposerNodeSparseMatrixOperatorModifierPrivate)
{
    appendReceiver(&d->i0);
    d->i0.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i1);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeSparseMatrixOperatorModifier::~kelvaraComposerNodeSparseMatrixOperatorModifier()
{
    // Frees the ports only; the node allocates no matrix itself.
    delete d;
}

QString kelvaraComposerNodeSparseMatrixOperatorModifier::inputLabelHint(int port)
{
    return port == 0 ? QStringLiteral("matrix") : QStringLiteral("value");
}

QString kelvaraComposerNodeSparseMatrixOperatorModifier::outputLabelHint(int)
{
    return QStringLiteral("matrix");
}

kelvaraSparseMatrix *kelvaraComposerNodeSparseMatrixOperatorModifier::inputs(double &v)
{
    using namespace kelvaraComposerSupport;
    kelvaraSparseMatrix *m = writable(d->i0);
    // The qualified call is required: the local variable named value already hides the function
    // inside its own initializer.
    const double *value = kelvaraComposerSupport::value(d->i1);
    // On this path v stays untouched, so callers must test the returned pointer before using it.
    if (!m || !value) {
        moxWarn().noquote() << "Inputs not specified. Nothing is done";
        return nullptr;
    }
    v = *value;
    return m;
}

void kelvaraComposerNodeSparseMatrixOperatorModifier::emitMatrix(kelvaraSparseMatrix *m)
{
    d->o0.setData(m);
}
