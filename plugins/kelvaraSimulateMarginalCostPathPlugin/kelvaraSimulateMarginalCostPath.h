#ifndef KELVARASIMULATEMARGINALCOSTPATH_H
#define KELVARASIMULATEMARGINALCOSTPATH_H

// Control path under the marginal-cost rule: a plant runs at capacity when the spot exceeds its
// production cost plus the tax on its emissions.

#include <kelvaraCore/kelvaraAbstractSimulateControlPath>

class kelvaraSimulateMarginalCostPathPrivate;

class kelvaraSimulateMarginalCostPath : public kelvaraAbstractSimulateControlPath
{
    Q_OBJECT

public:
    kelvaraSimulateMarginalCostPath(moxAbstractProcess *parent = nullptr);
    // Copies take the process part only: default inputs, no results.
    kelvaraSimulateMarginalCostPath(const kelvaraSimulateMarginalCostPath &other);
    ~kelvaraSimulateMarginalCostPath() override;
    kelvaraSimulateMarginalCostPath &operator=(const kelvaraSimulateMarginalCostPath &other);

    QString identifier() const override;

    void setData(const kelvaraData *data) override;
    void setReferencePeriod(const kelvaraReferencePeriod *period) override;
    void setSimulationTimeStep(const double &timeStep) override;
    void setSpotData(const moxContainerVector<double> *data) override;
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
    MOX_DECLARE_PRIVATE(kelvaraSimulateMarginalCostPath)
};

moxAbstractProcess *createKelvaraSimulateMarginalCostPath();

#endif
