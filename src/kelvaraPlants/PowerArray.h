#ifndef POWERARRAY_H
#define POWERARRAY_H

#include <kelvaraPlants/Power.h>
#include <kelvaraPlants/PowerPlant.h>

#include <vector>

// The plant park built from a list of plants; the numbers are copied at construction.
class PowerArray : public Power
{
public:
    PowerArray();
    // The list is kept (not owned) and not read after construction.
    explicit PowerArray(const std::vector<PowerPlant> *plants);
    PowerArray(const PowerArray &other);
    PowerArray &operator=(const PowerArray &other);
    ~PowerArray() override;

    int getNumberOfPowerPlants() const override;
    double getCapacity(int i) const override;
    double getProdCost(int i) const override;
    double getEmissionRate(int i) const override;

    const std::vector<PowerPlant> *plants() const { return plantList; }

private:
    void checkIndex(int i) const;

    const std::vector<PowerPlant> *plantList;
    int numberOfPowerPlants;
    std::vector<double> prodCosts;
    std::vector<double> emissionRates;
    std::vector<double> capacities;
};

#endif // POWERARRAY_H
