/*
 * Lets an initial-condition process work on a value-function vector that comes in from upstream,
 * then emits the vector the process reports. The grid and the vector are required and the data
 * bundle is optional. run() picks up the process first, sets the inputs, updates it and only then
 * reads the result.
 */
#include "kelvaraComposerNodeHJBInitialConditions.h"
#include "kelvaraComposerNodeHJBInitialConditions_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBAbstractInitialConditions>

namespace {
const kelvaraComposerNodeTable table("kelvaraHJBAbstractInitialConditions", "HJB Initial Conditions",
                                     {"Grid", "Value Function Approximation", "Data"},
                                     {"Value Function Approximation"},
                                     kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeHJBInitialConditions::kelvaraComposerNodeHJBInitialConditions()
    : d(new kelvaraComposerNodeHJBInitialConditionsPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    // The vector is passed without a copy because it serves as the target that the process fills,
    // not just as a source.
    d->i1.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i2);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeHJBInitialConditions::~kelvaraComposerNodeHJBInitialConditions()
{
    delete d;
}

bool kelvaraComposerNodeHJBInitialConditions::isAbstractProcess() const
{
    return true;
}

QString kelvaraComposerNodeHJBInitialConditions::abstractProcessType() const
{
    return QStringLiteral("kelvaraHJBAbstractInitialConditions");
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeHJBInitialConditions, table)

void kelvaraComposerNodeHJBInitialConditions::run()
{
    using namespace kelvaraComposerSupport;
    pickUp(this, d->process);
    if (!d->process) {
        moxDebug().noquote() << "no solver in HJBInitialConditions node, abort";
        return;
    }
    kelvaraStructuredGrid *grid = value(d->i0);
    moxContainerVector<double> *u = writable(d->i1);
    // Tested before any setter is called, so the process is not touched when the grid or the
    // vector is missing.
    if (!grid || !u) {
        moxDebug().noquote() << "No input specified. Nothing is done.";
        return;
    }
    d->process->setStructuredGrid(grid);
    d->process->setValueFunctionApproximation(u);
    // With no data the run still goes ahead, and the process keeps the data it was last given, if
    // any.
    if (kelvaraData *data = value(d->i2))
        d->process->setData(data);
    update(this, d->process);
    d->o0.setData(d->process->valueFunctionApproximation());
}
