#ifndef EMISSION_H
#define EMISSION_H

#include <vector>

class Power;

// The emissions caused by a control of the plant park (not owned).
class Emission
{
public:
    Emission();
    Emission(const Power *power, double initialEmission);
    // Copies keep the park, the initial emission and the per-plant vector; the control starts empty.
    Emission(const Emission &other);
    Emission &operator=(const Emission &other);
    ~Emission();

    void setTime(double time);
    void setControl(const std::vector<double> &control);

    // Per-plant emission rate times control.
    std::vector<double> &drift();
    // Sum of the per-plant emissions (runs drift()).
    double totalEmission();

    const double &getInitialEmission() const { return initialEmission; }
    const Power *getPower() const { return power; }
    // The per-plant emissions of the last drift() (or of the copy's source).
    const std::vector<double> &getPerPlantEmission() const { return emission; }
    void setInitialEmission(const double &value) { initialEmission = value; }

private:
    double currentTime;
    std::vector<double> control;
    const Power *power;
    double initialEmission;
    std::vector<double> emission;
};

#endif // EMISSION_H
