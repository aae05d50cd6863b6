/*
 * Declares the exponential form of the mean-reverting model, adding a scale to the parameters
 * inherited from SpotOU and replacing its coefficients and simulation with those of the price.
 */
#ifndef SPOTEXPONENTIALOU_H
#define SPOTEXPONENTIALOU_H

#include <kelvaraModelSpot/SpotOU.h>

// S = scale exp(X) with X an Ornstein-Uhlenbeck process.
class SpotExponentialOU : public SpotOU
{
public:
    SpotExponentialOU();
    // Ends the process for a scale below 0.
    SpotExponentialOU(const double &meanReversion, const double &volatility, const double &meanParameter,
                      const double &scale);
    SpotExponentialOU(const SpotExponentialOU &other);
    SpotExponentialOU &operator=(const SpotExponentialOU &other);
    ~SpotExponentialOU() override;

    Spot *clone() const override;
    std::string identifier() const override;
    Model get_model() const override;

    std::vector<std::vector<double>> &diffusion() override;
    std::vector<double> &drift() override;

    void set_spot_scale(const double &value) override;
    double get_spot_scale() const override;

    double simulate(const double &dt, const double &x) const override;
    void simulate(const double &dt, std::vector<double> &path) const override;

    void print_model_param() const override;

private:
    // Price at which the factor is 0. It divides the price inside a logarithm, so after default
    // construction, which sets it to 0, set_spot_scale() must come before use.
    double m_scale;
};

#endif // SPOTEXPONENTIALOU_H
