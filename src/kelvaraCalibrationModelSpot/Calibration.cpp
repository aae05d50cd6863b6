/*
 * Converts spot prices to a log series, holds the parameters and bounds of a fit, and builds the
 * trajectory and distribution tables. initParametersFromSpot() loads the inputs, compute() stores
 * the optimiser's result in bestModelParam, and initSpotFromParameters() copies that result back
 * to a Spot. Derived classes supply the objective, the one-step model, the residual and the model
 * name. Prices are read newest first but the log series runs oldest first; Periods keys count from
 * 1 at the newest price, so key k is index n - k of the series. An empty day vector selects the
 * single fit in bestModelParam.
 */
#include "Calibration.h"

#include "kelvara_solver_ES.h"

#include <kelvaraModelSpot/Spot>
#include <kelvaraOptimizer/Optimizer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

Calibration::Calibration(double c) : offset(c) {}

Calibration::~Calibration() = default;

void Calibration::init() {}

// The keys must come in parameter order, because check_point() matches bounds to parameters by
// position. Old bounds are dropped first, and a key absent from the map is skipped without a
// placeholder.
void Calibration::readBounds(const std::map<std::string, double> &bounds,
                             const std::vector<std::string> &keys)
{
    lowerBounds.clear();
    upperBounds.clear();
    for (const std::string &key : keys) {
        const auto it = bounds.find(key);
        if (it == bounds.end())
            continue;
        if (key.compare(0, 3, "min") == 0)
            lowerBounds.push_back(it->second);
        else
            upperBounds.push_back(it->second);
    }
}

void Calibration::setObservations(const Vector &observations, const double &timeStep, const double &scale)
{
    spotObs = observations;
    dt = timeStep;
    spotScale = scale;
    // Must come after the scale is stored, since the log series is computed from it.
    normalize_spot_obs();
}

void Calibration::initParametersFromSpot(const Spot *spot, const std::map<std::string, double> &bounds,
                                         const Vector &observations, const double &timeStep,
                                         const double &scale)
{
    // The order reversion, mean, volatility is shared with the bound keys below and with
    // initSpotFromParameters().
    modelParam = {spot->get_meanReversion(), spot->get_meanParameter(), spot->get_volatility()};
    readBounds(bounds, {"minMeanReversion", "maxMeanReversion", "minMeanParameter", "maxMeanParameter",
                        "minVolatility", "maxVolatility"});
    setObservations(observations, timeStep, scale);
    // Runs last so that an override finds the parameters, bounds and observations in place.
    init();
}

void Calibration::initSpotFromParameters(Spot *spot)
{
    // Without a complete result the spot keeps its current values.
    if (!spot || bestModelParam.size() < 3)
        return;
    spot->set_meanReversion(bestModelParam[0]);
    spot->set_meanParameter(bestModelParam[1]);
    spot->set_volatility(bestModelParam[2]);
}

void Calibration::compute(Optimizer *optimizer)
{
    // A null optimizer leaves the previous result untouched.
    if (!optimizer)
        return;
    bestModelParam = kelvara_solver_ES(*this, optimizer, 0);
}

// For example, kappa 2 and dt 0.5 give a decay of exp(-1) = 0.368 and a factor of (1 - exp(-2)) /
// 4 = 0.216. Kappa must not be 0, which would divide zero by zero.
void Calibration::ou_transition(const double &kappa, double &decay, double &varianceFactor) const
{
    decay = std::exp(-kappa * dt);
    varianceFactor = (1.0 - std::exp(-2.0 * kappa * dt)) / (2.0 * kappa);
}

bool Calibration::check_point(const Vector &theta) const
{
    // Bounds that do not pair up cannot be compared by position, so every point is accepted.
    if (lowerBounds.size() != upperBounds.size())
        return true;
    for (std::size_t i = 0; i < lowerBounds.size() && i < theta.size(); ++i) {
        if (theta[i] < lowerBounds[i] || theta[i] > upperBounds[i])
            return false;
    }
    return true;
}

void Calibration::normalize_spot_obs()
{
    rentabilityObs = compute_rentability_obs(spotScale);
}

// Reads the prices backwards to put the oldest first: with three prices, x[0] comes from
// spotObs[2]. With scale 50 and offset 1, a price of 100 becomes ln(3) = 1.099. The scale must not
// be 0.
Calibration::Vector Calibration::compute_rentability_obs(const double &scale) const
{
    const std::size_t n = spotObs.size();
    Vector x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = std::log(spotObs[n - 1 - i] / scale + offset);
    return x;
}

