#ifndef CALIBRATIONEXP_OU2_H
#define CALIBRATIONEXP_OU2_H

#include "Calibration.h"

// Maximum likelihood fit of a model whose log variable is the square of an Ornstein-Uhlenbeck process.
class CalibrationEXP_OU2 : public Calibration
{
public:
    CalibrationEXP_OU2();
    ~CalibrationEXP_OU2() override;

    using Calibration::delta_rentability_obs;
    using Calibration::rentability_model;

    Vector f(const Vector &theta) const override;
    double delta_rentability_obs(const double &previous, const double &next,
                                 const Vector &theta) const override;
    double rentability_model(const double &x, const Vector &theta) const override;
    std::string name_of_model() const override;
};

#endif
