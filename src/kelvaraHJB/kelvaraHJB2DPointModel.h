#ifndef KELVARAHJB2DPOINTMODEL_H
#define KELVARAHJB2DPOINTMODEL_H

// The producer's model evaluated at one grid point (e, S) of the emission x spot grid: optimal
// control, emission rate, wealth drift and the upwinded five-point coefficients of the HJB row.
// Header-only: used by the scheme plugins, which link the model libraries; the HJB library does not.
//
// One copy of each model object serves every point of an assembly. Every result depends only on
// the state set before it is read, so reusing the copies gives the same numbers as fresh copies
// per point, and the bundle's own objects are never changed. The spot terms depend on S only: an
// assembly computes them once per spot coordinate (spotTerms) and passes them to each point of it.

#include <kelvaraCore/kelvaraData>
#include <kelvaraModelProductElec/Control>
#include <kelvaraModelProductElec/Emission>
#include <kelvaraModelProductElec/Tax>
#include <kelvaraModelProductElec/Utility>
#include <kelvaraModelProductElec/Wealth>
#include <kelvaraModelSpot/Spot>
#include <kelvaraPlants/Power>

#include <algorithm>

#include "kelvaraSparseMatrix.h"

#include <memory>
#include <vector>

struct kelvaraHJB2DPointCoefficients
{
    double cW = 0.0; // towards the lower emission neighbour
    double cE = 0.0; // towards the higher emission neighbour
    double cS = 0.0; // towards the lower spot neighbour
    double cN = 0.0; // towards the higher spot neighbour
    double r = 0.0;  // reaction term gamma * wealth drift
    double diagonal = 0.0;
};

// The spot-only part of a row: the spot neighbours' coefficients after upwinding.
struct kelvaraHJB2DSpotTerms
{
    double cS = 0.0;
    double cN = 0.0;
};

class kelvaraHJB2DPointModel
{
public:
    // The bundle must hold the spot, control, emission, wealth, utility and tax objects.
    explicit kelvaraHJB2DPointModel(const kelvaraData &data)
        : m_spot(data.spot()->clone()), m_control(*data.control()), m_emission(*data.emission()),
          m_wealth(*data.wealth()), m_gamma(data.utility()->getElasticity()), m_tau(data.tax()->getTaxRate()),
          m_spotState(1), m_emissionState(1)
    {
        snapshotPlants();
    }

    static bool complete(const kelvaraData &data)
    {
        return data.spot() && data.control() && data.emission() && data.wealth() && data.utility() &&
               data.tax();
    }

    double gamma() const { return m_gamma; }
    double tau() const { return m_tau; }

    // Coefficients at (e, S), p the derivative of u along emission and u the value at the point.
    kelvaraHJB2DPointCoefficients at(double e, double S, double p, double u, double h0, double h1)
    {
        return at(e, S, spotTerms(S, h1), p, u, h0);
    }

    // The spot neighbours' coefficients at S.
    kelvaraHJB2DSpotTerms spotTerms(double S, double h1)
    {
        m_spotState[0] = S;
        m_spot->setState(m_spotState);
        const double mu = m_spot->drift()[0];
        const double d = m_spot->diffusion()[0][0];
        kelvaraHJB2DSpotTerms t;
        const double q = d / (h1 * h1);
        t.cS = q - 0.5 * mu / h1;
        t.cN = q + 0.5 * mu / h1;
        // Upwinding only where a centred coefficient is negative; a NaN drift changes nothing.
        if (mu < 0 && t.cN < 0) {
            t.cS = q - mu / h1;
            t.cN = q;
        } else if (mu >= 0 && t.cS < 0) {
            t.cS = q;
            t.cN = q + mu / h1;
        }
        return t;
    }

    // Coefficients at (e, S) with the spot terms of S.
    kelvaraHJB2DPointCoefficients at(double e, double S, const kelvaraHJB2DSpotTerms &spot, double p,
                                     double u, double h0)
    {
        double E = 0.0;
        double w = 0.0;
        if (m_plants) {
            plantTerms(S, p, u, E, w);
        } else {
            m_spotState[0] = S;
            m_emissionState[0] = e;
            m_control.setSpotState(m_spotState);
            m_control.setEmissionState(m_emissionState);
            const std::vector<double> &control = m_control.control_optimalHJB(p, u);
            m_emission.setControl(control);
            E = m_emission.totalEmission();
            m_wealth.setSpotState(m_spotState);
            m_wealth.setControl(control);
            w = m_wealth.drift();
        }

        return coefficients(E, w, spot, h0);
    }

