/*
 * Stores the grid's dimension count beside three vectors for the point counts, names and
 * coordinates, each indexed by dimension; coordinates hold one inner vector per dimension.
 */
#ifndef KELVARASTRUCTUREDGRID_P_H
#define KELVARASTRUCTUREDGRID_P_H

#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractData_p.h>

#include <QString>

class kelvaraStructuredGridPrivate : public moxAbstractDataPrivate
{
public:
    kelvaraStructuredGridPrivate() = default;
    kelvaraStructuredGridPrivate(const kelvaraStructuredGridPrivate &other) = default;

    int numberOfDimensions = 0;
    moxContainerVector<long long> numberOfPoints;
    moxContainerVector<QString> names;
    moxContainerVector<moxContainerVector<double>> coordinates;
};

#endif
