/*
 * Simulates an Ornstein-Uhlenbeck process from its exact transition law, so a large dt brings no
 * discretisation error. Both simulate forms go through the same step and variance helpers, the
 * path form computing the factors once before its loop. The drift and diffusion coefficients need
 * a state set through the base class and are returned untouched while it is empty.
 */
#include "SpotOU.h"

#include "spotPath_p.h"

#include <cmath>

namespace {

// theta + e^(-kappa dt) (x - theta) + sigma Z sqrt(v)
inline double step(double x, double z, double theta, double decay, double sigma, double sqrtVariance)
{
    return theta + decay * (x - theta) + sigma * z * sqrtVariance;
}

// Without mean reversion the variance (1 - e^(-2 kappa dt)) / (2 kappa) tends to dt.
inline double ouSqrtVariance(double kappa, double dt)
{
    // The general formula would be 0 / 0 here.
    if (kappa == 0.0)
        return std::sqrt(dt);
    return std::sqrt((1.0 - std::exp(-2.0 * kappa * dt)) / (2.0 * kappa));
}

} // namespace

SpotOU::SpotOU() : m_meanReversion(0.0), m_volatility(0.0), m_meanParameter(0.0) {}

SpotOU::SpotOU(const double &meanReversion, const double &volatility, const double &meanParameter)
    : m_meanReversion(meanReversion), m_volatility(volatility), m_meanParameter(meanParameter)
{
}

SpotOU::SpotOU(const SpotOU &other)
    : Spot(other), m_meanReversion(other.m_meanReversion), m_volatility(other.m_volatility),
      m_meanParameter(other.m_meanParameter)
{
}

SpotOU &SpotOU::operator=(const SpotOU &other)
{
    Spot::operator=(other);
    m_meanReversion = other.m_meanReversion;
    m_volatility = other.m_volatility;
    m_meanParameter = other.m_meanParameter;
    return *this;
}

SpotOU::~SpotOU() = default;

Spot *SpotOU::clone() const
{
    return new SpotOU(*this);
}
std::string SpotOU::identifier() const
{
    return "SpotOU";
}
Spot::Model SpotOU::get_model() const
{
    return OU;
}

std::vector<std::vector<double>> &SpotOU::diffusion()
{
    if (m_state.empty())
        return m_diffusion;
    // Half the squared volatility: 0.3 gives 0.045.
    m_diffusion[0][0] = 0.5 * m_volatility * m_volatility;
    return m_diffusion;
}

std::vector<double> &SpotOU::drift()
{
    if (m_state.empty())
        return m_drift;
    // Positive below the mean: reversion 4, mean 50 and state 40 give 40, and state 60 gives -40.
    m_drift[0] = m_meanReversion * (m_meanParameter - m_state[0]);
    return m_drift;
}

void SpotOU::set_volatility(const double &value)
{
    m_volatility = value;
}
void SpotOU::set_meanParameter(const double &value)
{
    m_meanParameter = value;
}
void SpotOU::set_meanReversion(const double &value)
{
    m_meanReversion = value;
}
double SpotOU::get_volatility() const
{
    return m_volatility;
}
double SpotOU::get_meanParameter() const
{
    return m_meanParameter;
}
double SpotOU::get_meanReversion() const
{
    return m_meanReversion;
}

double SpotOU::simulate(const double &dt, const double &x) const
{
    // A dt of 0 gives decay 1 and variance 0, so x comes back unchanged, yet one normal value is
    // still drawn.
    return step(x, standardNormal(), m_meanParameter, std::exp(-m_meanReversion * dt), m_volatility,
                ouSqrtVariance(m_meanReversion, dt));
}

void SpotOU::simulate(const double &dt, std::vector<double> &path) const
{
    const double decay = std::exp(-m_meanReversion * dt);
    const double sqrtVariance = ouSqrtVariance(m_meanReversion, dt);
    const double theta = m_meanParameter, sigma = m_volatility;
    simulatePathInBlocks(path,
                         [=](double x, double z) { return step(x, z, theta, decay, sigma, sqrtVariance); });
}

// The comparison is strict: reversion 0.5 with dt 0.001 sits on the limit and keeps dt, while
// reversion 1 gives 0.002 and uses the formula. For a dt of 0 or more, a reversion of 0 or below
// also keeps dt, so there is no division by zero.
double SpotOU::stepVariance(double meanReversion, double dt)
{
    double v = dt;
    if (2.0 * meanReversion * dt > 0.001)
        v = (1.0 - std::exp(-2.0 * meanReversion * dt)) / (2.0 * meanReversion);
    return v;
}
