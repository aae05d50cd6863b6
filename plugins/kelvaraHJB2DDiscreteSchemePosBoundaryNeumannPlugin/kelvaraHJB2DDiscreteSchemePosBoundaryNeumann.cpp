/*
 * Discretises a two-dimensional HJB equation at a given list of grid points, with prescribed
 * derivatives on the sides of the grid. The setters store pointers, and update() then checks them,
 * writes one five-point row per listed point into the system matrix and adds the boundary terms to
 * the right-hand side. Where a neighbour would lie outside the grid, its coefficient is folded
 * onto the opposite one. If an implicit step was set and its matrix has the same structure, its
 * rows and right-hand side are produced in the same call.
 */
#include "kelvaraHJB2DDiscreteSchemePosBoundaryNeumann.h"
#include "kelvaraHJB2DDiscreteSchemePosBoundaryNeumann_p.h"

#include <kelvaraHJB/kelvaraHJB2DPointModel>
#include <kelvaraHJB/kelvaraSparseMatrix>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB/kelvaraStructuredGridBoundary>
#include <moxCore/moxAbstractProcessFactory>
#include <moxLog/moxLog>

#include <algorithm>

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

// The same text is the key used in registered() and the prefix of the errors logged by update().
QString kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::identifier() const
{
    return QStringLiteral("kelvaraHJB2DDiscreteSchemePosBoundaryNeumann");
}

// Like the other setters, it keeps only the pointer and checks nothing; the object must still
// exist when update() runs, which is where missing inputs are reported.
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

