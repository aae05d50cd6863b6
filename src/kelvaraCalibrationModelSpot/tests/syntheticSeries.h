#ifndef KELVARA_CALIBRATION_TEST_SYNTHETIC_SERIES_H
#define KELVARA_CALIBRATION_TEST_SYNTHETIC_SERIES_H

#include <kelvaraModelSpot/SpotExponentialOU>
#include <kelvaraRandomStuff/kelvaraRandom>

#include <algorithm>
#include <cmath>
#include <vector>

// Exponential Ornstein-Uhlenbeck prices S = scale exp(X), X with mean reversion kappa, mean m and
// volatility sigma, simulated with a fixed seed. Returned newest first, as the calibrations expect.
struct SyntheticSeries
{
    double kappa = 0.5;
    double mean = 0.2;
    double sigma = 0.3;
    double scale = 40.0;
    double dt = 1.0;
    int points = 2000;
    int seed = 20240601;

    std::vector<double> prices() const
    {
        kelvaraRandom::set_seed(seed);
        SpotExponentialOU spot(kappa, sigma, mean, scale);
        std::vector<double> path(points, scale * std::exp(mean));
        spot.simulate(dt, path);
        std::reverse(path.begin(), path.end());
        return path;
    }
};

// Closed-form maximum likelihood of the exact OU transitions of a time-ordered series:
// the AR(1) regression x[i] = a x[i-1] + b + e mapped to (kappa, m, sigma).
inline std::vector<double> ouMaximumLikelihood(const std::vector<double> &x, double dt)
{
    const std::size_t n = x.size() - 1;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        sx += x[i - 1];
        sy += x[i];
        sxx += x[i - 1] * x[i - 1];
        sxy += x[i - 1] * x[i];
    }
    const double a = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double b = (sy - a * sx) / n;
    double v = 0.0;
    for (std::size_t i = 1; i <= n; ++i) {
        const double r = x[i] - a * x[i - 1] - b;
        v += r * r;
    }
    v /= n;
    const double kappa = -std::log(a) / dt;
    return {kappa, b / (1.0 - a), std::sqrt(v * 2.0 * kappa / (1.0 - a * a))};
}

#endif