    // Plants whose decisions a row table covers: each point's row is then one of 2^n per spot value.
    static const int tablePlants = 6;

    // The number of decisions per point when the rows can be tabulated, else -1 (no park, too many).
    int tabulatedPlants() const
    {
        const int n = int(m_rate.size());
        return m_plants && n <= tablePlants ? n : -1;
    }

    // The table of the spot value S: offsets[i] = S - cost of plant i, and per decision pattern (bit i
    // set: plant i runs) the East coefficient and the diagonal, the numbers at() gives for it.
    void rowTable(double S, const kelvaraHJB2DSpotTerms &spot, double h0, double *offsets, double *east,
                  double *diagonal)
    {
        const int n = int(m_rate.size());
        for (int i = 0; i < n; ++i)
            offsets[i] = S - m_cost[std::size_t(i)];
        double *decision = m_decision.data();
        for (int pattern = 0; pattern < (1 << n); ++pattern) {
            for (int i = 0; i < n; ++i)
                decision[i] = (pattern >> i) & 1 ? m_capacity[std::size_t(i)] : 0.0;
            double E = 0.0;
            double w = 0.0;
            plantSums(S, E, w);
            const kelvaraHJB2DPointCoefficients c = coefficients(E, w, spot, h0);
            east[pattern] = c.cE;
            diagonal[pattern] = c.diagonal;
        }
    }

    // The emission rates and the utility elasticity the decisions read.
    const double *rates() const { return m_rate.data(); }
    double controlGamma() const { return m_controlGamma; }

    // The decision pattern at a point of n plants: bit i set where plant i runs, as plantTerms decides.
    static int pattern(int n, const double *rate, double controlGamma, const double *offsets, double p,
                       double u)
    {
        int bits = 0;
        for (int i = 0; i < n; ++i) {
            const double test = rate[i] * p - controlGamma * u * offsets[i];
            bits |= (test < 0.0 ? 1 : 0) << i;
        }
        return bits;
    }

private:
    // The park's figures as Control::control_optimalHJB, Emission::totalEmission and Wealth::drift read
    // them, taken once: the same operations in the same order without a call or a copy per plant.
    // Without a park behind the control the models themselves are asked.
    void snapshotPlants()
    {
        const Power *park = m_control.getPower();
        if (!park)
            return;
        const Utility *utility = m_control.getUtility();
        m_controlGamma = utility ? utility->getElasticity() : 0.0;
        const int n = park->getNumberOfPowerPlants();
        for (int i = 0; i < n; ++i) {
            m_rate.push_back(park->getEmissionRate(i));
            m_cost.push_back(park->getProdCost(i));
            m_capacity.push_back(park->getCapacity(i));
        }
        m_decision.assign(std::size_t(n), 0.0);
        const Power *emitting = m_emission.getPower();
        const int emittingCount = std::min(n, emitting ? emitting->getNumberOfPowerPlants() : 0);
        for (int i = 0; i < emittingCount; ++i)
            m_emissionRate.push_back(emitting->getEmissionRate(i));
        m_perPlant = m_emission.getPerPlantEmission();
        if (int(m_perPlant.size()) < emittingCount)
            m_perPlant.resize(std::size_t(emittingCount), 0.0);
        const Power *selling = m_wealth.getPower();
        const int costed = std::min(n, selling ? selling->getNumberOfPowerPlants() : 0);
        for (int i = 0; i < costed; ++i)
            m_wealthCost.push_back(selling->getProdCost(i));
        m_qOtc = m_wealth.getQ_otc();
        m_pOtc = m_wealth.getP_otc();
        m_plants = true;
    }

    kelvaraHJB2DPointCoefficients coefficients(double E, double w, const kelvaraHJB2DSpotTerms &spot,
                                               double h0) const
    {
        kelvaraHJB2DPointCoefficients c;
        c.cW = 0.0;
        c.cE = E / h0;
        c.cS = spot.cS;
        c.cN = spot.cN;
        c.r = m_gamma * w;
        c.diagonal = -(c.cW + c.cE + c.cS + c.cN + c.r);
        return c;
    }

