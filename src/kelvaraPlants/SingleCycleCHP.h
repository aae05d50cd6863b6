#ifndef SINGLECYCLECHP_H
#define SINGLECYCLECHP_H

#include <kelvaraPlants/CHPPlant.h>

// A single-cycle combined heat and power plant.
class SingleCycleCHP : virtual public CHPPlant
{
public:
    SingleCycleCHP();
    ~SingleCycleCHP() override;
};

#endif // SINGLECYCLECHP_H
