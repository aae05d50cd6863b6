#ifndef KELVARAHJBABSTRACTINDIFFERENCEPRICE_P_H
#define KELVARAHJBABSTRACTINDIFFERENCEPRICE_P_H

#include "kelvaraHJBAbstractIndifferencePrice.h"

#include <moxCore/moxAbstractProcess_p.h>

// Holds nothing: the inputs and results live in the private part of each implementation.
class kelvaraHJBAbstractIndifferencePricePrivate : public moxAbstractProcessPrivate
{
};

#endif
