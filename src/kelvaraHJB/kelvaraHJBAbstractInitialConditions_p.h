#ifndef KELVARAHJBABSTRACTINITIALCONDITIONS_P_H
#define KELVARAHJBABSTRACTINITIALCONDITIONS_P_H

#include "kelvaraHJBAbstractInitialConditions.h"

#include <moxCore/moxAbstractProcess_p.h>

// Holds nothing: the inputs and results live in the private part of each implementation.
class kelvaraHJBAbstractInitialConditionsPrivate : public moxAbstractProcessPrivate
{
public:
    kelvaraHJBAbstractInitialConditionsPrivate() = default;
    explicit kelvaraHJBAbstractInitialConditionsPrivate(moxAbstractObject *owner)
        : moxAbstractProcessPrivate(owner)
    {
    }
};

#endif
