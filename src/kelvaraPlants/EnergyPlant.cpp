/*
 * Stores the name, type code and transition cost common to the plant classes; the destructor
 * leaves the transition cost alone.
 */
#include "EnergyPlant.h"

EnergyPlant::EnergyPlant() : type(POWERPLANT), transitionCost(nullptr) {}

EnergyPlant::EnergyPlant(int type, const std::string &name, RegularTransitionCost *transitionCost)
    : name(name), type(type), transitionCost(transitionCost)
{
}

EnergyPlant::~EnergyPlant() = default;

void EnergyPlant::comp_bestOP() {}
