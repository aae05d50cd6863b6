#ifndef REGULARTRANSITIONCOST_H
#define REGULARTRANSITIONCOST_H

#include <kelvaraPlants/EnergyPlant.h>

// Prices the move of a plant from one operating point to another.
class RegularTransitionCost
{
public:
    virtual ~RegularTransitionCost();
    virtual double operator()(EnergyPlant::OPoint &from, EnergyPlant::OPoint &to,
                              EnergyPlant::Prices &prices) const = 0;
};

#endif
