/*
 * Stores the shape and coordinates of a grid and lists the multi-indexes of its points by region.
 * setNumberOfDimensions sizes the per-dimension lists, so it comes before the setters that write
 * into them. The points themselves are not stored: searchIndexes computes them from the point
 * counts, in parallel for large regions, and pointId maps a multi-index to its linear number with
 * the same ordering, dimension 0 fastest.
 */
#include "kelvaraStructuredGrid.h"
#include "kelvaraStructuredGrid_p.h"

#include "kelvaraHJBParallel.h"

#include <utility>

namespace {

// Points per thread below which the list of points is built on one thread.
const long long pointsPerPart = 16384;

} // namespace

kelvaraStructuredGrid::kelvaraStructuredGrid() : moxAbstractData(*new kelvaraStructuredGridPrivate, nullptr)
{
    clear();
}

kelvaraStructuredGrid::kelvaraStructuredGrid(const kelvaraStructuredGrid &other)
    : moxAbstractData(*new kelvaraStructuredGridPrivate(*other.d_func()), other)
{
}

kelvaraStructuredGrid::~kelvaraStructuredGrid() = default;

kelvaraStructuredGrid &kelvaraStructuredGrid::operator=(const kelvaraStructuredGrid &other)
{
    if (&other == this)
        return *this;
    moxAbstractData::copy(other);
    kelvaraStructuredGridPrivate *d = d_func();
    const kelvaraStructuredGridPrivate *o = other.d_func();
    d->numberOfDimensions = o->numberOfDimensions;
    d->numberOfPoints = o->numberOfPoints;
    d->names = o->names;
    d->coordinates = o->coordinates;
    return *this;
}

// Equality here means being the same object, so a copy does not compare equal to its source.
bool kelvaraStructuredGrid::operator==(const kelvaraStructuredGrid &other) const
{
    return &other == this;
}

QString kelvaraStructuredGrid::description() const
{
    return QStringLiteral("kelvaraStructuredGrid");
}

QString kelvaraStructuredGrid::identifier() const
{
    return QStringLiteral("kelvaraStructuredGrid");
}

void kelvaraStructuredGrid::clear()
{
    kelvaraStructuredGridPrivate *d = d_func();
    d->numberOfDimensions = 0;
    d->numberOfPoints.clear();
    d->names.clear();
    d->coordinates.clear();
}

// Existing entries of the dimensions that remain are kept by the resize; call clear first for a
// fresh start.
void kelvaraStructuredGrid::setNumberOfDimensions(int dimensions)
{
    kelvaraStructuredGridPrivate *d = d_func();
    d->numberOfDimensions = dimensions;
    d->numberOfPoints.resize(dimensions);
    d->names.resize(dimensions);
    d->coordinates.resize(dimensions);
}

void kelvaraStructuredGrid::setDimensionName(int dimension, const QString &name)
{
    d_func()->names.replace(dimension, name);
}

// Records the count only. The coordinate list of the dimension is not resized, so the two have to
// be kept in step by the caller.
void kelvaraStructuredGrid::setNumberOfPoints(int dimension, long long count)
{
    d_func()->numberOfPoints.replace(dimension, count);
}

void kelvaraStructuredGrid::setCoordinate(int dimension, long long k, double value)
{
    // Writes into an existing entry, so the list must already hold more than k values, for
    // instance from setCoordinates.
    d_func()->coordinates[dimension][k] = value;
}

void kelvaraStructuredGrid::setCoordinates(int dimension, const moxContainerVector<double> &values)
{
    d_func()->coordinates.replace(dimension, values);
}

const int &kelvaraStructuredGrid::numberOfDimensions() const
{
    return d_func()->numberOfDimensions;
}

const long long &kelvaraStructuredGrid::numberOfPoints(int dimension) const
{
    return d_func()->numberOfPoints.at(dimension);
}

long long kelvaraStructuredGrid::totalNumberOfPoints() const
{
    const kelvaraStructuredGridPrivate *d = d_func();
    // Starts at 1 for the product, so a grid without dimensions reports one point, not zero.
    long long total = 1;
    for (int i = 0; i < d->numberOfDimensions; ++i)
        total *= d->numberOfPoints.at(i);
    return total;
}

const QString &kelvaraStructuredGrid::dimensionName(int dimension) const
{
    return d_func()->names.at(dimension);
}

double kelvaraStructuredGrid::coordinate(int dimension, long long k) const
{
    return d_func()->coordinates.at(dimension).at(k);
}

const moxContainerVector<double> &kelvaraStructuredGrid::coordinates(int dimension) const
{
    return d_func()->coordinates.at(dimension);
}

