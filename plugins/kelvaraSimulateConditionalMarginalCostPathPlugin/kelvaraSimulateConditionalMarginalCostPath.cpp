/*
 * Wraps a control path simulation that applies the conditional marginal cost rule behind the
 * abstract process interface. The setters fill the path object in the private part, update()
 * checks those inputs and runs the simulation, and the getters lend the vectors it holds. The
 * inputs therefore have to be set before update(), and the bundle and spot data must stay alive
 * until it returns. Two free-standing entry points let the factory create the process by name.
 */
#include "kelvaraSimulateConditionalMarginalCostPath.h"
#include "kelvaraSimulateConditionalMarginalCostPath_p.h"

#include <moxCore/moxAbstractProcessFactory>

#include <QDebug>

#include <new>

kelvaraSimulateConditionalMarginalCostPath::kelvaraSimulateConditionalMarginalCostPath(
    moxAbstractProcess *parent)
    : kelvaraAbstractSimulateControlPath(*new kelvaraSimulateConditionalMarginalCostPathPrivate, parent)
{
}

// Starts from a new private part and copies nothing out of other's path here, so a copy should be
// given its own inputs before update().
kelvaraSimulateConditionalMarginalCostPath::kelvaraSimulateConditionalMarginalCostPath(
    const kelvaraSimulateConditionalMarginalCostPath &other)
    : kelvaraAbstractSimulateControlPath(*new kelvaraSimulateConditionalMarginalCostPathPrivate, other)
{
}

kelvaraSimulateConditionalMarginalCostPath::~kelvaraSimulateConditionalMarginalCostPath() = default;

// Hands the work to the base class; this body itself leaves path, with its inputs and results, as
// it was.
kelvaraSimulateConditionalMarginalCostPath &
kelvaraSimulateConditionalMarginalCostPath::operator=(const kelvaraSimulateConditionalMarginalCostPath &other)
{
    kelvaraAbstractSimulateControlPath::operator=(other);
    return *this;
}

QString kelvaraSimulateConditionalMarginalCostPath::identifier() const
{
    return QStringLiteral("kelvaraSimulateConditionalMarginalCostPath");
}

void kelvaraSimulateConditionalMarginalCostPath::setData(const kelvaraData *data)
{
    d_func()->path.data = data;
}

// The period's start is read at once; the period itself is not kept.
void kelvaraSimulateConditionalMarginalCostPath::setReferencePeriod(const kelvaraReferencePeriod *period)
{
    d_func()->path.setReferencePeriod(period, "kelvaraSimulateConditionalMarginalCostPath");
}

void kelvaraSimulateConditionalMarginalCostPath::setSimulationTimeStep(const double &timeStep)
{
    d_func()->path.timeStep = timeStep;
}

void kelvaraSimulateConditionalMarginalCostPath::setSpotData(const moxContainerVector<double> *data)
{
    d_func()->path.spotData = data;
}

// The object behind get() keeps ownership, here and in the getters that follow, so a caller must
// not delete the result.
QVector<double> *kelvaraSimulateConditionalMarginalCostPath::time() const
{
    return d_func()->path.time.get();
}

QVector<double> *kelvaraSimulateConditionalMarginalCostPath::wealth() const
{
    return d_func()->path.wealth.get();
}

QVector<double> *kelvaraSimulateConditionalMarginalCostPath::wealthUtility() const
{
    return d_func()->path.wealthUtility.get();
}

QVector<double> *kelvaraSimulateConditionalMarginalCostPath::cumulatedTotalEmission() const
{
    return d_func()->path.cumulatedTotalEmission.get();
}

QVector<double> *kelvaraSimulateConditionalMarginalCostPath::cumulatedTotalProductionCapacityUsed() const
{
    return d_func()->path.cumulatedTotalProductionCapacityUsed.get();
}

QVector<double> *kelvaraSimulateConditionalMarginalCostPath::totalProductionCapacityUsed() const
{
    return d_func()->path.totalProductionCapacityUsed.get();
}

QList<QVector<double>> *kelvaraSimulateConditionalMarginalCostPath::powerPlantsProductionCapacityUsed() const
{
    return d_func()->path.powerPlantsProductionCapacityUsed.get();
}

QVector<double> *kelvaraSimulateConditionalMarginalCostPath::meanTimePowerPlantsProductionCapacityUsed() const
{
    return d_func()->path.meanTimePowerPlantsProductionCapacityUsed.get();
}

int kelvaraSimulateConditionalMarginalCostPath::update()
{
    // Has to be a reference: a copy would be filled by the run and then lost, while the getters
    // read the original.
    kelvaraControlPathSimulation &path = d_func()->path;
    // An empty text means that the inputs can be run; otherwise it is the reason to log.
    const QString fault = path.inputFault();
    if (!fault.isEmpty()) {
        qDebug().noquote() << QStringLiteral("kelvaraSimulateConditionalMarginalCostPath: ") + fault;
        return 1;
    }
    try {
        // The rule is passed in as a function. It returns the address of the result that the
        // control refers to, without copying it, and ignores its three numeric arguments.
        path.run(
            [](Control &control, int, double, double) { return &control.control_conditionalMarginalCost(); });
    } catch (const std::bad_alloc &) {
        // Running out of memory is turned into a return of 1; other exceptions pass on to the
        // caller.
        qDebug().noquote() << "kelvaraSimulateConditionalMarginalCostPath: not enough memory for a path of"
                           << path.spotData->count() << "steps";
        return 1;
    }
    return 0;
}

moxAbstractProcess *createKelvaraSimulateConditionalMarginalCostPath()
{
    // Created without a parent, so whoever asked for the process has to delete it.
    return new kelvaraSimulateConditionalMarginalCostPath;
}

bool kelvaraSimulateConditionalMarginalCostPath::registered()
{
    // The key is the same text that identifier() returns, and the last argument names the abstract
    // type under which the process is registered.
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraSimulateConditionalMarginalCostPath"),
        createKelvaraSimulateConditionalMarginalCostPath,
        QStringLiteral("kelvaraAbstractSimulateControlPath"));
}
