/*
 * Extends an incoming grid by one evenly spaced dimension and emits that grid again. run() checks
 * the required grid and name, fills in defaults for the other ports and tests the point count
 * against the limits, all before the first setter is called, so a rejected run leaves the grid as
 * it came. The setters then work on the object that writable() hands out, which lets several of
 * these nodes in a row build a grid dimension by dimension.
 */
#include "kelvaraComposerNodeStructuredGridBuilder.h"
#include "kelvaraComposerNodeStructuredGridBuilder_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <climits>

namespace {
const kelvaraComposerNodeTable table("kelvaraStructuredGridBuilder", "StructuredGridBuilder",
                                     {"Structured Grid", "Name", "Minimum Value", "Maximum Value",
                                      "Number Of Points"},
                                     {"Structured Grid"}, kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeStructuredGridBuilder::kelvaraComposerNodeStructuredGridBuilder()
    : d(new kelvaraComposerNodeStructuredGridBuilderPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    appendReceiver(&d->i4);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeStructuredGridBuilder::~kelvaraComposerNodeStructuredGridBuilder()
{
    // The grid kept in d is not deleted here, because it came in through a port.
    delete d;
}

bool kelvaraComposerNodeStructuredGridBuilder::isAbstractProcess() const
{
    return false;
}

QString kelvaraComposerNodeStructuredGridBuilder::abstractProcessType() const
{
    return QStringLiteral("kelvaraStructuredGridBuilder");
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeStructuredGridBuilder, table)

void kelvaraComposerNodeStructuredGridBuilder::run()
{
    using namespace kelvaraComposerSupport;
    if (missing(d->i0)) {
        moxError().noquote() << "Unable to create kelvaraStructuredGrid.";
        return;
    }
    if (missing(d->i1)) {
        moxError().noquote() << "name is missing in Structured Grid Builder node.";
        return;
    }
    double min = 0.0;
    double max = 1.0;
    long long n = 2;
    if (!missing(d->i2))
        min = *value(d->i2);
    if (!missing(d->i3))
        max = *value(d->i3);
    if (!missing(d->i4))
        n = *value(d->i4);
    // The grid reader's limits: fewer than one point or more than it accepts make no grid.
    kelvaraStructuredGrid *grid = writable(d->i0);
    // A dimension that has no points yet counts as one, otherwise the product would drop to zero
    // and the limit test below would pass for every n in range.
    long long total = 1;
    for (int k = 0; k < grid->numberOfDimensions(); ++k)
        total *= qMax(1LL, grid->numberOfPoints(k));
    // Testing n < 1 first keeps the division from dividing by zero, and dividing avoids the
    // overflow that total * n could bring. With total = 1000000 and n = 3000 the quotient is
    // 715827, so the grid is refused.
    if (n < 1 || n > kelvaraComposerGridMaximumPoints || total > INT_MAX / n) {
        moxError().noquote() << "Number Of Points" << n << "is outside 1 ..."
                             << kelvaraComposerGridMaximumPoints
                             << "(at most 2147483647 points in all) in Structured Grid Builder node.";
        return;
    }
    d->grid = grid;
    const QString name = *value(d->i1);
    // The old count, read before the grid grows, is the zero-based index of the new dimension: a
    // grid of 2 dimensions gets index 2 and a count of 3.
    const int dimension = grid->numberOfDimensions();
    grid->setNumberOfDimensions(dimension + 1);
    grid->setDimensionName(dimension, name);
    grid->setNumberOfPoints(dimension, n);
    // One point sits at the minimum (the step would divide by zero).
    const double step = n > 1 ? (max - min) / double(n - 1) : 0.0;
    // For a minimum of 0, a maximum of 1 and n = 5 the step is 0.25 and the coordinates are 0,
    // 0.25, 0.5, 0.75 and 1; the defaults alone give 0 and 1.
    moxContainerVector<double> coordinates(n);
    double *c = coordinates.data();
    for (long long k = 0; k < n; ++k)
        c[k] = min + double(k) * step;
    grid->setCoordinates(dimension, coordinates);
    d->o0.setData(grid);
}
