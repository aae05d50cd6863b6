/*
 * Common ground of the sparse linear solvers: it checks a system before the solve, decides when a
 * sweep iteration stops, and records how the solve ended. checkSweepSystem gathers the input tests
 * and reports a failure as a BadInput status. sweepStops and sweepStatus judge the change made by
 * a sweep against the first one. finishSolve then stores the status in the object, adds it to a
 * tally shared by the whole process and turns it into a return code.
 */
#include "kelvaraAbstractSparseSystemSolver.h"
#include "kelvaraAbstractSparseSystemSolver_p.h"

#include "kelvaraHJBParallel.h"
#include "kelvaraSparseMatrix.h"

#include <moxLog/moxLog>

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

kelvaraAbstractSparseSystemSolver::kelvaraAbstractSparseSystemSolver()
    : moxAbstractProcess(*new kelvaraAbstractSparseSystemSolverPrivate, nullptr)
{
}

kelvaraAbstractSparseSystemSolver::kelvaraAbstractSparseSystemSolver(
    const kelvaraAbstractSparseSystemSolver &other)
    : moxAbstractProcess(*new kelvaraAbstractSparseSystemSolverPrivate(*other.d_func()), other)
{
}

kelvaraAbstractSparseSystemSolver::kelvaraAbstractSparseSystemSolver(
    kelvaraAbstractSparseSystemSolverPrivate &d, QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

kelvaraAbstractSparseSystemSolver::kelvaraAbstractSparseSystemSolver(
    kelvaraAbstractSparseSystemSolverPrivate &d, const kelvaraAbstractSparseSystemSolver &other)
    : moxAbstractProcess(d, other)
{
}

kelvaraAbstractSparseSystemSolver::~kelvaraAbstractSparseSystemSolver() = default;

void kelvaraAbstractSparseSystemSolver::copy(const moxAbstractObject &other)
{
    moxAbstractProcess::copy(other);
    // A type mismatch is only logged, after the base class has done its copy; it does not stop the
    // assignment.
    if (other.identifier() != identifier())
        moxWarn() << "Other is not of same type than this, slicing is occuring.";
}

QString kelvaraAbstractSparseSystemSolver::identifier() const
{
    return QStringLiteral("kelvaraAbstractSparseSystemSolver");
}

kelvaraAbstractSparseSystemSolver &
kelvaraAbstractSparseSystemSolver::operator=(const kelvaraAbstractSparseSystemSolver &other)
{
    copy(other);
    return *this;
}

// The value is not stored here; a limit takes effect only in a subclass that overrides this.
void kelvaraAbstractSparseSystemSolver::setMaxIterationNumber(long long)
{
    logDefaultImplementation(
        "virtual void kelvaraAbstractSparseSystemSolver::setMaxIterationNumber(qlonglong)");
}

void kelvaraAbstractSparseSystemSolver::setMinResidualReduction(long long)
{
    logDefaultImplementation(
        "virtual void kelvaraAbstractSparseSystemSolver::setMinResidualReduction(qlonglong)");
}

kelvaraAbstractSparseSystemSolver::Status kelvaraAbstractSparseSystemSolver::status() const
{
    return d_func()->status;
}

const char *kelvaraAbstractSparseSystemSolver::outcomeText(Outcome outcome)
{
    switch (outcome) {
    case NotSolved:
        return "not solved";
    case Converged:
        return "converged";
    case IterationLimitReached:
        return "iteration limit reached";
    case BreakDown:
        return "break-down";
    case MeasureNotFinite:
        return "measure not finite";
    // A value that none of the cases lists also reads as bad input.
    case BadInput:
    default:
        return "bad input";
    }
}

namespace {

// The accesses to solveTally in the functions below hold this mutex, so a reader cannot see a
// raised count without the measure that belongs to it.
QMutex tallyMutex;
kelvaraAbstractSparseSystemSolver::Tally solveTally;

} // namespace

kelvaraAbstractSparseSystemSolver::Tally kelvaraAbstractSparseSystemSolver::tally()
{
    QMutexLocker locker(&tallyMutex);
    // The copy is made under the lock, since the locker is destroyed only after the return value
    // is built.
    return solveTally;
}

void kelvaraAbstractSparseSystemSolver::resetTally()
{
    QMutexLocker locker(&tallyMutex);
    solveTally = Tally();
}

QString kelvaraAbstractSparseSystemSolver::tallyLine(const Tally &tally)
{
    const QString line = QStringLiteral("Solves not converged: %1 of %2").arg(tally.notConverged).arg(tally.solves);
    // The measure is worth printing only after a failure: with 12 solves and none failed, the line
    // ends at "0 of 12".
    if (tally.notConverged == 0)
        return line;
    return line + QStringLiteral(" (largest final residual %1)").arg(tally.largestMeasure, 0, 'g', 6);
}

kelvaraAbstractSparseSystemSolver::Status kelvaraAbstractSparseSystemSolver::badInput(const QString &message)
{
    Status status;
    status.outcome = BadInput;
    status.message = message;
    return status;
}

// The full test of a system. Its steps build on each other: the array lengths make the line
// pointers readable, and the pointers make the columns and coefficients readable. A failure fills
// *failure and returns false; on success *failure is left untouched.
bool kelvaraAbstractSparseSystemSolver::checkSystem(const kelvaraSparseMatrix *matrix,
                                                    const moxContainerVector<double> *x,
                                                    const moxContainerVector<double> *b, Status *failure)
{
    if (!matrix || !x || !b) {
        *failure =
            badInput(QStringLiteral("the matrix, the left-hand side and the right-hand side must be set"));
        return false;
    }
    const int n = matrix->lineNumber();
    const int nnz = matrix->nonZeroCoefficientsNumber();
    const moxContainerVector<int> &lines = matrix->lines();
    const moxContainerVector<int> &columns = matrix->columns();
    const moxContainerVector<double> &values = matrix->coefficients();
    // The line count is widened before 1 is added, so the sum cannot overflow an int.
    if (lines.count() != static_cast<long long>(n) + 1 || columns.count() != nnz || values.count() != nnz) {
        *failure = badInput(QStringLiteral("the matrix is not initialized"));
        return false;
    }
    if (x->count() != n || b->count() != n) {
        *failure =
            badInput(QStringLiteral("the matrix has %1 lines but the left-hand side holds %2 entries and the "
                                    "right-hand side %3")
                         .arg(n)
                         .arg(x->count())
                         .arg(b->count()));
        return false;
    }
    const int *ptr = lines.array();
    // ptr[0] exists even for n = 0, as the array holds n + 1 entries. ptr[n] may stay below nnz:
    // the slots past it are unused and are not looked at.
    if (ptr[0] != 0 || ptr[n] > nnz) {
        *failure =
            badInput(QStringLiteral("the line pointers of the matrix are not 0-based compressed rows"));
        return false;
    }
    // Pointers that start at 0, never decrease and end at or below nnz keep every line's range
    // inside the arrays, which the loops further down rely on.
    for (int i = 0; i < n; ++i) {
        if (ptr[i + 1] < ptr[i]) {
            *failure = badInput(QStringLiteral("the line pointers of the matrix decrease at line %1").arg(i));
            return false;
        }
    }
    // Branch-free scans over the used slots and the vectors (they run before every solve); the
    // offending line is looked up only when one of them fails.
    const int used = ptr[n];
    const int *col = columns.array();
    const double *a = values.array();
    bool columnsInside = true;
    // As unsigned, a negative column turns into a huge number, so one comparison tests both ends:
    // -1 becomes 4294967295, which is not below n.
    for (int k = 0; k < used; ++k)
        columnsInside &= static_cast<unsigned>(col[k]) < static_cast<unsigned>(n);
    bool valuesFinite = true;
    // False for both infinities and also for NaN, since an ordered comparison with NaN is false.
    for (int k = 0; k < used; ++k)
        valuesFinite &= std::fabs(a[k]) <= DBL_MAX;
    const double *xs = x->array();
    const double *bs = b->array();
    bool vectorsFinite = true;
    for (int i = 0; i < n; ++i)
        vectorsFinite &= std::fabs(xs[i]) <= DBL_MAX && std::fabs(bs[i]) <= DBL_MAX;
    if (columnsInside && valuesFinite && vectorsFinite)
        return true;

    for (int i = 0; i < n; ++i) {
        for (int k = ptr[i]; k < ptr[i + 1]; ++k) {
            if (col[k] < 0 || col[k] >= n) {
                *failure = badInput(
                    QStringLiteral("column %1 of line %2 lies outside the matrix").arg(col[k]).arg(i));
                return false;
            }
            if (!std::isfinite(a[k])) {
                *failure =
                    badInput(QStringLiteral("the matrix holds a non-finite coefficient at line %1").arg(i));
                return false;
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(bs[i])) {
            *failure = badInput(QStringLiteral("the vectors hold a non-finite value at line %1").arg(i));
            return false;
        }
    }
    return true;
}

// The shorter test for a matrix whose structure has already passed checkSystem: it looks at sizes
// and finite values but not at the order of the line pointers or the range of the columns.
// Whatever fails goes to checkSystem, which finds the cause and fills *failure.
bool kelvaraAbstractSparseSystemSolver::checkValues(const kelvaraSparseMatrix *matrix,
                                                    const moxContainerVector<double> *x,
                                                    const moxContainerVector<double> *b, Status *failure)
{
    if (!matrix || !x || !b) {
        *failure =
            badInput(QStringLiteral("the matrix, the left-hand side and the right-hand side must be set"));
        return false;
    }
    const int n = matrix->lineNumber();
    const int nnz = matrix->nonZeroCoefficientsNumber();
    if (matrix->lines().count() != static_cast<long long>(n) + 1 || matrix->columns().count() != nnz ||
        matrix->coefficients().count() != nnz)
        return checkSystem(matrix, x, b, failure);
    if (x->count() != n || b->count() != n)
        return checkSystem(matrix, x, b, failure);
    const int *ptr = matrix->lines().array();
    const double *a = matrix->coefficients().array();
    const double *xs = x->array();
    const double *bs = b->array();
    // Branch-free scans by parts; the offending line is looked up only when one of them fails.
    const long long used = ptr[n];
    // One range serves arrays of two lengths, and each part clips it to both. With used = 5 and n
    // = 3, a part from 2 up to but not including 5 reads coefficients 2 to 4 and only entry 2 of
    // the vectors.
    const long long span = std::max<long long>(used, n);
    const int parts = kelvaraHJBParallel::parts(span, 32768);
    // A char for each part, not vector<bool>: its packed bits share memory, so parts writing at
    // the same time would race.
    std::vector<char> finite(std::size_t(parts), 1);
    kelvaraHJBParallel::forParts(span, parts, [&](long long begin, long long end, int part) {
        bool ok = true;
        for (long long k = begin; k < std::min(end, used); ++k)
            ok &= std::fabs(a[k]) <= DBL_MAX;
        for (long long i = begin; i < std::min(end, static_cast<long long>(n)); ++i)
            ok &= std::fabs(xs[i]) <= DBL_MAX && std::fabs(bs[i]) <= DBL_MAX;
        finite[std::size_t(part)] = ok;
    });
    if (std::find(finite.begin(), finite.end(), 0) == finite.end())
        return true;
    return checkSystem(matrix, x, b, failure);
}

// Gives the first line whose diagonal is absent or zero, or -1. If a line stores its diagonal more
// than once, the last slot decides. The arrays are read without bounds tests, so the structure
// must have been checked before.
int kelvaraAbstractSparseSystemSolver::lineWithoutDiagonal(const kelvaraSparseMatrix &matrix)
{
    const int n = matrix.lineNumber();
    const int *ptr = matrix.lines().array();
    const int *col = matrix.columns().array();
    const double *a = matrix.coefficients().array();
    for (int i = 0; i < n; ++i) {
        double diagonal = 0.0;
        for (int k = ptr[i]; k < ptr[i + 1]; ++k) {
            if (col[k] == i)
                diagonal = a[k];
        }
        if (diagonal == 0.0)
            return i;
    }
    return -1;
}

bool kelvaraAbstractSparseSystemSolver::checkSweepSystem(const kelvaraSparseMatrix *matrix,
                                                         const moxContainerVector<double> *x,
                                                         const moxContainerVector<double> *b,
                                                         int maxIterations, Status *failure,
                                                         quint64 *checkedStructure)
{
    // The stamp is the one kept by the last successful call, with 0 standing for none. Only an
    // equal stamp allows the shorter check; without checkedStructure the full one runs each time.
    const bool known =
        matrix && checkedStructure && *checkedStructure != 0 && matrix->structureStamp() == *checkedStructure;
    if (!(known ? checkValues(matrix, x, b, failure) : checkSystem(matrix, x, b, failure)))
        return false;
    if (maxIterations < 0) {
        *failure =
            badInput(QStringLiteral("the iteration limit must not be negative, got %1").arg(maxIterations));
        return false;
    }
    // Comes after the system check, which rules out a null matrix and indexes outside the arrays.
    const int missing = lineWithoutDiagonal(*matrix);
    if (missing >= 0) {
        *failure =
            badInput(QStringLiteral("line %1 of the matrix has no non-zero diagonal entry").arg(missing));
        return false;
    }
    // Stored only once all tests have passed, so a structure that failed is not taken for a known
    // one next time.
    if (checkedStructure)
        *checkedStructure = matrix->structureStamp();
    return true;
}

// Measures the change of a sweep against that of the first sweep. If iteration 0 changes by 0.5,
// the reference becomes 0.5; with a threshold of 0.01, a later change of 0.004 gives 0.008 and
// stops the loop.
bool kelvaraAbstractSparseSystemSolver::sweepStops(int iteration, double change, double &reference,
                                                   int maxIterations, double threshold)
{
    // A first change of 0 leaves the caller's reference in place, so the caller has to pass a
    // non-zero one; 0 / 0 would be NaN and never fall below the threshold.
    if (iteration == 0 && change > 0.0)
        reference = change;
    // A non-finite change can only grow worse.
    if (!std::isfinite(change))
        return true;
    // Iterations count from 0 and the test follows the sweep, so a limit of 0 still allows one
    // sweep and a limit of 10 allows eleven.
    if (iteration == maxIterations)
        return true;
    // The comparison is strict: with a threshold of 0, even a change of exactly 0 does not stop
    // the sweeps before the limit.
    return threshold > change / reference;
}

kelvaraAbstractSparseSystemSolver::Status
kelvaraAbstractSparseSystemSolver::sweepStatus(int iteration, double change, double reference,
                                               double threshold, const double *x, int n)
{
    Status status;
    // From a 0-based index to a number of sweeps: stopping at index 4 reports 5.
    status.iterations = static_cast<long long>(iteration) + 1;
    status.measure = change / reference;
    bool finite = std::isfinite(change);
    // A finite change does not prove a finite iterate, so the entries are scanned too, up to the
    // first bad one.
    for (int i = 0; i < n && finite; ++i)
        finite = std::isfinite(x[i]);
    if (!finite) {
        status.outcome = BreakDown;
        status.message = QStringLiteral("the iterate became non-finite");
    } else {
        // The same strict test as in sweepStops, so a solve that meets the threshold on its very
        // last allowed sweep still counts as converged.
        status.outcome = threshold > status.measure ? Converged : IterationLimitReached;
    }
    return status;
}

int kelvaraAbstractSparseSystemSolver::finishSolve(const Status &solved)
{
    Status status = solved;
    // A claim of convergence with a NaN or infinite measure is withdrawn before the status is
    // stored, so the object, the tally and the log agree. A message the solver has already set is
    // kept.
    if (status.outcome == Converged && !std::isfinite(status.measure)) {
        status.outcome = MeasureNotFinite;
        if (status.message.isEmpty())
            status.message = QStringLiteral("the residual's norm or its reference is not finite");
    }
    d_func()->status = status;
    {
        // The inner scope frees the mutex before the warning is put together and logged.
        QMutexLocker locker(&tallyMutex);
        ++solveTally.solves;
        if (status.outcome != Converged) {
            // The first failure is taken whatever its measure. The negated comparison also takes a
            // NaN, which a plain "greater than" would pass over.
            if (solveTally.notConverged == 0 || !(status.measure <= solveTally.largestMeasure))
                solveTally.largestMeasure = status.measure;
            ++solveTally.notConverged;
        }
    }
    if (status.outcome == Converged)
        return 0;
    QString line = QStringLiteral("%1 stopped without converging: %2 after %3 %4, measure %5")
                       .arg(identifier(), QLatin1String(outcomeText(status.outcome)))
                       .arg(status.iterations)
                       .arg(QLatin1String(status.countsProducts ? "matrix-vector products" : "iterations"))
                       .arg(status.measure);
    if (!status.message.isEmpty())
        line += QStringLiteral(" - ") + status.message;
    moxWarn() << qPrintable(line);
    // Reaching the limit or having no finite measure returns 0 like convergence, so a caller that
    // looks only at the code carries on; status() tells them apart. A break-down, bad input or an
    // unsolved system returns 1.
    return status.outcome == IterationLimitReached || status.outcome == MeasureNotFinite ? 0 : 1;
}

// Clamps where a plain cast would change the value: 3000000000 becomes 2147483647.
int kelvaraAbstractSparseSystemSolver::toInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
