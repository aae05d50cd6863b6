#ifndef CONTROL_H
#define CONTROL_H

#include <vector>

class Power;
class Tax;
class Utility;

// The production rules: which plants of the park run (at full capacity) for a given spot and
// emission state. The park, utility and tax are not owned.
class Control
{
public:
    Control();
    Control(const Power *power, const Utility *utility, const Tax *tax);
    // Copies keep the pointers and the control vector; the states start empty.
    Control(const Control &other);
    Control &operator=(const Control &other);
    ~Control();

    void setSpotState(const std::vector<double> &state);
    void setEmissionState(const std::vector<double> &state);

    // Runs plants whose spot margin over cost and emission price is positive.
    std::vector<double> &control_marginalCost();
    // As above, the emission price counting only once emissions exceed the allocation.
    std::vector<double> &control_conditionalMarginalCost();
    // The HJB rule with p the value function's emission derivative and q the value function.
    std::vector<double> &control_optimalHJB(const double &p, const double &q);

    const std::vector<double> &control() const { return m_control; }
    const Power *getPower() const { return m_power; }
    const Utility *getUtility() const { return m_utility; }

private:
    int plantCount();

    std::vector<double> m_spotState;
    std::vector<double> m_emissionState;
    std::vector<double> m_control;
    const Power *m_power;
    const Utility *m_utility;
    const Tax *m_tax;
};

#endif // CONTROL_H
