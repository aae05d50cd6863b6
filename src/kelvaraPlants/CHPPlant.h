#ifndef CHPPLANT_H
#define CHPPLANT_H

#include <kelvaraPlants/EnergyPlant.h>

// A combined heat and power plant.
class CHPPlant : virtual public EnergyPlant
{
public:
    CHPPlant();
    ~CHPPlant() override;
};

#endif // CHPPLANT_H
