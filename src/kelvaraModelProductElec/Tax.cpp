/*
 * Constructors for the penalty's two parameters; whichever is not given starts at 0.
 */
#include "Tax.h"

Tax::Tax() : initialAllocation(0.0), taxRate(0.0) {}

Tax::Tax(double taxRate) : initialAllocation(0.0), taxRate(taxRate) {}

Tax::Tax(double initialAllocation, double taxRate) : initialAllocation(initialAllocation), taxRate(taxRate) {}
