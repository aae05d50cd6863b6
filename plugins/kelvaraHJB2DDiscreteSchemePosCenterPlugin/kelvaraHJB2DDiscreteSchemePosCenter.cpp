#include "kelvaraHJB2DDiscreteSchemePosCenter.h"
#include "kelvaraHJB2DDiscreteSchemePosCenter_p.h"

#include <kelvaraHJB/kelvaraHJB2DPointModel>
#include <kelvaraHJB/kelvaraHJBParallel>
#include <kelvaraHJB/kelvaraSparseMatrix>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <moxCore/moxAbstractProcessFactory>
#include <moxLog/moxLog>

namespace {

// Listed points per thread below which an assembly runs on one thread.
const long long pointsPerPart = 2048;

} // namespace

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
    QString error = inputError(d->matrix, d->contribution, d->grid, d->indexes, d->u, true, false);
    if (error.isEmpty() && (!d->data || !kelvaraHJB2DPointModel::complete(*d->data)))
        error =
            QStringLiteral("the model bundle must hold the spot, control, emission, wealth, utility and tax");
    if (!error.isEmpty()) {
        moxError().noquote() << identifier() + QStringLiteral(": ") + error;
        return 1;
    }

    const kelvaraStructuredGrid &grid = *d->grid;
    const int n0 = static_cast<int>(grid.numberOfPoints(0));
    const int n1 = static_cast<int>(grid.numberOfPoints(1));
    const double h0 = grid.coordinate(0, 1) - grid.coordinate(0, 0);
    const double h1 = grid.coordinate(1, 1) - grid.coordinate(1, 0);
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
    // Rows are independent and each is written through its own slots; a matrix that lacks an entry
    // gets it inserted, one point after the other.
    const bool bySlots = d->rowSlots.complete();
    const kelvaraHJB2DSlotTable &rowSlots = d->rowSlots;
    double *values = a.pointerCoefficientVector();

    const long long count = indexes.count();
    const int parts = bySlots ? kelvaraHJBParallel::parts(count, pointsPerPart) : 1;
    std::vector<long long> firstBad(std::size_t(parts), -1);
    auto assemble = [&](long long begin, long long end, int part) {
        kelvaraHJB2DPointModel model(data);
        for (long long i = begin; i < end; ++i) {
            const QVector<long long> &point = indexes.at(i);
            if (point.size() != 2 || point[0] < 1 || point[0] >= n0 - 1 || point[1] < 1 ||
                point[1] >= n1 - 1) {
                firstBad[std::size_t(part)] = i;
                return;
            }
            const int i0 = static_cast<int>(point[0]);
            const int i1 = static_cast<int>(point[1]);
            const int k = i0 + n0 * i1;
            const double p = (u[k + 1] - u[k]) / h0;
            const kelvaraHJB2DPointCoefficients co = model.at(e[i0], S[i1], spot[i1], p, u[k], h0);
            if (bySlots) {
                const int *slot = rowSlots.row(k);
                values[slot[kelvaraHJB2DSlotTable::Diagonal]] = co.diagonal;
                values[slot[kelvaraHJB2DSlotTable::West]] = co.cW; // the explicit 0.0 keeps the entry
                values[slot[kelvaraHJB2DSlotTable::East]] = co.cE;
                values[slot[kelvaraHJB2DSlotTable::South]] = co.cS;
                values[slot[kelvaraHJB2DSlotTable::North]] = co.cN;
            } else {
                a.setCoefficient(co.diagonal, k, k);
                a.setCoefficient(co.cW, k, k - 1);
                a.setCoefficient(co.cE, k, k + 1);
                a.setCoefficient(co.cS, k, k - n0);
                a.setCoefficient(co.cN, k, k + n0);
            }
            c[k] = 0.0;
        }
    };
    if (parts == 1)
        assemble(0, count, 0);
    else
        kelvaraHJBParallel::forParts(count, parts, assemble);

    for (long long bad : firstBad) {
        if (bad >= 0) {
            moxError().noquote() << identifier() + QStringLiteral(": ") +
                                        pointError(indexes.at(bad), bad, n0, n1, true);
            return 1;
        }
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
