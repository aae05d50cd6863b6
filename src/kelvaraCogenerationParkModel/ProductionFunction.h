#ifndef PRODUCTIONFUNCTION_H
#define PRODUCTIONFUNCTION_H

#include <kelvaraPlants/EnergyPlant.h>

// Turns the fuel input of an operating point into its electric power, thermal power and emission.
class ProductionFunction
{
public:
    virtual ~ProductionFunction();
    virtual void calc_OPoint(EnergyPlant::OPoint &op) const = 0;
};

#endif
