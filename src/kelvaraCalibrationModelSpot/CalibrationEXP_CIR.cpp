/*
 * Square-root mean-reverting model of X, discretised with one Euler step per dt. The objective,
 * the residual and the simulated step share the drift kappa * (m - x) * dt and the deviation sigma
 * * sqrt(dt * |x|), so a change to one must be made in all three. Parameters are ordered kappa, m,
 * sigma.
 */
#include "CalibrationEXP_CIR.h"

#include <kelvaraRandomStuff/kelvaraRandom>

#include <cmath>

// An offset of 1 makes X = ln(S/k + 1) non-negative for non-negative prices and a positive scale.
CalibrationEXP_CIR::CalibrationEXP_CIR() : Calibration(1.0) {}

CalibrationEXP_CIR::~CalibrationEXP_CIR() = default;

std::string CalibrationEXP_CIR::name_of_model() const
{
    // Calibration::delta_rentability_obs() compares this string to decide on trimming, and it is
    // part of the output file names.
    return "CIR";
}

// Negative log-likelihood of the observed steps, so a smaller value means a better fit.
Calibration::Vector CalibrationEXP_CIR::f(const Vector &theta) const
{
    if (theta.size() < 3 || !check_point(theta))
        return Vector(1, 1e30);
    const double kappa = theta[0];
    const double m = theta[1];
    const double sigma = theta[2];
    const int n = static_cast<int>(rentabilityObs.size());
    double sum = 0.0;
    for (int i = 1; i < n; ++i) {
        const double previous = rentabilityObs[i - 1];
        // An observation of exactly 0 keeps the value 1, whose logarithm adds nothing to the sum.
        double value = 1.0;
        if (rentabilityObs[i] != 0.0) {
            const double sd = std::sqrt(dt) * sigma * std::sqrt(std::fabs(previous));
            value =
                pdf_normal((rentabilityObs[i] - (previous + kappa * (m - previous) * dt)) / sd, 0.0, 1.0) /
                sd;
            // Not a number (a zero deviation) counts as outside the accepted range too.
            if (!(value > 0.0 && value <= 1e30))
                value = 1e-16;
        }
        sum -= std::log(value);
    }
    return Vector(1, sum);
}

double CalibrationEXP_CIR::delta_rentability_obs(const double &previous, const double &next,
                                                 const Vector &theta) const
{
    const double kappa = theta[0];
    const double m = theta[1];
    const double sigma = theta[2];
    // With kappa 2, m 0.5, sigma 0.4 and dt 0.01, a step from 0.25 to 0.275 gives (0.025 - 0.005)
    // / 0.02 = 1. A previous value of 0 makes the divisor 0.
    return (next - previous - kappa * (m - previous) * dt) / (sigma * std::sqrt(dt * std::fabs(previous)));
}

double CalibrationEXP_CIR::rentability_model(const double &x, const Vector &theta) const
{
    const double kappa = theta[0];
    const double m = theta[1];
    const double sigma = theta[2];
    // The absolute value reflects a step that falls below zero, keeping the simulated X
    // non-negative.
    return std::fabs(x + kappa * (m - x) * dt +
                     kelvaraRandom::normal_distribution_by_rejection(0.0, std::sqrt(dt) * sigma *
                                                                              std::sqrt(std::fabs(x))));
}
