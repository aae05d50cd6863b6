#ifndef WEALTH_H
#define WEALTH_H

#include <vector>

class Power;

// The change of the producer's wealth: spot sales beyond the forward quantity, the forward
// contract and the production costs. The park is not owned.
class Wealth
{
public:
    Wealth();
    Wealth(const Power *power, double Q_otc, double P_otc, double initialWealth);
    // Copies keep the park, Q_otc, P_otc and the initial wealth; states empty, drift 0.
    Wealth(const Wealth &other);
    Wealth &operator=(const Wealth &other);
    ~Wealth();

    void setTime(double time);
    void setSpotState(const std::vector<double> &state);
    void setControl(const std::vector<double> &control);

    // S (U - Q_otc) + Q_otc P_otc - K with U the total production and K its cost.
    double &drift();

    const double &getInitialWealth() const { return initialWealth; }
    const Power *getPower() const { return power; }
    double getQ_otc() const { return Q_otc; }
    double getP_otc() const { return P_otc; }
    void setQ_otc(const double &value) { Q_otc = value; }
    void setP_otc(const double &value) { P_otc = value; }
    void setInitialWealth(const double &value) { initialWealth = value; }

private:
    double currentTime;
    std::vector<double> spotState;
    std::vector<double> control;
    const Power *power;
    double Q_otc;
    double P_otc;
    double initialWealth;
    double wealthDrift;
};

#endif // WEALTH_H
