#ifndef ENERGYPLANT_H
#define ENERGYPLANT_H

#include <string>

class RegularTransitionCost;

// Root of the plant classes: name, type code, transition cost and the plant's operating points.
class EnergyPlant
{
public:
    enum Type
    {
        POWERPLANT = 0,
        BOILER = 1,
        CHPCONCAVE = 3
    };

    // An operating point: electric power, fuel input, thermal power, emission.
    struct OPoint
    {
        double P_el = 0.0;
        double F = 0.0;
        double P_th = 0.0;
        double Em = 0.0;
    };

    // The prices of one period: electricity, fuel and emission price.
    struct Prices
    {
        int period = 0;
        double p_el = 0.0;
        double p_fuel = 0.0;
        double p_em = 0.0;
    };

    EnergyPlant();
    EnergyPlant(int type, const std::string &name, RegularTransitionCost *transitionCost = nullptr);
    virtual ~EnergyPlant();

    // Computes the plant's best operating point; does nothing here.
    virtual void comp_bestOP();

    int getType() const { return type; }
    const std::string &getName() const { return name; }
    void setName(const std::string &value) { name = value; }
    RegularTransitionCost *getTransitionCost() const { return transitionCost; }
    OPoint &getLastP() { return lastP; }
    OPoint &getBestP() { return bestP; }
    Prices &getPrices() { return prices; }

protected:
    std::string name;
    int type;
    RegularTransitionCost *transitionCost; // not owned
    OPoint lastP;
    OPoint bestP;
    Prices prices;
};

#endif // ENERGYPLANT_H