// Returns 0 on success and 1 after logging an error. Rows of points that are not listed are left
// as they are, so the matrix can be completed by other schemes.
int kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::update()
{
    kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPrivate *d = d_func();
    // The checks are chained on an empty error: the first failure is the one reported, and the
    // tests for null come before each use of the pointer.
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
    // Each step is taken from the first two coordinates, so the stencil relies on even spacing
    // along both axes.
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
        // These terms depend only on the price coordinate and its step, so they are computed once
        // per line i1 and reused for every point on it.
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
    // This pointer, like the row starts in ptr, is used only while bySlots holds. On the other
    // path setCoefficient() may insert entries, so nothing is written through it.
    double *values = a.pointerCoefficientVector();
    auto set = [&](double value, int k, int column, int entry) {
        if (bySlots)
            values[rowSlots.row(k)[entry]] = value;
        else
            a.setCoefficient(value, k, column);
    };

    const long long count = indexes.count();
    // Cleared before the points are checked, so that a refused list leaves implicitStepWritten()
    // false.
    d->implicitWritten = false;
    // The points' indexes: the kept ones while the list shares its items with the kept copy, else read
    // and checked (a bad entry stops the update before anything is written).
    if (!(count > 0 && d->keptList.count() == count && d->keptList.constData() == indexes.constData() &&
          d->keptN0 == n0 && d->keptN1 == n1)) {
        // The kept list is dropped before reading starts. If a bad point ends the update, the next
        // call finds no match and reads the list again.
        d->keptList = moxContainerVector<QVector<long long>>();
        d->keptPoints.resize(std::size_t(2 * count));
        for (long long i = 0; i < count; ++i) {
            const QVector<long long> &point = indexes.at(i);
            if (point.size() != 2 || point[0] < 0 || point[0] >= n0 || point[1] < 0 || point[1] >= n1) {
                d->keptPoints.clear();
                moxError().noquote() << identifier() + QStringLiteral(": ") +
                                            pointError(point, i, n0, n1, false);
                return 1;
            }
            // Indexes are stored in pairs, point i at 2i and 2i + 1. The narrowing to int loses
            // nothing, since both values were just checked against the grid's sizes.
            d->keptPoints[std::size_t(2 * i)] = static_cast<int>(point[0]);
            d->keptPoints[std::size_t(2 * i + 1)] = static_cast<int>(point[1]);
        }
        // Stored only after every point has passed. The grid sizes belong to the key because
        // validity depends on them: point (5, 0) fits a grid with n0 = 10 but not one with n0 = 4.
        d->keptList = indexes;
        d->keptN0 = n0;
        d->keptN1 = n1;
    }
    const int *points = d->keptPoints.data();

    // The implicit step's rows go with the system's when both matrices share one structure.
    kelvaraSparseMatrix *m = d->implicit;
    bool implicit = false;
    // The implicit rows are copied by position from the system's, so they need complete slots as
    // well as two vectors with one entry per matrix row.
    if (m && bySlots && d->explicitPart && d->rightHandSide && d->explicitPart->count() == a.lineNumber() &&
        d->rightHandSide->count() == a.lineNumber()) {
        // Comparing the structures walks all entries of both matrices, so the answer is kept and
        // recomputed only when one of the stamps changes.
        if (d->sameStructureStamps[0] != a.structureStamp() || d->sameStructureStamps[1] != m->structureStamp()) {
            d->sameStructureStamps[0] = a.structureStamp();
            d->sameStructureStamps[1] = m->structureStamp();
            const int lines = a.lineNumber();
            const int *pa = a.lines().array();
            const int *pm = m->lines().array();
            // The order of the tests keeps the reads in range: equal row counts make the lines + 1
            // row starts comparable, and equal row starts give both matrices pa[lines] column
            // entries.
            d->sameStructure = m->lineNumber() == lines && std::equal(pa, pa + lines + 1, pm) &&
                               std::equal(a.columns().array(), a.columns().array() + pa[lines],
                                          m->columns().array());
        }
        implicit = d->sameStructure;
    }
    const int *ptr = a.lines().array();
    double *mValues = implicit ? m->pointerCoefficientVector() : nullptr;
    const double scale = -d->weight;

    kelvaraHJB2DPointModel model(data);
    // The points' rows lie apart (one per line on the emission sides): their memory is asked for a few
    // points ahead.
    const long long ahead = 8;
    for (long long i = 0; i < count; ++i) {
        // Done in two stages: 16 points ahead the row start is requested, and 8 points ahead it is
        // read to find the address of the row's values. Results do not depend on either.
        if (bySlots && i + 2 * ahead < count) {
            const int k = points[2 * (i + 2 * ahead)] + n0 * points[2 * (i + 2 * ahead) + 1];
            __builtin_prefetch(rowSlots.row(k));
            __builtin_prefetch(ptr + k);
            __builtin_prefetch(u + k);
            __builtin_prefetch(c + k, 1);
        }
        if (bySlots && i + ahead < count) {
            const int k = points[2 * (i + ahead)] + n0 * points[2 * (i + ahead) + 1];
            __builtin_prefetch(values + ptr[k], 1);
            if (implicit)
                __builtin_prefetch(mValues + ptr[k], 1);
        }
        const int i0 = points[2 * i];
        const int i1 = points[2 * i + 1];
        // Index 0 runs fastest: with n0 = 5, point (2, 3) is row 17, with neighbours 16, 18, 12
        // and 22. At i0 = n0 - 1, k + 1 would be the first point of the next line, so the
        // difference quotient cannot be used there.
        const int k = i0 + n0 * i1;
        // On the maximum emission side the derivative is that of the exponential starting value.
        const double p = i0 == n0 - 1 ? model.tau() * model.gamma() * u[k] : (u[k + 1] - u[k]) / h0;
        const kelvaraHJB2DPointCoefficients co = model.at(e[i0], S[i1], spot[i1], p, u[k], h0);
        set(co.diagonal, k, k, kelvaraHJB2DSlotTable::Diagonal);

        // Collects what the prescribed derivatives add to this row; a corner receives a term from
        // each direction, and an interior point keeps 0.
        double accumulator = 0.0;
        // The missing neighbour is eliminated by a central difference: u(-1) = u(1) - 2 * h0 *
        // g0min. With h0 = 0.5, g0min = 3, cW = 2 and cE = 4 the east entry becomes 6 and the
        // accumulator -6. On the maximum side the outer value is u(n0 - 2) + 2 * h0 * g0max, hence
        // the plus sign.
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
        // The same elimination in the second direction, where neighbours lie n0 rows apart.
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
        // Added to what the vector already holds, whereas the matrix entries are overwritten. A
        // second update() on the same vector therefore adds the terms again unless the caller
        // resets it.
        c[k] += accumulator;
        // Gives the row of I - weight * A: with weight 0.5, a diagonal of -4 and a neighbour of 2
        // become 3 and -1. The 1 is added after the loop because the loop overwrites the diagonal.
        if (implicit) {
            // M's row from the row just written: each value times -weight, the diagonal's then plus 1.
            for (int s = ptr[k]; s < ptr[k + 1]; ++s)
                mValues[s] = values[s] * scale;
            mValues[rowSlots.row(k)[kelvaraHJB2DSlotTable::Diagonal]] += 1.0;
        }
    }
    if (implicit) {
        // R from the points' final contributions (a point may be listed twice).
        const double *explicitPart = d->explicitPart->constData();
        double *r = d->rightHandSide->data();
        const double weight = d->weight;
        for (long long i = 0; i < count; ++i) {
            const int k = points[2 * i] + n0 * points[2 * i + 1];
            r[k] = c[k] * weight + explicitPart[k];
        }
        d->implicitWritten = true;
    }
    return 0;
}

// Sets the optional targets of update(): the matrix I - weight * A and the right-hand side weight
// * c + explicitPart. A null matrix turns this off. The stamps are reset because the kept
// comparison belonged to the previous matrix.
void kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::setImplicitStep(kelvaraSparseMatrix *matrix, double weight,
                                                                   const moxContainerVector<double> *explicitPart,
                                                                   moxContainerVector<double> *rightHandSide)
{
    kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPrivate *d = d_func();
    d->implicit = matrix;
    d->weight = weight;
    d->explicitPart = explicitPart;
    d->rightHandSide = rightHandSide;
    d->sameStructureStamps[0] = 0;
    d->sameStructureStamps[1] = 0;
    d->implicitWritten = false;
}

// Lets the caller find out whether update() also filled the implicit step's rows for the listed
// points; when false, they still have to be formed from the system matrix.
bool kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::implicitStepWritten() const
{
    return d_func()->implicitWritten;
}

moxAbstractProcess *createKelvaraHJB2DDiscreteSchemePosBoundaryNeumann()
{
    return new kelvaraHJB2DDiscreteSchemePosBoundaryNeumann;
}

// Registers the creator under the abstract scheme's name as well, so the type can be found among
// that interface's implementations; returns the factory's answer.
bool kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraHJB2DDiscreteSchemePosBoundaryNeumann"),
        createKelvaraHJB2DDiscreteSchemePosBoundaryNeumann,
        QStringLiteral("kelvaraHJBAbstractDiscreteScheme"));
}
