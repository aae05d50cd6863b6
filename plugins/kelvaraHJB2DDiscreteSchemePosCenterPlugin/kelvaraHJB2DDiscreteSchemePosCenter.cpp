/*
 * Assembles the five-point matrix rows of the listed interior points of an n0 x n1 grid and sets
 * their right-hand-side contribution to zero. The setters only store pointers; update() checks
 * them, tabulates the coefficients per spot index and decision pattern, then writes the rows. The
 * first pass over an index list checks each entry and, when a tabulated kernel ran, keeps the list
 * as runs of neighbouring points. Later passes over the same list follow those runs without
 * checking again, and only they can also fill the implicit step given through setImplicitStep(). A
 * caller therefore asks implicitStepWritten() after update() before relying on that step.
 */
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
    // Plants values per spot index, so those of i1 start at i1 * Plants.
    const double *offsets;
    // One value per spot index and decision pattern, laid out like diagonal: 2^Plants consecutive
    // entries for each i1.
    const double *east;
    const double *diagonal;
    const double *rate;
    double controlGamma;
    // Runs of the kept list; with the implicit step its matrix's values, tables and vectors.
    const kelvaraHJB2DDiscreteSchemePosCenterPrivate::Run *runs;
    // This and the other implicit fields stay null or zero unless update() has found the implicit
    // matrix usable; only the Implicit kernels read them.
    double *implicitValues;
    const double *implicitEast;
    const double *implicitDiagonal;
    const kelvaraHJB2DSpotTerms *implicitSpot;
    double implicitWest;
    double weight;
    // The explicit part of the implicit step, indexed by point; not the emission coordinates that
    // update() calls e.
    const double *e;
    double *r;
};

// The row of point k at spot index i1 from the row tables.
template <int Plants> inline void tabulatedRow(const TabulatedRows &t, int k, int i1)
{
    const double *u = t.u;
    // Forward difference towards the East neighbour. It reads u[k + 1], so the point must not lie
    // on the last index of the first axis.
    const double p = (u[k + 1] - u[k]) / t.h0;
    // The pattern picks one of the 2^Plants entries belonging to i1. With two plants, i1 = 3 and
    // pattern 1 the row is 1 + (3 << 2) = 13.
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
    // An interior row has no known boundary part, and the zero also clears what an earlier
    // assembly left here.
    t.c[k] = 0.0;
}

// Rows begin to end of the interior points from the row tables of Plants plants, through the slots,
// reading the list. Returns the first entry that is not an interior point, or -1.
template <int Plants> long long assembleTabulated(const TabulatedRows &t, long long begin, long long end)
{
    const QVector<long long> *list = t.list;
    const TabulatedRows rows = t;
    const int n0 = rows.n0;
    const int n1 = rows.n1;
    for (long long i = begin; i < end; ++i) {
        // Each entry is a QVector with its own storage, so that storage is requested early; the
        // bound keeps the look-ahead inside this range.
        if (i + prefetchAhead < end)
            __builtin_prefetch(list[i + prefetchAhead].constData());
        const QVector<long long> &point = list[i];
        // The size is tested first because the two indexes are read right after. With n0 = 5 the
        // first index may be 1 to 3, which keeps k - 1, k + 1, k - n0 and k + n0 inside the grid.
        // Rows before a rejected entry have already been written.
        if (point.size() != 2 || point[0] < 1 || point[0] >= n0 - 1 || point[1] < 1 || point[1] >= n1 - 1)
            return i;
        // Points are numbered along the first axis: with n0 = 5, point (2, 3) is k = 2 + 5 * 3 =
        // 17, its West and East neighbours are 16 and 18, South and North 12 and 22.
        tabulatedRow<Plants>(rows, static_cast<int>(point[0]) + n0 * static_cast<int>(point[1]),
                             static_cast<int>(point[1]));
    }
    return -1;
}

