/*
 * Simulates a price whose logarithm, relative to a scale, reverts to a mean, and supplies the
 * matching pricing coefficients. The mean reversion, volatility and mean parameter are inherited;
 * this class adds the scale. Both simulate() overloads feed step(), which uses the exact
 * transition over dt instead of an Euler step, so a large dt brings no discretisation error.
 * diffusion() and drift() depend on the state set earlier in the base.
 */
#include "SpotExponentialOU.h"

#include "spotPath_p.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {

// c exp(theta + e^(-kappa dt) (ln(x/c) - theta) + sigma Z sqrt(v))
inline double step(double x, double z, double c, double theta, double decay, double sigma,
                   double sqrtVariance)
{
    // The price and the scale must both be positive: a price of 0 gives minus infinity here.
    const double l = std::log(x / c);
    // The factor keeps the share decay of its distance from theta. With c = 10, l = 1, theta = 0,
    // decay = 0.5 and z = 0, the result is 10 * exp(0.5), about 16.49.
    return c * std::exp(theta + decay * (l - theta) + sigma * z * sqrtVariance);
}

} // namespace

SpotExponentialOU::SpotExponentialOU() : m_scale(0.0) {}

SpotExponentialOU::SpotExponentialOU(const double &meanReversion, const double &volatility,
                                     const double &meanParameter, const double &scale)
    : SpotOU(meanReversion, volatility, meanParameter), m_scale(scale)
{
    // The check is made here alone; set_spot_scale() stores what it is given, so its callers must
    // keep the scale positive.
    if (scale < 0.0) {
        std::cerr << " error in parameter s_const of SpotExponentialOU. This parameter must be positif"
                  << std::endl;
        std::exit(1);
    }
}

SpotExponentialOU::SpotExponentialOU(const SpotExponentialOU &other) : SpotOU(other), m_scale(other.m_scale)
{
}

SpotExponentialOU &SpotExponentialOU::operator=(const SpotExponentialOU &other)
{
    SpotOU::operator=(other);
    m_scale = other.m_scale;
    return *this;
}

SpotExponentialOU::~SpotExponentialOU() = default;

Spot *SpotExponentialOU::clone() const
{
    return new SpotExponentialOU(*this);
}
std::string SpotExponentialOU::identifier() const
{
    return "SpotExponentialOU";
}
Spot::Model SpotExponentialOU::get_model() const
{
    return ExponentialOU;
}

std::vector<std::vector<double>> &SpotExponentialOU::diffusion()
{
    if (m_state.empty())
        return m_diffusion;
    const double s = m_state[0];
    // The scale drops out, because the derivative of the price by its factor is the price itself.
    // Volatility 0.3 and s = 20 give 0.5 * 0.09 * 400 = 18.
    m_diffusion[0][0] = 0.5 * m_volatility * m_volatility * s * s;
    return m_diffusion;
}

std::vector<double> &SpotExponentialOU::drift()
{
    if (m_state.empty())
        return m_drift;
    const double s = m_state[0];
    // The half sigma squared is the Ito term of the exponential. At s = m_scale = 10 the logarithm
    // is 0, so with mean parameter 0 and volatility 0.2 the drift is 10 * 0.02 = 0.2.
    m_drift[0] =
        s * (m_meanReversion * (m_meanParameter - std::log(s / m_scale)) + 0.5 * m_volatility * m_volatility);
    return m_drift;
}

void SpotExponentialOU::set_spot_scale(const double &value)
{
    m_scale = value;
}
double SpotExponentialOU::get_spot_scale() const
{
    return m_scale;
}

double SpotExponentialOU::simulate(const double &dt, const double &x) const
{
    return step(x, standardNormal(), m_scale, m_meanParameter, std::exp(-m_meanReversion * dt), m_volatility,
                std::sqrt(stepVariance(m_meanReversion, dt)));
}

void SpotExponentialOU::simulate(const double &dt, std::vector<double> &path) const
{
    // The decay and the variance depend on dt but not on the price, so they are computed once per
    // path. stepVariance() is given no volatility, because step() multiplies by sigma itself; both
    // overloads must keep to this split.
    const double decay = std::exp(-m_meanReversion * dt);
    const double sqrtVariance = std::sqrt(stepVariance(m_meanReversion, dt));
    const double c = m_scale, theta = m_meanParameter, sigma = m_volatility;
    simulatePathInBlocks(
        path, [=](double x, double z) { return step(x, z, c, theta, decay, sigma, sqrtVariance); });
}

void SpotExponentialOU::print_model_param() const
{
    std::cout << "Model exponential OU" << std::endl;
    std::cout << " spot price : S_t = scale exp( X_t ) with X_t is an OU process" << std::endl;
    std::cout << " scale         = " << m_scale << std::endl;
    std::cout << " X_t parameter :" << std::endl;
    std::cout << " meanReversion = " << m_meanReversion << std::endl;
    std::cout << " meanParameter = " << m_meanParameter << std::endl;
    std::cout << " volatility    = " << m_volatility << std::endl;
    std::cout << " d X_t = " << m_meanReversion << " ( " << m_meanParameter << " - X_t ) dt + "
              << m_volatility << " d W_t " << std::endl;
}
