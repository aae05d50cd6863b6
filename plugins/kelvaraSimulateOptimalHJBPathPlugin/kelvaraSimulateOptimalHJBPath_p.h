#ifndef KELVARASIMULATEOPTIMALHJBPATH_P_H
#define KELVARASIMULATEOPTIMALHJBPATH_P_H

#include "kelvaraSimulateOptimalHJBPath.h"

#include <kelvaraCore/kelvaraAbstractSimulateControlPath_p.h>
#include <kelvaraCore/kelvaraControlPathSimulation>

class kelvaraSimulateOptimalHJBPathPrivate : public kelvaraAbstractSimulateControlPathPrivate
{
public:
    // Inputs and results, in the order of the interface.
    kelvaraControlPathSimulation path;
    QString valueFunctionFile;
};

#endif
