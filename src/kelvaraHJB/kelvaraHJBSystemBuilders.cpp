#include "kelvaraHJBSystemBuilders.h"

#include "kelvaraSparseMatrix.h"
#include "kelvaraStructuredGrid.h"

#include <algorithm>
#include <climits>
#include <vector>

int kelvaraGridIndexesType(const QString &kind)
{
    if (kind == QLatin1String("Inside"))
        return kelvaraStructuredGrid::Inside;
    if (kind == QLatin1String("All boundaries"))
        return kelvaraStructuredGrid::AllBoundaries;
    if (kind == QLatin1String("Boundary"))
        return kelvaraStructuredGrid::Boundary;
    return kelvaraStructuredGrid::AllPoints;
}

moxContainerVector<QVector<long long>> *createGridIndexes(const kelvaraStructuredGrid *grid,
                                                          const QString &kind, int dimension, int index)
{
    const auto type = static_cast<kelvaraStructuredGrid::IndexesType>(kelvaraGridIndexesType(kind));
    return new moxContainerVector<QVector<long long>>(grid->indexes(type, dimension, index));
}

moxContainerVector<double> *createHJBVector(const kelvaraStructuredGrid *grid)
{
    return new moxContainerVector<double>(grid->totalNumberOfPoints(), 0.0);
}

bool kelvaraStencilPattern(const kelvaraStructuredGrid &grid, QVector<long long> &counts,
                           QVector<long long> &columns)
{
    counts.clear();
    columns.clear();
    const int dimensions = grid.numberOfDimensions();
    const long long total = grid.totalNumberOfPoints();
    // Each line holds at most 2d + 1 columns; refuse before listing the points.
    if (total < 0 || total > INT_MAX || total * (1 + 2LL * dimensions) > INT_MAX)
        return false;
    const moxContainerVector<QVector<long long>> points =
        grid.indexes(kelvaraStructuredGrid::AllPoints, -1, -1);
    const long long P = points.count();
    counts.reserve(int(P));
    columns.reserve(int(P) * (1 + 2 * dimensions));
    QVector<long long> neighbour;
    std::vector<long long> row;
    for (long long r = 0; r < P; ++r) {
        const QVector<long long> &point = points.at(r);
        row.clear();
        row.push_back(grid.pointId(point));
        neighbour = point;
        for (int j = 0; j < dimensions; ++j) {
            if (point[j] > 0) {
                neighbour[j] = point[j] - 1;
                row.push_back(grid.pointId(neighbour));
            }
            if (point[j] < grid.numberOfPoints(j) - 1) {
                neighbour[j] = point[j] + 1;
                row.push_back(grid.pointId(neighbour));
            }
            neighbour[j] = point[j];
        }
        // A set of ids: ascending and without repeats.
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
        counts.append(static_cast<long long>(row.size()));
        for (long long id : row)
            columns.append(id);
    }
    return true;
}

bool buildStencilMatrix(const kelvaraStructuredGrid &grid, kelvaraSparseMatrix &matrix)
{
    QVector<long long> counts;
    QVector<long long> columns;
    if (!kelvaraStencilPattern(grid, counts, columns))
        return false;
    matrix.initialize(counts.size(), columns.size());
    matrix.setNonZeroCoefficientLineByLine(counts, columns);
    return true;
}

kelvaraSparseMatrix *createSparseMatrix(const kelvaraStructuredGrid *grid)
{
    kelvaraSparseMatrix *matrix = new kelvaraSparseMatrix;
    if (!buildStencilMatrix(*grid, *matrix)) {
        delete matrix;
        return nullptr;
    }
    return matrix;
}
