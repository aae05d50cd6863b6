/*
 * Declares a spot model whose price is a shifted exponential of a mean-reverting, non-negative
 * factor. Parameters come from the five-value constructor or, after the default one, from the
 * setters. The simulate() overloads start from the prices passed in, while diffusion() and drift()
 * use the state held by the base.
 */
#ifndef SPOTEXPONENTIALCIR_H
#define SPOTEXPONENTIALCIR_H

#include <kelvaraModelSpot/Spot.h>

// S = scale (exp(X) - 1) with X a Cox-Ingersoll-Ross process.
class SpotExponentialCIR : public Spot
{
public:
    SpotExponentialCIR();
    // The fifth value is kept and never read.
    SpotExponentialCIR(const double &meanReversion, const double &volatility, const double &meanParameter,
                       const double &scale, const double &fifth);
    SpotExponentialCIR(const SpotExponentialCIR &other);
    SpotExponentialCIR &operator=(const SpotExponentialCIR &other);
    ~SpotExponentialCIR() override;

    Spot *clone() const override;
    std::string identifier() const override;
    Model get_model() const override;

    std::vector<std::vector<double>> &diffusion() override;
    std::vector<double> &drift() override;

    void set_volatility(const double &value) override;
    void set_meanParameter(const double &value) override;
    void set_meanReversion(const double &value) override;
    void set_spot_scale(const double &value) override;
    double get_volatility() const override;
    double get_meanParameter() const override;
    double get_meanReversion() const override;
    double get_spot_scale() const override;

    double simulate(const double &dt, const double &x) const override;
    void simulate(const double &dt, std::vector<double> &path) const override;

    void print_model_param() const override;

private:
    double m_meanReversion;
    double m_volatility;
    double m_meanParameter;
    // Divides the price inside the logarithm, so it must not be zero. A factor of 0 gives a price
    // of 0 whatever the scale.
    double m_scale;
    // No setter reaches this value; it is written by the constructors and by assignment.
    double m_fifth;
};

#endif // SPOTEXPONENTIALCIR_H
