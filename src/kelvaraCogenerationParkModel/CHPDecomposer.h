#ifndef CHPDECOMPOSER_H
#define CHPDECOMPOSER_H

#include <kelvaraPlants/EnergyPlant.h>

class NodePlant;

// Decomposes the heat demand of a node's CHP plant and prices its regimes.
class CHPDecomposer
{
public:
    CHPDecomposer();
    virtual ~CHPDecomposer();

    virtual void setNode(NodePlant *node);
    virtual double mcostUp(EnergyPlant::Prices *prices, const int &regime) = 0;
    virtual double mcostDown(EnergyPlant::Prices *prices, const int &regime) = 0;
    virtual void decompose(EnergyPlant::Prices *prices, double heatDemand) = 0;

    NodePlant *getNode() const { return node; }

protected:
    NodePlant *node = nullptr;
};

#endif
