/*
 * A caller sets the model data, the period and the spot prices, runs update() and reads one series
 * per quantity. kelvaraControlPathSimulation holds matching inputs and results and a loop that
 * fills them, with one entry per spot price.
 */
#ifndef KELVARAABSTRACTSIMULATECONTROLPATH_H
#define KELVARAABSTRACTSIMULATECONTROLPATH_H

// Simulates the producer's control, emission and wealth along one spot price path.
// Implemented by the analysis plugins; implementations return 0 from update() on success.

#include <QList>
#include <QString>
#include <QVector>
#include <moxContainer/moxContainerVector.h>
#include <moxCore/moxAbstractProcess.h>

class kelvaraData;
class kelvaraReferencePeriod;
class kelvaraAbstractSimulateControlPathPrivate;

class kelvaraAbstractSimulateControlPath : public moxAbstractProcess
{
    Q_OBJECT

public:
    kelvaraAbstractSimulateControlPath(moxAbstractProcess *parent = nullptr);
    kelvaraAbstractSimulateControlPath(const kelvaraAbstractSimulateControlPath &other);
    ~kelvaraAbstractSimulateControlPath() override;

    kelvaraAbstractSimulateControlPath &operator=(const kelvaraAbstractSimulateControlPath &other);

    QString identifier() const override;

    virtual void setData(const kelvaraData *data) = 0;
    virtual void setReferencePeriod(const kelvaraReferencePeriod *period) = 0;
    virtual void setSimulationTimeStep(const double & /*timeStep*/) {}
    // In that loop entry e is computed from price e - 1, so the last price adds to the length but
    // not to the values.
    virtual void setSpotData(const moxContainerVector<double> *data) = 0;
    // Does nothing by default, so a control rule that needs no file can leave it alone.
    virtual void setValueFunctionHJBFile(const QString & /*file*/) {}
    // The shared loop stores seconds, (start + e * step) * 3600: a start of 10 h and a step of 0.5
    // h give 36000, then 37800.
    virtual QVector<double> *time() const = 0;
    virtual QVector<double> *wealth() const = 0;
    // In the shared loop, the utility of wealth minus the tax on the emission cumulated so far.
    virtual QVector<double> *wealthUtility() const = 0;
    virtual QVector<double> *cumulatedTotalEmission() const = 0;
    virtual QVector<double> *cumulatedTotalProductionCapacityUsed() const = 0;
    virtual QVector<double> *totalProductionCapacityUsed() const = 0;
    virtual QList<QVector<double>> *powerPlantsProductionCapacityUsed() const = 0;
    // The shared loop divides by the number of prices, counting the zero first entry: 0, 4 and 8
    // give 12 / 3 = 4.
    virtual QVector<double> *meanTimePowerPlantsProductionCapacityUsed() const = 0;

protected:
    // For implementations, whose private parts derive from kelvaraAbstractSimulateControlPathPrivate (see
    // kelvaraAbstractSimulateControlPath_p.h).
    kelvaraAbstractSimulateControlPath(kelvaraAbstractSimulateControlPathPrivate &d, QObject *parent);
    kelvaraAbstractSimulateControlPath(kelvaraAbstractSimulateControlPathPrivate &d,
                                       const kelvaraAbstractSimulateControlPath &other);

private:
    MOX_DECLARE_PRIVATE(kelvaraAbstractSimulateControlPath)
};

#endif // KELVARAABSTRACTSIMULATECONTROLPATH_H
