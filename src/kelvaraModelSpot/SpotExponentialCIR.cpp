/*
 * Simulates a price as a shifted exponential of a square-root process and supplies the
 * coefficients that Ito's formula gives for that price. step() turns the price into its
 * logarithmic factor, moves the factor by one Euler step and turns it back, so the path needs to
 * hold prices only. The single-value and path overloads share step(). diffusion() and drift()
 * rebuild the same factor from m_state[0] and keep their last values when the state is empty.
 */
#include "SpotExponentialCIR.h"

#include "spotPath_p.h"

#include <cmath>
#include <iostream>

namespace {

// L = ln(x/c + 1); X' = L + kappa (theta - L) dt + sigma sqrt(L) sqrt(dt) Z; c (exp(|X'|) - 1)
inline double step(double x, double z, double c, double kappa, double theta, double sigma, double dt,
                   double sqrtDt)
{
    // Adding 1 makes a price of 0 correspond to l = 0. For a positive c the price must not be
    // negative, or l turns negative and the square root below yields NaN.
    const double l = std::log(x / c + 1.0);
    const double next = l + kappa * (theta - l) * dt + sigma * std::sqrt(l) * sqrtDt * z;
    // The Euler step can fall below zero, and the absolute value reflects it so that the next
    // square root stays real. With c = 10 and next = -0.1, the price is 10 * (exp(0.1) - 1), about
    // 1.05; without the reflection it would be about -0.95.
    return c * (std::exp(std::fabs(next)) - 1.0);
}

} // namespace

// The zero scale is a divisor in step(), diffusion() and drift(), so set_spot_scale() must supply
// a usable one before any of them runs.
SpotExponentialCIR::SpotExponentialCIR()
    : m_meanReversion(0.0), m_volatility(0.0), m_meanParameter(0.0), m_scale(0.0), m_fifth(0.0)
{
}

SpotExponentialCIR::SpotExponentialCIR(const double &meanReversion, const double &volatility,
                                       const double &meanParameter, const double &scale, const double &fifth)
    : m_meanReversion(meanReversion), m_volatility(volatility), m_meanParameter(meanParameter),
      m_scale(scale), m_fifth(fifth)
{
}

SpotExponentialCIR::SpotExponentialCIR(const SpotExponentialCIR &other)
    : Spot(other), m_meanReversion(other.m_meanReversion), m_volatility(other.m_volatility),
      m_meanParameter(other.m_meanParameter), m_scale(other.m_scale), m_fifth(other.m_fifth)
{
}

SpotExponentialCIR &SpotExponentialCIR::operator=(const SpotExponentialCIR &other)
{
    Spot::operator=(other);
    m_meanReversion = other.m_meanReversion;
    m_volatility = other.m_volatility;
    m_meanParameter = other.m_meanParameter;
    m_scale = other.m_scale;
    m_fifth = other.m_fifth;
    return *this;
}

SpotExponentialCIR::~SpotExponentialCIR() = default;

Spot *SpotExponentialCIR::clone() const
{
    return new SpotExponentialCIR(*this);
}
std::string SpotExponentialCIR::identifier() const
{
    return "SpotExponentialCIR";
}
Spot::Model SpotExponentialCIR::get_model() const
{
    return ExponentialCIR;
}

std::vector<std::vector<double>> &SpotExponentialCIR::diffusion()
{
    if (m_state.empty())
        return m_diffusion;
    const double s = m_state[0];
    const double l = std::log(1.0 + s / m_scale);
    // The derivative of the price by its factor is s + m_scale, and the factor has variance rate
    // sigma^2 l, which gives this product. With volatility 0.2, scale 10 and l = 1, s + m_scale is
    // about 27.18 and the entry about 14.78.
    m_diffusion[0][0] = 0.5 * m_volatility * m_volatility * l * (s + m_scale) * (s + m_scale);
    return m_diffusion;
}

std::vector<double> &SpotExponentialCIR::drift()
{
    if (m_state.empty())
        return m_drift;
    const double s = m_state[0];
    const double l = std::log(1.0 + s / m_scale);
    // Ito's formula adds 0.5 sigma^2 l to the factor's own drift kappa (theta - l); the terms in l
    // are then collected. At s = 0 only the constant part remains: scale 10, mean reversion 2 and
    // mean parameter 0.5 give 10.
    m_drift[0] = (s + m_scale) * (m_meanReversion * m_meanParameter +
                                  (0.5 * m_volatility * m_volatility - m_meanReversion) * l);
    return m_drift;
}

void SpotExponentialCIR::set_volatility(const double &value)
{
    m_volatility = value;
}
void SpotExponentialCIR::set_meanParameter(const double &value)
{
    m_meanParameter = value;
}
void SpotExponentialCIR::set_meanReversion(const double &value)
{
    m_meanReversion = value;
}
void SpotExponentialCIR::set_spot_scale(const double &value)
{
    m_scale = value;
}
double SpotExponentialCIR::get_volatility() const
{
    return m_volatility;
}
double SpotExponentialCIR::get_meanParameter() const
{
    return m_meanParameter;
}
double SpotExponentialCIR::get_meanReversion() const
{
    return m_meanReversion;
}
double SpotExponentialCIR::get_spot_scale() const
{
    return m_scale;
}

double SpotExponentialCIR::simulate(const double &dt, const double &x) const
{
    // step() takes the mean parameter before the volatility, the reverse of the constructor. All
    // are doubles, so swapping them would compile without complaint.
    return step(x, standardNormal(), m_scale, m_meanReversion, m_meanParameter, m_volatility, dt,
                std::sqrt(dt));
}

void SpotExponentialCIR::simulate(const double &dt, std::vector<double> &path) const
{
    const double sqrtDt = std::sqrt(dt);
    // Local copies let the lambda capture plain numbers; naming the members inside it would
    // capture this and read them through the pointer.
    const double c = m_scale, kappa = m_meanReversion, theta = m_meanParameter, sigma = m_volatility, h = dt;
    simulatePathInBlocks(path,
                         [=](double x, double z) { return step(x, z, c, kappa, theta, sigma, h, sqrtDt); });
}

void SpotExponentialCIR::print_model_param() const
{
    std::cout << "Model exponential CIR" << std::endl;
    std::cout << " spot price : S_t = scale exp( X_t  ) with X_t is a CIR process" << std::endl;
    std::cout << " scale         = " << m_scale << std::endl;
    std::cout << " X_t parameter :" << std::endl;
    std::cout << " meanReversion = " << m_meanReversion << std::endl;
    std::cout << " meanParameter = " << m_meanParameter << std::endl;
    std::cout << " volatility    = " << m_volatility << std::endl;
    std::cout << " d X_t = " << m_meanReversion << " ( " << m_meanParameter << " - X_t ) dt + "
              << m_volatility << " sqrt(X_t) d W_t " << std::endl;
}
