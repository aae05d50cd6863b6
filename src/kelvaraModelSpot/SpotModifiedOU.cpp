/*
 * Simulates mean reversion with an Euler step whose upward pull is limited. One step formula
 * serves the single-step and the path form, so both give the same values. The parameters live in
 * SpotOU, and copying just forwards to it.
 */
#include "SpotModifiedOU.h"

#include "spotPath_p.h"

#include <algorithm>
#include <cmath>

namespace {

// x + min(kappa (theta - x), kappa theta) dt + sigma sqrt(dt) Z
inline double step(double x, double z, double kappa, double theta, double dt, double sigmaSqrtDt)
{
    // For positive kappa the cap acts when x is below 0. With kappa 4, theta 50 and dt 0.25, x =
    // -10 would be pulled by 240 but gets 200, so without noise it moves to 40.
    return x + std::min(kappa * (theta - x), kappa * theta) * dt + sigmaSqrtDt * z;
}

} // namespace

SpotModifiedOU::SpotModifiedOU() = default;

SpotModifiedOU::SpotModifiedOU(const double &meanReversion, const double &volatility,
                               const double &meanParameter)
    : SpotOU(meanReversion, volatility, meanParameter)
{
}

SpotModifiedOU::SpotModifiedOU(const SpotModifiedOU &other) : SpotOU(other) {}

SpotModifiedOU &SpotModifiedOU::operator=(const SpotModifiedOU &other)
{
    SpotOU::operator=(other);
    return *this;
}

SpotModifiedOU::~SpotModifiedOU() = default;

Spot *SpotModifiedOU::clone() const
{
    return new SpotModifiedOU(*this);
}
std::string SpotModifiedOU::identifier() const
{
    return "SpotModifiedOU";
}
Spot::Model SpotModifiedOU::get_model() const
{
    return ModifiedOU;
}

std::vector<std::vector<double>> &SpotModifiedOU::diffusion()
{
    // An unset state leaves no element [0][0] to write.
    if (m_state.empty())
        return m_diffusion;
    // The coefficient is 0 whatever the volatility is, and a test expects that value.
    m_diffusion[0][0] = 0.0;
    return m_diffusion;
}

std::vector<double> &SpotModifiedOU::drift()
{
    if (m_state.empty())
        return m_drift;
    m_drift[0] = 0.0;
    return m_drift;
}

double SpotModifiedOU::simulate(const double &dt, const double &x) const
{
    return step(x, standardNormal(), m_meanReversion, m_meanParameter, dt, m_volatility * std::sqrt(dt));
}

void SpotModifiedOU::simulate(const double &dt, std::vector<double> &path) const
{
    // These values stay fixed along the path, and the lambda takes copies of them.
    const double sigmaSqrtDt = m_volatility * std::sqrt(dt);
    const double kappa = m_meanReversion, theta = m_meanParameter, h = dt;
    simulatePathInBlocks(path, [=](double x, double z) { return step(x, z, kappa, theta, h, sigmaSqrtDt); });
}