// The rows of runs first to last of the kept list. A run whose rows lie in order (South, West,
// diagonal, East, North, row after row) is written straight along its slots, the others through
// the slot table. With Implicit every run lies in order in both matrices and the implicit step's
// rows and right-hand side are written too, with the values the caller's pass would compute.
template <int Plants, bool Implicit> void assembleRuns(const TabulatedRows &t, long long first, long long last)
{
    const double *u = t.u;
    const double h0 = t.h0;
    const double *rate = t.rate;
    const double controlGamma = t.controlGamma;
    const double *diagonal = t.diagonal;
    const double *east = t.east;
    const double *implicitDiagonal = t.implicitDiagonal;
    const double *implicitEast = t.implicitEast;
    const double implicitWest = t.implicitWest;
    const double weight = t.weight;
    for (long long r = first; r < last; ++r) {
        const kelvaraHJB2DDiscreteSchemePosCenterPrivate::Run run = t.runs[r];
        // Only the plain kernel needs this fallback; update() picks the Implicit one only after
        // runSlots() has accepted every run in both matrices.
        if (!Implicit && run.slot < 0) {
            for (int j = 0; j < run.length; ++j)
                tabulatedRow<Plants>(t, run.k + j, run.i1);
            continue;
        }
        // All points of a run share i1, so the South and North coefficients, the offsets and the
        // table base are read once per run.
        const double cS = t.spot[run.i1].cS;
        const double cN = t.spot[run.i1].cN;
        const double *offsets = t.offsets + run.i1 * Plants;
        const int rowBase = run.i1 << Plants;
        // From here the j-th row of the run occupies v[5 * j] to v[5 * j + 4], which holds only
        // because runSlots() found the rows adjacent and complete.
        double *v = t.values + run.slot;
        double *c = t.c + run.k;
        const double *uk = u + run.k;
        double *m = Implicit ? t.implicitValues + run.implicitSlot : nullptr;
        const double mS = Implicit ? t.implicitSpot[run.i1].cS : 0.0;
        const double mN = Implicit ? t.implicitSpot[run.i1].cN : 0.0;
        const double *e = Implicit ? t.e + run.k : nullptr;
        double *rhs = Implicit ? t.r + run.k : nullptr;
        const int length = run.length;
        // The decision patterns of a stretch of points first (a loop the compiler vectorises), then
        // their rows.
        constexpr int stretch = 256;
        int rowOf[stretch];
        // A fixed buffer serves runs of any length: 600 points are handled as 256, 256 and 88.
        // Here first counts points within the run and hides the run index of the same name.
        for (int first = 0; first < length; first += stretch) {
            const int count = std::min(stretch, length - first);
            const double *us = uk + first;
            for (int j = 0; j < count; ++j) {
                // The last point of a run reads the value just past the run, which is still in the
                // grid because the point is interior.
                const double p = (us[j + 1] - us[j]) / h0;
                rowOf[j] = kelvaraHJB2DPointModel::pattern(Plants, rate, controlGamma, offsets, p, us[j]);
            }
            for (int j = first; j < first + count; ++j) {
            const int row = rowOf[j - first] + rowBase;
            // The five values follow ascending column order: k - n0, k - 1, k, k + 1, k + n0.
            v[5 * j] = cS;
            v[5 * j + 1] = 0.0; // the explicit 0.0 keeps the entry
            v[5 * j + 2] = diagonal[row];
            v[5 * j + 3] = east[row];
            v[5 * j + 4] = cN;
            c[j] = 0.0;
            if (Implicit) {
                // The same table row serves both matrices, since the implicit tables are scaled
                // copies with the same layout.
                m[5 * j] = mS;
                m[5 * j + 1] = implicitWest;
                m[5 * j + 2] = implicitDiagonal[row];
                m[5 * j + 3] = implicitEast[row];
                m[5 * j + 4] = mN;
                const double zero = 0.0; // the contribution just written
                // Spelled out instead of copying e[j] so the result matches the full formula even
                // in the sign of zero: with a positive weight, an e[j] of -0.0 gives +0.0.
                rhs[j] = zero * weight + e[j];
            }
            }
        }
    }
}

using RunKernel = void (*)(const TabulatedRows &, long long, long long);

// Turns the run-time plant count into a template argument, so the pattern shift and offset stride
// are compile-time constants. It covers the same counts as tabulatedKernel(), so update() gets no
// null here once that one has given a kernel.
template <bool Implicit> RunKernel runKernel(int plants)
{
    switch (plants) {
    case 0:
        return assembleRuns<0, Implicit>;
    case 1:
        return assembleRuns<1, Implicit>;
    case 2:
        return assembleRuns<2, Implicit>;
    case 3:
        return assembleRuns<3, Implicit>;
    case 4:
        return assembleRuns<4, Implicit>;
    case 5:
        return assembleRuns<5, Implicit>;
    case 6:
        return assembleRuns<6, Implicit>;
    default:
        return nullptr;
    }
}

