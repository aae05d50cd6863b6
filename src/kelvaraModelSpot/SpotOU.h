#ifndef SPOTOU_H
#define SPOTOU_H

#include <kelvaraModelSpot/Spot.h>

// Ornstein-Uhlenbeck process dS = kappa (theta - S) dt + sigma dW, simulated exactly.
class SpotOU : public Spot
{
public:
    SpotOU();
    SpotOU(const double &meanReversion, const double &volatility, const double &meanParameter);
    SpotOU(const SpotOU &other);
    SpotOU &operator=(const SpotOU &other);
    ~SpotOU() override;

    Spot *clone() const override;
    std::string identifier() const override;
    Model get_model() const override;

    std::vector<std::vector<double>> &diffusion() override;
    std::vector<double> &drift() override;

    void set_volatility(const double &value) override;
    void set_meanParameter(const double &value) override;
    void set_meanReversion(const double &value) override;
    double get_volatility() const override;
    double get_meanParameter() const override;
    double get_meanReversion() const override;

    double simulate(const double &dt, const double &x) const override;
    void simulate(const double &dt, std::vector<double> &path) const override;

protected:
    // Variance of the exponential models' step: dt, or (1 - e^(-2 kappa dt)) / (2 kappa)
    // once 2 kappa dt exceeds 0.001.
    static double stepVariance(double meanReversion, double dt);

    double m_meanReversion;
    double m_volatility;
    double m_meanParameter;
};

#endif // SPOTOU_H
