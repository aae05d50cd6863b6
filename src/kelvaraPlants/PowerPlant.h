/*
 * Adds three plain numbers to EnergyPlant. PowerArray copies them when it is built, so later
 * setter calls do not reach an existing park.
 */
#ifndef POWERPLANT_H
#define POWERPLANT_H

#include <kelvaraPlants/EnergyPlant.h>

// One thermal plant: capacity, production cost and emission rate.
class PowerPlant : public EnergyPlant
{
public:
    PowerPlant();
    // The three doubles are told apart by position only; swapped arguments still compile.
    PowerPlant(double capacity, double productionCost, double emissionRate, std::string name);

    double getCapacity() const { return capacity; }
    double getProductionCost() const { return productionCost; }
    double getEmissionRate() const { return emissionRate; }
    void setCapacity(const double &value) { capacity = value; }
    void setProductionCost(const double &value) { productionCost = value; }
    void setEmissionRate(const double &value) { emissionRate = value; }

private:
    double capacity;
    double productionCost;
    double emissionRate;
};

#endif // POWERPLANT_H
