/*
 * Supplies the model-specific parts that Calibration calls through virtual methods: an objective
 * over theta, the residual of one transition and one simulated step. The using-declarations keep
 * the base overloads of the same names callable, since these overrides would hide them.
 */
#ifndef CALIBRATIONEXP_CIR_H
#define CALIBRATIONEXP_CIR_H

#include "Calibration.h"

// Maximum likelihood fit of an exponential Cox-Ingersoll-Ross model (Euler transitions).
class CalibrationEXP_CIR : public Calibration
{
public:
    CalibrationEXP_CIR();
    ~CalibrationEXP_CIR() override;

    using Calibration::delta_rentability_obs;
    using Calibration::rentability_model;

    Vector f(const Vector &theta) const override;
    double delta_rentability_obs(const double &previous, const double &next,
                                 const Vector &theta) const override;
    double rentability_model(const double &x, const Vector &theta) const override;
    std::string name_of_model() const override;
};

#endif
