/*
 * Fits the four variance-gamma parameters by matching the first four moments of the observed
 * residuals, with the mean reversion and its level held fixed. The observations and modelParam
 * must be in place before init(), which computes the moments that f() compares against. compute()
 * then minimizes f() and completes the result to six values, which initSpotFromParameters() writes
 * back to the spot. The distribution functions are simulated by averaging a normal distribution
 * over gamma draws.
 */
#include "CalibrationEXP_OU_VG.h"

#include "kelvara_solver_ES.h"

#include <kelvaraModelSpot/Spot>
#include <kelvaraOptimizer/Optimizer>
#include <kelvaraRandomStuff/kelvaraRandom>

#include <cmath>

CalibrationEXP_OU_VG::CalibrationEXP_OU_VG() : Calibration(0.0) {}

CalibrationEXP_OU_VG::~CalibrationEXP_OU_VG() = default;

std::string CalibrationEXP_OU_VG::name_of_model() const
{
    return "OU_VG";
}

void CalibrationEXP_OU_VG::init()
{
    // The order fixes how many moments f() matches, as it loops over the size of momentsObs.
    compute_moments_obs(4);
    compute_Cnp_mat(4);
}

void CalibrationEXP_OU_VG::initParametersFromSpot(const Spot *spot,
                                                  const std::map<std::string, double> &bounds,
                                                  const Vector &observations, const double &timeStep,
                                                  const double &scale)
{
    // The order is a contract: f() and the simulation read positions 0 to 3 as theta, and the
    // residuals read 4 and 5 as the fixed mean reversion and mean.
    modelParam = {
        spot->get_vgBrownianDriftCoef_theta(), spot->get_volatility(),    spot->get_vgGammaShape_kappa(),
        spot->get_vgAdditionalDrift_m(),       spot->get_meanReversion(), spot->get_meanParameter()};
    // The min/max pairs follow the order of the first four parameters; the two fixed ones get no
    // bounds.
    readBounds(bounds, {"minVgBrownianDriftCoefTheta", "maxVgBrownianDriftCoefTheta", "minVolatility",
                        "maxVolatility", "minVgGammaShapeKappa", "maxVgGammaShapeKappa",
                        "minVgAdditionalDriftM", "maxVgAdditionalDriftM"});
    setObservations(observations, timeStep, scale);
    // Must come last, because the moments depend on the observations, dt and modelParam set above.
    init();
}

void CalibrationEXP_OU_VG::initSpotFromParameters(Spot *spot)
{
    // Nothing is written unless all six values are there, so the spot is not left half updated.
    if (!spot || bestModelParam.size() < 6)
        return;
    spot->set_vgBrownianDriftCoef_theta(bestModelParam[0]);
    spot->set_volatility(bestModelParam[1]);
    spot->set_vgGammaShape_kappa(bestModelParam[2]);
    spot->set_vgAdditionalDrift_m(bestModelParam[3]);
    spot->set_meanReversion(bestModelParam[4]);
    spot->set_meanParameter(bestModelParam[5]);
}

// The theta argument is ignored because the reversion is not fitted. The residual therefore stays
// the same during the search, and its moments need computing only once. It is a raw increment, not
// a standardized one: previous 1, next 0.8, kappa 0.5, m 0.2 and dt 1 give -0.2 + 0.4 = 0.2.
double CalibrationEXP_OU_VG::delta_rentability_obs(const double &previous, const double &next,
                                                   const Vector &) const
{
    const double kappa = modelParam.size() > 4 ? modelParam[4] : 0.0;
    const double m = modelParam.size() > 5 ? modelParam[5] : 0.0;
    return next - previous - kappa * (m - previous) * dt;
}

void CalibrationEXP_OU_VG::compute_moments_obs(const int &order)
{
    const Vector r = delta_rentability_obs();
    // Index equals order, so entry 0 is a placeholder that f() skips. Without residuals the vector
    // keeps its full size and stays zero, which also avoids dividing by zero below.
    momentsObs.assign(order + 1, 0.0);
    if (r.empty())
        return;
    for (int p = 1; p <= order; ++p) {
        double sum = 0.0;
        for (double value : r)
            sum += std::pow(value, p);
        momentsObs[p] = sum / r.size();
    }
}

void CalibrationEXP_OU_VG::compute_Cnp_mat(const int &order)
{
    cnpMat.assign(order + 1, Vector());
    for (int i = 0; i <= order; ++i) {
        // Row i holds only j = 0 to i, so the table is triangular; row 4 is 1, 4, 6, 4, 1.
        cnpMat[i].resize(i + 1);
        for (int j = 0; j <= i; ++j)
            cnpMat[i][j] = Cnp(i, j);
    }
}

