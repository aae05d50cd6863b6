#ifndef KELVARAABSTRACTSIMULATESPOT_H
#define KELVARAABSTRACTSIMULATESPOT_H

// Simulates one spot price path.
// Implemented by the analysis plugins; implementations return 0 from update() on success.

#include <QVector>
#include <moxCore/moxAbstractProcess.h>

class Spot;
class kelvaraReferencePeriod;
class kelvaraAbstractSimulateSpotPrivate;

class kelvaraAbstractSimulateSpot : public moxAbstractProcess
{
    Q_OBJECT

public:
    kelvaraAbstractSimulateSpot();
    kelvaraAbstractSimulateSpot(const kelvaraAbstractSimulateSpot &other);
    ~kelvaraAbstractSimulateSpot() override;

    kelvaraAbstractSimulateSpot &operator=(const kelvaraAbstractSimulateSpot &other);

    QString identifier() const override;

    virtual void setSpot(Spot *spot) = 0;
    virtual void setReferencePeriod(const kelvaraReferencePeriod *period) = 0;
    virtual void setSimulationTimeStep(const double & /*timeStep*/) {}
    virtual void setInitialSpotPrice(const double &price) = 0;
    virtual QVector<double> *time() const = 0;
    virtual QVector<double> *price() const = 0;

protected:
    // For implementations, whose private parts derive from kelvaraAbstractSimulateSpotPrivate (see
    // kelvaraAbstractSimulateSpot_p.h).
    kelvaraAbstractSimulateSpot(kelvaraAbstractSimulateSpotPrivate &d, QObject *parent);
    kelvaraAbstractSimulateSpot(kelvaraAbstractSimulateSpotPrivate &d,
                                const kelvaraAbstractSimulateSpot &other);

private:
    MOX_DECLARE_PRIVATE(kelvaraAbstractSimulateSpot)
};

#endif // KELVARAABSTRACTSIMULATESPOT_H
