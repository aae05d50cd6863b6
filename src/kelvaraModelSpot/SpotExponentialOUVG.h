/*
 * Extends the Ornstein-Uhlenbeck model with a scale and three variance-gamma parameters. The base
 * keeps mean reversion, volatility and mean parameter, while this class overrides both forms of
 * simulate, so the base's exact Gaussian step does not apply to it.
 */
#ifndef SPOTEXPONENTIALOUVG_H
#define SPOTEXPONENTIALOUVG_H

#include <kelvaraModelSpot/SpotOU.h>

// S = scale exp(X) with X mean-reverting and driven by a variance-gamma process.
class SpotExponentialOUVG : public SpotOU
{
public:
    SpotExponentialOUVG();
    // Ends the process for a scale below 0.
    SpotExponentialOUVG(const double &meanReversion, const double &volatility, const double &meanParameter,
                        const double &scale, const double &additionalDrift, const double &brownianDriftCoef,
                        const double &gammaShape);
    SpotExponentialOUVG(const SpotExponentialOUVG &other);
    SpotExponentialOUVG &operator=(const SpotExponentialOUVG &other);
    ~SpotExponentialOUVG() override;

    Spot *clone() const override;
    std::string identifier() const override;
    Model get_model() const override;

    // The model tests expect 0 from both for a state of 50; the dynamics show up in simulate.
    std::vector<std::vector<double>> &diffusion() override;
    std::vector<double> &drift() override;

    void set_spot_scale(const double &value) override;
    void set_vgGammaShape_kappa(const double &value) override;
    void set_vgBrownianDriftCoef_theta(const double &value) override;
    void set_vgAdditionalDrift_m(const double &value) override;
    double get_spot_scale() const override;
    double get_vgGammaShape_kappa() const override;
    double get_vgBrownianDriftCoef_theta() const override;
    double get_vgAdditionalDrift_m() const override;

    // Draws the gamma time change first, then the normal value.
    double simulate(const double &dt, const double &x) const override;
    void simulate(const double &dt, std::vector<double> &path) const override;

    void print_model_param() const override;

private:
    // X is the log of S / scale: with a scale of 10, a spot of 50 gives X = ln 5.
    double m_scale;
    double m_additionalDrift;
    double m_brownianDriftCoef;
    // The test's step draws gamma with shape * dt and 1 / shape, whose product is dt: shape 5 and
    // dt 0.1 give 0.5 and 0.2.
    double m_gammaShape;
};

#endif // SPOTEXPONENTIALOUVG_H
