/*
 * Drives a discrete-scheme process that works on a system matrix and a right-hand-side vector
 * supplied by the caller. run() picks up the process, fetches the inputs, sets them, updates the
 * process and emits the matrix and vector the process then reports. Six of the seven inputs are
 * required; the boundary conditions are optional. Ports are appended in the order of the labels in
 * the table.
 */
#include "kelvaraComposerNodeHJBDiscreteScheme.h"
#include "kelvaraComposerNodeHJBDiscreteScheme_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBAbstractDiscreteScheme>

namespace {
const kelvaraComposerNodeTable
    table("kelvaraHJBAbstractDiscreteScheme", "HJB  Discrete Scheme",
          {"System Matrix", "Contribution Rhs Vector", "Grid", "Indexes", "Data", "U", "Boundary Conditions"},
          {"System Matrix", "Contribution Rhs Vector"}, kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeHJBDiscreteScheme::kelvaraComposerNodeHJBDiscreteScheme()
    : d(new kelvaraComposerNodeHJBDiscreteSchemePrivate)
{
    appendReceiver(&d->i0);
    // NoCopy is set on each of the seven inputs, so large objects such as the matrix, the grid and
    // the vectors are not duplicated on the way in.
    d->i0.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i1);
    d->i1.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i2);
    d->i2.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i3);
    d->i3.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i4);
    d->i4.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i5);
    d->i5.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i6);
    d->i6.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendEmitter(&d->o0);
    appendEmitter(&d->o1);
}

kelvaraComposerNodeHJBDiscreteScheme::~kelvaraComposerNodeHJBDiscreteScheme()
{
    delete d;
}

bool kelvaraComposerNodeHJBDiscreteScheme::isAbstractProcess() const
{
    return true;
}

QString kelvaraComposerNodeHJBDiscreteScheme::abstractProcessType() const
{
    return QStringLiteral("kelvaraHJBAbstractDiscreteScheme");
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeHJBDiscreteScheme, table)

void kelvaraComposerNodeHJBDiscreteScheme::run()
{
    using namespace kelvaraComposerSupport;
    pickUp(this, d->process);
    if (!d->process) {
        moxDebug().noquote() << "no solver in HJBDiscreteScheme node, abort";
        return;
    }
    // The matrix and the right-hand side are the objects the scheme contributes to, so they are
    // fetched through writable() and not through value().
    kelvaraSparseMatrix *matrix = writable(d->i0);
    moxContainerVector<double> *rhs = writable(d->i1);
    kelvaraStructuredGrid *grid = writable(d->i2);
    moxContainerVector<QVector<long long>> *indexes = value(d->i3);
    kelvaraData *data = value(d->i4);
    moxContainerVector<double> *u = value(d->i5);
    // All six pointers are tested before the first setter, so an incomplete set of inputs never
    // leaves the process with a mix of old and new objects.
    if (!matrix || !rhs || !grid || !indexes || !data || !u) {
        moxDebug().noquote() << "No input specified. Nothing is done.";
        return;
    }
    d->process->setSystemMatrix(matrix);
    d->process->setContributionRhsVector(rhs);
    d->process->setStructuredGrid(grid);
    d->process->setIndexesList(indexes);
    d->process->setData(data);
    d->process->setU(u);
    // Without a boundary the setter is skipped, and the process keeps whatever boundary state it
    // already had.
    if (kelvaraStructuredGridBoundary *boundary = value(d->i6))
        d->process->setBoundaryConditions(boundary);
    update(this, d->process);
    // The outputs are asked from the process after the update rather than taken from the local
    // pointers.
    d->o0.setData(d->process->systemMatrix());
    d->o1.setData(d->process->contributionRhsVector());
}
