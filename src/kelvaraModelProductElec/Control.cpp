/*
 * Decides for each plant between full capacity and zero by the sign of a margin built from the
 * first spot component, costs and emission rates. The caller sets the states, then calls one of
 * the three rules, which size the shared control vector through plantCount() and return a
 * reference to it. A later rule call therefore overwrites what an earlier one returned. Without a
 * park or a spot state the vector is left as it was.
 */
#include "Control.h"

#include "Tax.h"
#include "Utility.h"

#include <kelvaraPlants/Power.h>

Control::Control() : m_power(nullptr), m_utility(nullptr), m_tax(nullptr) {}

Control::Control(const Power *power, const Utility *utility, const Tax *tax)
    : m_control(power ? power->getNumberOfPowerPlants() : 0, 0.0), m_power(power), m_utility(utility),
      m_tax(tax)
{
}

Control::Control(const Control &other)
    : m_control(other.m_control), m_power(other.m_power), m_utility(other.m_utility), m_tax(other.m_tax)
{
}

Control &Control::operator=(const Control &other)
{
    m_control = other.m_control;
    m_power = other.m_power;
    m_utility = other.m_utility;
    m_tax = other.m_tax;
    return *this;
}

Control::~Control() = default;

void Control::setSpotState(const std::vector<double> &state)
{
    m_spotState = state;
}

void Control::setEmissionState(const std::vector<double> &state)
{
    m_emissionState = state;
}

// Number of plants the rules decide for; 0 without a park or a spot price.
int Control::plantCount()
{
    if (!m_power || m_spotState.empty())
        return 0;
    const int n = m_power->getNumberOfPowerPlants();
    // The rules write entries 0 to n - 1 unchecked, so the size has to match the park first.
    if (int(m_control.size()) != n)
        m_control.resize(n, 0.0);
    return n;
}

std::vector<double> &Control::control_marginalCost()
{
    const int n = plantCount();
    const double s = n ? m_spotState[0] : 0.0;
    const double tau = m_tax ? m_tax->getTaxRate() : 0.0;
    for (int i = 0; i < n; ++i) {
        const double margin = s - (m_power->getProdCost(i) + tau * m_power->getEmissionRate(i));
        // The comparison is strict: s = 38, cost 30, tau = 10 and rate 0.8 give a margin of 0, and
        // the plant stays off.
        m_control[i] = margin > 0.0 ? m_power->getCapacity(i) : 0.0;
    }
    return m_control;
}

std::vector<double> &Control::control_conditionalMarginalCost()
{
    const int n = plantCount();
    const double s = n ? m_spotState[0] : 0.0;
    const double tau = m_tax ? m_tax->getTaxRate() : 0.0;
    const double allocation = m_tax ? m_tax->getInitialAllocation() : 0.0;
    double emission = 0.0;
    for (double e : m_emissionState)
        emission += e;
    // The switch is all or nothing: with an allocation of 50, emissions of 50 give k = 0 and 50.1
    // give k = 1.
    const double k = emission - allocation > 0.0 ? 1.0 : 0.0;
    for (int i = 0; i < n; ++i) {
        const double margin = s - m_power->getProdCost(i) - k * tau * m_power->getEmissionRate(i);
        m_control[i] = margin > 0.0 ? m_power->getCapacity(i) : 0.0;
    }
    return m_control;
}

std::vector<double> &Control::control_optimalHJB(const double &p, const double &q)
{
    const int n = plantCount();
    const double s = n ? m_spotState[0] : 0.0;
    const double gamma = m_utility ? m_utility->getElasticity() : 0.0;
    for (int i = 0; i < n; ++i) {
        // With p = 0 and gamma * q positive, this is negative exactly when s exceeds the cost.
        // Without a utility gamma is 0 and the sign of the rate times p decides alone.
        const double test = m_power->getEmissionRate(i) * p - gamma * q * (s - m_power->getProdCost(i));
        m_control[i] = test < 0.0 ? m_power->getCapacity(i) : 0.0;
    }
    return m_control;
}
