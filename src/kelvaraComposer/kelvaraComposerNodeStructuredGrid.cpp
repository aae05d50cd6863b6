/*
 * Exposes one dimension of a structured grid, picked by index, together with the grid's dimension
 * count. The count is emitted from a member of the node, while name, point count and coordinates
 * are emitted as pointers to the grid's own data. Those three therefore depend on the grid staying
 * alive.
 */
#include "kelvaraComposerNodeStructuredGrid.h"
#include "kelvaraComposerNodeStructuredGrid_p.h"

#include "kelvaraComposerNodeSupport_p.h"

namespace {
const kelvaraComposerNodeTable table("kelvaraStructuredGrid", "Structured grid",
                                     {"Structured grid", "dimension index"},
                                     {"Number of dimensions", "Name", "Number of points", "Coordinates"},
                                     kelvaraComposerNodeTable::FrameworkLabel);
}

kelvaraComposerNodeStructuredGrid::kelvaraComposerNodeStructuredGrid()
    : d(new kelvaraComposerNodeStructuredGridPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendEmitter(&d->o0);
    appendEmitter(&d->o1);
    appendEmitter(&d->o2);
    appendEmitter(&d->o3);
}

kelvaraComposerNodeStructuredGrid::~kelvaraComposerNodeStructuredGrid()
{
    delete d;
}

bool kelvaraComposerNodeStructuredGrid::isAbstractData() const
{
    return false;
}

QString kelvaraComposerNodeStructuredGrid::abstractDataType() const
{
    return QStringLiteral("kelvaraStructuredGrid");
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeStructuredGrid, table)

void kelvaraComposerNodeStructuredGrid::run()
{
    using namespace kelvaraComposerSupport;
    kelvaraStructuredGrid *grid = value(d->i0);
    const long long *index = value(d->i1);
    // A missing grid or index ends the run without a message and leaves the outputs as they were.
    if (!grid || !index)
        return;
    const int dimension = low32(*index);
    // Valid indices start at 0: a grid of 3 dimensions accepts 0, 1 and 2, and warns on 3.
    if (dimension < 0 || dimension >= grid->numberOfDimensions()) {
        moxWarn().noquote() << "dimension index" << dimension << "outside the grid's"
                            << grid->numberOfDimensions() << "dimensions in Structured grid node";
        return;
    }
    // Stored in the node because the emitter is given its address; a local variable would be gone
    // once run() returns.
    d->dimensions = grid->numberOfDimensions();
    d->o0.setData(&d->dimensions);
    // The grid hands out const references to its own members; the outputs point at them.
    d->o1.setData(const_cast<QString *>(&grid->dimensionName(dimension)));
    // The cast only fits the emitter's non-const parameter; writing through this pointer would
    // alter the grid itself.
    d->o2.setData(const_cast<long long *>(&grid->numberOfPoints(dimension)));
    d->o3.setData(const_cast<moxContainerVector<double> *>(&grid->coordinates(dimension)));
}
