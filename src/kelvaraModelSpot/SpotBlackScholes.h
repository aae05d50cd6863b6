/*
 * Declares the lognormal spot model, with the volatility and growth rate as its two parameters and
 * the current state kept in the Spot base.
 */
#ifndef SPOTBLACKSCHOLES_H
#define SPOTBLACKSCHOLES_H

#include <kelvaraModelSpot/Spot.h>

// Geometric Brownian motion.
class SpotBlackScholes : public Spot
{
public:
    SpotBlackScholes();
    SpotBlackScholes(const double &volatility, const double &rentability);
    SpotBlackScholes(const SpotBlackScholes &other);
    SpotBlackScholes &operator=(const SpotBlackScholes &other);
    ~SpotBlackScholes() override;

    Spot *clone() const override;
    std::string identifier() const override;
    Model get_model() const override;

    // Both return a reference to a buffer held in the object, not a copy, so a later call after a
    // state change overwrites what the caller is looking at.
    std::vector<std::vector<double>> &diffusion() override;
    std::vector<double> &drift() override;

    void set_volatility(const double &value) override;
    void set_rentability(const double &value) override;
    double get_volatility() const override;
    double get_rentability() const override;

    double simulate(const double &dt, const double &x) const override;
    void simulate(const double &dt, std::vector<double> &path) const override;

private:
    double m_volatility;
    double m_rentability;
};

#endif // SPOTBLACKSCHOLES_H
