/*
 * Runs a boundary-condition process on a grid and a data bundle, and emits the boundary it yields.
 * run() first obtains the process through pickUp(), then checks the inputs, sets them on the
 * process, updates it and reads the result. Either check failing ends the run with a debug message
 * and leaves the output port untouched.
 */
#include "kelvaraComposerNodeHJBBoundaryConditions.h"
#include "kelvaraComposerNodeHJBBoundaryConditions_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBAbstractBoundaryConditions>
#include <kelvaraHJB/kelvaraStructuredGridBoundary>

namespace {
const kelvaraComposerNodeTable table("kelvaraHJBAbstractBoundaryConditions", "HJB Boundary Conditions",
                                     {"Time", "Grid", "Data"}, {"Boundary Conditions"},
                                     kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeHJBBoundaryConditions::kelvaraComposerNodeHJBBoundaryConditions()
    : d(new kelvaraComposerNodeHJBBoundaryConditionsPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    d->i1.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i2);
    d->i2.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeHJBBoundaryConditions::~kelvaraComposerNodeHJBBoundaryConditions()
{
    // The process is not deleted here, since it belongs to the base class.
    delete d;
}

bool kelvaraComposerNodeHJBBoundaryConditions::isAbstractProcess() const
{
    return true;
}

QString kelvaraComposerNodeHJBBoundaryConditions::abstractProcessType() const
{
    return QStringLiteral("kelvaraHJBAbstractBoundaryConditions");
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeHJBBoundaryConditions, table)

void kelvaraComposerNodeHJBBoundaryConditions::run()
{
    using namespace kelvaraComposerSupport;
    // Has to come before the null test, because d->process starts out null and is filled in
    // through this call.
    pickUp(this, d->process);
    if (!d->process) {
        moxDebug().noquote() << "no solver in HJBBoundaryConditions node, abort";
        return;
    }
    kelvaraStructuredGrid *grid = value(d->i1);
    kelvaraData *data = value(d->i2);
    if (!grid || !data) {
        moxDebug().noquote() << "No input specified in HJBBoundaryConditions node. Nothing is done.";
        return;
    }
    // Both inputs are set before the update, and the boundary is read only after it, so that the
    // result reflects this run's grid and data.
    d->process->setStructuredGrid(grid);
    d->process->setData(data);
    update(this, d->process);
    d->o0.setData(d->process->boundaryConditions());
}
