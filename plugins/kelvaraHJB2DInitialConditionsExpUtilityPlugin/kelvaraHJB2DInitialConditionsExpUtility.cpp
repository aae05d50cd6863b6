/*
 * Fills a vector supplied by the caller with a starting value that depends on emission alone. The
 * setters just store pointers, so the grid, the data and the vector must be set before update()
 * and still exist while it runs. update() checks them, derives one exponent factor from the
 * utility and the tax, and writes the vector in place.
 */
#include "kelvaraHJB2DInitialConditionsExpUtility.h"
#include "kelvaraHJB2DInitialConditionsExpUtility_p.h"

#include <kelvaraCore/kelvaraData>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraModelProductElec/Tax>
#include <kelvaraModelProductElec/Utility>
#include <moxCore/moxAbstractProcessFactory>
#include <moxLog/moxLog>

#include <cmath>

kelvaraHJB2DInitialConditionsExpUtility::kelvaraHJB2DInitialConditionsExpUtility()
    : kelvaraHJBAbstractInitialConditions(*new kelvaraHJB2DInitialConditionsExpUtilityPrivate, nullptr)
{
}

// The copy takes the process part only; its fields start unset.
kelvaraHJB2DInitialConditionsExpUtility::kelvaraHJB2DInitialConditionsExpUtility(
    const kelvaraHJB2DInitialConditionsExpUtility &other)
    : kelvaraHJBAbstractInitialConditions(*new kelvaraHJB2DInitialConditionsExpUtilityPrivate, other)
{
}

kelvaraHJB2DInitialConditionsExpUtility::~kelvaraHJB2DInitialConditionsExpUtility() = default;

QString kelvaraHJB2DInitialConditionsExpUtility::identifier() const
{
    return QStringLiteral("kelvaraHJB2DInitialConditionsExpUtility");
}

void kelvaraHJB2DInitialConditionsExpUtility::setStructuredGrid(const kelvaraStructuredGrid *grid)
{
    d_func()->grid = grid;
}

void kelvaraHJB2DInitialConditionsExpUtility::setValueFunctionApproximation(moxContainerVector<double> *u)
{
    d_func()->u = u;
}

void kelvaraHJB2DInitialConditionsExpUtility::setData(const kelvaraData *data)
{
    d_func()->data = data;
}

// The vector passed to setValueFunctionApproximation(), not a copy; null until one is set.
moxContainerVector<double> *kelvaraHJB2DInitialConditionsExpUtility::valueFunctionApproximation()
{
    return d_func()->u;
}

int kelvaraHJB2DInitialConditionsExpUtility::update()
{
    kelvaraHJB2DInitialConditionsExpUtilityPrivate *d = d_func();
    // The null tests come first in each chain, since the later operands call through the same
    // pointers.
    if (!d->grid || d->grid->numberOfDimensions() != 2 || !d->u || !d->data || !d->data->utility() ||
        !d->data->tax()) {
        moxError()
            << "kelvaraHJB2DInitialConditionsExpUtility: a two-dimensional grid, the value function and a"
            << "bundle holding the utility and the tax must be set";
        return 1;
    }
    const long long n0 = d->grid->numberOfPoints(0);
    const long long n1 = d->grid->numberOfPoints(1);
    // The vector is not resized here: its size must already match the grid, or it is left
    // untouched.
    if (d->u->count() != n0 * n1) {
        moxError() << "kelvaraHJB2DInitialConditionsExpUtility: the value function holds" << d->u->count()
                   << "values for a grid of" << n0 * n1 << "points";
        return 1;
    }
    const double a = d->data->utility()->getElasticity() * d->data->tax()->getTaxRate();
    moxContainerVector<double> &u = *d->u;
    for (long long i = 0; i < n0; ++i) {
        const double e = d->grid->coordinate(0, i);
        // With a = 0.5 and e = 2 this gives exp(1), about 2.718. At e = 0 both branches equal 1,
        // so the value has no jump there.
        const double value = e > 0 ? std::exp(a * e) : 1.0;
        // Emission runs fastest in the vector: with n0 = 3, point i = 1, j = 2 lies at 1 + 3 * 2 =
        // 7.
        for (long long j = 0; j < n1; ++j)
            u[i + n0 * j] = value;
    }
    return 0;
}

moxAbstractProcess *createKelvaraHJB2DInitialConditionsExpUtility()
{
    return new kelvaraHJB2DInitialConditionsExpUtility;
}

bool kelvaraHJB2DInitialConditionsExpUtility::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraHJB2DInitialConditionsExpUtility"),
        createKelvaraHJB2DInitialConditionsExpUtility, QStringLiteral("kelvaraHJBAbstractInitialConditions"));
}
