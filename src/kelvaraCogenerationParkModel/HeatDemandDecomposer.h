#ifndef HEATDEMANDDECOMPOSER_H
#define HEATDEMANDDECOMPOSER_H

#include "CHPDecomposer.h"
#include "MeritOrderAlloc.h"

#include <vector>

class CHPConcave;
class LinearProductionFunction;
class PiecewiseLinearConcaveProductionFunction;

// Locates a node's heat demand on the regimes of its concave CHP and gives the marginal
// costs of a regime; the CHP's virtual-plant list is what the merit order allocates.
class HeatDemandDecomposer : public CHPDecomposer
{
public:
    HeatDemandDecomposer();
    ~HeatDemandDecomposer() override;

    void setNode(NodePlant *node) override;
    // Cost of one more unit of electricity in regime k (counted from 1).
    double mcostUp(EnergyPlant::Prices *prices, const int &regime) override;
    // The same less the boiler fuel that the CHP's heat saves.
    double mcostDown(EnergyPlant::Prices *prices, const int &regime) override;
    // Locates the heat demand and records its regime index in the CHP.
    void decompose(EnergyPlant::Prices *prices, double heatDemand) override;

    // Regime k (from 1) of the heat demand on the CHP's thermal power table: the smallest k with
    // heatDemand <= P_th[k], so a demand on a breakpoint belongs to the regime that ends there;
    // nbRegimes + 1 above the last breakpoint. Stored as the CHP's last regime index.
    int &locate_xHde(double heatDemand) const;

    std::vector<MeritOrderAlloc::Object *> &getVpp();
    CHPConcave *getCHP() const { return chp; }

private:
    PiecewiseLinearConcaveProductionFunction *chpPdtFunc = nullptr;
    LinearProductionFunction *boilerPdtFunc = nullptr;
    CHPConcave *chp = nullptr;
};

#endif
