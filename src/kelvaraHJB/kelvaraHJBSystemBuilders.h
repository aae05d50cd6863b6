#ifndef KELVARAHJBSYSTEMBUILDERS_H
#define KELVARAHJBSYSTEMBUILDERS_H

// The objects of an HJB system built from its grid: the point lists of a kind, a zero vector per
// point and the nearest-neighbour stencil pattern. The console solver and the composer nodes share them.

#include <moxContainer/moxContainerVector>

#include <QString>
#include <QVector>

class kelvaraSparseMatrix;
class kelvaraStructuredGrid;

// The index type of a kind text: 1 "Inside", 2 "All boundaries", 3 "Boundary", 0 (all points) otherwise.
int kelvaraGridIndexesType(const QString &kind);

// The lists of grid->indexes(type, dimension, index) for the kind text. The caller owns the result.
moxContainerVector<QVector<long long>> *createGridIndexes(const kelvaraStructuredGrid *grid,
                                                          const QString &kind, int dimension, int index);
// A vector of one 0.0 per grid point. The caller owns the result.
moxContainerVector<double> *createHJBVector(const kelvaraStructuredGrid *grid);

// The stencil pattern of the grid: one line per point (in the order of indexes(AllPoints)) holding the
// point and its neighbours one step away along each dimension, column ids ascending. False when the
// grid has more points or non-zeros than the matrix's 32-bit counts hold.
bool kelvaraStencilPattern(const kelvaraStructuredGrid &grid, QVector<long long> &counts,
                           QVector<long long> &columns);
// Sets matrix to the stencil pattern of the grid, all coefficients 0; false (matrix unchanged) when
// the grid is beyond the matrix's 32-bit counts.
bool buildStencilMatrix(const kelvaraStructuredGrid &grid, kelvaraSparseMatrix &matrix);
// A new matrix of the stencil pattern, all coefficients 0; null beyond the 32-bit counts. The caller
// owns the result.
kelvaraSparseMatrix *createSparseMatrix(const kelvaraStructuredGrid *grid);

#endif