// The first slot of each run's rows when they lie in the five-point order one after the other in the
// matrix, else -1; true when every run's do.
bool runSlots(const kelvaraSparseMatrix &matrix, int n0,
              std::vector<kelvaraHJB2DDiscreteSchemePosCenterPrivate::Run> &runs, bool implicit)
{
    // Row k owns the entries ptr[k] up to but not including ptr[k + 1], with their column numbers
    // in col.
    const int *ptr = matrix.lines().array();
    const int *col = matrix.columns().array();
    bool all = true;
    for (kelvaraHJB2DDiscreteSchemePosCenterPrivate::Run &run : runs) {
        int slot = ptr[run.k];
        for (int j = 0; j < run.length && slot >= 0; ++j) {
            const int k = run.k + j;
            const int *c = col + ptr[k];
            // For a run starting at k = 17 with n0 = 5 and ptr[17] = 60, row 18 must start at 65
            // and hold columns 13, 17, 18, 19 and 23. The entry count is tested before the
            // columns, so c[0] to c[4] are read only when the row has exactly five entries.
            if (ptr[k] != ptr[run.k] + 5 * j || ptr[k + 1] - ptr[k] != 5 || c[0] != k - n0 || c[1] != k - 1 ||
                c[2] != k || c[3] != k + 1 || c[4] != k + n0)
                slot = -1;
        }
        (implicit ? run.implicitSlot : run.slot) = slot;
        // One run out of order does not end the loop: the others still get their slots, so the
        // plain kernel can write those directly.
        all &= slot >= 0;
    }
    return all;
}

using TabulatedKernel = long long (*)(const TabulatedRows &, long long, long long);

// Null for a count outside 0 to 6, including the -1 update() starts from; the rows are then
// computed point by point with the model.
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

// Only the pointer is stored, so the matrix must still exist when update() runs. Slots found for
// an earlier matrix are not dropped here; update() compares structure stamps instead.
void kelvaraHJB2DDiscreteSchemePosCenter::setSystemMatrix(kelvaraSparseMatrix *matrix)
{
    d_func()->matrix = matrix;
}

// update() writes only the elements of the listed points; the others keep their values.
void kelvaraHJB2DDiscreteSchemePosCenter::setContributionRhsVector(moxContainerVector<double> *vector)
{
    d_func()->contribution = vector;
}

void kelvaraHJB2DDiscreteSchemePosCenter::setStructuredGrid(kelvaraStructuredGrid *grid)
{
    d_func()->grid = grid;
}

// The kept runs survive this call: update() compares the item storage of the list with its kept
// copy, so a different or modified list is read and checked afresh.
void kelvaraHJB2DDiscreteSchemePosCenter::setIndexesList(
    const moxContainerVector<QVector<long long>> *indexes)
{
    d_func()->indexes = indexes;
}

void kelvaraHJB2DDiscreteSchemePosCenter::setData(const kelvaraData *data)
{
    d_func()->data = data;
}

// Each listed point reads its own value and that of its East neighbour, so u has to cover the
// whole grid, not just the listed points.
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

