#ifndef KELVARAHJBABSTRACTTIMESTEPCALCULATION_P_H
#define KELVARAHJBABSTRACTTIMESTEPCALCULATION_P_H

#include "kelvaraHJBAbstractTimeStepCalculation.h"

#include <moxCore/moxAbstractProcess_p.h>

// Holds nothing: the inputs and results live in the private part of each implementation.
class kelvaraHJBAbstractTimeStepCalculationPrivate : public moxAbstractProcessPrivate
{
};

#endif