// Only the first value is observed; each later one is a step from the simulated value before it,
// so the path does not follow the observations. The parameters are not checked here;
// trajectory_data() does that before calling.
Calibration::Vector Calibration::rentability_model() const
{
    const std::size_t n = rentabilityObs.size();
    Vector m(n);
    if (n == 0)
        return m;
    m[0] = rentabilityObs[0];
    for (std::size_t i = 1; i < n; ++i)
        m[i] = rentability_model(m[i - 1], bestModelParam);
    return m;
}

Calibration::Vector Calibration::delta_rentability_obs() const
{
    Vector r;
    const std::size_t n = rentabilityObs.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        r.push_back(delta_rentability_obs(rentabilityObs[i], rentabilityObs[i + 1], bestModelParam));
    // cdf_obs() walks the residuals once and needs them ascending; the trimming below also relies
    // on the order.
    std::sort(r.begin(), r.end());
    const std::string name = name_of_model();
    if (name == "OU2" || name == "CIR") {
        // The smallest and the largest residual are dropped; fewer than two leave nothing.
        if (r.size() >= 2) {
            r.pop_back();
            r.erase(r.begin());
        } else {
            r.clear();
        }
    }
    return r;
}

// Iterates the periods from the highest key, which is the oldest observation, and chains one
// simulated step per period. The result is indexed by position in that walk and not by hour, so
// periods missing from the map leave no gap.
Calibration::Vector Calibration::rentability_model_day_night(const Vector &Xp, const Vector &thetaDay,
                                                             const Vector &thetaNight,
                                                             const Periods &periods) const
{
    const int n = static_cast<int>(Xp.size());
    Vector m(periods.size(), 0.0);
    std::size_t p = 0;
    for (auto it = periods.rbegin(); it != periods.rend(); ++it, ++p) {
        if (p == 0) {
            // Converts the 1-based, newest-first key to an index in the oldest-first series: with
            // n = 5, key 5 is index 0 and key 1 is index 4.
            const int i = n - it->first;
            if (i >= 0 && i < n)
                m[0] = Xp[i];
        } else if (it->second == "day") {
            m[p] = rentability_model(m[p - 1], thetaDay);
        } else if (it->second == "night") {
            m[p] = rentability_model(m[p - 1], thetaNight);
        }
    }
    return m;
}

Calibration::Vector Calibration::delta_rentability_obs_day_night(const Vector &Xp, const Vector &thetaDay,
                                                                 const Vector &thetaNight,
                                                                 const Periods &periods) const
{
    const int n = static_cast<int>(Xp.size());
    Vector r;
    r.reserve(periods.size());
    for (auto it = periods.rbegin(); it != periods.rend(); ++it) {
        const int i = n - it->first;
        // The oldest observation has no previous value: it gives no residual.
        if (i < 1 || i >= n)
            continue;
        // The label of the arrival observation chooses the parameters for the step leading to it;
        // any other label counts as a zero residual.
        if (it->second == "day")
            r.push_back(delta_rentability_obs(Xp[i - 1], Xp[i], thetaDay));
        else if (it->second == "night")
            r.push_back(delta_rentability_obs(Xp[i - 1], Xp[i], thetaNight));
        else
            r.push_back(0.0);
    }
    std::sort(r.begin(), r.end());
    return r;
}

Calibration::Vector Calibration::grid(const double &xmin, const double &xmax, const int &n)
{
    Vector g(n > 0 ? n : 0);
    // A single point has no interval, so the step is 0 and the grid is just xmin.
    const double step = n > 1 ? (xmax - xmin) / (n - 1) : 0.0;
    double x = xmin;
    for (int i = 0; i < n; ++i) {
        g[i] = x;
        x += step;
    }
    return g;
}

// Gives the share of residuals at or below each grid point. The residuals must be sorted
// ascending, because count only moves forward: for -1, 0 and 2, the value at grid point 0 is 2/3.
Calibration::Vector Calibration::cdf_obs(const double &xmin, const double &xmax, const int &n,
                                         const Vector &residuals) const
{
    const Vector g = grid(xmin, xmax, n);
    Vector out(g.size());
    std::size_t count = 0;
    const double total = static_cast<double>(residuals.size());
    for (std::size_t i = 0; i < g.size(); ++i) {
        while (count < residuals.size() && residuals[count] <= g[i])
            ++count;
        out[i] = count / total;
    }
    return out;
}

