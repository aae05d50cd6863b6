#ifndef LINEARPRODUCTIONFUNCTION_H
#define LINEARPRODUCTIONFUNCTION_H

#include "ProductionFunction.h"

// Production proportional to the fuel input: electric, thermal and emission yields per unit of fuel.
class LinearProductionFunction : public ProductionFunction
{
public:
    LinearProductionFunction();
    LinearProductionFunction(double a, double rhoEl, double rhoTh, double rhoEm);
    ~LinearProductionFunction() override;

    void calc_OPoint(EnergyPlant::OPoint &op) const override;

    const double &get_a() const { return a; }
    const double &get_rho_el() const { return rho_el; }
    const double &get_rho_th() const { return rho_th; }
    const double &get_rho_em() const { return rho_em; }

private:
    double a = 0.0;
    double rho_el = 0.0;
    double rho_th = 0.0;
    double rho_em = 0.0;
};

#endif
