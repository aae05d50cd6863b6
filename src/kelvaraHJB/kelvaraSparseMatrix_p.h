/*
 * Holds the arrays and the structure stamp behind the public sparse matrix class.
 */
#ifndef KELVARASPARSEMATRIX_P_H
#define KELVARASPARSEMATRIX_P_H

#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractData_p.h>

class kelvaraSparseMatrixPrivate : public moxAbstractDataPrivate
{
public:
    kelvaraSparseMatrixPrivate() = default;
    kelvaraSparseMatrixPrivate(const kelvaraSparseMatrixPrivate &other) = default;

    int lineNumber = 0;
    /* Capacity in slots; lines[lineNumber] tells how many are used. */
    int nonZeroNumber = 0;
    moxContainerVector<double> coefficients;
    /* Has lineNumber + 1 entries after initialize, none before. */
    moxContainerVector<int> lines;
    moxContainerVector<int> columns;
    quint64 structureStamp = 0;

    void structureChanged();
};

#endif