// Returns 0 on success and 1 after logging an error. Input errors are found before anything is
// written, whereas a bad index entry is found during assembly, when other rows may already hold
// new values.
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
    // The first interval of each axis supplies the step used at every point, so the rows presume
    // evenly spaced axes.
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
        // The tables are rebuilt on every call, also when the runs are reused, so changed model
        // data or grid coordinates take effect at once.
        kelvaraHJB2DPointModel model(data);
        d->spotTerms.resize(std::size_t(n1));
        for (int i1 = 0; i1 < n1; ++i1)
            d->spotTerms[std::size_t(i1)] = model.spotTerms(S[i1], h1);
        plants = model.tabulatedPlants();
        controlGamma = model.controlGamma();
        if (plants >= 0) {
            // Copied because the kernels read the rates after this block has ended and the model
            // is gone.
            d->rates.assign(model.rates(), model.rates() + plants);
            // One bit per plant: three plants give 8 patterns, so 100 spot values need 800 entries
            // in each coefficient table.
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
    // Taken after the resizes above; none of these tables changes size again during the call, so
    // the pointers stay valid.
    const kelvaraHJB2DSpotTerms *spot = d->spotTerms.data();
    const double *offsets = d->offsets.data();
    const double *east = d->east.data();
    const double *diagonal = d->diagonal.data();
    d->rowSlots.update(a, n0, n1);
    // Rows are independent and each is written through its own slots; a matrix that lacks an entry
    // gets it inserted, one point after the other.
    const bool bySlots = d->rowSlots.complete();
    const kelvaraHJB2DSlotTable &rowSlots = d->rowSlots;
    // Used only when every slot exists. Otherwise setCoefficient() may insert entries, and nothing
    // is written through this pointer.
    double *values = a.pointerCoefficientVector();

    const long long count = indexes.count();
    // Only the reuse path below sets this again, so a first pass over a list leaves the implicit
    // step to the caller.
    d->implicitWritten = false;
    const TabulatedKernel kernel = bySlots ? tabulatedKernel(plants) : nullptr;
    // The kept list's runs serve while the list shares its items with the kept copy.
    const bool kept = kernel && count > 0 && d->keptValid && d->keptList.count() == count &&
                      d->keptList.constData() == indexes.constData() && d->keptN0 == n0 && d->keptN1 == n1;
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
                       d->runs.data(),
                       nullptr,
                       nullptr,
                       nullptr,
                       nullptr,
                       0.0,
                       0.0,
                       nullptr,
                       nullptr};
    // The indexes need no new check: an earlier pass accepted this same list for the same n0 and
    // n1.
    if (kept) {
        // Slots depend only on the matrix structure, so they are searched again only when its
        // stamp differs.
        if (d->slotStamp != a.structureStamp()) {
            d->slotStamp = a.structureStamp();
            d->slotsInOrder = runSlots(a, n0, d->runs, false);
        }
        bool implicit = false;
        kelvaraSparseMatrix *m = d->implicit;
        // The kernel indexes the explicit part and right-hand side by point number, so both need
        // n0 * n1 elements. If a condition fails, the system matrix is still assembled and only
        // the implicit step is left out.
        if (m && d->slotsInOrder && d->explicitPart && d->rightHandSide && m->lineNumber() == n0 * n1 &&
            d->explicitPart->count() == n0 * n1 && d->rightHandSide->count() == n0 * n1) {
            if (d->implicitStamp != m->structureStamp()) {
                d->implicitStamp = m->structureStamp();
                d->implicitInOrder = runSlots(*m, n0, d->runs, true);
            }
            implicit = d->implicitInOrder;
        }
        if (implicit) {
            // M = I - weight A row by row: each value times -weight, the diagonal's then plus 1.
            const double scale = -d->weight;
            // Scaling the tables costs one step per table entry instead of one per matrix entry.
            // With weight 0.5, a diagonal of -4 becomes -4 * -0.5 + 1 = 3 and an East value of 1.5
            // becomes -0.75.
            const std::size_t entries = d->east.size();
            d->implicitEast.resize(entries);
            d->implicitDiagonal.resize(entries);
            for (std::size_t i = 0; i < entries; ++i) {
                d->implicitEast[i] = d->east[i] * scale;
                d->implicitDiagonal[i] = d->diagonal[i] * scale + 1.0;
            }
            d->implicitSpot.resize(std::size_t(n1));
            for (int i1 = 0; i1 < n1; ++i1) {
                d->implicitSpot[std::size_t(i1)].cS = spot[i1].cS * scale;
                d->implicitSpot[std::size_t(i1)].cN = spot[i1].cN * scale;
            }
            rows.implicitValues = m->pointerCoefficientVector();
            rows.implicitEast = d->implicitEast.data();
            rows.implicitDiagonal = d->implicitDiagonal.data();
            rows.implicitSpot = d->implicitSpot.data();
            const double zero = 0.0; // the explicit 0.0 of the West entry
            // For a positive weight this is -0.0, the value that multiplying the stored West entry
            // by the scale would give.
            rows.implicitWest = zero * scale;
            rows.weight = d->weight;
            rows.e = d->explicitPart->constData();
            rows.r = d->rightHandSide->data();
        }
        const RunKernel runs = implicit ? runKernel<true>(plants) : runKernel<false>(plants);
        const long long runCount = static_cast<long long>(d->runs.size());
        // The number of points decides whether threads pay off, but whole runs are handed out, so
        // there are never more parts than runs.
        const int parts = int(std::min<long long>(kelvaraHJBParallel::parts(count, pointsPerPart), runCount));
        if (parts <= 1)
            runs(rows, 0, runCount);
        else
            kelvaraHJBParallel::forParts(runCount, parts,
                                         [&](long long begin, long long end, int) { runs(rows, begin, end); });
        // Set only after all parts have finished, when both the implicit matrix rows and the
        // right-hand side are complete.
        d->implicitWritten = implicit;
        return 0;
    }

    // Dropped before the pass, so that a bad entry, which returns early, cannot leave runs of
    // another list marked valid.
    d->keptValid = false;
    d->keptList = moxContainerVector<QVector<long long>>();
    d->runs.clear();
    // Inserting missing entries changes storage shared by all rows, so without complete slots a
    // single part does the work.
    const int parts = bySlots ? kelvaraHJBParallel::parts(count, pointsPerPart) : 1;
    // Each part records its first rejected entry in its own element, so threads need no lock; -1
    // means none.
    std::vector<long long> firstBad(std::size_t(parts), -1);
    auto assemble = [&](long long begin, long long end, int part) {
        if (kernel) {
            firstBad[std::size_t(part)] = kernel(rows, begin, end);
            return;
        }
        // Each range builds its own model, so no model object is shared between threads.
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

    // Reports the first rejected entry found in part order and ignores those of later parts.
    for (long long bad : firstBad) {
        if (bad >= 0) {
            moxError().noquote() << identifier() + QStringLiteral(": ") +
                                        pointError(indexes.at(bad), bad, n0, n1, true);
            return 1;
        }
    }
    // Every entry is an interior point: keep the list and its runs for the next assembly.
    if (kernel && count > 0) {
        // Holding this copy keeps the item storage alive, which is what makes the pointer
        // comparison at the next call meaningful.
        d->keptList = indexes;
        const QVector<long long> *list = d->keptList.constData();
        for (long long i = 0; i < count; ++i) {
            const int i1 = int(list[i][1]);
            const int k = int(list[i][0]) + n0 * i1;
            if (!d->runs.empty()) {
                kelvaraHJB2DDiscreteSchemePosCenterPrivate::Run &last = d->runs.back();
                // A run grows while the next entry is the East neighbour of its last point. With
                // n0 = 5, entries (1,1), (2,1), (3,1), (1,2) have k = 6, 7, 8, 11 and give a run
                // of three from 6 and a run of one from 11.
                if (last.i1 == i1 && last.k + last.length == k) {
                    ++last.length;
                    continue;
                }
            }
            d->runs.push_back({k, 1, i1, -1, -1});
        }
        d->keptValid = true;
        d->keptN0 = n0;
        d->keptN1 = n1;
        // The slots of the new runs are still -1. Until runSlots() fills them in a later call,
        // that value sends rows through the slot table.
        d->slotStamp = 0;
        d->implicitStamp = 0;
        d->slotsInOrder = false;
        d->implicitInOrder = false;
    }
    return 0;
}

