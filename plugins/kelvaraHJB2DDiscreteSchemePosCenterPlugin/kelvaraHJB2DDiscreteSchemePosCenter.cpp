#include "kelvaraHJB2DDiscreteSchemePosCenter.h"
#include "kelvaraHJB2DDiscreteSchemePosCenter_p.h"

#include <kelvaraHJB/kelvaraHJB2DPointModel>
#include <kelvaraHJB/kelvaraHJBParallel>
#include <kelvaraHJB/kelvaraSparseMatrix>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <moxCore/moxAbstractProcessFactory>
#include <moxLog/moxLog>

#include <algorithm>
#include <cstring>

namespace {

// Listed points per thread below which an assembly runs on one thread.
const long long pointsPerPart = 2048;
// Index-list entries read ahead of the point being assembled.
const long long prefetchAhead = 16;

// The inputs of a tabulated assembly, read once per range.
struct TabulatedRows
{
    const QVector<long long> *list;
    int n0;
    int n1;
    double h0;
    const double *u;
    double *c;
    double *values;
    const kelvaraHJB2DSlotTable *table;
    const kelvaraHJB2DSpotTerms *spot;
    const double *offsets;
    const double *east;
    const double *diagonal;
    const double *rate;
    double controlGamma;
    // The list as the last assembly read it (shared copies, so a changed entry has another data
    // pointer) and per entry its point id and spot index; null when there is none of this length.
    const QVector<long long> *kept;
    const int *points;
};

// The row of point k at spot index i1 from the row tables.
template <int Plants> inline void tabulatedRow(const TabulatedRows &t, int k, int i1)
{
    const double *u = t.u;
    const double p = (u[k + 1] - u[k]) / t.h0;
    const int row =
        kelvaraHJB2DPointModel::pattern(Plants, t.rate, t.controlGamma, t.offsets + i1 * Plants, p, u[k]) +
        (i1 << Plants);
    const int *slot = t.table->row(k);
    double *values = t.values;
    values[slot[kelvaraHJB2DSlotTable::Diagonal]] = t.diagonal[row];
    values[slot[kelvaraHJB2DSlotTable::West]] = 0.0; // the explicit 0.0 keeps the entry
    values[slot[kelvaraHJB2DSlotTable::East]] = t.east[row];
    values[slot[kelvaraHJB2DSlotTable::South]] = t.spot[i1].cS;
    values[slot[kelvaraHJB2DSlotTable::North]] = t.spot[i1].cN;
    t.c[k] = 0.0;
}

// Rows begin to end of the interior points from the row tables of Plants plants, through the slots.
// Entries the last assembly read unchanged come from its point ids; *read tells whether the list
// itself was read. Returns the first entry that is not an interior point, or -1.
template <int Plants>
long long assembleTabulated(const TabulatedRows &t, long long begin, long long end, bool *read)
{
    const QVector<long long> *list = t.list;
    const TabulatedRows rows = t;
    if (rows.kept &&
        std::memcmp(static_cast<const void *>(list + begin), static_cast<const void *>(rows.kept + begin),
                    std::size_t(end - begin) * sizeof(QVector<long long>)) == 0) {
        const int *points = rows.points;
        for (long long i = begin; i < end; ++i)
            tabulatedRow<Plants>(rows, points[2 * i], points[2 * i + 1]);
        *read = false;
        return -1;
    }
    *read = true;
    const int n0 = rows.n0;
    const int n1 = rows.n1;
    for (long long i = begin; i < end; ++i) {
        if (i + prefetchAhead < end)
            __builtin_prefetch(list[i + prefetchAhead].constData());
        const QVector<long long> &point = list[i];
        if (point.size() != 2 || point[0] < 1 || point[0] >= n0 - 1 || point[1] < 1 || point[1] >= n1 - 1)
            return i;
        tabulatedRow<Plants>(rows, static_cast<int>(point[0]) + n0 * static_cast<int>(point[1]),
                             static_cast<int>(point[1]));
    }
    return -1;
}

using TabulatedKernel = long long (*)(const TabulatedRows &, long long, long long, bool *);

TabulatedKernel tabulatedKernel(int plants)
{
    switch (plants) {
    case 0:
        return assembleTabulated<0>;
    case 1:
        return assembleTabulated<1>;
    case 2:
        return assembleTabulated<2>;
    case 3:
        return assembleTabulated<3>;
    case 4:
        return assembleTabulated<4>;
    case 5:
        return assembleTabulated<5>;
    case 6:
        return assembleTabulated<6>;
    default:
        return nullptr;
    }
}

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

