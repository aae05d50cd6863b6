/*
 * Both constructors pass type POWERPLANT and leave the transition cost null; the default one sets
 * its three numbers to zero.
 */
#include "PowerPlant.h"

#include <utility>

PowerPlant::PowerPlant()
    : EnergyPlant(POWERPLANT, "PowerPlant"), capacity(0.0), productionCost(0.0), emissionRate(0.0)
{
}

PowerPlant::PowerPlant(double capacity, double productionCost, double emissionRate, std::string name)
    : EnergyPlant(POWERPLANT, std::move(name)), capacity(capacity), productionCost(productionCost),
      emissionRate(emissionRate)
{
}
