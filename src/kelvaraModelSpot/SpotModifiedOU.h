/*
 * Declares a SpotOU variant that adds no data: it reuses the three base parameters and their
 * accessors, and replaces the step, the coefficients, the cloning and the identity.
 */
#ifndef SPOTMODIFIEDOU_H
#define SPOTMODIFIEDOU_H

#include <kelvaraModelSpot/SpotOU.h>

// Ornstein-Uhlenbeck variant whose mean-reverting pull is capped at kappa theta (Euler step).
class SpotModifiedOU : public SpotOU
{
public:
    SpotModifiedOU();
    SpotModifiedOU(const double &meanReversion, const double &volatility, const double &meanParameter);
    SpotModifiedOU(const SpotModifiedOU &other);
    SpotModifiedOU &operator=(const SpotModifiedOU &other);
    ~SpotModifiedOU() override;

    Spot *clone() const override;
    std::string identifier() const override;
    Model get_model() const override;

    std::vector<std::vector<double>> &diffusion() override;
    std::vector<double> &drift() override;

    // Both forms are overridden together; inheriting the path form would run the exact OU step
    // instead.
    double simulate(const double &dt, const double &x) const override;
    void simulate(const double &dt, std::vector<double> &path) const override;
};

#endif // SPOTMODIFIEDOU_H
