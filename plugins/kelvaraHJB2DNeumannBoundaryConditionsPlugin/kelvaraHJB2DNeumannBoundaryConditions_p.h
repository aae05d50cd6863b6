/*
 * Keeps the grid and data as plain pointers it does not delete, while the boundary object is owned
 * through the unique_ptr and goes away with this private object.
 */
#ifndef KELVARAHJB2DNEUMANNBOUNDARYCONDITIONS_P_H
#define KELVARAHJB2DNEUMANNBOUNDARYCONDITIONS_P_H

#include "kelvaraHJB2DNeumannBoundaryConditions.h"

#include <kelvaraHJB/kelvaraHJBAbstractBoundaryConditions_p.h>

#include <memory>

class kelvaraHJB2DNeumannBoundaryConditionsPrivate : public kelvaraHJBAbstractBoundaryConditionsPrivate
{
public:
    kelvaraHJB2DNeumannBoundaryConditionsPrivate();
    ~kelvaraHJB2DNeumannBoundaryConditionsPrivate() override;

    double time = 0.0;
    const kelvaraStructuredGrid *grid = nullptr;
    const kelvaraData *data = nullptr;
    std::unique_ptr<kelvaraStructuredGridBoundary> boundary; // created by the first update
};

#endif
