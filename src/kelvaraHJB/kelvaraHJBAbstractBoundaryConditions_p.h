#ifndef KELVARAHJBABSTRACTBOUNDARYCONDITIONS_P_H
#define KELVARAHJBABSTRACTBOUNDARYCONDITIONS_P_H

#include "kelvaraHJBAbstractBoundaryConditions.h"

#include <moxCore/moxAbstractProcess_p.h>

// Holds nothing: the inputs and results live in the private part of each implementation.
class kelvaraHJBAbstractBoundaryConditionsPrivate : public moxAbstractProcessPrivate
{
};

#endif
