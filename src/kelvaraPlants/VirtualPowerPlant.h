#ifndef VIRTUALPOWERPLANT_H
#define VIRTUALPOWERPLANT_H

// One virtual power plant a plant offers to the merit order: the power it can give, the power
// allocated to it and its marginal cost. The merit order knows it as MeritOrderAlloc::Object.
struct VirtualPowerPlant
{
    double capacity = 0.0;
    double allocation = 0.0;
    double mcost = 0.0;
};

#endif // VIRTUALPOWERPLANT_H
