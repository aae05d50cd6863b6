/*
 * Fills a list of objects in order until a demand or a price limit is met, and drives this for a
 * whole park. The base class owns the walk, while its subclasses decide when to stop, what a
 * filled object gets and what happens at the stop. static_optim stores the demands in the nodes,
 * decomposes the nodes one by one, merges their lists by marginal cost and allocates the summed
 * power demand along the result. The lists hold pointers, so an allocation is written into the
 * shared objects themselves, and comp_bestOP has to come after it.
 */
#include "Park.h"
#include "MeritOrderAlloc.h"
#include "MeritOrderBasic.h"
#include "MeritOrderMcostCapped.h"
#include "NodePlant.h"
#include "ParkNoPowerSaleNoTransCost.h"

#include "HeatDemandDecomposer.h"
#include "parkAssert_p.h"

#include <kelvaraPlants/CHPPlant.h>

#include <algorithm>
#include <iterator>

// Merit order

MeritOrderAlloc::MeritOrderAlloc(unsigned n) : objects(n, nullptr), nbObjects(n) {}

MeritOrderAlloc::MeritOrderAlloc(std::vector<Object *> &objects)
    : objects(objects), nbObjects(static_cast<unsigned>(objects.size()))
{
}

MeritOrderAlloc::~MeritOrderAlloc() = default;

// StopAllocTest runs once per index and before the object is filled, because the implementations
// add up capacity inside it; an extra call would count an object twice.
void MeritOrderAlloc::calc_MOA_regimes()
{
    k = 0;
    while (k < nbObjects && !StopAllocTest(k)) {
        FullAllocFunc(k);
        ++k;
    }
    // Also reached when the list runs out; k then equals nbObjects, so an implementation must
    // check it before indexing.
    RestAllocFunc(k);
}

bool MeritOrderAlloc::mod_lesser(Object *a, Object *b)
{
    // Strictly less, as std::merge requires: two equal costs compare false both ways. Null slots
    // are not allowed here.
    return a->mcost < b->mcost;
}

MeritOrderBasic::MeritOrderBasic() : MeritOrderAlloc(0u) {}

MeritOrderBasic::MeritOrderBasic(std::vector<Object *> &objects, const double &demand)
    : MeritOrderAlloc(objects), D(demand)
{
}

MeritOrderBasic::~MeritOrderBasic() = default;

void MeritOrderBasic::calc_MOA_regimes()
{
    // Each allocation starts from nothing allocated, so running it again gives the same result.
    cumCapacity = 0.0;
    MeritOrderAlloc::calc_MOA_regimes();
}

bool MeritOrderBasic::StopAllocTest(unsigned &i)
{
    // Counted before the test, so cumCapacity includes the object at which the walk stops.
    if (objects[i])
        cumCapacity += objects[i]->capacity;
    return cumCapacity >= D;
}

void MeritOrderBasic::FullAllocFunc(unsigned &i)
{
    if (objects[i])
        objects[i]->allocation = objects[i]->capacity;
}

void MeritOrderBasic::RestAllocFunc(unsigned &i)
{
    // Takes the overshoot off the last object: capacities 10 and 20 with demand 25 give
    // cumCapacity 30, so the second gets 20 + 25 - 30 = 15.
    if (i < nbObjects && objects[i] && cumCapacity > D)
        objects[i]->allocation = objects[i]->capacity + D - cumCapacity;
}

MeritOrderMcostCapped::MeritOrderMcostCapped()
{
    kind = 1;
}

MeritOrderMcostCapped::MeritOrderMcostCapped(std::vector<Object *> &objects, const double &capPrice,
                                             const double &demand)
    : MeritOrderBasic(objects, demand), capPrice(capPrice)
{
    kind = 1;
}

MeritOrderMcostCapped::~MeritOrderMcostCapped() = default;

