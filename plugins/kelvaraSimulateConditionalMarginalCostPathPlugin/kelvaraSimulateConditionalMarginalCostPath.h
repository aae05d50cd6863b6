/*
 * Declares the control path process whose plants are charged the emission tax only once the
 * allocation is used up. A caller sets a model bundle, a spot path and, where the defaults do not
 * suit, a time step and a reference period, then calls update(). The getters return null until an
 * update has succeeded; from then on they point at vectors that the process itself holds.
 * registered() enters the type in the process factory, so that it can be created by name and used
 * through the abstract interface.
 */
#ifndef KELVARASIMULATECONDITIONALMARGINALCOSTPATH_H
#define KELVARASIMULATECONDITIONALMARGINALCOSTPATH_H

// Control path under the conditional marginal-cost rule: as the marginal-cost rule, the tax counting
// only once the cumulated emission exceeds the allocation.

#include <kelvaraCore/kelvaraAbstractSimulateControlPath>

class kelvaraSimulateConditionalMarginalCostPathPrivate;

class kelvaraSimulateConditionalMarginalCostPath : public kelvaraAbstractSimulateControlPath
{
    Q_OBJECT

public:
    kelvaraSimulateConditionalMarginalCostPath(moxAbstractProcess *parent = nullptr);
    // Copies take the process part only: default inputs, no results.
    kelvaraSimulateConditionalMarginalCostPath(const kelvaraSimulateConditionalMarginalCostPath &other);
    ~kelvaraSimulateConditionalMarginalCostPath() override;
    kelvaraSimulateConditionalMarginalCostPath &
    operator=(const kelvaraSimulateConditionalMarginalCostPath &other);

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
    // Refused input gives 1 and leaves the results of the last successful run in place; a new
    // successful run replaces their contents at the same addresses.
    int update() override;

private:
    MOX_DECLARE_PRIVATE(kelvaraSimulateConditionalMarginalCostPath)
};

moxAbstractProcess *createKelvaraSimulateConditionalMarginalCostPath();

#endif
