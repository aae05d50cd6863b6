/*
 * A caller passes the spot model, the prices, the boundaries, the optimizer and the hours to the
 * setters, runs update(), checks its result and then reads the models and paths from the getters.
 * Each setter and getter is pure virtual, so a plugin class can be instantiated only once it
 * implements them all. Models, data and results cross as plain pointers that this class does not
 * store, so their lifetime is a matter for each implementation.
 */
#ifndef KELVARAABSTRACTCALIBRATION_H
#define KELVARAABSTRACTCALIBRATION_H

// Calibrates a spot price model on observed prices and simulates the calibrated model.
// Implemented by the analysis plugins; implementations return 0 from update() on success.

#include <QList>
#include <QString>
#include <QVector>
#include <map>
#include <moxContainer/moxContainerVector.h>
#include <moxCore/moxAbstractProcess.h>
#include <string>

// Used only through pointers here; code that dereferences a Spot or an Optimizer must include its
// definition.
class Spot;
class Optimizer;
class kelvaraAbstractCalibrationPrivate;

class kelvaraAbstractCalibration : public moxAbstractProcess
{
    Q_OBJECT

public:
    kelvaraAbstractCalibration(moxAbstractProcess *parent = nullptr);
    kelvaraAbstractCalibration(const kelvaraAbstractCalibration &other);
    ~kelvaraAbstractCalibration() override;

    kelvaraAbstractCalibration &operator=(const kelvaraAbstractCalibration &other);

    QString identifier() const override;

    virtual void setSpot(const Spot *spot) = 0;
    virtual void setSpotData(const moxContainerVector<double> *data) = 0;
    virtual void setSpotParametersBoundaries(const std::map<std::string, double> *boundaries) = 0;
    virtual void setOptimizer(Optimizer *optimizer) = 0;
    virtual void setSpotScaleType(const int &type) = 0;
    virtual void setUnitOfTime(const QString &unit) = 0;
    virtual void setStartHourDay(const int &hour) = 0;
    virtual void setEndHourDay(const int &hour) = 0;
    virtual void setStartHourNight(const int &hour) = 0;
    virtual void setEndHourNight(const int &hour) = 0;
    virtual void setInitialHour(const int &hour) = 0;
    // Not const, unlike the result getters below, so it cannot be called through a const
    // calibration.
    virtual Spot *spot() = 0;
    virtual Spot *spotDayNight() = 0;
    virtual QVector<double> *time() const = 0;
    virtual QList<QVector<double>> *rentabilityPath() const = 0;
    virtual QList<QVector<double>> *pricePath() const = 0;
    virtual QVector<double> *timeCDF() const = 0;
    virtual QList<QVector<double>> *CDF() const = 0;

protected:
    // For implementations, whose private parts derive from kelvaraAbstractCalibrationPrivate (see
    // kelvaraAbstractCalibration_p.h).
    kelvaraAbstractCalibration(kelvaraAbstractCalibrationPrivate &d, QObject *parent);
    // Expects d to be a copy of the private part of other already, since it only forwards both to
    // the process base.
    kelvaraAbstractCalibration(kelvaraAbstractCalibrationPrivate &d, const kelvaraAbstractCalibration &other);

private:
    MOX_DECLARE_PRIVATE(kelvaraAbstractCalibration)
};

#endif // KELVARAABSTRACTCALIBRATION_H