bool MeritOrderMcostCapped::StopAllocTest(unsigned &i)
{
    // An empty slot has no cost to compare, so only the demand can stop the walk here.
    if (!objects[i])
        return cumCapacity >= D;
    cumCapacity += objects[i]->capacity;
    return cumCapacity >= D || objects[i]->mcost >= capPrice;
}

void MeritOrderMcostCapped::RestAllocFunc(unsigned &) {}

// Nodes and park

NodePlant::NodePlant() = default;

Park::Park() = default;

Park::~Park()
{
    for (NodePlant *node : nodes)
        delete node;
}

void Park::setNbNodes(unsigned n)
{
    // Pointers obtained earlier from getNode dangle after this.
    for (NodePlant *node : nodes)
        delete node;
    nb_nodes = n;
    nodes.assign(n, nullptr);
    for (unsigned i = 0; i < n; ++i)
        nodes[i] = new NodePlant();
}

void Park::setNodeI(CHPPlant *chp, Boiler *boiler, unsigned i)
{
    PARK_ASSERT(i < nb_nodes);
    nodes[i]->setCHP(chp);
    nodes[i]->setBoiler(boiler);
    nodes[i]->setNumber(i);
}

NodePlant *Park::getNode(unsigned i) const
{
    return i < nb_nodes ? nodes[i] : nullptr;
}

void Park::setHde(std::vector<double> &Hde)
{
    PARK_ASSERT(Hde.size() == nb_nodes);
    for (unsigned i = 0; i < nb_nodes; ++i)
        nodes[i]->setHde(Hde[i]);
}

void Park::setPde(std::vector<double> &Pde)
{
    PARK_ASSERT(Pde.size() == nb_nodes);
    for (unsigned i = 0; i < nb_nodes; ++i)
        nodes[i]->setPde(Pde[i]);
}

ParkNoPowerSaleNoTransCost::ParkNoPowerSaleNoTransCost() = default;

ParkNoPowerSaleNoTransCost::~ParkNoPowerSaleNoTransCost() = default;

void ParkNoPowerSaleNoTransCost::optimize(std::vector<double> &heatDemands, std::vector<double> &powerDemands,
                                          EnergyPlant::Prices *prices)
{
    static_optim(heatDemands, powerDemands, prices);
}

void ParkNoPowerSaleNoTransCost::static_optim(std::vector<double> &Hde, std::vector<double> &Pde,
                                              EnergyPlant::Prices *prices)
{
    // nodes[0] seeds the merit order below, hence at least one node.
    PARK_ASSERT(nb_nodes > 0 && prices != nullptr);
    setHde(Hde);
    setPde(Pde);

    totalPowerDemand = 0.0;
    for (double demand : Pde)
        totalPowerDemand += demand;

    HeatDemandDecomposer decomposer;
    decomposer.setNode(nodes[0]);
    decomposer.decompose(prices, Hde[0]);
    meritOrder = decomposer.getVpp();
    for (unsigned i = 1; i < nb_nodes; ++i) {
        decomposer.setNode(nodes[i]);
        decomposer.decompose(prices, Hde[i]);
        const std::vector<MeritOrderAlloc::Object *> &vpp = decomposer.getVpp();
        // std::merge may not write into its inputs, and both must already be sorted by marginal
        // cost.
        std::vector<MeritOrderAlloc::Object *> merged;
        merged.reserve(meritOrder.size() + vpp.size());
        // std::merge is stable: on equal marginal costs the objects already listed come first.
        std::merge(meritOrder.begin(), meritOrder.end(), vpp.begin(), vpp.end(), std::back_inserter(merged),
                   MeritOrderAlloc::mod_lesser);
        meritOrder.swap(merged);
    }

    MeritOrderMcostCapped allocation(meritOrder, prices->p_el, totalPowerDemand);
    allocation.calc_MOA_regimes();

    // Each node needs its CHP set through setNodeI beforehand, since the pointer is dereferenced
    // here.
    for (unsigned i = 0; i < nb_nodes; ++i)
        nodes[i]->getCHP()->comp_bestOP();
}
