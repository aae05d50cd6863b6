/*
 * Scores and simulates a mean-reverting Gaussian log variable through its exact transition over
 * dt. ou_transition() gives the decay e and the variance factor q, and the objective, residual and
 * simulation share them, so the three stay consistent. Theta holds mean reversion, mean and
 * volatility, in that order.
 */
#include "CalibrationEXP_OU.h"

#include <kelvaraRandomStuff/kelvaraRandom>

#include <cmath>

CalibrationEXP_OU::CalibrationEXP_OU() : Calibration(0.0) {}

CalibrationEXP_OU::~CalibrationEXP_OU() = default;

std::string CalibrationEXP_OU::name_of_model() const
{
    // Becomes part of the output file names, as in run_OU_path.txt.
    return "OU";
}

Calibration::Vector CalibrationEXP_OU::f(const Vector &theta) const
{
    // The huge value keeps a minimizer away from short or out-of-bounds points.
    if (theta.size() < 3 || !check_point(theta))
        return Vector(1, 1e30);
    const double kappa = theta[0];
    const double m = theta[1];
    const double sigma = theta[2];
    double e = 0.0;
    double q = 0.0;
    ou_transition(kappa, e, q);
    const double v = sigma * sigma * q;
    const int n = static_cast<int>(rentabilityObs.size());
    double sum = 0.0;
    for (int i = 1; i < n; ++i) {
        const double residual = rentabilityObs[i] - (m + e * (rentabilityObs[i - 1] - m));
        sum += residual * residual;
    }
    // An empty series must give 0 transitions here, not -1.
    const int transitions = n > 0 ? n - 1 : 0;
    // Negative log-likelihood, so smaller is better; the constant shifts it equally for any theta.
    return Vector(1, 0.5 * sum / v - transitions * (-0.5 * std::log(v) - 0.9189385332046727));
}

double CalibrationEXP_OU::delta_rentability_obs(const double &previous, const double &next,
                                                const Vector &theta) const
{
    const double kappa = theta[0];
    const double m = theta[1];
    double e = 0.0;
    double q = 0.0;
    ou_transition(kappa, e, q);
    const double s = theta[2] * std::sqrt(q);
    // Distance from the conditional mean in standard deviations: with e = 0.5, m = 0.2 and
    // previous = 1, the mean is 0.5 + 0.1 = 0.6.
    return (next - previous * e - m * (1.0 - e)) / s;
}

double CalibrationEXP_OU::rentability_model(const double &x, const Vector &theta) const
{
    const double kappa = theta[0];
    const double m = theta[1];
    double e = 0.0;
    double q = 0.0;
    ou_transition(kappa, e, q);
    const double s = theta[2] * std::sqrt(q);
    return kelvaraRandom::normal_distribution_by_rejection(0.0, s) + m + e * (x - m);
}
