#ifndef PARKNOPOWERSALENOTRANSCOST_H
#define PARKNOPOWERSALENOTRANSCOST_H

#include "MeritOrderAlloc.h"
#include "Park.h"

// Park without sale of power and without transition costs, optimised statically: heat demands
// located on the CHP regimes, virtual plants merged into one merit order, the power demand
// allocated along it up to the electricity price.
class ParkNoPowerSaleNoTransCost : public Park
{
public:
    ParkNoPowerSaleNoTransCost();
    ~ParkNoPowerSaleNoTransCost() override;

    // Calls static_optim.
    void optimize(std::vector<double> &heatDemands, std::vector<double> &powerDemands,
                  EnergyPlant::Prices *prices) override;
    void static_optim(std::vector<double> &heatDemands, std::vector<double> &powerDemands,
                      EnergyPlant::Prices *prices);

    const std::vector<MeritOrderAlloc::Object *> &getMeritOrder() const { return meritOrder; }
    double getTotalPowerDemand() const { return totalPowerDemand; }

private:
    std::vector<MeritOrderAlloc::Object *> meritOrder;
    double totalPowerDemand = 0.0;
};

#endif
