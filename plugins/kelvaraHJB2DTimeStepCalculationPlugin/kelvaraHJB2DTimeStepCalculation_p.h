/*
 * Holds the inputs and results of the time step calculation. The defaults, theta 0 and a user step
 * of 1, let update() work with just a finite reference period set.
 */
#ifndef KELVARAHJB2DTIMESTEPCALCULATION_P_H
#define KELVARAHJB2DTIMESTEPCALCULATION_P_H

#include "kelvaraHJB2DTimeStepCalculation.h"

#include <kelvaraHJB/kelvaraHJBAbstractTimeStepCalculation_p.h>

class kelvaraHJB2DTimeStepCalculationPrivate : public kelvaraHJBAbstractTimeStepCalculationPrivate
{
public:
    // The CFL sum at the largest spot price with full-capacity production.
    double cflSum() const;

    Spot *spot = nullptr;
    PowerArray *power = nullptr;
    Emission *emission = nullptr;
    Wealth *wealth = nullptr;
    const kelvaraStructuredGrid *grid = nullptr;
    const kelvaraReferencePeriod *period = nullptr;
    double timeStepUser = 1.0;
    double theta = 0.0;
    double cfl = 1.0;
    double elasticity = 1e-5;
    // This and the step count stay 0 until an update() succeeds.
    double timeStepRun = 0.0;
    long long numberOfTimeSteps = 0;
    long long maximumNumberOfTimeSteps = 0; // 0: no maximum
};

#endif
