/*
 * Computes the drift of the producer's wealth from the first spot component and the control, both
 * of which are set beforehand. drift() stores its result in a member and returns a reference to
 * it, so a later call changes what that reference shows. Assignment leaves the target's states and
 * last drift in place.
 */
#include "Wealth.h"

#include <kelvaraPlants/Power.h>

#include <algorithm>

Wealth::Wealth()
    : currentTime(0.0), power(nullptr), Q_otc(0.0), P_otc(0.0), initialWealth(0.0), wealthDrift(0.0)
{
}

Wealth::Wealth(const Power *power, double Q_otc, double P_otc, double initialWealth)
    : currentTime(0.0), power(power), Q_otc(Q_otc), P_otc(P_otc), initialWealth(initialWealth),
      wealthDrift(0.0)
{
}

Wealth::Wealth(const Wealth &other)
    : currentTime(0.0), power(other.power), Q_otc(other.Q_otc), P_otc(other.P_otc),
      initialWealth(other.initialWealth), wealthDrift(0.0)
{
}

Wealth &Wealth::operator=(const Wealth &other)
{
    power = other.power;
    Q_otc = other.Q_otc;
    P_otc = other.P_otc;
    initialWealth = other.initialWealth;
    return *this;
}

Wealth::~Wealth() = default;

void Wealth::setTime(double time)
{
    currentTime = time;
}

void Wealth::setSpotState(const std::vector<double> &state)
{
    spotState = state;
}

void Wealth::setControl(const std::vector<double> &value)
{
    control = value;
}

double &Wealth::drift()
{
    // Without a spot price there is nothing to compute: the last drift stays.
    if (spotState.empty())
        return wealthDrift;
    const double s = spotState[0];
    const int n = power ? power->getNumberOfPowerPlants() : 0;
    double total = 0.0;
    double cost = 0.0;
    for (std::size_t i = 0; i < control.size(); ++i) {
        total += control[i];
        // Entries beyond the park have no plant to price them: they add to the total but not to
        // the cost.
        if (int(i) < n)
            cost += power->getProdCost(int(i)) * control[i];
    }
    // With s = 45, control {100, 0}, Q_otc = 50, P_otc = 40 and a unit cost of 30: 45 * 50 + 2000
    // - 3000 = 1250.
    wealthDrift = s * (total - Q_otc) + Q_otc * P_otc - cost;
    return wealthDrift;
}
