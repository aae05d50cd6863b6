/*
 * Draws prices from the exact lognormal step and supplies the matching pricing-equation
 * coefficients. Both simulate() overloads go through step(): one takes a single start value, the
 * other hands a whole path to the block helper. diffusion() and drift() work instead from m_state,
 * kept by the base, so a state has to be set before they give current values.
 */
#include "SpotBlackScholes.h"

#include "spotPath_p.h"

#include <cmath>

namespace {

// x exp((mu - 0.5 sigma^2) dt + sigma sqrt(dt) Z)
inline double step(double x, double z, double driftDt, double sigmaSqrtDt)
{
    return x * std::exp(driftDt + sigmaSqrtDt * z);
}

} // namespace

SpotBlackScholes::SpotBlackScholes() : m_volatility(0.0), m_rentability(0.0) {}

SpotBlackScholes::SpotBlackScholes(const double &volatility, const double &rentability)
    : m_volatility(volatility), m_rentability(rentability)
{
}

SpotBlackScholes::SpotBlackScholes(const SpotBlackScholes &other)
    : Spot(other), m_volatility(other.m_volatility), m_rentability(other.m_rentability)
{
}

SpotBlackScholes &SpotBlackScholes::operator=(const SpotBlackScholes &other)
{
    Spot::operator=(other);
    m_volatility = other.m_volatility;
    m_rentability = other.m_rentability;
    return *this;
}

SpotBlackScholes::~SpotBlackScholes() = default;

Spot *SpotBlackScholes::clone() const
{
    return new SpotBlackScholes(*this);
}
std::string SpotBlackScholes::identifier() const
{
    return "SpotBlackScholes";
}
Spot::Model SpotBlackScholes::get_model() const
{
    return BlackScholes;
}

std::vector<std::vector<double>> &SpotBlackScholes::diffusion()
{
    // With no state there is no m_state[0] to read, so the matrix goes back as it stood, possibly
    // with the values of an earlier call.
    if (m_state.empty())
        return m_diffusion;
    // With volatility 0.2 and state 100, v is 20 and the entry becomes 0.5 * 400 = 200.
    const double v = m_volatility * m_state[0];
    m_diffusion[0][0] = 0.5 * (v * v);
    return m_diffusion;
}

std::vector<double> &SpotBlackScholes::drift()
{
    if (m_state.empty())
        return m_drift;
    m_drift[0] = m_rentability * m_state[0];
    return m_drift;
}

void SpotBlackScholes::set_volatility(const double &value)
{
    m_volatility = value;
}
void SpotBlackScholes::set_rentability(const double &value)
{
    m_rentability = value;
}
double SpotBlackScholes::get_volatility() const
{
    return m_volatility;
}
double SpotBlackScholes::get_rentability() const
{
    return m_rentability;
}

double SpotBlackScholes::simulate(const double &dt, const double &x) const
{
    return step(x, standardNormal(), (m_rentability - 0.5 * m_volatility * m_volatility) * dt,
                m_volatility * std::sqrt(dt));
}

void SpotBlackScholes::simulate(const double &dt, std::vector<double> &path) const
{
    // Both factors depend on dt and the parameters but not on the price, so one computation serves
    // the whole path. With rentability 0.05, volatility 0.2 and dt 1, driftDt is 0.05 - 0.02 =
    // 0.03; the subtraction makes the mean price grow by exp(0.05).
    const double driftDt = (m_rentability - 0.5 * m_volatility * m_volatility) * dt;
    const double sigmaSqrtDt = m_volatility * std::sqrt(dt);
    simulatePathInBlocks(path, [=](double x, double z) { return step(x, z, driftDt, sigmaSqrtDt); });
}
