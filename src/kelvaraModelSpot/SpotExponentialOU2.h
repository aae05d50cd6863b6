#ifndef SPOTEXPONENTIALOU2_H
#define SPOTEXPONENTIALOU2_H

#include <kelvaraModelSpot/SpotOU.h>

// S = scale (exp(X^2) - 1) with X an Ornstein-Uhlenbeck process; the state is (S, X).
class SpotExponentialOU2 : public SpotOU
{
public:
    SpotExponentialOU2();
    // Ends the process for a scale below 0. The fifth value is kept and never read.
    SpotExponentialOU2(const double &meanReversion, const double &volatility, const double &meanParameter,
                       const double &scale, const double &fifth);
    SpotExponentialOU2(const SpotExponentialOU2 &other);
    SpotExponentialOU2 &operator=(const SpotExponentialOU2 &other);
    ~SpotExponentialOU2() override;

    Spot *clone() const override;
    std::string identifier() const override;
    Model get_model() const override;

    // Both need a state of two values.
    std::vector<std::vector<double>> &diffusion() override;
    std::vector<double> &drift() override;

    void set_spot_scale(const double &value) override;
    double get_spot_scale() const override;

    double simulate(const double &dt, const double &x) const override;
    void simulate(const double &dt, std::vector<double> &path) const override;

    void print_model_param() const override;

private:
    double m_scale;
    double m_fifth;
};

#endif // SPOTEXPONENTIALOU2_H
