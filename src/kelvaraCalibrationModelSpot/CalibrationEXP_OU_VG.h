#ifndef CALIBRATIONEXP_OU_VG_H
#define CALIBRATIONEXP_OU_VG_H

#include "Calibration.h"

// Method-of-moments fit (orders 1 to 4) of an exponential Ornstein-Uhlenbeck model driven by a
// variance-gamma process; the mean reversion and mean parameter stay at the spot's values.
class CalibrationEXP_OU_VG : public Calibration
{
public:
    CalibrationEXP_OU_VG();
    ~CalibrationEXP_OU_VG() override;

    using Calibration::cdf_model;
    using Calibration::delta_rentability_obs;
    using Calibration::rentability_model;

    void init() override;
    void initParametersFromSpot(const Spot *spot, const std::map<std::string, double> &bounds,
                                const Vector &observations, const double &dt, const double &scale) override;
    void initSpotFromParameters(Spot *spot) override;
    Vector f(const Vector &theta) const override;
    Vector cdf_model(const double &xmin, const double &xmax, const int &n) const override;
    Vector cdf_model_day_night(const double &xmin, const double &xmax, const int &n, const Vector &thetaDay,
                               const Vector &thetaNight) const override;
    double delta_rentability_obs(const double &previous, const double &next,
                                 const Vector &theta) const override;
    double rentability_model(const double &x, const Vector &theta) const override;
    void compute(Optimizer *optimizer) override;
    std::string name_of_model() const override;
    std::size_t numberOfStepParameters() const override { return 4; }

    // Simulated distribution function at x: count gamma draws, the sum divided by the simulation number.
    double cdf_model(const double &x, const int &count, const Vector &parameters) const;
    void compute_moments_obs(const int &order);
    void compute_Cnp_mat(const int &order);

    const Vector &get_moments_obs() const { return momentsObs; }
    const Columns &get_Cnp_mat() const { return cnpMat; }
    int get_simulation_number() const { return simulationNumber; }
    // Fewer draws for quick looks and tests; 100000 by default.
    void set_simulation_number(int count) { simulationNumber = count > 0 ? count : 1; }

private:
    int simulationNumber = 100000;
    Vector momentsObs;
    Columns cnpMat;
};

#endif