    void plantTerms(double S, double p, double u, double &E, double &w)
    {
        const int n = int(m_rate.size());
        double *decision = m_decision.data();
        for (int i = 0; i < n; ++i) {
            const double test =
                m_rate[std::size_t(i)] * p - m_controlGamma * u * (S - m_cost[std::size_t(i)]);
            decision[i] = test < 0.0 ? m_capacity[std::size_t(i)] : 0.0;
        }
        plantSums(S, E, w);
    }

    // Emission and wealth drift of the decisions in m_decision.
    void plantSums(double S, double &E, double &w)
    {
        const int n = int(m_rate.size());
        const double *decision = m_decision.data();
        const int emitting = int(m_emissionRate.size());
        for (int i = 0; i < emitting; ++i)
            m_perPlant[std::size_t(i)] = m_emissionRate[std::size_t(i)] * decision[i];
        double total = 0.0;
        for (double value : m_perPlant)
            total += value;
        E = total;
        const int costed = int(m_wealthCost.size());
        double produced = 0.0;
        double cost = 0.0;
        for (int i = 0; i < n; ++i) {
            produced += decision[i];
            if (i < costed)
                cost += m_wealthCost[std::size_t(i)] * decision[i];
        }
        w = S * (produced - m_qOtc) + m_qOtc * m_pOtc - cost;
    }

    bool m_plants = false;
    double m_controlGamma = 0.0;
    std::vector<double> m_rate;
    std::vector<double> m_cost;
    std::vector<double> m_capacity;
    std::vector<double> m_decision;
    std::vector<double> m_emissionRate;
    std::vector<double> m_perPlant;
    std::vector<double> m_wealthCost;
    double m_qOtc = 0.0;
    double m_pOtc = 0.0;

    std::unique_ptr<Spot> m_spot;
    Control m_control;
    Emission m_emission;
    Wealth m_wealth;
    double m_gamma;
    double m_tau;
    std::vector<double> m_spotState;
    std::vector<double> m_emissionState;
};

// Slots of the five-point rows of an n0 x n1 grid's matrix, computed once per structure: per row k the
// slots of (k, k), (k, k - 1), (k, k + 1), (k, k - n0) and (k, k + n0), -1 for a neighbour outside the
// grid. complete() tells whether every neighbour inside the grid has its slot.
class kelvaraHJB2DSlotTable
{
public:
    enum Entry
    {
        Diagonal,
        West,
        East,
        South,
        North,
        Entries
    };

    // Rebuilds the table unless it was built for this structure and grid.
    void update(const kelvaraSparseMatrix &matrix, int n0, int n1)
    {
        if (m_built && matrix.structureStamp() == m_stamp && n0 == m_n0 && n1 == m_n1)
            return;
        m_stamp = matrix.structureStamp();
        m_n0 = n0;
        m_n1 = n1;
        m_built = true;
        m_complete = true;
        const long long lines = static_cast<long long>(n0) * n1;
        m_slots.assign(std::size_t(lines) * Entries, -1);
        if (matrix.lineNumber() != lines) {
            m_complete = false;
            return;
        }
        for (int i1 = 0; i1 < n1; ++i1) {
            for (int i0 = 0; i0 < n0; ++i0) {
                const int k = i0 + n0 * i1;
                int *s = &m_slots[std::size_t(k) * Entries];
                s[Diagonal] = matrix.slot(k, k);
                m_complete &= s[Diagonal] >= 0;
                if (i0 > 0)
                    m_complete &= (s[West] = matrix.slot(k, k - 1)) >= 0;
                if (i0 < n0 - 1)
                    m_complete &= (s[East] = matrix.slot(k, k + 1)) >= 0;
                if (i1 > 0)
                    m_complete &= (s[South] = matrix.slot(k, k - n0)) >= 0;
                if (i1 < n1 - 1)
                    m_complete &= (s[North] = matrix.slot(k, k + n0)) >= 0;
            }
        }
    }

    bool complete() const { return m_complete; }
    const int *row(int k) const { return &m_slots[std::size_t(k) * Entries]; }

private:
    std::vector<int> m_slots;
    quint64 m_stamp = 0;
    int m_n0 = 0;
    int m_n1 = 0;
    bool m_built = false;
    bool m_complete = false;
};

#endif
