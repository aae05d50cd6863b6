/*
 * Holds the state behind the boundary object: a raw grid pointer, null at first, and one value
 * vector per side; the defaulted copy takes the pointer itself, so both copies refer to one grid.
 */
#ifndef KELVARASTRUCTUREDGRIDBOUNDARY_P_H
#define KELVARASTRUCTUREDGRIDBOUNDARY_P_H

#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractData_p.h>

class kelvaraStructuredGrid;

class kelvaraStructuredGridBoundaryPrivate : public moxAbstractDataPrivate
{
public:
    kelvaraStructuredGridBoundaryPrivate() = default;
    kelvaraStructuredGridBoundaryPrivate(const kelvaraStructuredGridBoundaryPrivate &other) = default;

    const kelvaraStructuredGrid *grid = nullptr;
    moxContainerVector<double> minimumValues;
    moxContainerVector<double> maximumValues;
};

#endif
