#ifndef LINEARFUELTRANSITIONCOST_H
#define LINEARFUELTRANSITIONCOST_H

#include "RegularTransitionCost.h"

// Cost proportional to the change of fuel input; a decrease gives a negative cost.
class LinearFuelTransitionCost : public RegularTransitionCost
{
public:
    explicit LinearFuelTransitionCost(double c);
    ~LinearFuelTransitionCost() override;

    double operator()(EnergyPlant::OPoint &from, EnergyPlant::OPoint &to,
                      EnergyPlant::Prices &prices) const override;

    double get_c() const { return c; }

private:
    double c;
};

#endif
