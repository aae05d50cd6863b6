/*
 * Hands the model inputs and the scheme's settings to a time-step process, runs it and publishes
 * the time step and step count it finds. The process is not made here but picked up at the start
 * of a run, and the type name the node reports says what kind is wanted. The setters go before the
 * update and the results are read after it. A run that lacks the process or a required input stops
 * before any setter is called.
 */
#include "kelvaraComposerNodeHJBTimeStepCalculation.h"
#include "kelvaraComposerNodeHJBTimeStepCalculation_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBAbstractTimeStepCalculation>

namespace {
const kelvaraComposerNodeTable
    table("kelvaraHJBAbstractTimeStepCalculation", "Time Step Calculation",
          {"spot", "power array", "emission", "wealth", "grid", "reference period", "desired time step",
           "maximum number of time steps", "theta", "CFL", "Elasticity Of The Utility Function"},
          {"time step", "number of time steps"}, kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeHJBTimeStepCalculation::kelvaraComposerNodeHJBTimeStepCalculation()
    : d(new kelvaraComposerNodeHJBTimeStepCalculationPrivate)
{
    // Ports are added in the order of the labels in the table, from the spot at i0 to the
    // elasticity at i10, so the two lists have to change together.
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    appendReceiver(&d->i4);
    appendReceiver(&d->i5);
    appendReceiver(&d->i6);
    appendReceiver(&d->i7);
    appendReceiver(&d->i8);
    appendReceiver(&d->i9);
    appendReceiver(&d->i10);
    appendEmitter(&d->o0);
    appendEmitter(&d->o1);
}

kelvaraComposerNodeHJBTimeStepCalculation::~kelvaraComposerNodeHJBTimeStepCalculation()
{
    // The process is not deleted here, as it belongs to the base class.
    delete d;
}

bool kelvaraComposerNodeHJBTimeStepCalculation::isAbstractProcess() const
{
    return true;
}

QString kelvaraComposerNodeHJBTimeStepCalculation::abstractProcessType() const
{
    // The same name as the first entry of the table, written out a second time.
    return QStringLiteral("kelvaraHJBAbstractTimeStepCalculation");
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeHJBTimeStepCalculation, table)

void kelvaraComposerNodeHJBTimeStepCalculation::run()
{
    using namespace kelvaraComposerSupport;
    pickUp(this, d->process);
    if (!d->process) {
        moxDebug().noquote() << "no solver in HJBTimeStepCalculation node, abort";
        return;
    }
    Spot *spot = value(d->i0);
    Emission *emission = value(d->i2);
    Wealth *wealth = value(d->i3);
    kelvaraStructuredGrid *grid = value(d->i4);
    kelvaraReferencePeriod *period = value(d->i5);
    const double *theta = value(d->i8);
    const double *cfl = value(d->i9);
    const double *elasticity = value(d->i10);
    // theta, CFL and the elasticity are needed like the required inputs.
    if (!spot || !emission || !wealth || !grid || !period || !theta || !cfl || !elasticity) {
        moxDebug().noquote() << "Input are not set, nothing is done.";
        return;
    }
    d->process->setSpot(spot);
    // The one input passed on unchecked: without a power array the process gets a null pointer
    // here, not a skipped call.
    d->process->setPowerArray(value(d->i1));
    d->process->setEmission(emission);
    d->process->setWealth(wealth);
    d->process->setStructuredGrid(grid);
    d->process->setReferencePeriod(period);
    // Without a desired time step the setter is not called, so the process keeps the value it
    // already has, even one set by an earlier run. The same holds for the maximum number of steps
    // below.
    if (const double *timeStep = value(d->i6))
        d->process->setTimeStepUser(*timeStep);
    if (const long long *steps = value(d->i7))
        d->process->setMaximumNumberOfTimeSteps(*steps);
    d->process->setTheta(*theta);
    d->process->setCFL(*cfl);
    d->process->setElasticityOfTheUtilityFunction(*elasticity);
    update(this, d->process);
    // The getters give the process's own members; the outputs point at them.
    d->o0.setData(const_cast<double *>(&d->process->timeStepRun()));
    // No copy is made, so a later update of the process changes what both outputs show, and the
    // pointers are good only while the process lives.
    d->o1.setData(const_cast<long long *>(&d->process->numberOfTimeSteps()));
}
