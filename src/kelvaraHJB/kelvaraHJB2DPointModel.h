#ifndef KELVARAHJB2DPOINTMODEL_H
#define KELVARAHJB2DPOINTMODEL_H

// The producer's model evaluated at one grid point (e, S) of the emission x spot grid: optimal
// control, emission rate, wealth drift and the upwinded five-point coefficients of the HJB row.
// Header-only: used by the scheme plugins, which link the model libraries; the HJB library does not.
//
// One copy of each model object serves every point of an assembly. Every result depends only on
// the state set before it is read, so reusing the copies gives the same numbers as fresh copies
// per point, and the bundle's own objects are never changed.

#include <kelvaraCore/kelvaraData>
#include <kelvaraModelProductElec/Control>
#include <kelvaraModelProductElec/Emission>
#include <kelvaraModelProductElec/Tax>
#include <kelvaraModelProductElec/Utility>
#include <kelvaraModelProductElec/Wealth>
#include <kelvaraModelSpot/Spot>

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

class kelvaraHJB2DPointModel
{
public:
    // The bundle must hold the spot, control, emission, wealth, utility and tax objects.
    explicit kelvaraHJB2DPointModel(const kelvaraData &data)
        : m_spot(data.spot()->clone()), m_control(*data.control()), m_emission(*data.emission()),
          m_wealth(*data.wealth()), m_gamma(data.utility()->getElasticity()), m_tau(data.tax()->getTaxRate()),
          m_spotState(1), m_emissionState(1)
    {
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
        m_spotState[0] = S;
        m_emissionState[0] = e;
        m_spot->setState(m_spotState);
        const double mu = m_spot->drift()[0];
        const double d = m_spot->diffusion()[0][0];

        m_control.setSpotState(m_spotState);
        m_control.setEmissionState(m_emissionState);
        const std::vector<double> &control = m_control.control_optimalHJB(p, u);
        m_emission.setControl(control);
        const double E = m_emission.totalEmission();
        m_wealth.setSpotState(m_spotState);
        m_wealth.setControl(control);
        const double w = m_wealth.drift();

        kelvaraHJB2DPointCoefficients c;
        c.cW = 0.0;
        c.cE = E / h0;
        const double q = d / (h1 * h1);
        c.cS = q - 0.5 * mu / h1;
        c.cN = q + 0.5 * mu / h1;
        // Upwinding only where a centred coefficient is negative; a NaN drift changes nothing.
        if (mu < 0 && c.cN < 0) {
            c.cS = q - mu / h1;
            c.cN = q;
        } else if (mu >= 0 && c.cS < 0) {
            c.cS = q;
            c.cN = q + mu / h1;
        }
        c.r = m_gamma * w;
        c.diagonal = -(c.cW + c.cE + c.cS + c.cN + c.r);
        return c;
    }

private:
    std::unique_ptr<Spot> m_spot;
    Control m_control;
    Emission m_emission;
    Wealth m_wealth;
    double m_gamma;
    double m_tau;
    std::vector<double> m_spotState;
    std::vector<double> m_emissionState;
};

#endif
