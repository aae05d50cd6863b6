/*
 * Simulates a price path by handing the inputs to a kelvaraAbstractSimulateSpot and emitting its
 * time and price vectors. run looks up the process first, then requires a spot; the reference
 * period, time step and initial price are optional. If the process or the spot is absent, run logs
 * a message and returns, and the emitters keep their earlier state.
 */
#include "kelvaraComposerNodeSimulateSpot.h"
#include "kelvaraComposerNodeSimulateSpot_p.h"
#include "kelvaraComposerNodeTable.h"

namespace {
const kelvaraComposerNodeTable
    table("kelvaraAbstractSimulateSpot", "SimulateSpot",
          {"Spot", "Reference period", "Simulation time step", "Initial spot price"}, {"Time", "Price"});
}

kelvaraComposerNodeSimulateSpot::kelvaraComposerNodeSimulateSpot()
    : moxComposerNodeLeafProcess(), d(new kelvaraComposerNodeSimulateSpotPrivate)
{
    appendReceiver(&d->spot);
    appendReceiver(&d->referencePeriod);
    appendReceiver(&d->timeStep);
    appendReceiver(&d->initialSpotPrice);
    appendEmitter(&d->time);
    appendEmitter(&d->price);
}

kelvaraComposerNodeSimulateSpot::~kelvaraComposerNodeSimulateSpot()
{
    // The process is not owned, so it is not deleted here.
    d->process = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeSimulateSpot, table)

bool kelvaraComposerNodeSimulateSpot::isAbstractProcess() const
{
    return true;
}

QString kelvaraComposerNodeSimulateSpot::abstractProcessType() const
{
    return table.type();
}

void kelvaraComposerNodeSimulateSpot::run()
{
    d->process = kelvaraComposerProcess<kelvaraAbstractSimulateSpot>(this);
    if (!d->process) {
        kelvaraComposerNodeTable::log(moxLog::Debug,
                                      QStringLiteral("no solver in Simulate Spot node, abort"));
        return;
    }
    if (!kelvaraComposerCarries(d->spot)) {
        kelvaraComposerNodeTable::log(moxLog::Debug, QStringLiteral("no spot in Simulate Spot node, abort"));
        return;
    }
    // setSpot gets a non-const pointer to the input's data, so an implementation is able to change
    // it.
    d->process->setSpot(const_cast<Spot *>(d->spot.constData()));
    // Each of the three optional setters is skipped without a value, which leaves the process with
    // the setting it already has.
    if (kelvaraComposerCarries(d->referencePeriod))
        d->process->setReferencePeriod(d->referencePeriod.constData());
    if (kelvaraComposerCarries(d->timeStep))
        d->process->setSimulationTimeStep(*d->timeStep.constData());
    if (kelvaraComposerCarries(d->initialSpotPrice))
        d->process->setInitialSpotPrice(*d->initialSpotPrice.constData());
    // Needs the inputs set above, and time and price are read after it.
    kelvaraComposerUpdate(this, d->process);
    d->time.setData(d->process->time());
    d->price.setData(d->process->price());
}
