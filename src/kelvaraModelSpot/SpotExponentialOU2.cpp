/*
 * Simulates a price built from the square of a mean-reverting factor, and supplies coefficients
 * for a pricing equation in two variables. diffusion() and drift() need the price in m_state[0]
 * and the factor in m_state[1]. The simulate() overloads know the price alone, so step() recovers
 * the factor from it, applies the exact transition over dt and converts back. The factor's
 * parameters are inherited and the scale is kept here.
 */
#include "SpotExponentialOU2.h"

#include "spotPath_p.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {

// Y = sqrt(ln(x/c + 1)); X' = theta + e^(-kappa dt) (Y - theta) + sigma Z sqrt(v); c (exp(X'^2) - 1)
inline double step(double x, double z, double c, double theta, double decay, double sigma,
                   double sqrtVariance)
{
    // A price determines only the square of the factor, so each step starts from its non-negative
    // root. For a positive c, a negative price would make the logarithm negative and the root NaN.
    const double y = std::sqrt(std::log(x / c + 1.0));
    const double next = theta + decay * (y - theta) + sigma * z * sqrtVariance;
    // Squaring keeps the price from falling below 0 when c is positive, even if next is negative:
    // c = 10 and next = -0.5 give 10 * (exp(0.25) - 1), about 2.84.
    return c * (std::exp(next * next) - 1.0);
}

} // namespace

SpotExponentialOU2::SpotExponentialOU2() : m_scale(0.0), m_fifth(0.0) {}

SpotExponentialOU2::SpotExponentialOU2(const double &meanReversion, const double &volatility,
                                       const double &meanParameter, const double &scale, const double &fifth)
    : SpotOU(meanReversion, volatility, meanParameter), m_scale(scale), m_fifth(fifth)
{
    // Only construction checks the sign; a scale given to set_spot_scale() is stored unchecked.
    if (scale < 0.0) {
        std::cerr << " error in parameter s_const of SpotExponentialOU2. This parameter must be positif"
                  << std::endl;
        std::exit(1);
    }
}

SpotExponentialOU2::SpotExponentialOU2(const SpotExponentialOU2 &other)
    : SpotOU(other), m_scale(other.m_scale), m_fifth(other.m_fifth)
{
}

SpotExponentialOU2 &SpotExponentialOU2::operator=(const SpotExponentialOU2 &other)
{
    SpotOU::operator=(other);
    m_scale = other.m_scale;
    m_fifth = other.m_fifth;
    return *this;
}

SpotExponentialOU2::~SpotExponentialOU2() = default;

Spot *SpotExponentialOU2::clone() const
{
    return new SpotExponentialOU2(*this);
}
std::string SpotExponentialOU2::identifier() const
{
    return "SpotExponentialOU2";
}
Spot::Model SpotExponentialOU2::get_model() const
{
    return ExponentialOU2;
}

std::vector<std::vector<double>> &SpotExponentialOU2::diffusion()
{
    // One value is not enough, since m_state[1] is read below. The matrix must already be two by
    // two, because its entries are assigned without resizing.
    if (m_state.size() < 2)
        return m_diffusion;
    const double sigma = m_volatility;
    // The derivative of the price by the factor is 2 X (scale + S), so w is half the price's
    // noise. With sigma 0.2, X = 0.5, scale 10 and S about 2.84, w is about 1.284 and the entries
    // are about 3.297, 0.257 and 0.02. One noise drives both variables, so the determinant is zero
    // and the two cross entries must stay equal.
    const double w = sigma * m_state[1] * (m_scale + m_state[0]);
    m_diffusion[0][0] = 2.0 * w * w;
    m_diffusion[0][1] = sigma * w;
    m_diffusion[1][0] = sigma * w;
    m_diffusion[1][1] = 0.5 * sigma * sigma;
    return m_diffusion;
}

// The first term keeps the linear X of the established form (results stored with it rely on it).
std::vector<double> &SpotExponentialOU2::drift()
{
    if (m_state.size() < 2)
        return m_drift;
    const double s = m_state[0];
    const double x = m_state[1];
    const double sigma2 = m_volatility * m_volatility;
    m_drift[0] = 2.0 * (m_scale + s) *
                 (0.5 * sigma2 + m_meanReversion * m_meanParameter * x + (sigma2 - m_meanReversion) * x);
    // The factor's drift does not involve the price: mean reversion 2, mean parameter 0.3 and x =
    // 0.5 give -0.4.
    m_drift[1] = m_meanReversion * (m_meanParameter - x);
    return m_drift;
}

void SpotExponentialOU2::set_spot_scale(const double &value)
{
    m_scale = value;
}
double SpotExponentialOU2::get_spot_scale() const
{
    return m_scale;
}

double SpotExponentialOU2::simulate(const double &dt, const double &x) const
{
    return step(x, standardNormal(), m_scale, m_meanParameter, std::exp(-m_meanReversion * dt), m_volatility,
                std::sqrt(stepVariance(m_meanReversion, dt)));
}

void SpotExponentialOU2::simulate(const double &dt, std::vector<double> &path) const
{
    // These match the values computed in the single-step overload; a change to one transition must
    // be made in the other too, or paths and single steps would follow different laws.
    const double decay = std::exp(-m_meanReversion * dt);
    const double sqrtVariance = std::sqrt(stepVariance(m_meanReversion, dt));
    const double c = m_scale, theta = m_meanParameter, sigma = m_volatility;
    simulatePathInBlocks(
        path, [=](double x, double z) { return step(x, z, c, theta, decay, sigma, sqrtVariance); });
}

void SpotExponentialOU2::print_model_param() const
{
    std::cout << "Model exponential OU2" << std::endl;
    std::cout << " spot price : S_t = scale exp( (X_t)^2 ) with X_t is an OU process" << std::endl;
    std::cout << " scale         = " << m_scale << std::endl;
    std::cout << " X_t parameter :" << std::endl;
    std::cout << " meanReversion = " << m_meanReversion << std::endl;
    std::cout << " meanParameter = " << m_meanParameter << std::endl;
    std::cout << " volatility    = " << m_volatility << std::endl;
    std::cout << " d X_t = " << m_meanReversion << " ( " << m_meanParameter << " - X_t ) dt + "
              << m_volatility << " d W_t " << std::endl;
}
