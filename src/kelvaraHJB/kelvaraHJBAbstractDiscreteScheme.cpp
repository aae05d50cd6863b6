/*
 * Gives discrete schemes their common base: construction and copying, do-nothing defaults for the
 * optional inputs, and the checks an assembly runs on its inputs. inputError() tests the pointers,
 * then the grid, then the sizes, and may end by passing each listed point to pointError(). Both
 * report by text, an empty string meaning that the inputs can be used.
 */
#include "kelvaraHJBAbstractDiscreteScheme.h"
#include "kelvaraHJBAbstractDiscreteScheme_p.h"

#include "kelvaraSparseMatrix.h"
#include "kelvaraStructuredGrid.h"

#include <climits>

kelvaraHJBAbstractDiscreteScheme::kelvaraHJBAbstractDiscreteScheme()
    : moxAbstractProcess(*new kelvaraHJBAbstractDiscreteSchemePrivate, nullptr)
{
}

kelvaraHJBAbstractDiscreteScheme::kelvaraHJBAbstractDiscreteScheme(
    const kelvaraHJBAbstractDiscreteScheme &other)
    : moxAbstractProcess(*new kelvaraHJBAbstractDiscreteSchemePrivate(*other.d_func()), other)
{
}

kelvaraHJBAbstractDiscreteScheme::kelvaraHJBAbstractDiscreteScheme(kelvaraHJBAbstractDiscreteSchemePrivate &d,
                                                                   QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

kelvaraHJBAbstractDiscreteScheme::kelvaraHJBAbstractDiscreteScheme(
    kelvaraHJBAbstractDiscreteSchemePrivate &d, const kelvaraHJBAbstractDiscreteScheme &other)
    : moxAbstractProcess(d, other)
{
}

kelvaraHJBAbstractDiscreteScheme::~kelvaraHJBAbstractDiscreteScheme() = default;

kelvaraHJBAbstractDiscreteScheme &
kelvaraHJBAbstractDiscreteScheme::operator=(const kelvaraHJBAbstractDiscreteScheme &other)
{
    moxAbstractProcess::operator=(other);
    return *this;
}

QString kelvaraHJBAbstractDiscreteScheme::identifier() const
{
    return QStringLiteral("kelvaraHJBAbstractDiscreteScheme");
}

void kelvaraHJBAbstractDiscreteScheme::setBoundaryConditions(const kelvaraStructuredGridBoundary *) {}

// Dropping the arguments keeps the implicit step optional: a scheme that leaves this as it is
// still works, and implicitStepWritten() tells the caller that the system was not filled.
void kelvaraHJBAbstractDiscreteScheme::setImplicitStep(kelvaraSparseMatrix *, double,
                                                       const moxContainerVector<double> *,
                                                       moxContainerVector<double> *)
{
}

// Override this together with setImplicitStep(), otherwise a scheme that does fill the system
// would still report that it did not.
bool kelvaraHJBAbstractDiscreteScheme::implicitStepWritten() const
{
    return false;
}

QString kelvaraHJBAbstractDiscreteScheme::inputError(const kelvaraSparseMatrix *matrix,
                                                     const moxContainerVector<double> *contribution,
                                                     const kelvaraStructuredGrid *grid,
                                                     const moxContainerVector<QVector<long long>> *indexes,
                                                     const moxContainerVector<double> *u, bool interiorOnly,
                                                     bool scanIndexes)
{
    // Comes first because the later checks dereference these pointers.
    if (!matrix || !contribution || !grid || !indexes || !u)
        return QStringLiteral("the matrix, the contribution vector, the grid, the index list and the value "
                              "function must be set");
    if (grid->numberOfDimensions() != 2)
        return QStringLiteral("the grid has %1 dimensions, 2 are needed").arg(grid->numberOfDimensions());
    const long long n0 = grid->numberOfPoints(0);
    const long long n1 = grid->numberOfPoints(1);
    if (n0 < 2 || n1 < 2)
        return QStringLiteral("the grid has %1 x %2 points, at least 2 are needed along each dimension")
            .arg(n0)
            .arg(n1);
    // The product is formed in long long so that a large grid is reported rather than wrapped:
    // 50000 x 50000 gives 2500000000, above the INT_MAX of 2147483647 for a 32-bit int.
    const long long total = n0 * n1;
    if (total > INT_MAX)
        return QStringLiteral("the grid has %1 points, too many for one matrix").arg(total);
    if (u->count() != total || contribution->count() != total || matrix->lineNumber() != total)
        return QStringLiteral(
                   "the grid has %1 points but the value function holds %2, the contribution vector %3 "
                   "and the matrix %4 lines")
            .arg(total)
            .arg(u->count())
            .arg(contribution->count())
            .arg(matrix->lineNumber());
    // With scanIndexes false the body never runs; otherwise the scan stops at the first bad entry.
    // An empty list passes.
    for (long long i = 0; scanIndexes && i < indexes->count(); ++i) {
        const QString error = pointError(indexes->at(i), i, n0, n1, interiorOnly);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

QString kelvaraHJBAbstractDiscreteScheme::pointError(const QVector<long long> &point, long long i,
                                                     long long n0, long long n1, bool interiorOnly)
{
    // The size is tested first, so the short-circuit keeps point[0] and point[1] from being read
    // in a shorter vector.
    if (point.size() != 2 || point[0] < 0 || point[0] >= n0 || point[1] < 0 || point[1] >= n1)
        return QStringLiteral("entry %1 of the index list is not a point of the grid").arg(i);
    // On a 5 x 4 grid the interior is 1..3 by 1..2, so (4, 1) is refused because 4 == n0 - 1. A
    // dimension of two points has no interior, and every entry is then refused.
    if (interiorOnly && (point[0] == 0 || point[0] == n0 - 1 || point[1] == 0 || point[1] == n1 - 1))
        return QStringLiteral("entry %1 of the index list, (%2, %3), is not an interior point")
            .arg(i)
            .arg(point[0])
            .arg(point[1]);
    return QString();
}