// Objective of the search: the mean absolute gap between model and observed raw moments of one
// step. A step is mu * dt + vgTheta * g + sigma * sqrt(g) * z, with g gamma distributed and z
// standard normal. Its power i is expanded with two nested binomials, and as g and z are
// independent, their moments multiply.
Calibration::Vector CalibrationEXP_OU_VG::f(const Vector &theta) const
{
    if (theta.size() < 4 || !check_point(theta))
        return Vector(1, 1e30);
    const double vgTheta = theta[0];
    const double sigma = theta[1];
    const double gamma = theta[2];
    const double mu = theta[3];
    const int orders = static_cast<int>(momentsObs.size());
    // Without at least the first moment, the division by orders - 1 below would have no valid
    // count.
    if (orders < 2)
        return Vector(1, 1e30);
    double distance = 0.0;
    for (int i = 1; i < orders; ++i) {
        double moment = 0.0;
        for (int j = 0; j <= i; ++j) {
            for (int k = 0; k <= j; ++k) {
                // Odd normal moments vanish; skipping them also keeps a huge gamma moment from giving 0 *
                // inf.
                if (k % 2 == 1)
                    continue;
                // The power of g is (j - k) from the drift plus k / 2 from the root, hence j - k /
                // 2.0. For i = 1 only k = 0 remains, giving dt * mu + vgTheta * dt, since shape
                // gamma * dt times scale 1 / gamma is dt. std::pow(0, 0) is 1, so terms survive a
                // zero mu or vgTheta.
                moment += Cnp(i, j) * Cnp(j, k) * std::pow(dt * mu, i - j) * std::pow(vgTheta, j - k) *
                          std::pow(sigma, k) * moment_gamma(gamma * dt, 1.0 / gamma, j - k / 2.0) *
                          moment_normal(k);
            }
        }
        distance += std::fabs(moment - momentsObs[i]);
    }
    return Vector(1, distance / (orders - 1));
}

double CalibrationEXP_OU_VG::rentability_model(const double &x, const Vector &theta) const
{
    const double kappa = modelParam.size() > 4 ? modelParam[4] : 0.0;
    const double m = modelParam.size() > 5 ? modelParam[5] : 0.0;
    const double vgTheta = theta[0];
    const double sigma = theta[1];
    const double gamma = theta[2];
    const double mu = theta[3];
    // One gamma draw serves both the noise and the drift term; separate draws would break their
    // dependence.
    const double g = kelvaraRandom::gamma_distribution_unknown(dt * gamma, 1.0 / gamma);
    const double z = kelvaraRandom::normal_distribution_by_rejection(0.0, 1.0);
    return x + kappa * (m - x) * dt + sigma * std::sqrt(g) * z + vgTheta * g + mu * dt;
}

double CalibrationEXP_OU_VG::cdf_model(const double &x, const int &count, const Vector &parameters) const
{
    if (parameters.size() < 4)
        return 0.0;
    const double vgTheta = parameters[0];
    const double sigma = parameters[1];
    const double gamma = parameters[2];
    // Given g, the rest of the step is normal with mean g * vgTheta and variance g * sigma
    // squared, so only g has to be simulated.
    const double b = x - parameters[3] * dt;
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        const double g = kelvaraRandom::gamma_distribution_unknown(dt * gamma, 1.0 / gamma);
        // A draw of zero would divide by zero.
        if (g > 0.0)
            sum += cdf_nor((b - g * vgTheta) / (std::sqrt(g) * sigma));
    }
    // Dividing by the full simulation number, not by count, lets partial sums from two regimes be
    // added directly.
    return sum / simulationNumber;
}

Calibration::Vector CalibrationEXP_OU_VG::cdf_model(const double &xmin, const double &xmax,
                                                    const int &n) const
{
    Vector g = grid(xmin, xmax, n);
    // Each grid point is replaced by its distribution value and uses its own draws, so the cost is
    // n times simulationNumber. Needs bestModelParam to be filled; with fewer than four values the
    // result is 0.
    for (double &x : g)
        x = cdf_model(x, simulationNumber, bestModelParam);
    return g;
}

Calibration::Vector CalibrationEXP_OU_VG::cdf_model_day_night(const double &xmin, const double &xmax,
                                                              const int &n, const Vector &thetaDay,
                                                              const Vector &thetaNight) const
{
    // The regimes are weighted by their share of draws, two thirds day and one third night: 100000
    // gives 66666 and 33333.
    const int dayCount = 2 * simulationNumber / 3;
    const int nightCount = simulationNumber / 3;
    Vector g = grid(xmin, xmax, n);
    for (double &x : g)
        x = cdf_model(x, dayCount, thetaDay) + cdf_model(x, nightCount, thetaNight);
    return g;
}

void CalibrationEXP_OU_VG::compute(Optimizer *optimizer)
{
    if (!optimizer)
        return;
    bestModelParam = kelvara_solver_ES(*this, optimizer, 4);
    // The solver searched only four parameters; the fixed two are appended so that
    // initSpotFromParameters() finds six.
    bestModelParam.resize(6, 0.0);
    bestModelParam[4] = modelParam.size() > 4 ? modelParam[4] : 0.0;
    bestModelParam[5] = modelParam.size() > 5 ? modelParam[5] : 0.0;
}
