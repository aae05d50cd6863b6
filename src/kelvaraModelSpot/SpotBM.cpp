/*
 * Simulates a price by adding a constant drift and a normal shock scaled by the square root of dt.
 * The single step and the whole path share step(); the path form works out its factors once and
 * hands simulatePathInBlocks() a lambda that applies them. The same two parameters feed drift()
 * and diffusion(), which write into storage sized by the base class's setState().
 */
#include "SpotBM.h"

#include "spotPath_p.h"

#include <cmath>

namespace {

// One step with the factors of a fixed dt: x + mu dt + sigma sqrt(dt) Z.
inline double step(double x, double z, double muDt, double sigmaSqrtDt)
{
    return x + muDt + sigmaSqrtDt * z;
}

} // namespace

SpotBM::SpotBM() : m_volatility(0.0), m_coeffDrift(0.0) {}

SpotBM::SpotBM(const double &volatility, const double &coeffDrift)
    : m_volatility(volatility), m_coeffDrift(coeffDrift)
{
}

SpotBM::SpotBM(const SpotBM &other)
    : Spot(other), m_volatility(other.m_volatility), m_coeffDrift(other.m_coeffDrift)
{
}

SpotBM &SpotBM::operator=(const SpotBM &other)
{
    // The base assignment carries the current time, which the two lines after it do not cover.
    Spot::operator=(other);
    m_volatility = other.m_volatility;
    m_coeffDrift = other.m_coeffDrift;
    return *this;
}

SpotBM::~SpotBM() = default;

Spot *SpotBM::clone() const
{
    return new SpotBM(*this);
}
std::string SpotBM::identifier() const
{
    return "SpotBM";
}
Spot::Model SpotBM::get_model() const
{
    return BM;
}

std::vector<std::vector<double>> &SpotBM::diffusion()
{
    // An empty state leaves no element [0][0] to write, so the matrix is returned as it is.
    if (m_state.empty())
        return m_diffusion;
    const double s = m_state[0];
    m_diffusion[0][0] = 0.5 * m_volatility * m_volatility * s * s;
    return m_diffusion;
}

std::vector<double> &SpotBM::drift()
{
    if (m_state.empty())
        return m_drift;
    m_drift[0] = m_coeffDrift * m_state[0];
    return m_drift;
}

void SpotBM::set_volatility(const double &value)
{
    m_volatility = value;
}
void SpotBM::set_coeffDrift(const double &value)
{
    m_coeffDrift = value;
}
double SpotBM::get_volatility() const
{
    return m_volatility;
}
double SpotBM::get_coeffDrift() const
{
    return m_coeffDrift;
}

double SpotBM::simulate(const double &dt, const double &x) const
{
    // The shock grows with the root of the step: a volatility of 0.2 and dt = 0.25 give a factor
    // of 0.1.
    return step(x, standardNormal(), m_coeffDrift * dt, m_volatility * std::sqrt(dt));
}

void SpotBM::simulate(const double &dt, std::vector<double> &path) const
{
    // dt is the same along the path, so one product and one square root serve all its steps.
    const double muDt = m_coeffDrift * dt;
    const double sigmaSqrtDt = m_volatility * std::sqrt(dt);
    simulatePathInBlocks(path, [=](double x, double z) { return step(x, z, muDt, sigmaSqrtDt); });
}
