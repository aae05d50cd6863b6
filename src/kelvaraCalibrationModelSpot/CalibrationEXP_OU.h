/*
 * Fits theta = (mean reversion, mean, volatility) by letting Calibration call the overrides for
 * the objective, the residuals and the simulated path. The using-declarations keep the base
 * overloads of those names visible next to the overrides.
 */
#ifndef CALIBRATIONEXP_OU_H
#define CALIBRATIONEXP_OU_H

#include "Calibration.h"

// Maximum likelihood fit of an exponential Ornstein-Uhlenbeck model (exact Gaussian transitions).
class CalibrationEXP_OU : public Calibration
{
public:
    CalibrationEXP_OU();
    ~CalibrationEXP_OU() override;

    using Calibration::delta_rentability_obs;
    using Calibration::rentability_model;

    Vector f(const Vector &theta) const override;
    double delta_rentability_obs(const double &previous, const double &next,
                                 const Vector &theta) const override;
    double rentability_model(const double &x, const Vector &theta) const override;
    std::string name_of_model() const override;
};

#endif
