/*
 * Holds the three pointers that the setters store and update() reads. Nothing in this class
 * deletes them, so their owners must outlast update().
 */
#ifndef KELVARAHJB2DINITIALCONDITIONSEXPUTILITY_P_H
#define KELVARAHJB2DINITIALCONDITIONSEXPUTILITY_P_H

#include "kelvaraHJB2DInitialConditionsExpUtility.h"

#include <kelvaraHJB/kelvaraHJBAbstractInitialConditions_p.h>

class kelvaraHJB2DInitialConditionsExpUtilityPrivate : public kelvaraHJBAbstractInitialConditionsPrivate
{
public:
    const kelvaraStructuredGrid *grid = nullptr;
    moxContainerVector<double> *u = nullptr;
    const kelvaraData *data = nullptr;
};

#endif
