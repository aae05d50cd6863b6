#ifndef KELVARAHJBABSTRACTDISCRETESCHEME_P_H
#define KELVARAHJBABSTRACTDISCRETESCHEME_P_H

#include "kelvaraHJBAbstractDiscreteScheme.h"

#include <moxCore/moxAbstractProcess_p.h>

// Holds nothing: the inputs and results live in the private part of each implementation.
class kelvaraHJBAbstractDiscreteSchemePrivate : public moxAbstractProcessPrivate
{
public:
    kelvaraHJBAbstractDiscreteSchemePrivate() = default;
    explicit kelvaraHJBAbstractDiscreteSchemePrivate(moxAbstractObject *owner)
        : moxAbstractProcessPrivate(owner)
    {
    }
};

#endif
