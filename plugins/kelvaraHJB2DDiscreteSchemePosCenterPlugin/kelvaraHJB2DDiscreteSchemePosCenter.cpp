#include "kelvaraHJB2DDiscreteSchemePosCenter.h"
#include "kelvaraHJB2DDiscreteSchemePosCenter_p.h"

#include <kelvaraHJB/kelvaraHJB2DPointModel>
#include <kelvaraHJB/kelvaraSparseMatrix>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <moxCore/moxAbstractProcessFactory>
#include <moxLog/moxLog>

kelvaraHJB2DDiscreteSchemePosCenter::kelvaraHJB2DDiscreteSchemePosCenter()
    : kelvaraHJBAbstractDiscreteScheme(*new kelvaraHJB2DDiscreteSchemePosCenterPrivate, nullptr)
{
}

// The copy takes the process part only; its inputs start unset.
kelvaraHJB2DDiscreteSchemePosCenter::kelvaraHJB2DDiscreteSchemePosCenter(
    const kelvaraHJB2DDiscreteSchemePosCenter &other)
    : kelvaraHJBAbstractDiscreteScheme(*new kelvaraHJB2DDiscreteSchemePosCenterPrivate, other)
{
}

kelvaraHJB2DDiscreteSchemePosCenter::~kelvaraHJB2DDiscreteSchemePosCenter() = default;

QString kelvaraHJB2DDiscreteSchemePosCenter::identifier() const
{
    return QStringLiteral("kelvaraHJB2DDiscreteSchemePosCenter");
}

void kelvaraHJB2DDiscreteSchemePosCenter::setSystemMatrix(kelvaraSparseMatrix *matrix)
{
    d_func()->matrix = matrix;
}

void kelvaraHJB2DDiscreteSchemePosCenter::setContributionRhsVector(moxContainerVector<double> *vector)
{
    d_func()->contribution = vector;
}

void kelvaraHJB2DDiscreteSchemePosCenter::setStructuredGrid(kelvaraStructuredGrid *grid)
{
    d_func()->grid = grid;
}

void kelvaraHJB2DDiscreteSchemePosCenter::setIndexesList(
    const moxContainerVector<QVector<long long>> *indexes)
{
    d_func()->indexes = indexes;
}

void kelvaraHJB2DDiscreteSchemePosCenter::setData(const kelvaraData *data)
{
    d_func()->data = data;
}

void kelvaraHJB2DDiscreteSchemePosCenter::setU(const moxContainerVector<double> *u)
{
    d_func()->u = u;
}

kelvaraSparseMatrix *kelvaraHJB2DDiscreteSchemePosCenter::systemMatrix()
{
    return d_func()->matrix;
}

moxContainerVector<double> *kelvaraHJB2DDiscreteSchemePosCenter::contributionRhsVector()
{
    return d_func()->contribution;
}

int kelvaraHJB2DDiscreteSchemePosCenter::update()
{
    kelvaraHJB2DDiscreteSchemePosCenterPrivate *d = d_func();
    QString error = inputError(d->matrix, d->contribution, d->grid, d->indexes, d->u, true);
    if (error.isEmpty() && (!d->data || !kelvaraHJB2DPointModel::complete(*d->data)))
        error =
            QStringLiteral("the model bundle must hold the spot, control, emission, wealth, utility and tax");
    if (!error.isEmpty()) {
        moxError().noquote() << identifier() + QStringLiteral(": ") + error;
        return 1;
    }

    const kelvaraStructuredGrid &grid = *d->grid;
    const int n0 = static_cast<int>(grid.numberOfPoints(0));
    const double h0 = grid.coordinate(0, 1) - grid.coordinate(0, 0);
    const double h1 = grid.coordinate(1, 1) - grid.coordinate(1, 0);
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
        const double p = (u[k + 1] - u[k]) / h0;
        const kelvaraHJB2DPointCoefficients co =
            model.at(grid.coordinate(0, i0), grid.coordinate(1, i1), p, u[k], h0, h1);
        a.setCoefficient(co.diagonal, k, k);
        a.setCoefficient(co.cW, k, k - 1); // the explicit 0.0 keeps the entry in the row
        a.setCoefficient(co.cE, k, k + 1);
        a.setCoefficient(co.cS, k, k - n0);
        a.setCoefficient(co.cN, k, k + n0);
        c[k] = 0.0;
    }
    return 0;
}

moxAbstractProcess *createKelvaraHJBDiscreteSchemePosCenter()
{
    return new kelvaraHJB2DDiscreteSchemePosCenter;
}

bool kelvaraHJB2DDiscreteSchemePosCenter::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraHJB2DDiscreteSchemePosCenter"), createKelvaraHJBDiscreteSchemePosCenter,
        QStringLiteral("kelvaraHJBAbstractDiscreteScheme"));
}
