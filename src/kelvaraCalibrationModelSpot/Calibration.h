#ifndef CALIBRATION_H
#define CALIBRATION_H

#include <map>
#include <string>
#include <vector>

class Optimizer;
class Spot;

// Fit of an exponential spot price model to observed prices through X = ln(S/k + c), with the
// observed and model trajectories and residual distributions that the calibration plots show.
class Calibration
{
public:
    typedef std::vector<double> Vector;
    typedef std::vector<std::vector<double>> Columns;
    typedef std::map<int, std::string> Periods;

    explicit Calibration(double c);
    virtual ~Calibration();

    virtual void init();
    virtual void initParametersFromSpot(const Spot *spot, const std::map<std::string, double> &bounds,
                                        const Vector &observations, const double &dt, const double &scale);
    virtual void initSpotFromParameters(Spot *spot);
    // Objective of a parameter vector: one value, 1e30 outside the bounds.
    virtual Vector f(const Vector &theta) const = 0;
    virtual Vector cdf_model(const double &xmin, const double &xmax, const int &n) const;
    virtual Vector cdf_model_day_night(const double &xmin, const double &xmax, const int &n,
                                       const Vector &thetaDay, const Vector &thetaNight) const;
    // Standardised residual of the transition from previous to next.
    virtual double delta_rentability_obs(const double &previous, const double &next,
                                         const Vector &theta) const = 0;
    // One simulated step of X from x.
    virtual double rentability_model(const double &x, const Vector &theta) const = 0;
    virtual void compute(Optimizer *optimizer);
    virtual std::string name_of_model() const = 0;

    Vector get_model_param() const { return modelParam; }
    Vector get_best_model_param() const { return bestModelParam; }
    const Vector &get_lower_bounds() const { return lowerBounds; }
    const Vector &get_upper_bounds() const { return upperBounds; }
    const Vector &get_spot_obs() const { return spotObs; }
    const Vector &get_rentability_obs() const { return rentabilityObs; }
    double get_dt() const { return dt; }
    double get_spot_scale() const { return spotScale; }
    double get_offset() const { return offset; }

    void setLowerBoundModelParam(const Vector &v) { lowerBounds = v; }
    void setUpperBoundModelParam(const Vector &v) { upperBounds = v; }
    // Mainly for tests and tools: replaces the result of compute().
    void setBestModelParam(const Vector &v) { bestModelParam = v; }

    bool check_point(const Vector &theta) const;
    // The number of leading parameters that a step of the model reads (3; 4 for the variance-gamma model).
    virtual std::size_t numberOfStepParameters() const { return 3; }
    void normalize_spot_obs();
    Vector compute_rentability_obs(const double &scale) const;
    Vector rentability_model() const;
    Vector delta_rentability_obs() const;
    Vector rentability_model_day_night(const Vector &Xp, const Vector &thetaDay, const Vector &thetaNight,
                                       const Periods &periods) const;
    Vector delta_rentability_obs_day_night(const Vector &Xp, const Vector &thetaDay, const Vector &thetaNight,
                                           const Periods &periods) const;
    Vector cdf_obs(const double &xmin, const double &xmax, const int &n, const Vector &residuals) const;

    // Empty columns when the parameters they need are missing (no successful compute, or a day or
    // night vector shorter than the model's parameters).
    Columns trajectory_data(Vector thetaDay, Vector thetaNight, Periods periods, double scale) const;
    Columns cdf_data(Vector thetaDay, Vector thetaNight, Periods periods, double scale) const;
    // Writes <prefix><model>_path.txt and <prefix><model>_cdf.txt; false when a file cannot be written.
    bool create_data(std::string prefix, Vector thetaDay, Vector thetaNight, Periods periods,
                     double scale) const;

    static void set_spot_obs_day_night(const Vector &observations, const std::vector<int> &hours,
                                       const int &initialHour, Vector &dayObservations,
                                       Vector &nightObservations, Periods &periods, double &periodMean);
    static double compute_spot_scale(const Vector &observations, const int &type);

    double pdf_normal(const double &x, const double &mean, const double &deviation) const;
    double cdf_nor(const double &x) const;
    double moment_gamma(const double &shape, const double &scale, const double &order) const;
    double moment_normal(const int &order) const;
    double gamma_fct(const double &x) const;
    double Cnp(const int &n, const int &p) const;

protected:
    // Whether bestModelParam (thetaDay empty) or both day and night vectors hold the step's parameters.
    bool hasStepParameters(const Vector &thetaDay, const Vector &thetaNight) const;
    // Appends the values of the keys present, "min" keys to the lower and "max" keys to the upper bounds.
    void readBounds(const std::map<std::string, double> &bounds, const std::vector<std::string> &keys);
    void setObservations(const Vector &observations, const double &dt, const double &scale);
    // Exact Ornstein-Uhlenbeck transition over dt: decay exp(-kappa dt) and the variance factor
    // (1 - exp(-2 kappa dt)) / (2 kappa), the variance of a unit volatility.
    void ou_transition(const double &kappa, double &decay, double &varianceFactor) const;
    // Grid of n points from xmin by an accumulated step (xmax - xmin) / (n - 1).
    static Vector grid(const double &xmin, const double &xmax, const int &n);

    Vector spotObs;
    Vector rentabilityObs;
    Vector modelParam;
    Vector bestModelParam;
    Vector lowerBounds;
    Vector upperBounds;
    double dt = 0.0;
    double spotScale = 0.0;
    double offset = 0.0;
};

#endif
