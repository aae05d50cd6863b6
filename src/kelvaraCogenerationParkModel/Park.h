#ifndef PARK_H
#define PARK_H

#include <kelvaraPlants/EnergyPlant.h>

#include <vector>

class Boiler;
class CHPPlant;
class NodePlant;

// A park of cogeneration nodes for one period. The park owns its nodes, not their plants.
class Park
{
public:
    Park();
    virtual ~Park();
    Park(const Park &) = delete;
    Park &operator=(const Park &) = delete;

    // Optimises the park for the given heat and power demands (one per node) and prices.
    virtual void optimize(std::vector<double> &heatDemands, std::vector<double> &powerDemands,
                          EnergyPlant::Prices *prices) = 0;

    // Replaces the nodes by n new, empty ones.
    void setNbNodes(unsigned n);
    void setNodeI(CHPPlant *chp, Boiler *boiler, unsigned i);
    void setHde(std::vector<double> &Hde);
    void setPde(std::vector<double> &Pde);

    unsigned getNbNodes() const { return nb_nodes; }
    NodePlant *getNode(unsigned i) const;

protected:
    unsigned nb_nodes = 0;
    std::vector<NodePlant *> nodes;
};

#endif