// The residuals are standardised, so the default reference is the standard normal distribution.
// Each grid point is overwritten by its probability.
Calibration::Vector Calibration::cdf_model(const double &xmin, const double &xmax, const int &n) const
{
    Vector g = grid(xmin, xmax, n);
    for (double &x : g)
        x = cdf_nor(x);
    return g;
}

// The standard normal does not depend on the parameters, so both vectors are ignored.
Calibration::Vector Calibration::cdf_model_day_night(const double &xmin, const double &xmax, const int &n,
                                                     const Vector &, const Vector &) const
{
    return cdf_model(xmin, xmax, n);
}

bool Calibration::hasStepParameters(const Vector &thetaDay, const Vector &thetaNight) const
{
    const std::size_t needed = numberOfStepParameters();
    if (thetaDay.empty())
        return bestModelParam.size() >= needed;
    return thetaDay.size() >= needed && thetaNight.size() >= needed;
}

// The five columns are time, observed X, model X, observed price and model price. The single fit
// uses the stored spotScale and ignores the scale argument; the day and night case uses the
// argument.
Calibration::Columns Calibration::trajectory_data(Vector thetaDay, Vector thetaNight, Periods periods,
                                                  double scale) const
{
    if (!hasStepParameters(thetaDay, thetaNight))
        return Columns(5);
    const std::size_t n = spotObs.size();
    Columns columns(5, Vector(n, 0.0));
    if (thetaDay.empty()) {
        const Vector m = rentability_model();
        for (std::size_t i = 0; i < n && i < rentabilityObs.size(); ++i) {
            columns[0][i] = i * dt;
            columns[1][i] = rentabilityObs[i];
            columns[2][i] = m[i];
            // Inverts the log transform: with offset 1 and scale 50, X = ln(3) gives (3 - 1) * 50
            // = 100.
            columns[3][i] = (std::exp(rentabilityObs[i]) - offset) * spotScale;
            columns[4][i] = (std::exp(m[i]) - offset) * spotScale;
        }
        return columns;
    }
    const Vector xp = compute_rentability_obs(scale);
    const Vector mp = rentability_model_day_night(xp, thetaDay, thetaNight, periods);
    std::size_t p = 0;
    for (auto it = periods.rbegin(); it != periods.rend() && p < n; ++it, ++p) {
        // Here p is the output row and i the matching index in the observed series; they differ
        // once a period has been left out of the map. Rows without a period stay 0.
        const long i = static_cast<long>(n) - it->first;
        if (i < 0 || i >= static_cast<long>(n))
            continue;
        columns[0][p] = p * dt;
        columns[1][p] = xp[i];
        columns[2][p] = mp[p];
        columns[3][p] = (std::exp(xp[i]) - offset) * scale;
        columns[4][p] = (std::exp(mp[p]) - offset) * scale;
    }
    return columns;
}

Calibration::Columns Calibration::cdf_data(Vector thetaDay, Vector thetaNight, Periods periods,
                                           double scale) const
{
    if (!hasStepParameters(thetaDay, thetaNight))
        return Columns(3);
    const int points = 1000;
    Vector residuals;
    Vector model;
    if (thetaDay.empty()) {
        residuals = delta_rentability_obs();
        model = cdf_model(-6.0, 6.0, points);
    } else {
        const Vector xp = compute_rentability_obs(scale);
        residuals = delta_rentability_obs_day_night(xp, thetaDay, thetaNight, periods);
        model = cdf_model_day_night(-6.0, 6.0, points, thetaDay, thetaNight);
    }
    Columns columns(3);
    // Must use the same range and point count as the two distributions, since the rows are matched
    // by position.
    columns[0] = grid(-6.0, 6.0, points);
    columns[1] = cdf_obs(-6.0, 6.0, points, residuals);
    columns[2] = model;
    return columns;
}

namespace {
bool writeColumns(const std::string &fileName, const Calibration::Columns &columns)
{
    std::ofstream out(fileName.c_str(), std::ios::out | std::ios::trunc);
    if (!out)
        return false;
    // The first column sets the row count; a shorter column is padded with 0 and a longer one is
    // cut.
    const std::size_t rows = columns.empty() ? 0 : columns[0].size();
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                out << ' ';
            out << (r < columns[c].size() ? columns[c][r] : 0.0);
        }
        out << '\n';
    }
    // Flushing before the check lets a failure to write buffered data show in the result.
    out.flush();
    return static_cast<bool>(out);
}
} // namespace

