#ifndef KELVARASIMULATEOPTIMALHJBPATH_H
#define KELVARASIMULATEOPTIMALHJBPATH_H

// Control path under the optimal HJB rule, the value function read from a value-function file
// whose blocks match the spot path one for one (block N - 1 - s for step s).

#include <kelvaraCore/kelvaraAbstractSimulateControlPath>

class kelvaraSimulateOptimalHJBPathPrivate;

class kelvaraSimulateOptimalHJBPath : public kelvaraAbstractSimulateControlPath
{
    Q_OBJECT

public:
    kelvaraSimulateOptimalHJBPath(moxAbstractProcess *parent = nullptr);
    // Copies take the process part only: default inputs, no results.
    kelvaraSimulateOptimalHJBPath(const kelvaraSimulateOptimalHJBPath &other);
    ~kelvaraSimulateOptimalHJBPath() override;
    kelvaraSimulateOptimalHJBPath &operator=(const kelvaraSimulateOptimalHJBPath &other);

    QString identifier() const override;

    void setData(const kelvaraData *data) override;
    void setReferencePeriod(const kelvaraReferencePeriod *period) override;
    void setSimulationTimeStep(const double &timeStep) override;
    void setSpotData(const moxContainerVector<double> *data) override;
    void setValueFunctionHJBFile(const QString &file) override;
    QVector<double> *time() const override;
    QVector<double> *wealth() const override;
    QVector<double> *wealthUtility() const override;
    QVector<double> *cumulatedTotalEmission() const override;
    QVector<double> *cumulatedTotalProductionCapacityUsed() const override;
    QVector<double> *totalProductionCapacityUsed() const override;
    QList<QVector<double>> *powerPlantsProductionCapacityUsed() const override;
    QVector<double> *meanTimePowerPlantsProductionCapacityUsed() const override;

    static bool registered();

public slots:
    int update() override;

private:
    MOX_DECLARE_PRIVATE(kelvaraSimulateOptimalHJBPath)
};

moxAbstractProcess *createKelvaraSimulateOptimalHJBPath();

#endif
