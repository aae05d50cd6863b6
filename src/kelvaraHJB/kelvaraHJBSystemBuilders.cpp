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
    // The points in the order of the grid's list of all points, whose position is the point's id;
    // the indexes of a point are kept up to date as the id counts up.
    std::vector<long long> sizes(std::size_t(std::max(dimensions, 0)));
    std::vector<long long> strides(sizes.size());
    long long P = 1;
    for (int j = 0; j < dimensions; ++j) {
        sizes[std::size_t(j)] = grid.numberOfPoints(j);
        strides[std::size_t(j)] = P;
        P = sizes[std::size_t(j)] <= 0 ? 0 : P * sizes[std::size_t(j)];
    }
    std::vector<long long> point(sizes.size(), 0);
    counts.resize(int(P));
    columns.resize(int(P) * (1 + 2 * dimensions));
    long long *count = counts.data();
    long long *column = columns.data();
    long long written = 0;
    std::vector<long long> row;
    row.reserve(std::size_t(1 + 2 * std::max(dimensions, 0)));
    for (long long r = 0; r < P; ++r) {
        row.clear();
        row.push_back(r);
        for (int j = 0; j < dimensions; ++j) {
            const std::size_t k = std::size_t(j);
            if (point[k] > 0)
                row.push_back(r - strides[k]);
            if (point[k] < sizes[k] - 1)
                row.push_back(r + strides[k]);
        }
        // A set of ids: ascending and without repeats.
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
        count[r] = static_cast<long long>(row.size());
        for (long long id : row)
            column[written++] = id;
        for (int j = 0; j < dimensions; ++j) {
            const std::size_t k = std::size_t(j);
            if (++point[k] < sizes[k])
                break;
            point[k] = 0;
        }
    }
    columns.resize(int(written));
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
