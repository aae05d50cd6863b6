/*
 * Keeps one minimum and one maximum value per dimension of a structured grid. The order of calls
 * matters: setStructuredGrid, then initialize, which sizes both lists from the grid and zeroes
 * them, then setMinimum and setMaximum. The accessors read the lists and do not consult the grid
 * again.
 */
#include "kelvaraStructuredGridBoundary.h"
#include "kelvaraStructuredGridBoundary_p.h"

#include "kelvaraStructuredGrid.h"

kelvaraStructuredGridBoundary::kelvaraStructuredGridBoundary()
    : moxAbstractData(*new kelvaraStructuredGridBoundaryPrivate, nullptr)
{
}

kelvaraStructuredGridBoundary::kelvaraStructuredGridBoundary(const kelvaraStructuredGridBoundary &other)
    : moxAbstractData(*new kelvaraStructuredGridBoundaryPrivate(*other.d_func()), other)
{
}

kelvaraStructuredGridBoundary::~kelvaraStructuredGridBoundary() = default;

kelvaraStructuredGridBoundary &
kelvaraStructuredGridBoundary::operator=(const kelvaraStructuredGridBoundary &other)
{
    if (&other == this)
        return *this;
    moxAbstractData::copy(other);
    kelvaraStructuredGridBoundaryPrivate *d = d_func();
    const kelvaraStructuredGridBoundaryPrivate *o = other.d_func();
    // Only the pointer is copied, so both objects refer to the same grid.
    d->grid = o->grid;
    d->minimumValues = o->minimumValues;
    d->maximumValues = o->maximumValues;
    return *this;
}

// Compares identity, not values: two objects with equal limits are still different.
bool kelvaraStructuredGridBoundary::operator==(const kelvaraStructuredGridBoundary &other) const
{
    return &other == this;
}

QString kelvaraStructuredGridBoundary::description() const
{
    return QStringLiteral("kelvaraStructuredGridBoundary");
}

QString kelvaraStructuredGridBoundary::identifier() const
{
    return QStringLiteral("kelvaraStructuredGridBoundary");
}

void kelvaraStructuredGridBoundary::setStructuredGrid(const kelvaraStructuredGrid *grid)
{
    // Does not resize the value lists; initialize has to follow when the new grid has another
    // number of dimensions.
    d_func()->grid = grid;
}

const kelvaraStructuredGrid *kelvaraStructuredGridBoundary::structuredGrid() const
{
    return d_func()->grid;
}

void kelvaraStructuredGridBoundary::initialize()
{
    kelvaraStructuredGridBoundaryPrivate *d = d_func();
    // Without a grid the number of dimensions is unknown, so the lists stay as they are.
    if (!d->grid)
        return;
    const int dimensions = d->grid->numberOfDimensions();
    d->minimumValues.resize(dimensions);
    d->maximumValues.resize(dimensions);
    // Fills after the resize so that values from an earlier setup are reset too; calling
    // initialize again discards limits already set.
    d->minimumValues.fill(0.0);
    d->maximumValues.fill(0.0);
}

void kelvaraStructuredGridBoundary::setMinimum(int dimension, const double &value)
{
    d_func()->minimumValues.replace(dimension, value);
}

void kelvaraStructuredGridBoundary::setMaximum(int dimension, const double &value)
{
    d_func()->maximumValues.replace(dimension, value);
}

int kelvaraStructuredGridBoundary::numberOfDimensions() const
{
    // Counts the values held rather than asking the grid, and takes the smaller list so that an
    // index below the result is valid in both.
    return static_cast<int>(qMin(d_func()->minimumValues.count(), d_func()->maximumValues.count()));
}

const double &kelvaraStructuredGridBoundary::minimum(int dimension) const
{
    return d_func()->minimumValues.at(dimension);
}

const double &kelvaraStructuredGridBoundary::maximum(int dimension) const
{
    return d_func()->maximumValues.at(dimension);
}

moxAbstractData *createKelvaraStructuredGridBoundary()
{
    return new kelvaraStructuredGridBoundary;
}
