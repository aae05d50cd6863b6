/*
 * Places a node's heat demand on the regimes of its concave CHP and prices electricity in a
 * regime, with or without credit for the boiler fuel saved. setNode has to come first: it caches
 * the CHP and both production functions, which the other methods read. The located regime is kept
 * in the CHP itself.
 */
#include "CHPDecomposer.h"
#include "HeatDemandDecomposer.h"

#include "LinearProductionFunction.h"
#include "NodePlant.h"
#include "PiecewiseLinearConcaveProductionFunction.h"
#include "parkAssert_p.h"

#include <kelvaraPlants/Boiler.h>
#include <kelvaraPlants/CHPConcave.h>

CHPDecomposer::CHPDecomposer() = default;

CHPDecomposer::~CHPDecomposer() = default;

void CHPDecomposer::setNode(NodePlant *n)
{
    node = n;
}

HeatDemandDecomposer::HeatDemandDecomposer() = default;

HeatDemandDecomposer::~HeatDemandDecomposer() = default;

void HeatDemandDecomposer::setNode(NodePlant *node)
{
    PARK_ASSERT(node != nullptr && node->getCHP() != nullptr && node->getBoiler() != nullptr);
    PARK_ASSERT(node->getCHP()->getType() == EnergyPlant::CHPCONCAVE);
    // The type code says the most derived object is a CHPConcave: reach it without the plant
    // library's type information, which this library does not link.
    chp = static_cast<CHPConcave *>(dynamic_cast<void *>(node->getCHP()));
    // These are borrowed pointers, so a node whose CHP or boiler changes must be set again.
    chpPdtFunc = chp->getPdtFunc();
    boilerPdtFunc = node->getBoiler()->getPdtFunc();
    PARK_ASSERT(chpPdtFunc != nullptr && boilerPdtFunc != nullptr);
    CHPDecomposer::setNode(node);
}

std::vector<MeritOrderAlloc::Object *> &HeatDemandDecomposer::getVpp()
{
    PARK_ASSERT(chp != nullptr);
    return chp->getVpp();
}

double HeatDemandDecomposer::mcostUp(EnergyPlant::Prices *prices, const int &regime)
{
    PARK_ASSERT(chpPdtFunc != nullptr && chpPdtFunc->get_nbRegimes() > 0);
    const int r = chpPdtFunc->slopeIndex(regime);
    // Cost of one fuel unit with its emissions; dividing by the electric yield prices electricity.
    // Fuel 20, emission price 10 and yields 0.2 and 0.4 give 22 / 0.4 = 55.
    const double fuel = prices->p_fuel + prices->p_em * chpPdtFunc->get_rho_em_tab()[r];
    return fuel / chpPdtFunc->get_rho_el_tab()[r];
}

double HeatDemandDecomposer::mcostDown(EnergyPlant::Prices *prices, const int &regime)
{
    PARK_ASSERT(chpPdtFunc != nullptr && chpPdtFunc->get_nbRegimes() > 0);
    const int r = chpPdtFunc->slopeIndex(regime);
    const double fuel = prices->p_fuel + prices->p_em * chpPdtFunc->get_rho_em_tab()[r];
    const double boilerFuel = prices->p_fuel + prices->p_em * boilerPdtFunc->get_rho_em();
    // With CHP heat yield 0.45, boiler yield 0.9 and equal emissions, half the fuel cost is
    // credited: (22 - 11) / 0.4 = 27.5.
    return (fuel - boilerFuel * chpPdtFunc->get_rho_th_tab()[r] / boilerPdtFunc->get_rho_th()) /
           chpPdtFunc->get_rho_el_tab()[r];
}

int &HeatDemandDecomposer::locate_xHde(double heat_demand) const
{
    PARK_ASSERT(chp != nullptr && chpPdtFunc != nullptr);
    const int nbRegimes = chpPdtFunc->get_nbRegimes();
    const std::vector<double> &thermal = chpPdtFunc->get_P_th_tab();
    PARK_ASSERT(nbRegimes > 0 && heat_demand >= 0);
    PARK_ASSERT(thermal.size() > static_cast<std::size_t>(nbRegimes));
    int k = 1;
    // The index test comes first, so thermal is not read past nbRegimes. With breakpoints 50 and
    // 80, demands 50, 60 and 90 give 1, 2 and 3.
    while (k <= nbRegimes && heat_demand > thermal[k])
        ++k;
    // The reference is to the CHP's own index, so writing through it changes the plant.
    int &index = chp->getIdx_reg_xHde_last();
    index = k;
    return index;
}

void HeatDemandDecomposer::decompose(EnergyPlant::Prices *, double heatDemand)
{
    locate_xHde(heatDemand);
}