bool Calibration::create_data(std::string prefix, Vector thetaDay, Vector thetaNight, Periods periods,
                              double scale) const
{
    const bool pathWritten = writeColumns(prefix + name_of_model() + "_path.txt",
                                          trajectory_data(thetaDay, thetaNight, periods, scale));
    const bool cdfWritten =
        writeColumns(prefix + name_of_model() + "_cdf.txt", cdf_data(thetaDay, thetaNight, periods, scale));
    // Both files are attempted before this test, so a failed path file does not prevent the
    // distribution file.
    return pathWritten && cdfWritten;
}

// Splits hourly prices, newest first, into day and night lists and labels the periods whose two
// ends agree. hours holds night start, night end, day start and day end, all inclusive, and
// initialHour is the hour of the first price. Prices are appended to the two output vectors, which
// are not cleared, while periods is.
void Calibration::set_spot_obs_day_night(const Vector &observations, const std::vector<int> &hours,
                                         const int &initialHour, Vector &dayObservations,
                                         Vector &nightObservations, Periods &periods, double &periodMean)
{
    periods.clear();
    periodMean = std::nan("");
    auto validHour = [](int h) { return h >= 0 && h <= 23; };
    // Fewer than four hours, or hours outside 0 to 23, describe no day: nothing is split.
    if (hours.size() < 4 || !validHour(hours[0]) || !validHour(hours[1]) || !validHour(hours[2]) ||
        !validHour(hours[3]) || !validHour(initialHour))
        return;

    std::string labels[24];
    auto mark = [&labels](int start, int end, const char *label) {
        // A range that ends before it starts wraps past midnight: 22 to 6 marks 0 to 6 and then 22
        // to 23.
        if (end < start) {
            for (int h = 0; h <= end; ++h)
                labels[h] += label;
            for (int h = start; h <= 23; ++h)
                labels[h] += label;
        } else {
            for (int h = start; h <= end; ++h)
                labels[h] += label;
        }
    };
    // Day has to be marked before night, so that an hour in both ranges reads "daynight", the
    // label tested below.
    mark(hours[2], hours[3], "day");
    mark(hours[0], hours[1], "night");

    const std::size_t n = observations.size();
    std::vector<std::string> walk(n);
    int hour = initialHour;
    for (std::size_t r = 0; r < n; ++r) {
        walk[r] = labels[hour];
        if (walk[r] == "night") {
            nightObservations.push_back(observations[r]);
        } else if (walk[r] == "day") {
            dayObservations.push_back(observations[r]);
        } else if (walk[r] == "daynight") {
            dayObservations.push_back(observations[r]);
            nightObservations.push_back(observations[r]);
        }
        // Steps one hour back in time without going negative: hour 0 becomes (0 + 23) % 24 = 23.
        hour = (hour + 23) % 24;
    }

    std::string a;
    std::string b;
    double sum = 0.0;
    int count = 0;
    for (std::size_t r = 0; r < n; ++r) {
        const std::size_t j = r + 1;
        a = walk[r];
        // The last price has no older neighbour, so b keeps its value from the previous pass.
        if (j < n)
            b = walk[j];
        // An hour in both ranges takes its neighbour's label, so "daynight" followed by "night"
        // counts as a night period.
        if (a == "daynight")
            a = b;
        else if (b == "daynight")
            b = a;
        if (a == b && !a.empty()) {
            sum += observations[r];
            ++count;
            periods[static_cast<int>(j)] = a;
        }
    }
    // With no labelled period this is 0.0 / 0, so the mean is not a number, as in the early
    // return.
    periodMean = sum / count;
}

double Calibration::compute_spot_scale(const Vector &observations, const int &type)
{
    switch (type) {
    case 0:
        // The last entry is the oldest price, because observations run newest first.
        return observations.empty() ? 0.0 : observations.back();
    case 1: {
        if (observations.empty())
            return 0.0;
        double sum = 0.0;
        for (double s : observations)
            sum += s;
        return sum / observations.size();
    }
    case 2:
        return 0.0;
    default:
        break;
    }
    std::cout << "Wrong choice for the spot scale: 0 (S0), 1(mean of S_t)." << std::endl;
    // An unknown type ends the whole process, so callers must validate it first.
    std::exit(1);
}

double Calibration::pdf_normal(const double &x, const double &mean, const double &deviation) const
{
    if (deviation == 0.0)
        std::cout << "Function pdf_normal: sigma must not be 0" << std::endl;
    return std::exp(-(x - mean) * (x - mean) / (2.0 * deviation * deviation)) /
           (deviation * 2.5066282746310002);
}

