/*
 * Computes one constant derivative value for each side of a two-dimensional grid and keeps them in
 * a boundary object. The setters store the inputs, update() checks them, creates the boundary
 * object the first time and writes the four values on each successful call. Readers get the object
 * from boundaryConditions(), so update() has to succeed once before there is anything to read.
 */
#include "kelvaraHJB2DNeumannBoundaryConditions.h"
#include "kelvaraHJB2DNeumannBoundaryConditions_p.h"

#include <kelvaraCore/kelvaraData>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB/kelvaraStructuredGridBoundary>
#include <kelvaraModelProductElec/Tax>
#include <kelvaraModelProductElec/Utility>
#include <moxCore/moxAbstractProcessFactory>
#include <moxLog/moxLog>

#include <cmath>

// Both are defined here because the unique_ptr member needs the complete
// kelvaraStructuredGridBoundary type to destroy its object, and this file includes it.
kelvaraHJB2DNeumannBoundaryConditionsPrivate::kelvaraHJB2DNeumannBoundaryConditionsPrivate() = default;
kelvaraHJB2DNeumannBoundaryConditionsPrivate::~kelvaraHJB2DNeumannBoundaryConditionsPrivate() = default;

kelvaraHJB2DNeumannBoundaryConditions::kelvaraHJB2DNeumannBoundaryConditions()
    : kelvaraHJBAbstractBoundaryConditions(*new kelvaraHJB2DNeumannBoundaryConditionsPrivate, nullptr)
{
}

// The copy takes the process part only; its fields start at their initial values.
kelvaraHJB2DNeumannBoundaryConditions::kelvaraHJB2DNeumannBoundaryConditions(
    const kelvaraHJB2DNeumannBoundaryConditions &other)
    : kelvaraHJBAbstractBoundaryConditions(*new kelvaraHJB2DNeumannBoundaryConditionsPrivate, other)
{
}

kelvaraHJB2DNeumannBoundaryConditions::~kelvaraHJB2DNeumannBoundaryConditions() = default;

QString kelvaraHJB2DNeumannBoundaryConditions::identifier() const
{
    return QStringLiteral("kelvaraHJB2DNeumannBoundaryConditions");
}

void kelvaraHJB2DNeumannBoundaryConditions::setTime(const double &time)
{
    d_func()->time = time;
}

void kelvaraHJB2DNeumannBoundaryConditions::setStructuredGrid(const kelvaraStructuredGrid *grid)
{
    d_func()->grid = grid;
}

void kelvaraHJB2DNeumannBoundaryConditions::setData(const kelvaraData *data)
{
    d_func()->data = data;
}

// Null until the first successful update(). The private object keeps ownership, so callers must
// not delete the result.
kelvaraStructuredGridBoundary *kelvaraHJB2DNeumannBoundaryConditions::boundaryConditions() const
{
    return d_func()->boundary.get();
}

int kelvaraHJB2DNeumannBoundaryConditions::update()
{
    kelvaraHJB2DNeumannBoundaryConditionsPrivate *d = d_func();
    // At least one point per axis is required, as the last emission coordinate is read at index
    // numberOfPoints(0) - 1.
    if (!d->grid || d->grid->numberOfDimensions() != 2 || d->grid->numberOfPoints(0) < 1 ||
        d->grid->numberOfPoints(1) < 1 || !d->data || !d->data->utility() || !d->data->tax()) {
        moxError() << "kelvaraHJB2DNeumannBoundaryConditions: a two-dimensional grid and a bundle holding the"
                   << "utility and the tax must be set";
        return 1;
    }
    // Later calls reuse the object, so a pointer already handed out stays valid and sees the new
    // values.
    if (!d->boundary) {
        d->boundary.reset(new kelvaraStructuredGridBoundary);
        d->boundary->setStructuredGrid(d->grid);
        d->boundary->initialize();
    }
    const double a = d->data->utility()->getElasticity() * d->data->tax()->getTaxRate();
    const double eMax = d->grid->coordinate(0, d->grid->numberOfPoints(0) - 1);
    d->boundary->setMinimum(0, 0.0);
    // The derivative of exp(a * e) is a * exp(a * e): with a = 0.5 and eMax = 2 it is about 1.359.
    // When eMax is not positive the starting value is flat at 1, hence 0.
    d->boundary->setMaximum(0, eMax > 0 ? a * std::exp(a * eMax) : 0.0);
    d->boundary->setMinimum(1, 0.0);
    d->boundary->setMaximum(1, 0.0);
    return 0;
}

moxAbstractProcess *createKelvaraHJB2DNeumannBoundaryConditions()
{
    return new kelvaraHJB2DNeumannBoundaryConditions;
}

bool kelvaraHJB2DNeumannBoundaryConditions::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraHJB2DNeumannBoundaryConditions"), createKelvaraHJB2DNeumannBoundaryConditions,
        QStringLiteral("kelvaraHJBAbstractBoundaryConditions"));
}
