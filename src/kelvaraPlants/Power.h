#ifndef POWER_H
#define POWER_H

// A producer's plant park as the production model reads it: per plant its capacity,
// marginal production cost and emission rate.
class Power
{
public:
    Power();
    virtual ~Power();

    virtual int getNumberOfPowerPlants() const = 0;
    virtual double getCapacity(int i) const = 0;
    virtual double getProdCost(int i) const = 0;
    virtual double getEmissionRate(int i) const = 0;
};

#endif // POWER_H
