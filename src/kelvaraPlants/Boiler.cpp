/*
 * Builds an EnergyPlant of type BOILER and stores the production function pointer without reading
 * it.
 */
#include "Boiler.h"

Boiler::Boiler(LinearProductionFunction *productionFunction, RegularTransitionCost *transitionCost)
    : EnergyPlant(BOILER, "Boiler", transitionCost), pdtFunc(productionFunction)
{
}

Boiler::~Boiler() = default;
