#ifndef KELVARASIMULATESPOT_H
#define KELVARASIMULATESPOT_H

// One spot price path over the reference period: N + 1 prices, N the period's duration divided by
// the time step, and their times in seconds.

#include <kelvaraCore/kelvaraAbstractSimulateSpot>

class kelvaraSimulateSpotPrivate;

class kelvaraSimulateSpot : public kelvaraAbstractSimulateSpot
{
    Q_OBJECT

public:
    kelvaraSimulateSpot();
    // Copies take the process part only: default inputs, no results.
    kelvaraSimulateSpot(const kelvaraSimulateSpot &other);
    ~kelvaraSimulateSpot() override;
    kelvaraSimulateSpot &operator=(const kelvaraSimulateSpot &other);

    QString identifier() const override;

    void setSpot(Spot *spot) override;
    void setReferencePeriod(const kelvaraReferencePeriod *period) override;
    void setSimulationTimeStep(const double &timeStep) override;
    void setInitialSpotPrice(const double &price) override;
    QVector<double> *time() const override;
    QVector<double> *price() const override;

    static bool registered();

public slots:
    int update() override;

private:
    MOX_DECLARE_PRIVATE(kelvaraSimulateSpot)
};

moxAbstractProcess *createKelvaraSimulateSpot();

#endif