// To be called before the update() that should fill the step. The objects are not copied and must
// outlive that call; a null matrix switches the step off.
void kelvaraHJB2DDiscreteSchemePosCenter::setImplicitStep(kelvaraSparseMatrix *matrix, double weight,
                                                          const moxContainerVector<double> *explicitPart,
                                                          moxContainerVector<double> *rightHandSide)
{
    kelvaraHJB2DDiscreteSchemePosCenterPrivate *d = d_func();
    d->implicit = matrix;
    d->weight = weight;
    d->explicitPart = explicitPart;
    d->rightHandSide = rightHandSide;
    // A newly given matrix may have another structure, so the slots found for the previous one
    // must not be taken over.
    d->implicitStamp = 0;
    d->implicitWritten = false;
}

// When false, the caller has to form the implicit matrix and right-hand side from the assembled
// rows itself.
bool kelvaraHJB2DDiscreteSchemePosCenter::implicitStepWritten() const
{
    return d_func()->implicitWritten;
}

moxAbstractProcess *createKelvaraHJBDiscreteSchemePosCenter()
{
    return new kelvaraHJB2DDiscreteSchemePosCenter;
}

// Registers the creator under the same string that identifier() returns, so the two must change
// together, and passes on the factory's result.
bool kelvaraHJB2DDiscreteSchemePosCenter::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraHJB2DDiscreteSchemePosCenter"), createKelvaraHJBDiscreteSchemePosCenter,
        QStringLiteral("kelvaraHJBAbstractDiscreteScheme"));
}
