#ifndef KELVARASIMULATECONDITIONALMARGINALCOSTPATH_P_H
#define KELVARASIMULATECONDITIONALMARGINALCOSTPATH_P_H

#include "kelvaraSimulateConditionalMarginalCostPath.h"

#include <kelvaraCore/kelvaraAbstractSimulateControlPath_p.h>
#include <kelvaraCore/kelvaraControlPathSimulation>

class kelvaraSimulateConditionalMarginalCostPathPrivate : public kelvaraAbstractSimulateControlPathPrivate
{
public:
    // Inputs and results, in the order of the interface.
    kelvaraControlPathSimulation path;
};

#endif
