/*
 * Simulates a price whose logarithm, relative to a scale, reverts to a mean while being driven by
 * variance-gamma noise. Each step draws a random gamma time and then a normal value scaled by the
 * root of that time. The path overload repeats the single-step overload, so the dynamics are
 * written in one place. The parameters act through simulate() alone: diffusion() and drift()
 * report zeros once a state is set.
 */
#include "SpotExponentialOUVG.h"

#include <kelvaraRandomStuff/kelvaraRandom>

#include <cmath>
#include <cstdlib>
#include <iostream>

// The gamma shape and the scale are both divisors in simulate(), so they must be set to positive
// values before the first draw.
SpotExponentialOUVG::SpotExponentialOUVG()
    : m_scale(0.0), m_additionalDrift(0.0), m_brownianDriftCoef(0.0), m_gammaShape(0.0)
{
}

SpotExponentialOUVG::SpotExponentialOUVG(const double &meanReversion, const double &volatility,
                                         const double &meanParameter, const double &scale,
                                         const double &additionalDrift, const double &brownianDriftCoef,
                                         const double &gammaShape)
    : SpotOU(meanReversion, volatility, meanParameter), m_scale(scale), m_additionalDrift(additionalDrift),
      m_brownianDriftCoef(brownianDriftCoef), m_gammaShape(gammaShape)
{
    // A negative scale ends the process during construction, while zero passes; set_spot_scale()
    // makes no check.
    if (scale < 0.0) {
        std::cerr << " error in parameter s_cal of SpotExponentialOUVG. This parameter must be positif"
                  << std::endl;
        std::exit(1);
    }
}

SpotExponentialOUVG::SpotExponentialOUVG(const SpotExponentialOUVG &other)
    : SpotOU(other), m_scale(other.m_scale), m_additionalDrift(other.m_additionalDrift),
      m_brownianDriftCoef(other.m_brownianDriftCoef), m_gammaShape(other.m_gammaShape)
{
}

SpotExponentialOUVG &SpotExponentialOUVG::operator=(const SpotExponentialOUVG &other)
{
    SpotOU::operator=(other);
    m_scale = other.m_scale;
    m_additionalDrift = other.m_additionalDrift;
    m_brownianDriftCoef = other.m_brownianDriftCoef;
    m_gammaShape = other.m_gammaShape;
    return *this;
}

SpotExponentialOUVG::~SpotExponentialOUVG() = default;

Spot *SpotExponentialOUVG::clone() const
{
    return new SpotExponentialOUVG(*this);
}
std::string SpotExponentialOUVG::identifier() const
{
    return "SpotExponentialOUVG";
}
Spot::Model SpotExponentialOUVG::get_model() const
{
    return ExponentialOUVG;
}

std::vector<std::vector<double>> &SpotExponentialOUVG::diffusion()
{
    if (m_state.empty())
        return m_diffusion;
    // The entry is zero whatever the volatility, so a pricing equation fed from here gets no
    // second-order term from this model.
    m_diffusion[0][0] = 0.0;
    return m_diffusion;
}

std::vector<double> &SpotExponentialOUVG::drift()
{
    if (m_state.empty())
        return m_drift;
    m_drift[0] = 0.0;
    return m_drift;
}

void SpotExponentialOUVG::set_spot_scale(const double &value)
{
    m_scale = value;
}
void SpotExponentialOUVG::set_vgGammaShape_kappa(const double &value)
{
    m_gammaShape = value;
}
void SpotExponentialOUVG::set_vgBrownianDriftCoef_theta(const double &value)
{
    m_brownianDriftCoef = value;
}
void SpotExponentialOUVG::set_vgAdditionalDrift_m(const double &value)
{
    m_additionalDrift = value;
}
double SpotExponentialOUVG::get_spot_scale() const
{
    return m_scale;
}
double SpotExponentialOUVG::get_vgGammaShape_kappa() const
{
    return m_gammaShape;
}
double SpotExponentialOUVG::get_vgBrownianDriftCoef_theta() const
{
    return m_brownianDriftCoef;
}
double SpotExponentialOUVG::get_vgAdditionalDrift_m() const
{
    return m_additionalDrift;
}

double SpotExponentialOUVG::simulate(const double &dt, const double &x) const
{
    // The arguments multiply to dt: a gamma shape of 4 and dt 0.5 give 2 and 0.25. Taken as shape
    // and scale, they give g the mean dt and the variance dt / m_gammaShape, here 0.125.
    const double g = kelvaraRandom::gamma_distribution_unknown(m_gammaShape * dt, 1.0 / m_gammaShape);
    // A separate statement fixes the order of the draws, gamma first; inside one expression the
    // order would be unspecified.
    const double z = kelvaraRandom::normal_distribution_by_rejection(0.0, 1.0);
    const double l = std::log(x / m_scale);
    // Mean reversion is an Euler step here, so m_meanReversion * dt should stay small. With l = 1,
    // mean parameter 0, mean reversion 2 and dt 0.1, that part gives 0.8, against about 0.819 for
    // exact decay. Given g, the noise has mean m_brownianDriftCoef * g and variance sigma^2 g.
    const double next = l + m_meanReversion * (m_meanParameter - l) * dt + m_additionalDrift * dt +
                        m_brownianDriftCoef * g + m_volatility * std::sqrt(g) * z;
    return m_scale * std::exp(next);
}

void SpotExponentialOUVG::simulate(const double &dt, std::vector<double> &path) const
{
    // path[0] is the caller's starting price and stays unchanged. Every later point needs the one
    // before it, so the order is fixed; a path of zero or one element is left as it is.
    for (std::size_t i = 1; i < path.size(); ++i)
        path[i] = simulate(dt, path[i - 1]);
}

void SpotExponentialOUVG::print_model_param() const
{
    std::cout << "Model exponential OU-VG" << std::endl;
    std::cout << " spot price : S_t = scale exp( X_t  ) with X_t is a OU-VG process" << std::endl;
    std::cout << " scale         = " << m_scale << std::endl;
    std::cout << " X_t parameter                  :" << std::endl;
    std::cout << " meanReversion = " << m_meanReversion << std::endl;
    std::cout << " meanParameter = " << m_meanParameter << std::endl;
    std::cout << " volatility    = " << m_volatility << std::endl;
    std::cout << " vgBrownianDriftCoef_theta = " << m_brownianDriftCoef << std::endl;
    std::cout << " vgGammaShape_kappa         = " << m_gammaShape << std::endl;
    std::cout << " vgAdditionalDrift_m       = " << m_additionalDrift << std::endl;
    std::cout << "  X_t = " << m_meanReversion << " ( " << m_meanParameter << " - X_t ) dt + d Z_t "
              << std::endl;
    // G_t is the accumulated gamma time; simulate() adds the increments of these three terms to
    // the mean-reverting part.
    std::cout << "  Z_t = " << m_additionalDrift << " t + " << m_brownianDriftCoef << " G_t + "
              << m_volatility << "  W_Gt " << std::endl;
}
