/*
 * Runs a Monte Carlo density estimate in an exchangeable process and publishes its results. run
 * fetches the process, checks the inputs, passes them on, starts the update and only then reads
 * the results, which leave as x and y pairs plus two outputs for the power plants. Only the
 * simulation time step may be missing. Without a process or another input the run ends before any
 * setter is called, and the outputs are not set.
 */
#include "kelvaraComposerNodePDF.h"
#include "kelvaraComposerNodePDF_p.h"
#include "kelvaraComposerNodeTable.h"

namespace {

const kelvaraComposerNodeTable
    table("kelvaraAbstractPDF", "PDF",
          {"Data", "Reference Period", "Simulation time step", "Initial spot price", "Number of bins",
           "Number of Monte-Carlo simulations", "Number of Monte-Carlo simulations pre-step"},
          {"Electricity spot x", "Electricity spot y", "Total emission x", "Total emission y",
           "Total production x", "Total production y", "Wealth x", "Wealth y", "Utility x", "Utility y",
           "Penality x", "Penality y", "Total power plants emission", "Total power plants production"});

// The low 32 bits of the count.
int low32(moxComposerTransmitterReceiver<long long> &port)
{
    // Larger counts wrap: 5000000000 becomes 705032704, while -1 stays -1. The port is read
    // without a check, so a caller first makes sure that it carries a value.
    return static_cast<int>(static_cast<quint32>(*port.constData()));
}

} // namespace

kelvaraComposerNodePDF::kelvaraComposerNodePDF()
    : moxComposerNodeLeafProcess(), d(new kelvaraComposerNodePDFPrivate)
{
    // Inputs are appended in the order of the input labels in the table; a new port needs its
    // label at the same place.
    appendReceiver(&d->data);
    appendReceiver(&d->referencePeriod);
    appendReceiver(&d->timeStep);
    appendReceiver(&d->initialSpotPrice);
    appendReceiver(&d->bins);
    appendReceiver(&d->simulations);
    appendReceiver(&d->simulationsPreStep);
    // The loop needs pointers of one type, so a port of another type has to be appended on its
    // own. The order is that of the output labels in the table.
    for (auto *port :
         {&d->spotX, &d->spotY, &d->totalEmissionX, &d->totalEmissionY, &d->totalProductionX,
          &d->totalProductionY, &d->wealthX, &d->wealthY, &d->utilityX, &d->utilityY, &d->penalityX,
          &d->penalityY, &d->powerPlantsTotalEmission, &d->powerPlantsTotalProduction})
        appendEmitter(port);
}

kelvaraComposerNodePDF::~kelvaraComposerNodePDF()
{
    d->process = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodePDF, table)

bool kelvaraComposerNodePDF::isAbstractProcess() const
{
    return true;
}

QString kelvaraComposerNodePDF::abstractProcessType() const
{
    // Taken from the table, so the type name is written in one place only.
    return table.type();
}

void kelvaraComposerNodePDF::run()
{
    d->process = kelvaraComposerProcess<kelvaraAbstractPDF>(this);
    if (!d->process) {
        kelvaraComposerNodeTable::log(moxLog::Debug, QStringLiteral("no solver in PDF node, abort"));
        return;
    }
    // The time step is the one input not tested here. The three counts and the spot price must
    // pass, since their values are dereferenced below.
    if (!kelvaraComposerCarries(d->data) || !kelvaraComposerCarries(d->referencePeriod) ||
        !kelvaraComposerCarries(d->initialSpotPrice) || !kelvaraComposerCarries(d->bins) ||
        !kelvaraComposerCarries(d->simulations) || !kelvaraComposerCarries(d->simulationsPreStep)) {
        kelvaraComposerNodeTable::log(moxLog::Debug,
                                      QStringLiteral("missing inputs in PDF path node, abort"));
        return;
    }
    kelvaraAbstractPDF *process = d->process;
    process->setData(d->data.constData());
    process->setReferencePeriod(d->referencePeriod.constData());
    // Without a time step the setter is skipped and the process keeps the value it has.
    if (kelvaraComposerCarries(d->timeStep))
        process->setSimulationTimeStep(*d->timeStep.constData());
    process->setInitialSpotPrice(*d->initialSpotPrice.constData());
    process->setNumberOfBins(low32(d->bins));
    process->setNumberOfMonteCarloSimulations(low32(d->simulations));
    process->setNumberOfMonteCarloSimulationsPreStep(low32(d->simulationsPreStep));
    // The process has to have all its inputs by now. A getter moved above this call would give
    // what the process held before this run.
    kelvaraComposerUpdate(this, process);
    d->spotX.setData(process->spotX());
    d->spotY.setData(process->spotY());
    d->totalEmissionX.setData(process->totalEmissionX());
    d->totalEmissionY.setData(process->totalEmissionY());
    d->totalProductionX.setData(process->totalProductionX());
    d->totalProductionY.setData(process->totalProductionY());
    d->wealthX.setData(process->wealthX());
    d->wealthY.setData(process->wealthY());
    d->utilityX.setData(process->utilityX());
    d->utilityY.setData(process->utilityY());
    d->penalityX.setData(process->penalityX());
    d->penalityY.setData(process->penalityY());
    d->powerPlantsTotalEmission.setData(process->powerPlantsTotalEmission());
    d->powerPlantsTotalProduction.setData(process->powerPlantsTotalProduction());
}