// Polynomial approximation of the upper tail in t = 1 / (1 + p|x|). Symmetry covers negative x,
// where the tail is itself the answer; at x = 0 the result is about 0.5.
double Calibration::cdf_nor(const double &x) const
{
    const double p = 0.2316419;
    const double b1 = 0.31938153;
    const double b2 = -0.356563782;
    const double b3 = 1.781477937;
    const double b4 = -1.821255978;
    const double b5 = 1.330274429;
    const double t = x >= 0.0 ? 1.0 / (1.0 + p * x) : 1.0 / (1.0 - p * x);
    const double tail =
        0.39894228 * std::exp(-x * x / 2.0) * t * (b1 + t * (b2 + t * (b3 + t * (b4 + t * b5))));
    return x >= 0.0 ? 1.0 - tail : tail;
}

double Calibration::moment_gamma(const double &shape, const double &scale, const double &order) const
{
    if (order < 0.0) {
        std::cout << "Function: moment_gamma(double,double,double), argument 3 must be positive" << std::endl;
        return 1.0;
    }
    // For shape 2, scale 3 and order 1 this is gamma(3) * 3 / gamma(2) = 6, the mean of that
    // distribution.
    return gamma_fct(order + shape) * std::pow(scale, order) / gamma_fct(shape);
}

double Calibration::moment_normal(const int &order) const
{
    if (order < 0) {
        std::cout << "Function: moment_normal(), argument 1 must be positive" << std::endl;
        return 1.0;
    }
    // Odd moments vanish by symmetry. For order 4 the loop gives 3 * 4 = 12, and 12 * 0.5^2 = 3.
    if (order % 2 == 1)
        return 0.0;
    const int half = order / 2;
    double product = 1.0;
    for (int i = half + 1; i <= order; ++i)
        product *= i;
    return product * std::pow(0.5, half);
}

// Integers use a factorial, so 5 gives 2 * 3 * 4 = 24. Other values use a series for the
// reciprocal of gamma near 0, scaled back up by recurrence. Poles at zero and negative integers,
// and arguments above 171, return 1e308 in place of infinity.
double Calibration::gamma_fct(const double &x) const
{
    static const double g[25] = {1.0,
                                 0.5772156649015329,
                                 -0.6558780715202538,
                                 -0.0420026350340952,
                                 0.1665386113822915,
                                 -0.0421977345555443,
                                 -0.009621971527877,
                                 0.007218943246663,
                                 -0.0011651675918591,
                                 -0.0002152416741149,
                                 0.0001280502823882,
                                 -2.01348547807e-5,
                                 -1.2504934821e-6,
                                 1.133027232e-6,
                                 -2.056338417e-7,
                                 6.116095e-9,
                                 5.0020075e-9,
                                 -1.1812746e-9,
                                 1.043427e-10,
                                 7.7823e-12,
                                 -3.6968e-12,
                                 5.1e-13,
                                 -2.06e-14,
                                 -5.4e-15,
                                 1.4e-15};
    const double pi = 3.141592653589793;
    if (x > 171.0)
        return 1e308;
    if (x == std::floor(x)) {
        if (x <= 0.0)
            return 1e308;
        double ga = 1.0;
        const int m = static_cast<int>(x);
        for (int i = 2; i < m; ++i)
            ga *= i;
        return ga;
    }
    const double a = std::fabs(x);
    double r = 1.0;
    double z = x;
    if (a > 1.0) {
        const int m = static_cast<int>(a);
        // Collects the factors removed by moving |x| below 1: for 3.5, r = 2.5 * 1.5 * 0.5 = 1.875
        // and z = 0.5.
        for (int k = 1; k <= m; ++k)
            r *= a - k;
        z = a - m;
    }
    double gr = g[24];
    for (int k = 23; k >= 0; --k)
        gr = gr * z + g[k];
    double ga = 1.0 / (gr * z);
    if (a > 1.0) {
        ga *= r;
        // Up to here ga is gamma(|x|); the reflection formula turns it into gamma(x).
        if (x < 0.0)
            ga = -pi / (x * ga * std::sin(pi * x));
    }
    return ga;
}

double Calibration::Cnp(const int &n, const int &p) const
{
    if (n - p < 0 || n < 0 || p < 0)
        return 0.0;
    if (p == 0)
        return 1.0;
    double b = 1.0;
    // Multiplying ratios avoids large factorials: for n = 5 and p = 2, 5/2 * 4/1 = 10. The final
    // rounding removes the error of the inexact divisions.
    for (int i = 0; i < p; ++i)
        b *= static_cast<double>(n - i) / static_cast<double>(p - i);
    return std::floor(b + 0.5);
}
