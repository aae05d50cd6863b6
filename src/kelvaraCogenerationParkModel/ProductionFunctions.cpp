/*
 * Turns fuel into electric power, thermal power and emission, and prices a change of fuel. The
 * linear function multiplies by constant rates, while the piecewise one interpolates in power
 * tables over the breakpoints X. Its setPowTab and setRhoTab are two ways into the same state:
 * each stores one kind of table and derives the other, and one of them must run before
 * calc_OPoint.
 */
#include "LinearFuelTransitionCost.h"
#include "LinearProductionFunction.h"
#include "PiecewiseLinearConcaveProductionFunction.h"
#include "ProductionFunction.h"
#include "RegularTransitionCost.h"

#include "parkAssert_p.h"

#include <kelvaraMath/Linear.h>

#include <algorithm>

ProductionFunction::~ProductionFunction() = default;

RegularTransitionCost::~RegularTransitionCost() = default;

LinearProductionFunction::LinearProductionFunction() = default;

LinearProductionFunction::LinearProductionFunction(double a, double rhoEl, double rhoTh, double rhoEm)
    : a(a), rho_el(rhoEl), rho_th(rhoTh), rho_em(rhoEm)
{
}

LinearProductionFunction::~LinearProductionFunction() = default;

void LinearProductionFunction::calc_OPoint(EnergyPlant::OPoint &op) const
{
    op.P_el = rho_el * op.F;
    op.P_th = rho_th * op.F;
    op.Em = rho_em * op.F;
}

PiecewiseLinearConcaveProductionFunction::PiecewiseLinearConcaveProductionFunction() = default;

// Three breakpoints bound two regimes; an empty list is handled apart because its size minus one
// would wrap around.
PiecewiseLinearConcaveProductionFunction::PiecewiseLinearConcaveProductionFunction(
    std::vector<double> &breakpoints)
    : nbRegimes(breakpoints.empty() ? 0 : static_cast<int>(breakpoints.size()) - 1), X(breakpoints)
{
}

PiecewiseLinearConcaveProductionFunction::~PiecewiseLinearConcaveProductionFunction() = default;

void PiecewiseLinearConcaveProductionFunction::calc_OPoint(EnergyPlant::OPoint &op) const
{
    PARK_ASSERT(P_el_tab.size() > 0);
    auto interpolate = [this, &op](const std::vector<double> &table) {
        // The shorter length counts, so a table with fewer values than breakpoints is not read
        // past its end.
        const std::size_t n = std::min(X.size(), table.size());
        return Maths::Interpolation::Linear::value(static_cast<int>(n), X.data(), table.data(), op.F);
    };
    op.P_el = interpolate(P_el_tab);
    op.P_th = interpolate(P_th_tab);
    op.Em = interpolate(P_em_tab);
}

void PiecewiseLinearConcaveProductionFunction::computeRho(const std::vector<double> &powerTable,
                                                          std::vector<double> &slopeTable) const
{
    // The output is cleared before the input is read, so the two must be different vectors.
    slopeTable.clear();
    const std::size_t points = std::min(powerTable.size(), X.size());
    // Written as r + 1 < points because points - 1 would wrap for an empty table. Breakpoints must
    // strictly increase, or the division is by zero.
    for (std::size_t r = 0; r + 1 < points; ++r)
        slopeTable.push_back((powerTable[r + 1] - powerTable[r]) / (X[r + 1] - X[r]));
}

void PiecewiseLinearConcaveProductionFunction::computePow(const std::vector<double> &slopeTable,
                                                          std::vector<double> &powerTable) const
{
    powerTable.clear();
    if (X.empty())
        return;
    const std::size_t regimes = std::min(slopeTable.size(), X.size() - 1);
    // Slopes carry no offset: powers that began at 5 come back from their slopes beginning at 0.
    powerTable.push_back(0.0);
    // Breakpoints 0, 50, 100 with slopes 0.5 and 0.3 give 0, then 25, then 25 + 0.3 * 50 = 40.
    for (std::size_t k = 1; k <= regimes; ++k)
        powerTable.push_back(powerTable[k - 1] + slopeTable[k - 1] * (X[k] - X[k - 1]));
}

void PiecewiseLinearConcaveProductionFunction::setPowTab(std::vector<double> &P_el, std::vector<double> &P_th,
                                                         std::vector<double> &P_em)
{
    P_el_tab = P_el;
    P_th_tab = P_th;
    P_em_tab = P_em;
    computeRho(P_el, rho_el_tab);
    computeRho(P_th, rho_th_tab);
    computeRho(P_em, rho_em_tab);
}

void PiecewiseLinearConcaveProductionFunction::setRhoTab(std::vector<double> &rho_el,
                                                         std::vector<double> &rho_th,
                                                         std::vector<double> &rho_em)
{
    rho_el_tab = rho_el;
    rho_th_tab = rho_th;
    rho_em_tab = rho_em;
    computePow(rho_el, P_el_tab);
    computePow(rho_th, P_th_tab);
    computePow(rho_em, P_em_tab);
}

int PiecewiseLinearConcaveProductionFunction::slopeIndex(int k) const
{
    if (k < 1)
        k = 1;
    // With two regimes, k = 3 becomes 2 and reads index 1.
    if (k > nbRegimes)
        k = nbRegimes;
    return k - 1;
}

LinearFuelTransitionCost::LinearFuelTransitionCost(double c) : c(c) {}

LinearFuelTransitionCost::~LinearFuelTransitionCost() = default;

double LinearFuelTransitionCost::operator()(EnergyPlant::OPoint &from, EnergyPlant::OPoint &to,
                                            EnergyPlant::Prices &) const
{
    // Signed: with c = 2, going from fuel 30 to 20 costs -20.
    return c * (to.F - from.F);
}
