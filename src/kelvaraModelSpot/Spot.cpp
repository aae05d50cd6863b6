/*
 * Supplies neutral defaults for spot price models: parameter setters do nothing, getters return 0
 * or null, and the single simulation step returns 0. setState() has to come before drift() or
 * diffusion() is read, because it sizes the vectors they return by reference. The path form calls
 * the virtual single step repeatedly, so a model that overrides only that step still gets paths
 * through this class. readFile() stands apart and loads a list of prices whose length is checked.
 */
#include "Spot.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

Spot::Spot() : m_currentTime(0.0), m_beginHour(0.0), m_scaleHour(8760.0) {}

// A copy keeps the current time only; its state must be set before drift or diffusion is read.
Spot::Spot(const Spot &other) : m_currentTime(other.m_currentTime), m_beginHour(0.0), m_scaleHour(8760.0) {}

// The target keeps its own state, drift, diffusion, begin hour and hour scale.
Spot &Spot::operator=(const Spot &other)
{
    m_currentTime = other.m_currentTime;
    return *this;
}

Spot::~Spot() = default;

// The caller owns the new object. A derived model has to override this, or its clone is a plain
// Spot without the derived part.
Spot *Spot::clone() const
{
    return new Spot(*this);
}

std::string Spot::identifier() const
{
    return std::string();
}

Spot::Model Spot::get_model() const
{
    return OU;
}

void Spot::setState(const std::vector<double> &state)
{
    m_state = state;
    const std::size_t n = state.size();
    // resize() fills new elements only, so numbers from an earlier state of the same size stay
    // until a model overwrites them.
    m_diffusion.resize(n);
    for (std::vector<double> &row : m_diffusion)
        row.resize(n, 0.0);
    m_drift.resize(n, 0.0);
}

std::vector<std::vector<double>> &Spot::diffusion()
{
    return m_diffusion;
}

std::vector<double> &Spot::drift()
{
    return m_drift;
}

void Spot::set_volatility(const double &) {}
void Spot::set_meanParameter(const double &) {}
void Spot::set_meanReversion(const double &) {}
void Spot::set_coeffDrift(const double &) {}
void Spot::set_rentability(const double &) {}
void Spot::set_vgGammaShape_kappa(const double &) {}
void Spot::set_vgBrownianDriftCoef_theta(const double &) {}
void Spot::set_vgAdditionalDrift_m(const double &) {}
void Spot::set_spot_scale(const double &) {}

double Spot::get_volatility() const
{
    return 0.0;
}
double Spot::get_meanParameter() const
{
    return 0.0;
}
double Spot::get_meanReversion() const
{
    return 0.0;
}
double Spot::get_coeffDrift() const
{
    return 0.0;
}
double Spot::get_rentability() const
{
    return 0.0;
}
double Spot::get_vgGammaShape_kappa() const
{
    return 0.0;
}
double Spot::get_vgBrownianDriftCoef_theta() const
{
    return 0.0;
}
double Spot::get_vgAdditionalDrift_m() const
{
    return 0.0;
}
double Spot::get_spot_scale() const
{
    return 0.0;
}

void Spot::set_spot_day(Spot *) {}
void Spot::set_spot_night(Spot *) {}
void Spot::set_begin_day(const int &) {}
void Spot::set_begin_night(const int &) {}
Spot *Spot::get_spot_day() const
{
    return nullptr;
}
Spot *Spot::get_spot_night() const
{
    return nullptr;
}

double Spot::simulate(const double &, const double &) const
{
    return 0.0;
}

void Spot::simulate(const double &dt, std::vector<double> &path) const
{
    // Each step reads the value just written at i - 1, so the loop must run forwards; a path of
    // fewer than two elements is left unchanged.
    for (std::size_t i = 1; i < path.size(); ++i)
        path[i] = simulate(dt, path[i - 1]);
}

void Spot::print_model_param() const {}

// The array returned comes from new[], and the caller must release it with delete[].
double *Spot::readFile(const int &n, const std::string &fileName)
{
    std::ifstream in(fileName.c_str());
    long long count = 0;
    bool counted = false;
    if (in && (in >> count))
        counted = true;
    if (counted && count == n && n >= 0) {
        double *values = new double[n > 0 ? n : 1];
        int read = 0;
        // Testing the index first stops the loop before it could write past the array; values
        // after the first n are not read.
        while (read < n && (in >> values[read]))
            ++read;
        if (read == n)
            return values;
        // Fewer values than announced: report how many the file holds.
        delete[] values;
        count = read;
    }
    std::cerr << "Pb: The size of vector for the spot given in file " << fileName << " is not correct"
              << std::endl;
    std::cerr << "The program request a size of " << n << std::endl;
    std::cerr << "The size given by the file is " << count << std::endl;
    std::exit(1);
}
