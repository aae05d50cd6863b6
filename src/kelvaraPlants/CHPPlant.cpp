/*
 * Defines defaulted construction and destruction; a derived class sets type and name on the
 * virtual base EnergyPlant.
 */
#include "CHPPlant.h"

CHPPlant::CHPPlant() = default;

CHPPlant::~CHPPlant() = default;
