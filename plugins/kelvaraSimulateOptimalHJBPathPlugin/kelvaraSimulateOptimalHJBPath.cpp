/*
 * Simulates a producer's path under the optimal HJB rule, taking the value function from a file
 * while the shared time loop runs. The setters store the inputs and the file name; update() then
 * checks the inputs, opens the file, compares its block count with the spot path and only then
 * starts the loop. At each step the loop calls back with the current emission and spot, the lookup
 * turns them into a value and its emission derivative, and the control model turns those into
 * production. The getters expose what the loop stored in the private path object.
 */
#include "kelvaraSimulateOptimalHJBPath.h"
#include "kelvaraSimulateOptimalHJBPath_p.h"

#include <kelvaraCore/kelvaraValueFunctionLookup>
#include <moxCore/moxAbstractProcessFactory>

#include <QDebug>

#include <new>

kelvaraSimulateOptimalHJBPath::kelvaraSimulateOptimalHJBPath(moxAbstractProcess *parent)
    : kelvaraAbstractSimulateControlPath(*new kelvaraSimulateOptimalHJBPathPrivate, parent)
{
}

// The new private object starts with an empty file name as well as default inputs, so the
// value-function file has to be set again on a copy.
kelvaraSimulateOptimalHJBPath::kelvaraSimulateOptimalHJBPath(const kelvaraSimulateOptimalHJBPath &other)
    : kelvaraAbstractSimulateControlPath(*new kelvaraSimulateOptimalHJBPathPrivate, other)
{
}

kelvaraSimulateOptimalHJBPath::~kelvaraSimulateOptimalHJBPath() = default;

kelvaraSimulateOptimalHJBPath &
kelvaraSimulateOptimalHJBPath::operator=(const kelvaraSimulateOptimalHJBPath &other)
{
    kelvaraAbstractSimulateControlPath::operator=(other);
    return *this;
}

QString kelvaraSimulateOptimalHJBPath::identifier() const
{
    return QStringLiteral("kelvaraSimulateOptimalHJBPath");
}

void kelvaraSimulateOptimalHJBPath::setData(const kelvaraData *data)
{
    d_func()->path.data = data;
}

// The period's start is read at once; the period itself is not kept.
void kelvaraSimulateOptimalHJBPath::setReferencePeriod(const kelvaraReferencePeriod *period)
{
    d_func()->path.setReferencePeriod(period, "kelvaraSimulateOptimalHJBPath");
}

void kelvaraSimulateOptimalHJBPath::setSimulationTimeStep(const double &timeStep)
{
    d_func()->path.timeStep = timeStep;
}

// The values are not copied, and update() reads their count and contents through this pointer, so
// the container must outlive the runs that use it.
void kelvaraSimulateOptimalHJBPath::setSpotData(const moxContainerVector<double> *data)
{
    d_func()->path.spotData = data;
}

// Only the name is stored. The file is opened anew by each update() that gets past the input
// check, so a missing or damaged file shows up there and not here.
void kelvaraSimulateOptimalHJBPath::setValueFunctionHJBFile(const QString &file)
{
    d_func()->valueFunctionFile = file;
}

// The vector belongs to this process and callers must not delete it. Its address stays the same
// over later updates while its contents change, so copy it to keep an earlier run.
QVector<double> *kelvaraSimulateOptimalHJBPath::time() const
{
    return d_func()->path.time.get();
}

QVector<double> *kelvaraSimulateOptimalHJBPath::wealth() const
{
    return d_func()->path.wealth.get();
}

QVector<double> *kelvaraSimulateOptimalHJBPath::wealthUtility() const
{
    return d_func()->path.wealthUtility.get();
}

QVector<double> *kelvaraSimulateOptimalHJBPath::cumulatedTotalEmission() const
{
    return d_func()->path.cumulatedTotalEmission.get();
}

QVector<double> *kelvaraSimulateOptimalHJBPath::cumulatedTotalProductionCapacityUsed() const
{
    return d_func()->path.cumulatedTotalProductionCapacityUsed.get();
}

QVector<double> *kelvaraSimulateOptimalHJBPath::totalProductionCapacityUsed() const
{
    return d_func()->path.totalProductionCapacityUsed.get();
}

QList<QVector<double>> *kelvaraSimulateOptimalHJBPath::powerPlantsProductionCapacityUsed() const
{
    return d_func()->path.powerPlantsProductionCapacityUsed.get();
}

QVector<double> *kelvaraSimulateOptimalHJBPath::meanTimePowerPlantsProductionCapacityUsed() const
{
    return d_func()->path.meanTimePowerPlantsProductionCapacityUsed.get();
}

int kelvaraSimulateOptimalHJBPath::update()
{
    kelvaraSimulateOptimalHJBPathPrivate *d = d_func();
    kelvaraControlPathSimulation &path = d->path;
    const QString fault = path.inputFault();
    if (!fault.isEmpty()) {
        qDebug().noquote() << QStringLiteral("kelvaraSimulateOptimalHJBPath: ") + fault;
        return 1;
    }
    // The file stays open for the lookups of this run only.
    kelvaraValueFunctionLookup lookup;
    if (!lookup.open(d->valueFunctionFile)) {
        qDebug().noquote() << QStringLiteral("kelvaraSimulateOptimalHJBPath: the value-function file ") +
                                  lookup.errorString();
        return 1;
    }
    // One block is needed for each spot value, although the loop takes one step fewer than that.
    // The message counts steps: 100 blocks against 101 spot values are reported as 99 and 100.
    const long long n = path.spotData->count();
    if (lookup.count() != n) {
        qDebug() << "Number of time steps of HJB file is not the same than the spot file ("
                 << lookup.count() - 1 << " and " << n - 1 << ")";
        return 1;
    }
    // Filled by the callback below, because the loop itself only reports that it was stopped.
    QString readFault;
    try {
        // The file runs backwards against the path. With n = 5, step 0 reads block 4 and step 3,
        // the last, reads block 1; block 0 is not used.
        const bool done =
            path.run([&](Control &control, int s, double E, double S) -> const std::vector<double> * {
                double dUdE = 0.0;
                double U0 = 0.0;
                if (!lookup.evaluate(n - 1 - s, E, S, &dUdE, &U0)) {
                    readFault = lookup.errorString();
                    // Null tells the loop to stop; run() then gives false and the saved reason is
                    // printed.
                    return nullptr;
                }
                return &control.control_optimalHJB(dUdE, U0);
            });
        if (!done) {
            qDebug().noquote() << QStringLiteral("kelvaraSimulateOptimalHJBPath: the value-function file ") +
                                      readFault;
            return 1;
        }
    } catch (const std::bad_alloc &) {
        qDebug().noquote() << "kelvaraSimulateOptimalHJBPath: not enough memory for a path of" << n
                           << "steps";
        return 1;
    }
    return 0;
}

moxAbstractProcess *createKelvaraSimulateOptimalHJBPath()
{
    return new kelvaraSimulateOptimalHJBPath;
}

// The type name must be the one callers pass to the factory, and the last argument files it under
// the abstract interface it implements.
bool kelvaraSimulateOptimalHJBPath::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraSimulateOptimalHJBPath"), createKelvaraSimulateOptimalHJBPath,
        QStringLiteral("kelvaraAbstractSimulateControlPath"));
}
