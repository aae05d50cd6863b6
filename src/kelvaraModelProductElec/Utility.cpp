/*
 * Constructors for the elasticity, whose default of 0 selects the linear utility.
 */
#include "Utility.h"

Utility::Utility() : elasticity(0.0) {}

Utility::Utility(double elasticity) : elasticity(elasticity) {}
