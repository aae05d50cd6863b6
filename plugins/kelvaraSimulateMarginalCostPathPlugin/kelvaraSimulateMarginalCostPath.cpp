/*
 * Simulates a producer's path under the marginal-cost rule by lending that rule to a shared time
 * loop. The setters only store inputs in the private path object, and update() checks them
 * together before it runs the loop, so they may be called in any order. The loop asks the rule for
 * the plants' production at each step, and the results land in the same path object, where the
 * getters find them. The type reaches callers through the process factory, which receives a
 * creator function from registered().
 */
#include "kelvaraSimulateMarginalCostPath.h"
#include "kelvaraSimulateMarginalCostPath_p.h"

#include <moxCore/moxAbstractProcessFactory>

#include <QDebug>

#include <new>

kelvaraSimulateMarginalCostPath::kelvaraSimulateMarginalCostPath(moxAbstractProcess *parent)
    : kelvaraAbstractSimulateControlPath(*new kelvaraSimulateMarginalCostPathPrivate, parent)
{
}

// A fresh private object is allocated instead of copying the other one's, so inputs must be set
// again on the copy before update() can succeed.
kelvaraSimulateMarginalCostPath::kelvaraSimulateMarginalCostPath(const kelvaraSimulateMarginalCostPath &other)
    : kelvaraAbstractSimulateControlPath(*new kelvaraSimulateMarginalCostPathPrivate, other)
{
}

kelvaraSimulateMarginalCostPath::~kelvaraSimulateMarginalCostPath() = default;

kelvaraSimulateMarginalCostPath &
kelvaraSimulateMarginalCostPath::operator=(const kelvaraSimulateMarginalCostPath &other)
{
    kelvaraAbstractSimulateControlPath::operator=(other);
    return *this;
}

QString kelvaraSimulateMarginalCostPath::identifier() const
{
    return QStringLiteral("kelvaraSimulateMarginalCostPath");
}

// Keeps the pointer, not a copy: the bundle must stay alive until the last update() that uses it.
// Null is accepted here and refused by update().
void kelvaraSimulateMarginalCostPath::setData(const kelvaraData *data)
{
    d_func()->path.data = data;
}

// The period's start is read at once; the period itself is not kept.
void kelvaraSimulateMarginalCostPath::setReferencePeriod(const kelvaraReferencePeriod *period)
{
    d_func()->path.setReferencePeriod(period, "kelvaraSimulateMarginalCostPath");
}

// No check happens here; a step that is zero, negative, infinite or not a number makes update()
// return 1.
void kelvaraSimulateMarginalCostPath::setSimulationTimeStep(const double &timeStep)
{
    d_func()->path.timeStep = timeStep;
}

void kelvaraSimulateMarginalCostPath::setSpotData(const moxContainerVector<double> *data)
{
    d_func()->path.spotData = data;
}

QVector<double> *kelvaraSimulateMarginalCostPath::time() const
{
    return d_func()->path.time.get();
}

QVector<double> *kelvaraSimulateMarginalCostPath::wealth() const
{
    return d_func()->path.wealth.get();
}

QVector<double> *kelvaraSimulateMarginalCostPath::wealthUtility() const
{
    return d_func()->path.wealthUtility.get();
}

QVector<double> *kelvaraSimulateMarginalCostPath::cumulatedTotalEmission() const
{
    return d_func()->path.cumulatedTotalEmission.get();
}

QVector<double> *kelvaraSimulateMarginalCostPath::cumulatedTotalProductionCapacityUsed() const
{
    return d_func()->path.cumulatedTotalProductionCapacityUsed.get();
}

QVector<double> *kelvaraSimulateMarginalCostPath::totalProductionCapacityUsed() const
{
    return d_func()->path.totalProductionCapacityUsed.get();
}

QList<QVector<double>> *kelvaraSimulateMarginalCostPath::powerPlantsProductionCapacityUsed() const
{
    return d_func()->path.powerPlantsProductionCapacityUsed.get();
}

QVector<double> *kelvaraSimulateMarginalCostPath::meanTimePowerPlantsProductionCapacityUsed() const
{
    return d_func()->path.meanTimePowerPlantsProductionCapacityUsed.get();
}

int kelvaraSimulateMarginalCostPath::update()
{
    // The input check comes before the loop, so a refusal leaves the earlier results untouched.
    kelvaraControlPathSimulation &path = d_func()->path;
    const QString fault = path.inputFault();
    if (!fault.isEmpty()) {
        qDebug().noquote() << QStringLiteral("kelvaraSimulateMarginalCostPath: ") + fault;
        return 1;
    }
    try {
        // The rule ignores the step number, the emission and the spot passed to it, and returns
        // the address of a vector the control model refers to. It is never null, so the loop has
        // no reason to stop early and its return value is not read.
        path.run([](Control &control, int, double, double) { return &control.control_marginalCost(); });
    } catch (const std::bad_alloc &) {
        qDebug().noquote() << "kelvaraSimulateMarginalCostPath: not enough memory for a path of"
                           << path.spotData->count() << "steps";
        return 1;
    }
    return 0;
}

moxAbstractProcess *createKelvaraSimulateMarginalCostPath()
{
    return new kelvaraSimulateMarginalCostPath;
}

bool kelvaraSimulateMarginalCostPath::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraSimulateMarginalCostPath"), createKelvaraSimulateMarginalCostPath,
        QStringLiteral("kelvaraAbstractSimulateControlPath"));
}
