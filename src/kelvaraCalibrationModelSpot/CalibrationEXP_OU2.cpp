/*
 * Treats the log variable as y squared, where y follows a Gaussian mean-reverting process. The
 * objective and the simulation move to the square root and use its exact transition, while the
 * residual is an Euler step of the squared process itself.
 */
#include "CalibrationEXP_OU2.h"

#include <kelvaraRandomStuff/kelvaraRandom>

#include <cmath>

// The shift of 1 is added to price / scale before the logarithm, so non-negative prices give a
// non-negative value with a real square root: 10 at scale 10 gives log(2).
CalibrationEXP_OU2::CalibrationEXP_OU2() : Calibration(1.0) {}

CalibrationEXP_OU2::~CalibrationEXP_OU2() = default;

std::string CalibrationEXP_OU2::name_of_model() const
{
    return "OU2";
}

Calibration::Vector CalibrationEXP_OU2::f(const Vector &theta) const
{
    if (theta.size() < 3 || !check_point(theta))
        return Vector(1, 1e30);
    const double kappa = theta[0];
    const double m = theta[1];
    const double sigma = theta[2];
    double e = 0.0;
    double q = 0.0;
    ou_transition(kappa, e, q);
    const double s = sigma * std::sqrt(q);
    const int n = static_cast<int>(rentabilityObs.size());
    double sum = 0.0;
    for (int i = 1; i < n; ++i) {
        double value = 1.0;
        if (rentabilityObs[i] != 0.0) {
            const double y = std::sqrt(rentabilityObs[i]);
            const double mu = m + e * (std::sqrt(rentabilityObs[i - 1]) - m);
            // Both y and -y square to the same observation, so their densities add up; 2 * y comes
            // from the change of variable. A zero observation skips this division and adds log(1)
            // = 0.
            value =
                (pdf_normal((y - mu) / s, 0.0, 1.0) + pdf_normal((-mu - y) / s, 0.0, 1.0)) / (2.0 * s * y);
            // Not a number counts as an impossible transition too, so the sum stays finite.
            if (!(value > 0.0))
                value = 1e-16;
        }
        sum -= std::log(value);
    }
    return Vector(1, sum);
}

double CalibrationEXP_OU2::delta_rentability_obs(const double &previous, const double &next,
                                                 const Vector &theta) const
{
    const double kappa = theta[0];
    const double m = theta[1];
    const double sigma = theta[2];
    const double root = std::sqrt(std::fabs(previous));
    // The drift has an extra sigma squared from squaring the process (Ito), and the noise scale is
    // 2 * sigma * root.
    return (next - previous - dt * (sigma * sigma + 2.0 * kappa * root * (m - root))) /
           (2.0 * sigma * std::sqrt(dt * std::fabs(previous)));
}

double CalibrationEXP_OU2::rentability_model(const double &x, const Vector &theta) const
{
    const double kappa = theta[0];
    const double m = theta[1];
    double e = 0.0;
    double q = 0.0;
    ou_transition(kappa, e, q);
    const double s = theta[2] * std::sqrt(q);
    const double y = kelvaraRandom::normal_distribution_by_rejection(m + e * (std::sqrt(x) - m), s);
    return y * y;
}
