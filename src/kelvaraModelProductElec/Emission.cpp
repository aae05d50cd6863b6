/*
 * Turns a production control into emissions per plant and in total. The caller sets the control,
 * drift() multiplies it by the park's rates into a vector kept between calls, and totalEmission()
 * reruns drift() before summing. The time and the initial emission are stored but enter neither
 * result.
 */
#include "Emission.h"

#include <kelvaraPlants/Power.h>

#include <algorithm>

Emission::Emission() : currentTime(0.0), power(nullptr), initialEmission(0.0) {}

Emission::Emission(const Power *power, double initialEmission)
    : currentTime(0.0), power(power), initialEmission(initialEmission),
      emission(power ? power->getNumberOfPowerPlants() : 0, 0.0)
{
}

Emission::Emission(const Emission &other)
    : currentTime(0.0), power(other.power), initialEmission(other.initialEmission), emission(other.emission)
{
}

Emission &Emission::operator=(const Emission &other)
{
    power = other.power;
    initialEmission = other.initialEmission;
    emission = other.emission;
    return *this;
}

Emission::~Emission() = default;

void Emission::setTime(double time)
{
    currentTime = time;
}

void Emission::setControl(const std::vector<double> &value)
{
    control = value;
}

std::vector<double> &Emission::drift()
{
    // Plants beyond the park have no emission rate: only the park's plants are counted.
    const int n = power ? power->getNumberOfPowerPlants() : 0;
    const int count = std::min(int(control.size()), n);
    if (int(emission.size()) < count)
        emission.resize(count, 0.0);
    for (int i = 0; i < count; ++i)
        emission[i] = power->getEmissionRate(i) * control[i];
    return emission;
}

double Emission::totalEmission()
{
    double total = 0.0;
    // The whole stored vector is summed, so a copy without a control still totals the values taken
    // from its source.
    for (double e : drift())
        total += e;
    return total;
}
