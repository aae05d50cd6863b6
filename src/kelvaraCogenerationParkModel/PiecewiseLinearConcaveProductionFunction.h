#ifndef PIECEWISELINEARCONCAVEPRODUCTIONFUNCTION_H
#define PIECEWISELINEARCONCAVEPRODUCTIONFUNCTION_H

#include "ProductionFunction.h"

#include <vector>

// Concave piecewise-linear production between fuel breakpoints X[0] < ... < X[nbRegimes].
// Power tables hold one value per breakpoint; slope tables one value per regime, 0-based:
// slope[r] belongs to the regime between X[r] and X[r+1]. A regime index k counted from 1
// (as the heat-demand location returns it) therefore reads slope[k-1], see slopeIndex().
class PiecewiseLinearConcaveProductionFunction : public ProductionFunction
{
public:
    PiecewiseLinearConcaveProductionFunction();
    explicit PiecewiseLinearConcaveProductionFunction(std::vector<double> &breakpoints);
    ~PiecewiseLinearConcaveProductionFunction() override;

    void calc_OPoint(EnergyPlant::OPoint &op) const override;

    // Stores the power tables and derives the slopes.
    void setPowTab(std::vector<double> &P_el, std::vector<double> &P_th, std::vector<double> &P_em);
    // Stores the slopes and derives the power tables, starting from 0 at the first breakpoint.
    void setRhoTab(std::vector<double> &rho_el, std::vector<double> &rho_th, std::vector<double> &rho_em);

    // slope[r] = (P[r+1] - P[r]) / (X[r+1] - X[r]) over the regimes the tables cover.
    void computeRho(const std::vector<double> &powerTable, std::vector<double> &slopeTable) const;
    // P[0] = 0, P[k] = P[k-1] + slope[k-1] (X[k] - X[k-1]).
    void computePow(const std::vector<double> &slopeTable, std::vector<double> &powerTable) const;

    // Index into the slope tables of the regime k counted from 1; k below 1 or above the last
    // regime takes the first or last regime, whose lines extend beyond the breakpoints.
    int slopeIndex(int k) const;

    int get_nbRegimes() const { return nbRegimes; }
    const std::vector<double> &get_X() const { return X; }
    const std::vector<double> &get_P_el_tab() const { return P_el_tab; }
    const std::vector<double> &get_P_th_tab() const { return P_th_tab; }
    const std::vector<double> &get_P_em_tab() const { return P_em_tab; }
    const std::vector<double> &get_rho_el_tab() const { return rho_el_tab; }
    const std::vector<double> &get_rho_th_tab() const { return rho_th_tab; }
    const std::vector<double> &get_rho_em_tab() const { return rho_em_tab; }

private:
    int nbRegimes = 0;
    std::vector<double> X;
    std::vector<double> rho_el_tab;
    std::vector<double> rho_th_tab;
    std::vector<double> rho_em_tab;
    std::vector<double> P_el_tab;
    std::vector<double> P_th_tab;
    std::vector<double> P_em_tab;
};

#endif
