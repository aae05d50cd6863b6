#ifndef BOILER_H
#define BOILER_H

#include <kelvaraPlants/EnergyPlant.h>

class LinearProductionFunction;

// A heat-only boiler with a linear production function (not owned).
class Boiler : public EnergyPlant
{
public:
    Boiler(LinearProductionFunction *productionFunction, RegularTransitionCost *transitionCost);
    ~Boiler() override;

    LinearProductionFunction *getPdtFunc() const { return pdtFunc; }

private:
    LinearProductionFunction *pdtFunc;
};

#endif // BOILER_H
