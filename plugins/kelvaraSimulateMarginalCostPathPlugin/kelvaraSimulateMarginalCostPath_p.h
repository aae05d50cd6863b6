#ifndef KELVARASIMULATEMARGINALCOSTPATH_P_H
#define KELVARASIMULATEMARGINALCOSTPATH_P_H

#include "kelvaraSimulateMarginalCostPath.h"

#include <kelvaraCore/kelvaraAbstractSimulateControlPath_p.h>
#include <kelvaraCore/kelvaraControlPathSimulation>

class kelvaraSimulateMarginalCostPathPrivate : public kelvaraAbstractSimulateControlPathPrivate
{
public:
    // Inputs and results, in the order of the interface.
    kelvaraControlPathSimulation path;
};

#endif
