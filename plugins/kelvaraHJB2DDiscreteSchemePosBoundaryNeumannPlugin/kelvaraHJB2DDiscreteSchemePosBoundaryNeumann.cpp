#include "kelvaraHJB2DDiscreteSchemePosBoundaryNeumann.h"
#include "kelvaraHJB2DDiscreteSchemePosBoundaryNeumann_p.h"

#include <kelvaraHJB/kelvaraHJB2DPointModel>
#include <kelvaraHJB/kelvaraSparseMatrix>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB/kelvaraStructuredGridBoundary>
#include <moxCore/moxAbstractProcessFactory>
#include <moxLog/moxLog>

kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::kelvaraHJB2DDiscreteSchemePosBoundaryNeumann()
    : kelvaraHJBAbstractDiscreteScheme(*new kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPrivate, nullptr)
{
}

// The copy takes the process part only; its inputs start unset.
kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::kelvaraHJB2DDiscreteSchemePosBoundaryNeumann(
    const kelvaraHJB2DDiscreteSchemePosBoundaryNeumann &other)
    : kelvaraHJBAbstractDiscreteScheme(*new kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPrivate, other)
{
}

kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::~kelvaraHJB2DDiscreteSchemePosBoundaryNeumann() = default;

QString kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::identifier() const
{
    return QStringLiteral("kelvaraHJB2DDiscreteSchemePosBoundaryNeumann");
}

void kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::setSystemMatrix(kelvaraSparseMatrix *matrix)
{
    d_func()->matrix = matrix;
}

void kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::setContributionRhsVector(
    moxContainerVector<double> *vector)
{
    d_func()->contribution = vector;
}

void kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::setStructuredGrid(kelvaraStructuredGrid *grid)
{
    d_func()->grid = grid;
}

void kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::setIndexesList(
    const moxContainerVector<QVector<long long>> *indexes)
{
    d_func()->indexes = indexes;
}

void kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::setData(const kelvaraData *data)
{
    d_func()->data = data;
}

void kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::setU(const moxContainerVector<double> *u)
{
    d_func()->u = u;
}

void kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::setBoundaryConditions(
    const kelvaraStructuredGridBoundary *boundary)
{
    d_func()->boundary = boundary;
}

kelvaraSparseMatrix *kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::systemMatrix()
{
    return d_func()->matrix;
}

moxContainerVector<double> *kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::contributionRhsVector()
{
    return d_func()->contribution;
}

int kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::update()
{
    kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPrivate *d = d_func();
    QString error = inputError(d->matrix, d->contribution, d->grid, d->indexes, d->u, false);
    if (error.isEmpty() && (!d->data || !kelvaraHJB2DPointModel::complete(*d->data)))
        error =
            QStringLiteral("the model bundle must hold the spot, control, emission, wealth, utility and tax");
    if (error.isEmpty() && (!d->boundary || d->boundary->numberOfDimensions() < 2))
        error = QStringLiteral("the boundary conditions must be set and hold values for both dimensions");
    if (!error.isEmpty()) {
        moxError().noquote() << identifier() + QStringLiteral(": ") + error;
        return 1;
    }

    const kelvaraStructuredGrid &grid = *d->grid;
    const int n0 = static_cast<int>(grid.numberOfPoints(0));
    const int n1 = static_cast<int>(grid.numberOfPoints(1));
    const double h0 = grid.coordinate(0, 1) - grid.coordinate(0, 0);
    const double h1 = grid.coordinate(1, 1) - grid.coordinate(1, 0);
    const double g0min = d->boundary->minimum(0);
    const double g0max = d->boundary->maximum(0);
    const double g1min = d->boundary->minimum(1);
    const double g1max = d->boundary->maximum(1);
    const moxContainerVector<double> &u = *d->u;
    moxContainerVector<double> &c = *d->contribution;
    kelvaraSparseMatrix &a = *d->matrix;
    kelvaraHJB2DPointModel model(*d->data);

    const long long count = d->indexes->count();
    for (long long i = 0; i < count; ++i) {
        const QVector<long long> &point = d->indexes->at(i);
        const int i0 = static_cast<int>(point[0]);
        const int i1 = static_cast<int>(point[1]);
        const int k = i0 + n0 * i1;
        // On the maximum emission side the derivative is that of the exponential starting value.
        const double p = i0 == n0 - 1 ? model.tau() * model.gamma() * u[k] : (u[k + 1] - u[k]) / h0;
        const kelvaraHJB2DPointCoefficients co =
            model.at(grid.coordinate(0, i0), grid.coordinate(1, i1), p, u[k], h0, h1);
        a.setCoefficient(co.diagonal, k, k);

        double accumulator = 0.0;
        if (i0 == 0) {
            accumulator += -2.0 * h0 * co.cW * g0min;
            a.setCoefficient(co.cW + co.cE, k, k + 1);
        } else if (i0 == n0 - 1) {
            accumulator += 2.0 * h0 * co.cE * g0max;
            a.setCoefficient(co.cW + co.cE, k, k - 1);
        } else {
            a.setCoefficient(co.cW, k, k - 1);
            a.setCoefficient(co.cE, k, k + 1);
        }
        if (i1 == 0) {
            accumulator += -2.0 * h1 * co.cS * g1min;
            a.setCoefficient(co.cS + co.cN, k, k + n0);
        } else if (i1 == n1 - 1) {
            accumulator += 2.0 * h1 * co.cN * g1max;
            a.setCoefficient(co.cS + co.cN, k, k - n0);
        } else {
            a.setCoefficient(co.cS, k, k - n0);
            a.setCoefficient(co.cN, k, k + n0);
        }
        c[k] += accumulator;
    }
    return 0;
}

moxAbstractProcess *createKelvaraHJB2DDiscreteSchemePosBoundaryNeumann()
{
    return new kelvaraHJB2DDiscreteSchemePosBoundaryNeumann;
}

bool kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraHJB2DDiscreteSchemePosBoundaryNeumann"),
        createKelvaraHJB2DDiscreteSchemePosBoundaryNeumann,
        QStringLiteral("kelvaraHJBAbstractDiscreteScheme"));
}
