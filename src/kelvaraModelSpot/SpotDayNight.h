#ifndef SPOTDAYNIGHT_H
#define SPOTDAYNIGHT_H

#include <kelvaraModelSpot/Spot.h>

// Composite that delegates to a day model or a night model according to the hour of the day.
// The two models are not owned.
class SpotDayNight : public Spot
{
public:
    // Ends the process when both hours are equal.
    SpotDayNight(Spot *day, Spot *night, const int &beginDay, const int &beginNight);
    SpotDayNight(const SpotDayNight &other);
    SpotDayNight &operator=(const SpotDayNight &other);
    ~SpotDayNight() override;

    Spot *clone() const override;
    std::string identifier() const override;
    Model get_model() const override;

    void setState(const std::vector<double> &state) override;
    std::vector<std::vector<double>> &diffusion() override;
    std::vector<double> &drift() override;

    void set_spot_day(Spot *spot) override;
    void set_spot_night(Spot *spot) override;
    void set_begin_day(const int &hour) override;
    void set_begin_night(const int &hour) override;
    Spot *get_spot_day() const override;
    Spot *get_spot_night() const override;

    // True when the time t (hours) lies in the day period.
    bool determinate_period(double t) const;

    using Spot::simulate;
    double simulate(const double &dt, const double &t, const double &x) const;
    void simulate(const double &dt, std::vector<double> &path) const override;

private:
    Spot *periodModel(double t) const;

    Spot *m_day;
    Spot *m_night;
    int m_beginDay;
    int m_beginNight;
};

#endif // SPOTDAYNIGHT_H
