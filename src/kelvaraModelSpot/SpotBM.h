/*
 * Declares a spot model with a constant volatility and a constant drift coefficient, whose
 * diffusion() and drift() give pricing-equation coefficients and whose simulate() overloads draw
 * values.
 */
#ifndef SPOTBM_H
#define SPOTBM_H

#include <kelvaraModelSpot/Spot.h>

// Arithmetic Brownian motion with drift; the HJB coefficients are 0.5 sigma^2 S^2 and mu S.
class SpotBM : public Spot
{
public:
    SpotBM();
    SpotBM(const double &volatility, const double &coeffDrift);
    SpotBM(const SpotBM &other);
    SpotBM &operator=(const SpotBM &other);
    ~SpotBM() override;

    Spot *clone() const override;
    std::string identifier() const override;
    Model get_model() const override;

    std::vector<std::vector<double>> &diffusion() override;
    std::vector<double> &drift() override;

    void set_volatility(const double &value) override;
    void set_coeffDrift(const double &value) override;
    double get_volatility() const override;
    double get_coeffDrift() const override;

    // This overload takes one value and returns one, while the vector overload returns nothing and
    // works in place on the caller's path.
    double simulate(const double &dt, const double &x) const override;
    void simulate(const double &dt, std::vector<double> &path) const override;

private:
    double m_volatility;
    double m_coeffDrift;
};

#endif // SPOTBM_H
