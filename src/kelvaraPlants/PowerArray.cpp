/*
 * Answers the Power queries from three parallel arrays filled once from a plant list. Index i
 * means the same plant in each array, and the getters pass it through checkIndex before reading.
 */
#include "PowerArray.h"

#include <cstdio>
#include <cstdlib>

PowerArray::PowerArray() : plantList(nullptr), numberOfPowerPlants(0) {}

// A null list counts as 0 plants, so the loop that dereferences it does not run.
PowerArray::PowerArray(const std::vector<PowerPlant> *plants)
    : plantList(plants), numberOfPowerPlants(plants ? static_cast<int>(plants->size()) : 0)
{
    prodCosts.reserve(numberOfPowerPlants);
    emissionRates.reserve(numberOfPowerPlants);
    capacities.reserve(numberOfPowerPlants);
    for (int i = 0; i < numberOfPowerPlants; ++i) {
        const PowerPlant &plant = (*plants)[i];
        prodCosts.push_back(plant.getProductionCost());
        emissionRates.push_back(plant.getEmissionRate());
        capacities.push_back(plant.getCapacity());
    }
}

// Each copy owns its own three arrays.
PowerArray::PowerArray(const PowerArray &other)
    : Power(other), plantList(other.plantList), numberOfPowerPlants(other.numberOfPowerPlants),
      prodCosts(other.prodCosts), emissionRates(other.emissionRates), capacities(other.capacities)
{
}

// Copies the numbers but shares the plantList pointer. Self-assignment is harmless because
// std::vector handles it.
PowerArray &PowerArray::operator=(const PowerArray &other)
{
    plantList = other.plantList;
    numberOfPowerPlants = other.numberOfPowerPlants;
    prodCosts = other.prodCosts;
    emissionRates = other.emissionRates;
    capacities = other.capacities;
    return *this;
}

PowerArray::~PowerArray() = default;

int PowerArray::getNumberOfPowerPlants() const
{
    return numberOfPowerPlants;
}

// Kept in release builds too: an index outside the park ends the process like a failed assertion.
void PowerArray::checkIndex(int i) const
{
    // With 2 plants, indices 0 and 1 pass while -1 and 2 abort; an empty park rejects every index.
    if (!(i >= 0 && i < numberOfPowerPlants)) {
        // The plants test searches stderr for the condition text printed here, so the two have to
        // change together.
        std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", __FILE__, __LINE__, "PowerArray",
                     "i>=0 && i<numberOfPowerPlants");
        std::abort();
    }
}

double PowerArray::getCapacity(int i) const
{
    checkIndex(i);
    return capacities[i];
}

double PowerArray::getProdCost(int i) const
{
    checkIndex(i);
    return prodCosts[i];
}

double PowerArray::getEmissionRate(int i) const
{
    checkIndex(i);
    return emissionRates[i];
}