// Sums index times stride, the stride being the product of the counts before that dimension. With
// counts {4, 3}, the point {1, 2} gets 1 + 2 * 4 = 9. Indexes are not range-checked here.
long long kelvaraStructuredGrid::pointId(const QVector<long long> &indexes) const
{
    const kelvaraStructuredGridPrivate *d = d_func();
    long long id = 0;
    long long stride = 1;
    for (int i = 0; i < d->numberOfDimensions; ++i) {
        id += indexes.at(i) * stride;
        stride *= d->numberOfPoints.at(i);
    }
    return id;
}

moxContainerVector<QVector<long long>> kelvaraStructuredGrid::indexes(IndexesType type, int dimension,
                                                                      long long index) const
{
    switch (type) {
    case AllBoundaries: {
        moxContainerVector<QVector<long long>> result;
        const int dimensions = d_func()->numberOfDimensions;
        // Trimming the dimensions before the held one keeps shared edges from being listed twice.
        // On a 4 by 3 grid, dimension 0 gives 3 + 3 points and dimension 1 gives 2 + 2, which is
        // 10, the 12 points less the 2 inside. This needs at least two points per dimension, as
        // otherwise both faces coincide. The result is ordered face by face, not by linear id.
        for (int i = 0; i < dimensions; ++i) {
            result << searchIndexes(2, i, 0);
            result << searchIndexes(2, i, numberOfPoints(i) - 1);
        }
        return result;
    }
    case Boundary:
        // Width 0 trims nothing, so a single face comes with its edges and corners.
        return searchIndexes(0, dimension, index);
    case Inside:
        // No dimension is held, so each one loses its first and last point; a dimension with fewer
        // than three points makes the result empty.
        return searchIndexes(2, -1, -1);
    case AllPoints:
    default:
        return searchIndexes(0, -1, -1);
    }
}

// Lists the points of a box in increasing linear id. With dimension >= 0 that dimension is held
// at `index` and only the dimensions before it are trimmed by width / 2 at each end.
moxContainerVector<QVector<long long>> kelvaraStructuredGrid::searchIndexes(int width, int dimension,
                                                                            long long index) const
{
    const kelvaraStructuredGridPrivate *d = d_func();
    const int dimensions = d->numberOfDimensions;

    QVector<long long> low(dimensions);
    QVector<long long> high(dimensions);
    long long total = 1;
    bool empty = false;
    for (int i = 0; i < dimensions; ++i) {
        const int trim = (dimension < 0 || i <= dimension) ? 1 : 0;
        if (i == dimension) {
            // The held dimension spans a single value and adds no factor to total.
            low[i] = index;
            high[i] = index + 1;
            continue;
        }
        const long long n = d->numberOfPoints.at(i);
        low[i] = (width * trim) / 2;
        high[i] = n - (width * trim) / 2;
        // Needed besides the test on total: two dimensions of one point each, trimmed by 2, give
        // (-1) * (-1) = 1, which would look like one valid point.
        if (high[i] <= low[i])
            empty = true;
        total *= n - width * trim;
    }

    moxContainerVector<QVector<long long>> result;
    if (empty || total <= 0)
        return result;

    // Sized before the ranges start, so threads fill existing entries and the vector never grows
    // under them.
    result.resize(total);
    // One list per point, each written by one thread: the same lists on any thread count.
    QVector<long long> *points = result.data();
    // The lambda copies these plain pointers instead of the vectors. They refer to locals, so the
    // ranges must have finished before this method returns.
    const long long *lowest = low.constData();
    const long long *highest = high.constData();
    kelvaraHJBParallel::forRanges(total, pointsPerPart, [=](long long begin, long long end, int) {
        for (long long p = begin; p < end; ++p) {
            QVector<long long> point(dimensions);
            long long *entry = point.data();
            long long stride = 1;
            for (int i = 0; i < dimensions; ++i) {
                const long long span = highest[i] - lowest[i];
                // Reads p as a number with one digit per dimension. With low {1, 0} and spans {2,
                // 3}, p = 3 gives 1 + 3 % 2 = 2 and 0 + (3 / 2) % 3 = 1. In the held dimension the
                // span is 1, so the digit is 0 and the entry equals index.
                entry[i] = lowest[i] + (p / stride) % span;
                if (i != dimension)
                    stride *= span;
            }
            points[p] = std::move(point);
        }
    });
    return result;
}

// Returns a new empty grid through the base type; the caller takes charge of the object.
moxAbstractData *createKelvaraStructuredGrid()
{
    return new kelvaraStructuredGrid;
}
