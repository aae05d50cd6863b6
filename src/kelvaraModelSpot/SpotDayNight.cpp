/*
 * Switches between two spot models by the hour of the day. The pricing side picks the model from
 * m_currentTime and copies its coefficients, whereas the simulation side works out an hour for
 * each path point and asks the chosen model for one step. determinate_period() makes the choice
 * for both through periodModel(). setState() has to pass through this class, since both sub-models
 * need the state before their coefficients are read.
 */
#include "SpotDayNight.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

SpotDayNight::SpotDayNight(Spot *day, Spot *night, const int &beginDay, const int &beginNight)
    : m_day(day), m_night(night), m_beginDay(beginDay), m_beginNight(beginNight)
{
    // Equal hours would leave the night empty: determinate_period() would answer day at every
    // hour.
    if (beginDay == beginNight) {
        std::cerr << " The day-period and night-period are not well defined" << std::endl;
        std::exit(1);
    }
}

// Only the pointers are copied, so a copy or clone shares both sub-models with its source, and
// setState() on one changes the models seen by the other.
SpotDayNight::SpotDayNight(const SpotDayNight &other)
    : Spot(other), m_day(other.m_day), m_night(other.m_night), m_beginDay(other.m_beginDay),
      m_beginNight(other.m_beginNight)
{
    // These belong to the base class, so the initializer list of this constructor cannot name
    // them.
    m_beginHour = other.m_beginHour;
    m_scaleHour = other.m_scaleHour;
}

SpotDayNight &SpotDayNight::operator=(const SpotDayNight &other)
{
    Spot::operator=(other);
    m_day = other.m_day;
    m_night = other.m_night;
    m_beginDay = other.m_beginDay;
    m_beginNight = other.m_beginNight;
    m_beginHour = other.m_beginHour;
    m_scaleHour = other.m_scaleHour;
    return *this;
}

SpotDayNight::~SpotDayNight() = default;

Spot *SpotDayNight::clone() const
{
    return new SpotDayNight(*this);
}

std::string SpotDayNight::identifier() const
{
    return "SpotDayNight";
}

Spot::Model SpotDayNight::get_model() const
{
    return m_day ? m_day->get_model() : Spot::get_model();
}

void SpotDayNight::setState(const std::vector<double> &state)
{
    // Both models get the state, because the period is chosen later, when diffusion() or drift()
    // is called.
    m_state = state;
    if (m_day)
        m_day->setState(state);
    if (m_night)
        m_night->setState(state);
}

std::vector<std::vector<double>> &SpotDayNight::diffusion()
{
    // The result is copied into this object's own matrix, so the returned reference does not point
    // into a sub-model. With a null model for the period, the previous matrix is returned.
    if (Spot *model = periodModel(m_currentTime))
        m_diffusion = model->diffusion();
    return m_diffusion;
}

std::vector<double> &SpotDayNight::drift()
{
    if (Spot *model = periodModel(m_currentTime))
        m_drift = model->drift();
    return m_drift;
}

void SpotDayNight::set_spot_day(Spot *spot)
{
    m_day = spot;
}
void SpotDayNight::set_spot_night(Spot *spot)
{
    m_night = spot;
}
void SpotDayNight::set_begin_day(const int &hour)
{
    m_beginDay = hour;
}
void SpotDayNight::set_begin_night(const int &hour)
{
    m_beginNight = hour;
}
Spot *SpotDayNight::get_spot_day() const
{
    return m_day;
}
Spot *SpotDayNight::get_spot_night() const
{
    return m_night;
}

bool SpotDayNight::determinate_period(double t) const
{
    // Integer part of t modulo 24, the remainder taking the sign of t; huge or non-finite times
    // go through the floating-point remainder.
    double h;
    // The bound lies below the largest long long, about 9.22e18, so the cast is defined. NaN fails
    // the comparison and takes the other branch.
    if (std::fabs(t) < 1e18)
        h = static_cast<double>(static_cast<long long>(t) % 24);
    else
        h = std::fmod(std::trunc(t), 24.0);
    // With day from 8 and night from 20, t = 25.5 gives h = 1, which is night; h = 8 is already
    // day and h = 20 already night.
    if (m_beginDay < m_beginNight)
        return h >= m_beginDay && h < m_beginNight;
    // Here the day runs over midnight, so the test is for not being in the night. With day from 22
    // and night from 6, h = 23 and h = 2 are day, and h = 6 is night.
    return !(h >= m_beginNight && h < m_beginDay);
}

Spot *SpotDayNight::periodModel(double t) const
{
    return determinate_period(t) ? m_day : m_night;
}

double SpotDayNight::simulate(const double &dt, const double &t, const double &x) const
{
    Spot *model = periodModel(t);
    return model ? model->simulate(dt, x) : 0.0;
}

void SpotDayNight::simulate(const double &dt, std::vector<double> &path) const
{
    // Converts dt to hours: dt 0.5 with m_scaleHour 0.25 moves the clock 2 hours per step. From
    // m_beginHour 10, path[1] is then drawn with the model for hour 12, the end of its step rather
    // than the start.
    const double step = dt / m_scaleHour;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double t = m_beginHour + static_cast<double>(i) * step;
        path[i] = simulate(dt, t, path[i - 1]);
    }
}
