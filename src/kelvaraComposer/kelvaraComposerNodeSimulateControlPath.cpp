/*
 * Runs a control path simulation through a kelvaraAbstractSimulateControlPath that is looked up
 * anew in each run. run gets the process, checks the required inputs, passes them on, calls
 * kelvaraComposerUpdate and hands the eight results to the emitters. Both early returns happen
 * before the process receives an input or an emitter changes, so after an abort the outputs are
 * still those of an earlier run, if there was one.
 */
#include "kelvaraComposerNodeSimulateControlPath.h"
#include "kelvaraComposerNodeSimulateControlPath_p.h"
#include "kelvaraComposerNodeTable.h"

namespace {
const kelvaraComposerNodeTable
    table("kelvaraAbstractSimulateControlPath", "SimulateControlPath",
          {"Data", "Reference Period", "Simulation time step", "Spot data", "Value function HJB file"},
          {"Time", "Wealth utility", "Wealth", "Cumulated total emission",
           "Cumulated total production capacity used", "Total production capacity used",
           "Power plants production capacity used", "Mean time power plants production capacity used"});
}

kelvaraComposerNodeSimulateControlPath::kelvaraComposerNodeSimulateControlPath()
    : moxComposerNodeLeafProcess(), d(new kelvaraComposerNodeSimulateControlPathPrivate)
{
    // The ports are appended in the order of the labels in the table, from data first to
    // valueFunctionFile last. A new port has to take the same place in both.
    appendReceiver(&d->data);
    appendReceiver(&d->referencePeriod);
    appendReceiver(&d->timeStep);
    appendReceiver(&d->spotData);
    appendReceiver(&d->valueFunctionFile);
    appendEmitter(&d->time);
    appendEmitter(&d->wealthUtility);
    appendEmitter(&d->wealth);
    appendEmitter(&d->cumulatedTotalEmission);
    appendEmitter(&d->cumulatedTotalProductionCapacityUsed);
    appendEmitter(&d->totalProductionCapacityUsed);
    appendEmitter(&d->powerPlantsProductionCapacityUsed);
    appendEmitter(&d->meanTimePowerPlantsProductionCapacityUsed);
}

kelvaraComposerNodeSimulateControlPath::~kelvaraComposerNodeSimulateControlPath()
{
    // Drops the pointer without deleting the process, which the node does not own.
    d->process = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeSimulateControlPath, table)

bool kelvaraComposerNodeSimulateControlPath::isAbstractProcess() const
{
    return true;
}

QString kelvaraComposerNodeSimulateControlPath::abstractProcessType() const
{
    // The type text of the table doubles as the process type, so one string serves both.
    return table.type();
}

void kelvaraComposerNodeSimulateControlPath::run()
{
    d->process = kelvaraComposerProcess<kelvaraAbstractSimulateControlPath>(this);
    if (!d->process) {
        kelvaraComposerNodeTable::log(moxLog::Debug,
                                      QStringLiteral("no solver in SimulateControlPath path node, abort"));
        return;
    }
    // Data, reference period and spot data are required together; time step and value function
    // file are optional and are checked one by one below.
    if (!kelvaraComposerCarries(d->data) || !kelvaraComposerCarries(d->referencePeriod) ||
        !kelvaraComposerCarries(d->spotData)) {
        kelvaraComposerNodeTable::log(
            moxLog::Debug, QStringLiteral("missing inputs in SimulateControlPath path node, abort"));
        return;
    }
    d->process->setData(d->data.constData());
    d->process->setReferencePeriod(d->referencePeriod.constData());
    // Without this input the setter is skipped, and the process keeps the step it already has.
    if (kelvaraComposerCarries(d->timeStep))
        d->process->setSimulationTimeStep(*d->timeStep.constData());
    d->process->setSpotData(d->spotData.constData());
    if (kelvaraComposerCarries(d->valueFunctionFile))
        d->process->setValueFunctionHJBFile(*d->valueFunctionFile.constData());
    // Has to come after the setters and before the getters below, which fetch the results of this
    // run.
    kelvaraComposerUpdate(this, d->process);
    d->time.setData(d->process->time());
    d->wealthUtility.setData(d->process->wealthUtility());
    d->wealth.setData(d->process->wealth());
    d->cumulatedTotalEmission.setData(d->process->cumulatedTotalEmission());
    d->cumulatedTotalProductionCapacityUsed.setData(d->process->cumulatedTotalProductionCapacityUsed());
    d->totalProductionCapacityUsed.setData(d->process->totalProductionCapacityUsed());
    d->powerPlantsProductionCapacityUsed.setData(d->process->powerPlantsProductionCapacityUsed());
    d->meanTimePowerPlantsProductionCapacityUsed.setData(
        d->process->meanTimePowerPlantsProductionCapacityUsed());
}