    // Per spot value its terms and, with few plants, its row table: a point then only finds its
    // decision pattern and reads the row's coefficients.
    int plants = -1;
    double controlGamma = 0.0;
    {
        kelvaraHJB2DPointModel model(data);
        d->spotTerms.resize(std::size_t(n1));
        for (int i1 = 0; i1 < n1; ++i1)
            d->spotTerms[std::size_t(i1)] = model.spotTerms(S[i1], h1);
        plants = model.tabulatedPlants();
        controlGamma = model.controlGamma();
        if (plants >= 0) {
            d->rates.assign(model.rates(), model.rates() + plants);
            const std::size_t patterns = std::size_t(1) << plants;
            d->offsets.resize(std::size_t(n1) * std::size_t(plants));
            d->east.resize(std::size_t(n1) * patterns);
            d->diagonal.resize(std::size_t(n1) * patterns);
            for (int i1 = 0; i1 < n1; ++i1)
                model.rowTable(S[i1], d->spotTerms[std::size_t(i1)], h0,
                               d->offsets.data() + std::size_t(i1) * std::size_t(plants),
                               d->east.data() + std::size_t(i1) * patterns,
                               d->diagonal.data() + std::size_t(i1) * patterns);
        }
    }
    const kelvaraHJB2DSpotTerms *spot = d->spotTerms.data();
    const double *offsets = d->offsets.data();
    const double *east = d->east.data();
    const double *diagonal = d->diagonal.data();
    d->rowSlots.update(a, n0, n1);
    // Rows are independent and each is written through its own slots; a matrix that lacks an entry
    // gets it inserted, one point after the other.
    const bool bySlots = d->rowSlots.complete();
    const kelvaraHJB2DSlotTable &rowSlots = d->rowSlots;
    double *values = a.pointerCoefficientVector();

    const long long count = indexes.count();
    const int parts = bySlots ? kelvaraHJBParallel::parts(count, pointsPerPart) : 1;
    std::vector<long long> firstBad(std::size_t(parts), -1);
    const TabulatedKernel kernel = bySlots ? tabulatedKernel(plants) : nullptr;
    const bool kept = kernel && count > 0 && d->keptPoints.size() == std::size_t(count);
    TabulatedRows rows{indexes.constData(),
                       n0,
                       n1,
                       h0,
                       u,
                       c,
                       values,
                       &rowSlots,
                       spot,
                       offsets,
                       east,
                       diagonal,
                       d->rates.data(),
                       controlGamma,
                       kept ? d->keptPoints.data() : nullptr,
                       kept ? d->pointIds.data() : nullptr};
    std::vector<char> readOf(std::size_t(parts), 0);
    auto assemble = [&](long long begin, long long end, int part) {
        if (kernel) {
            bool read = false;
            firstBad[std::size_t(part)] = kernel(rows, begin, end, &read);
            readOf[std::size_t(part)] = read;
            return;
        }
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
            d->keptPoints.clear();
            d->pointIds.clear();
            moxError().noquote() << identifier() + QStringLiteral(": ") +
                                        pointError(indexes.at(bad), bad, n0, n1, true);
            return 1;
        }
    }
    // Every entry is an interior point: keep the list read for the next assembly.
    if (kernel && std::find(readOf.begin(), readOf.end(), 1) != readOf.end()) {
        const QVector<long long> *list = indexes.constData();
        d->keptPoints.assign(list, list + count);
        d->pointIds.resize(std::size_t(2 * count));
        for (long long i = 0; i < count; ++i) {
            d->pointIds[std::size_t(2 * i)] = int(list[i][0] + n0 * list[i][1]);
            d->pointIds[std::size_t(2 * i + 1)] = int(list[i][1]);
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
