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
    QString error = inputError(d->matrix, d->contribution, d->grid, d->indexes, d->u, false, false);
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
    const double *e = grid.coordinates(0).array();
    const double *S = grid.coordinates(1).array();
    const double *u = d->u->array();
    double *c = d->contribution->array();
    kelvaraSparseMatrix &a = *d->matrix;
    const kelvaraData &data = *d->data;
    const moxContainerVector<QVector<long long>> &indexes = *d->indexes;

    {
        kelvaraHJB2DPointModel model(data);
        d->spotTerms.resize(std::size_t(n1));
        for (int i1 = 0; i1 < n1; ++i1)
            d->spotTerms[std::size_t(i1)] = model.spotTerms(S[i1], h1);
    }
    const kelvaraHJB2DSpotTerms *spot = d->spotTerms.data();
    d->rowSlots.update(a, n0, n1);
    // The boundary holds few points: one thread writes them, through the slots of the rows, or with an
    // insertion when the matrix lacks an entry.
    const bool bySlots = d->rowSlots.complete();
    const kelvaraHJB2DSlotTable &rowSlots = d->rowSlots;
    double *values = a.pointerCoefficientVector();
    auto set = [&](double value, int k, int column, int entry) {
        if (bySlots)
            values[rowSlots.row(k)[entry]] = value;
        else
            a.setCoefficient(value, k, column);
    };

    const long long count = indexes.count();
    kelvaraHJB2DPointModel model(data);
    for (long long i = 0; i < count; ++i) {
        const QVector<long long> &point = indexes.at(i);
        const QString error = pointError(point, i, n0, n1, false);
        if (!error.isEmpty()) {
            moxError().noquote() << identifier() + QStringLiteral(": ") + error;
            return 1;
        }
        const int i0 = static_cast<int>(point[0]);
        const int i1 = static_cast<int>(point[1]);
        const int k = i0 + n0 * i1;
        // On the maximum emission side the derivative is that of the exponential starting value.
        const double p = i0 == n0 - 1 ? model.tau() * model.gamma() * u[k] : (u[k + 1] - u[k]) / h0;
        const kelvaraHJB2DPointCoefficients co = model.at(e[i0], S[i1], spot[i1], p, u[k], h0);
        set(co.diagonal, k, k, kelvaraHJB2DSlotTable::Diagonal);

        double accumulator = 0.0;
        if (i0 == 0) {
            accumulator += -2.0 * h0 * co.cW * g0min;
            set(co.cW + co.cE, k, k + 1, kelvaraHJB2DSlotTable::East);
        } else if (i0 == n0 - 1) {
            accumulator += 2.0 * h0 * co.cE * g0max;
            set(co.cW + co.cE, k, k - 1, kelvaraHJB2DSlotTable::West);
        } else {
            set(co.cW, k, k - 1, kelvaraHJB2DSlotTable::West);
            set(co.cE, k, k + 1, kelvaraHJB2DSlotTable::East);
        }
        if (i1 == 0) {
            accumulator += -2.0 * h1 * co.cS * g1min;
            set(co.cS + co.cN, k, k + n0, kelvaraHJB2DSlotTable::North);
        } else if (i1 == n1 - 1) {
            accumulator += 2.0 * h1 * co.cN * g1max;
            set(co.cS + co.cN, k, k - n0, kelvaraHJB2DSlotTable::South);
        } else {
            set(co.cS, k, k - n0, kelvaraHJB2DSlotTable::South);
            set(co.cN, k, k + n0, kelvaraHJB2DSlotTable::North);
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
