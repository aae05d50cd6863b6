/*
 * Initialises the virtual base EnergyPlant directly, because C++ leaves that to the most derived
 * class; CHPPlant's default would give type 0.
 */
#include "CHPConcave.h"

CHPConcave::CHPConcave(PiecewiseLinearConcaveProductionFunction *productionFunction,
                       RegularTransitionCost *transitionCost)
    : EnergyPlant(CHPCONCAVE, "CHPConcave", transitionCost), pdtFunc(productionFunction), decomposed(false),
      addedReg(false), idxRegLast(0)
{
}

CHPConcave::~CHPConcave() = default;

void CHPConcave::comp_bestOP() {}
