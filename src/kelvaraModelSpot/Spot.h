#ifndef SPOT_H
#define SPOT_H

#include <string>
#include <vector>

// Root of the electricity spot price models: state, drift, diffusion, one-step simulation
// and generic parameter access. The base class ignores parameters and simulates nothing.
class Spot
{
public:
    enum Model : int
    {
        BM = 0,
        BlackScholes = 1,
        OU = 2,
        ModifiedOU = 3,
        ExponentialOU = 4,
        ExponentialOU2 = 5,
        ExponentialCIR = 6,
        ExponentialOUVG = 7
    };

    Spot();
    Spot(const Spot &other);
    Spot &operator=(const Spot &other);
    virtual ~Spot();

    virtual Spot *clone() const;
    virtual std::string identifier() const;
    virtual Model get_model() const;

    virtual void setState(const std::vector<double> &state);
    virtual std::vector<std::vector<double>> &diffusion();
    virtual std::vector<double> &drift();

    virtual void set_volatility(const double &value);
    virtual void set_meanParameter(const double &value);
    virtual void set_meanReversion(const double &value);
    virtual void set_coeffDrift(const double &value);
    virtual void set_rentability(const double &value);
    virtual void set_vgGammaShape_kappa(const double &value);
    virtual void set_vgBrownianDriftCoef_theta(const double &value);
    virtual void set_vgAdditionalDrift_m(const double &value);
    virtual void set_spot_scale(const double &value);

    virtual double get_volatility() const;
    virtual double get_meanParameter() const;
    virtual double get_meanReversion() const;
    virtual double get_coeffDrift() const;
    virtual double get_rentability() const;
    virtual double get_vgGammaShape_kappa() const;
    virtual double get_vgBrownianDriftCoef_theta() const;
    virtual double get_vgAdditionalDrift_m() const;
    virtual double get_spot_scale() const;

    virtual void set_spot_day(Spot *spot);
    virtual void set_spot_night(Spot *spot);
    virtual void set_begin_day(const int &hour);
    virtual void set_begin_night(const int &hour);
    virtual Spot *get_spot_day() const;
    virtual Spot *get_spot_night() const;

    // Next spot price after a step dt from the price x.
    virtual double simulate(const double &dt, const double &x) const;
    // path[i] = simulate(dt, path[i-1]) for i >= 1; path[0] is the initial value.
    virtual void simulate(const double &dt, std::vector<double> &path) const;

    virtual void print_model_param() const;

    // Start of the simulated period in hours and the length of one hour in the unit of time;
    // only the day/night composite uses them to find the hour of a path step.
    void set_begin_hour(double hour) { m_beginHour = hour; }
    void set_scale_hour(double scale) { m_scaleHour = scale; }

    // Reads a count followed by that many prices; ends the process unless the count is n.
    static double *readFile(const int &n, const std::string &fileName);

protected:
    double m_currentTime;
    std::vector<double> m_state;
    std::vector<std::vector<double>> m_diffusion;
    std::vector<double> m_drift;
    double m_beginHour;
    double m_scaleHour;
};

#endif // SPOT_H
