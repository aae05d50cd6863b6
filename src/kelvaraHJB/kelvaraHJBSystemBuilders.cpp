#include "kelvaraHJBSystemBuilders.h"

#include "kelvaraHJBParallel.h"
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

namespace {

// Rows per thread below which the stencil matrix is filled on one thread.
const long long stencilRowsPerPart = 16384;

// The shape of a grid for its stencil: points per dimension and the id step along each.
struct StencilShape
{
    std::vector<long long> sizes;
    std::vector<long long> strides;
    long long points = 0;
};

// The shape, or false when the grid's matrix would not fit (each line holds at most 2d + 1 columns).
bool stencilShape(const kelvaraStructuredGrid &grid, StencilShape &shape)
{
    const int dimensions = grid.numberOfDimensions();
    const long long total = grid.totalNumberOfPoints();
    if (total < 0 || total > INT_MAX || total * (1 + 2LL * dimensions) > INT_MAX)
        return false;
    shape.sizes.assign(std::size_t(std::max(dimensions, 0)), 0);
    shape.strides.assign(shape.sizes.size(), 0);
    long long points = 1;
    for (std::size_t j = 0; j < shape.sizes.size(); ++j) {
        shape.sizes[j] = grid.numberOfPoints(int(j));
        shape.strides[j] = points;
        points = shape.sizes[j] <= 0 ? 0 : points * shape.sizes[j];
    }
    shape.points = points;
    return true;
}

// Calls visit(r, ids, n) for the rows begin .. end - 1 in turn: point r (the position of the point in
// the grid's list of all points is its id) and its neighbours along every axis, n ids ascending.
template <class Visit>
void forEachStencilRow(const StencilShape &shape, long long begin, long long end, Visit visit)
{
    const std::size_t dimensions = shape.sizes.size();
    std::vector<long long> point(dimensions);
    for (std::size_t j = 0; j < dimensions; ++j)
        point[j] = (begin / shape.strides[j]) % shape.sizes[j];
    std::vector<long long> row;
    row.reserve(1 + 2 * dimensions);
    for (long long r = begin; r < end; ++r) {
        row.clear();
        row.push_back(r);
        for (std::size_t j = 0; j < dimensions; ++j) {
            if (point[j] > 0)
                row.push_back(r - shape.strides[j]);
            if (point[j] < shape.sizes[j] - 1)
                row.push_back(r + shape.strides[j]);
        }
        // A set of ids: ascending and without repeats.
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
        visit(r, row.data(), int(row.size()));
        for (std::size_t j = 0; j < dimensions; ++j) {
            if (++point[j] < shape.sizes[j])
                break;
            point[j] = 0;
        }
    }
}

} // namespace

bool kelvaraStencilPattern(const kelvaraStructuredGrid &grid, QVector<long long> &counts,
                           QVector<long long> &columns)
{
    counts.clear();
    columns.clear();
    StencilShape shape;
    if (!stencilShape(grid, shape))
        return false;
    counts.reserve(int(shape.points));
    columns.reserve(int(shape.points) * (1 + 2 * int(shape.sizes.size())));
    forEachStencilRow(shape, 0, shape.points, [&](long long, const long long *ids, int n) {
        counts.append(n);
        for (int i = 0; i < n; ++i)
            columns.append(ids[i]);
    });
    return true;
}

// The pattern of kelvaraStencilPattern written straight into the matrix, each part of the rows by one
// thread at the offset that the counts of the parts before give.
bool buildStencilMatrix(const kelvaraStructuredGrid &grid, kelvaraSparseMatrix &matrix)
{
    StencilShape shape;
    if (!stencilShape(grid, shape))
        return false;
    const long long P = shape.points;
    const int parts = kelvaraHJBParallel::parts(P, stencilRowsPerPart);
    std::vector<long long> firstEntryOf(std::size_t(parts) + 1, 0);
    kelvaraHJBParallel::forParts(P, parts, [&](long long begin, long long end, int part) {
        long long entries = 0;
        forEachStencilRow(shape, begin, end,
                          [&entries](long long, const long long *, int n) { entries += n; });
        firstEntryOf[std::size_t(part) + 1] = entries;
    });
    for (std::size_t part = 1; part < firstEntryOf.size(); ++part)
        firstEntryOf[part] += firstEntryOf[part - 1];
    matrix.initialize(int(P), int(firstEntryOf.back()));
    int *lines = matrix.pointerLineVector();
    int *columns = matrix.pointerColumnVector();
    lines[0] = 0;
    kelvaraHJBParallel::forParts(P, parts, [&](long long begin, long long end, int part) {
        long long k = firstEntryOf[std::size_t(part)];
        forEachStencilRow(shape, begin, end, [&k, lines, columns](long long r, const long long *ids, int n) {
            for (int i = 0; i < n; ++i)
                columns[k++] = int(ids[i]);
            lines[r + 1] = int(k);
        });
    });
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
