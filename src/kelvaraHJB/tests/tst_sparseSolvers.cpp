/*
 * Runs five iterative sparse linear solvers from plugins through their common interface, and
 * checks their numerical results, reported status, log output and handling of refused input.
 * initTestCase() has to load the plugins first, because the other tests take solvers or plugins
 * from the managers it fills. A typical test builds a matrix with fill() or fillPoisson(), hands
 * matrix, right-hand side and start vector to a solver by pointer, calls update(), then reads
 * status() and the vector, which the solver overwrites with its iterate. Those objects must
 * therefore outlive the solve. The plugin registry, the thread count and the solve tally are
 * shared by the whole process, so tests that depend on the last two set or reset them.
 */
#include <QtTest>

#include "kelvaraHJBLogCapture.h"

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>
#include <kelvaraHJB/kelvaraHJBParallel>
#include <kelvaraHJB/kelvaraSparseMatrix>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPlugin>
#include <moxCore/moxPluginManager>

#include <QPluginLoader>
#include <QThread>

#include <cmath>
#include <cstring>

namespace {

using Solver = kelvaraAbstractSparseSystemSolver;

// Tests pick solvers by position: 0 and 1 are the two sweep methods, 2 is CG, 3 is BiCGSTAB and 4
// is GMRES. Reordering the list changes which solver a data row or an s < 2 loop runs, while the
// row names stay the same.
const QStringList solverTypes = {QStringLiteral("kelvaraSparseSystemSolverJacobi"),
                                 QStringLiteral("kelvaraSparseSystemSolverGaussSeidel"),
                                 QStringLiteral("kelvaraSparseSystemSolverSparskitCG"),
                                 QStringLiteral("kelvaraSparseSystemSolverSparskitBGSTAB"),
                                 QStringLiteral("kelvaraSparseSystemSolverSparskitGMRES")};

// Decides from the end of the type name, and through it which stopping rule, iteration unit and
// limit a test applies. A type with neither ending is handled as a Krylov solver.
bool isStationary(const QString &type)
{
    return type.endsWith(QLatin1String("Jacobi")) || type.endsWith(QLatin1String("GaussSeidel"));
}

// A solver created by type name through the process factory and used through the interface only.
QSharedPointer<Solver> createSolver(const QString &type)
{
    // The factory hands back the general process type, so the cast is what proves that the object
    // is a solver. If the cast fails, the object is deleted here and the caller gets a null
    // pointer; otherwise the shared pointer owns it.
    moxAbstractProcess *process = moxAbstractProcessFactory::instance()->create(type);
    Solver *solver = qobject_cast<Solver *>(process);
    if (!solver)
        delete process;
    return QSharedPointer<Solver>(solver);
}

// Builds a matrix line by line from dense rows (zeros left out).
void fill(kelvaraSparseMatrix &matrix, const QVector<QVector<double>> &rows)
{
    // The number of rows is also used as the number of columns, so rows must be square. For {{4,
    // 1}, {1, 3}} the loop gives counts 2, 2, columns 0, 1, 0, 1 and values 4, 1, 1, 3.
    const int n = rows.count();
    QVector<long long> counts;
    QVector<long long> columns;
    QVector<double> values;
    for (int i = 0; i < n; ++i) {
        long long count = 0;
        for (int j = 0; j < n; ++j) {
            // An exact zero gets no entry at all, so a zero on the diagonal becomes a missing
            // diagonal. A stored zero has to be written into the coefficients afterwards.
            if (rows.at(i).at(j) != 0.0) {
                columns << j;
                values << rows.at(i).at(j);
                ++count;
            }
        }
        counts << count;
    }
    // Sizes come first, then the structure, then the values. The values were collected in the same
    // order as the columns, so position k means the same entry in both arrays.
    matrix.initialize(n, values.count());
    matrix.setNonZeroCoefficientLineByLine(counts, columns);
    for (int k = 0; k < values.count(); ++k)
        matrix.pointerCoefficientVector()[k] = values.at(k);
}

// The tridiagonal (-1, 2, -1) matrix of order n, built line by line.
void fillPoisson(kelvaraSparseMatrix &matrix, int n)
{
    // Inner rows have three entries and the two end rows two, 3n - 2 in total for n > 1: 598 for n
    // = 200. Columns rise within a row. The matrix is symmetric positive definite, but its
    // condition worsens as n grows, which makes the sweeps slow.
    QVector<long long> counts;
    QVector<long long> columns;
    QVector<double> values;
    for (int i = 0; i < n; ++i) {
        long long count = 0;
        if (i > 0) {
            columns << i - 1;
            values << -1.0;
            ++count;
        }
        columns << i;
        values << 2.0;
        ++count;
        if (i < n - 1) {
            columns << i + 1;
            values << -1.0;
            ++count;
        }
        counts << count;
    }
    matrix.initialize(n, values.count());
    matrix.setNonZeroCoefficientLineByLine(counts, columns);
    for (int k = 0; k < values.count(); ++k)
        matrix.pointerCoefficientVector()[k] = values.at(k);
}

// Copies a brace-list of test values into the container type the solver interface takes.
moxContainerVector<double> vector(const QVector<double> &values)
{
    moxContainerVector<double> result(values.count());
    for (int i = 0; i < values.count(); ++i)
        result[i] = values.at(i);
    return result;
}

// Computes b - A x afresh from the matrix, independently of any residual the solver keeps, so a
// test can judge the iterate without relying on the solver's own figures.
QVector<double> residual(const kelvaraSparseMatrix &matrix, const moxContainerVector<double> &x,
                         const moxContainerVector<double> &b)
{
    moxContainerVector<double> ax(matrix.lineNumber(), 0.0);
    matrix.productVector(x, ax);
    QVector<double> r;
    for (int i = 0; i < matrix.lineNumber(); ++i)
        r << b.at(i) - ax.at(i);
    return r;
}

// Sum of absolute values, the norm in which the sweep methods' change is measured by
// checkAgainstStoppingRule().
double norm1(const QVector<double> &v)
{
    double sum = 0.0;
    for (double value : v)
        sum += std::fabs(value);
    return sum;
}

// Squares the entries without scaling, so it overflows to infinity once they pass about 1e154. The
// test with a right-hand side of 2^540 compares against the exact solution instead.
double norm2(const QVector<double> &v)
{
    double sum = 0.0;
    for (double value : v)
        sum += value * value;
    return std::sqrt(sum);
}

// Takes a separate copy of an index array, so a snapshot made before a solve is not affected by
// what the solver does to the matrix.
QVector<int> ints(const moxContainerVector<int> &values)
{
    QVector<int> result;
    for (long long i = 0; i < values.count(); ++i)
        result << values.at(i);
    return result;
}

// Checks x against the stopping rule of its solver: for the Krylov solvers the true residual
// against 10^-k of the initial one plus 10^-2k; for Jacobi and Gauss-Seidel the residual, which
// the last sweep's change bounds through the off-diagonal part, against threshold times the first change.
void checkAgainstStoppingRule(const QString &type, Solver *solver, const kelvaraSparseMatrix &matrix,
                              const moxContainerVector<double> &x0, const moxContainerVector<double> &b,
                              int k, double offDiagonalNorm)
{
    // A failed check in this helper is recorded and leaves the helper only; the calling test
    // carries on with its next statement. x0 has to be a copy taken before the solve, since the
    // solver overwrites the start vector.
    moxContainerVector<double> x = *solver->solutionVector();
    if (isStationary(type)) {
        // The first sweep's change, measured by the solver itself with one sweep.
        moxContainerVector<double> first = x0;
        // A second solver of the same type repeats only the first sweep from x0: with a limit of 0
        // the sweep methods still do one. It works on copies of matrix and start vector, so the
        // solve under test is not disturbed.
        QSharedPointer<Solver> probe = createSolver(type);
        kelvaraSparseMatrix copy(matrix);
        probe->setMatrix(&copy);
        // The setter takes a non-const pointer, hence the cast.
        probe->setRightHandSide(const_cast<moxContainerVector<double> *>(&b));
        probe->setLeftHandSide(&first);
        probe->setMaxIterationNumber(0);
        QCOMPARE(probe->update(), 0);
        double reference = 0.0;
        for (int i = 0; i < x0.count(); ++i)
            reference += std::fabs(first.at(i) - x0.at(i));
        // One power of ten looser than the requested reduction: k = 6 gives 1e-5.
        const double threshold = std::pow(10.0, 1.0 - k);
        // After a Jacobi sweep the residual equals the off-diagonal part times (old x - new x);
        // after a Gauss-Seidel sweep it is the upper part times the same change. Its 1-norm is
        // therefore at most offDiagonalNorm, the largest column sum of absolute off-diagonal
        // entries, times the last change. The factor 1 + 1e-9 leaves room for rounding.
        QVERIFY2(norm1(residual(matrix, x, b)) <= offDiagonalNorm * threshold * reference * (1 + 1e-9),
                 qPrintable(QStringLiteral("residual %1").arg(norm1(residual(matrix, x, b)))));
    } else {
        // For b = (1, 2) and a zero start r0 is about 2.236, so with k = 6 the residual may be at
        // most 2 * (2.236e-6 + 1e-12), about 4.5e-6. The absolute term keeps the bound above zero
        // when the start is already exact.
        const double r0 = norm2(residual(matrix, x0, b));
        const double r = norm2(residual(matrix, x, b));
        // The solver tests its recurrence residual; allow for its drift from the true one.
        QVERIFY2(r <= 2.0 * (std::pow(10.0, -k) * r0 + std::pow(10.0, -2.0 * k)),
                 qPrintable(QStringLiteral("residual %1 of %2").arg(r).arg(r0)));
    }
}

} // namespace

// An implementation that keeps the interface's defaults.
class tst_defaultSolver : public kelvaraAbstractSparseSystemSolver
{
    Q_OBJECT

public:
    // These four overrides are enough to make the class instantiable. The setters drop their
    // pointers, so whatever else the tests read from such an object comes from the base class.
    void setMatrix(kelvaraSparseMatrix *) override {}
    void setLeftHandSide(moxContainerVector<double> *) override {}
    void setRightHandSide(moxContainerVector<double> *) override {}
    moxContainerVector<double> *solutionVector() override { return nullptr; }
};

// Qt Test runs initTestCase() before the other slots and then goes through them in the order of
// declaration. A slot ending in _data fills the table for the slot of the same name, which runs
// once for each row.
class tst_sparseSolvers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pluginShells_data();
    void pluginShells();
    void initializeTwiceRegistersOnce();
    void interfaceDefaults();
    void copyFromAnotherTypeWarns();
    void createdByTypeName_data();
    void createdByTypeName();
    void solvesSmallSpdSystem_data();
    void solvesSmallSpdSystem();
    void solvesIdentity_data();
    void solvesIdentity();
    void solvesPoisson_data();
    void solvesPoisson();
    void stationarySweeps_data();
    void stationarySweeps();
    void residualReductionSetsThreshold_data();
    void residualReductionSetsThreshold();
    void gaussSeidelNeedsFewerSweeps();
    void nonConvergenceIsReported_data();
    void nonConvergenceIsReported();
    void refusedInputLeavesMatrixUnchanged_data();
    void refusedInputLeavesMatrixUnchanged();
    void changedStructureIsCheckedAgain_data();
    void changedStructureIsCheckedAgain();
    void breakDownIsAFailure_data();
    void breakDownIsAFailure();
    void limitStopMeetingRuleConverges_data();
    void limitStopMeetingRuleConverges();
    void sameOutcomeOnEveryThreadCount_data();
    void sameOutcomeOnEveryThreadCount();
    void largeSystemsSolveWithoutOverflow_data();
    void largeSystemsSolveWithoutOverflow();
    void nonFiniteMeasureIsNotConvergence();
    void tallyKeepsTheMeasureOfUnconvergedSolves();
};

// A failure here makes Qt Test skip the remaining tests, which could not create a solver without
// the plugins.
void tst_sparseSolvers::initTestCase()
{
    // The plugin directory comes from the environment, so the test binary cannot run without
    // KELVARA_PLUGIN_DIR.
    const QString directory = qEnvironmentVariable("KELVARA_PLUGIN_DIR");
    QVERIFY(!directory.isEmpty());
    moxPluginManager::instance()->setPath(directory);
    // The argument is the common beginning of the five library file names, which pluginShells()
    // spells out in full. The loop afterwards confirms that this one call brought in each expected
    // plugin.
    moxPluginManager::instance()->load(QStringLiteral("libkelvaraSparseSystemSolver"));
    for (const QString &type : solverTypes)
        QVERIFY2(moxPluginManager::instance()->plugin(type + QStringLiteral("Plugin")), qPrintable(type));
}

// One row for each solver type. Other _data slots call this function directly, which works because
// columns and rows go to the table of the test being prepared.
void tst_sparseSolvers::pluginShells_data()
{
    QTest::addColumn<QString>("type");
    for (const QString &type : solverTypes)
        QTest::newRow(qPrintable(type)) << type;
}

void tst_sparseSolvers::pluginShells()
{
    QFETCH(QString, type);
    moxPlugin *plugin = moxPluginManager::instance()->plugin(type + QStringLiteral("Plugin"));
    // Stops the row before the null pointer is used in the checks below.
    QVERIFY(plugin);
    QCOMPARE(plugin->name(), type + QStringLiteral("Plugin"));
    // The list is in parentheses because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    QCOMPARE(plugin->types(), (QStringList{type, QStringLiteral("moxAbstractProcess")}));
    QVERIFY(plugin->description().isEmpty());
    QVERIFY(plugin->tags().isEmpty());
    QVERIFY(plugin->version().isEmpty());
    QVERIFY(plugin->authors().isEmpty());
    QVERIFY(plugin->contact().isEmpty());
    QVERIFY(plugin->dependencies().isEmpty());
    // The library hands out one root object however often it is asked.
    QPluginLoader loader(qEnvironmentVariable("KELVARA_PLUGIN_DIR") + QStringLiteral("/lib") + type +
                         QStringLiteral("Plugin.so"));
    QCOMPARE(loader.instance(), static_cast<QObject *>(plugin));
    QCOMPARE(loader.instance(), static_cast<QObject *>(plugin));
    // Implementations are looked up under the name of the abstract interface, so this shows the
    // type was registered as a solver and not merely loaded.
    QVERIFY(moxAbstractProcessFactory::instance()
                ->implementations(QStringLiteral("kelvaraAbstractSparseSystemSolver"))
                .contains(type));
}

// The plugin was already initialised when initTestCase() loaded it. A second initialize() still
// reports success; the refused registration shows only as a warning, and the factory keeps a
// single entry.
void tst_sparseSolvers::initializeTwiceRegistersOnce()
{
    moxPlugin *plugin =
        moxPluginManager::instance()->plugin(QStringLiteral("kelvaraSparseSystemSolverJacobiPlugin"));
    QVERIFY(plugin);
    QStringList warnings;
    {
        // The capture lives only in this block, so its messages are copied out before it is
        // destroyed and the checks run with normal logging again.
        kelvaraHJBLogCapture capture(moxLog::Warn);
        QVERIFY(plugin->initialize());
        warnings = capture.messages(QStringLiteral("WARN"));
    }
    QCOMPARE(warnings,
             QStringList{QStringLiteral("Unable to register kelvaraSparseSystemSolverJacobi type")});
    QCOMPARE(moxAbstractProcessFactory::instance()
                 ->implementations(QStringLiteral("kelvaraAbstractSparseSystemSolver"))
                 .count(QStringLiteral("kelvaraSparseSystemSolverJacobi")),
             1);
    // uninitialize() leaves the type registered. The tests that follow depend on this, since they
    // create Jacobi solvers from the same factory.
    QVERIFY(plugin->uninitialize());
    QVERIFY(createSolver(QStringLiteral("kelvaraSparseSystemSolverJacobi")));
}

// The two setters have default bodies that only need to be noticed: each call leaves one debug
// message with the setter's signature and the name of the concrete class.
void tst_sparseSolvers::interfaceDefaults()
{
    tst_defaultSolver solver;
    QCOMPARE(solver.identifier(), QStringLiteral("kelvaraAbstractSparseSystemSolver"));
    QCOMPARE(solver.status().outcome, Solver::NotSolved);
    QStringList debug;
    {
        // The messages are at debug level, so the capture is opened at Debug instead of the Warn
        // used elsewhere.
        kelvaraHJBLogCapture capture(moxLog::Debug);
        solver.setMaxIterationNumber(10);
        solver.setMinResidualReduction(3);
        debug = capture.messages(QStringLiteral("DEBUG"));
    }
    QCOMPARE(debug,
             (QStringList{
                 QStringLiteral("Using default implementation of virtual void "
                                "kelvaraAbstractSparseSystemSolver::setMaxIterationNumber(qlonglong) for "
                                "tst_defaultSolver"),
                 QStringLiteral("Using default implementation of virtual void "
                                "kelvaraAbstractSparseSystemSolver::setMinResidualReduction(qlonglong) for "
                                "tst_defaultSolver")}));
}

// Assigning through the interface compiles for two unrelated solver types, since both are seen as
// the base class. The assignment warns about the mismatch, and the target remains a Jacobi solver
// because assignment cannot change an object's type.
void tst_sparseSolvers::copyFromAnotherTypeWarns()
{
    QSharedPointer<Solver> jacobi = createSolver(solverTypes.at(0));
    tst_defaultSolver other;
    QStringList warnings;
    {
        kelvaraHJBLogCapture capture(moxLog::Warn);
        *jacobi = other;
        warnings = capture.messages(QStringLiteral("WARN"));
    }
    QCOMPARE(warnings,
             QStringList{QStringLiteral("Other is not of same type than this, slicing is occuring.")});
    QCOMPARE(jacobi->identifier(), solverTypes.at(0));
}

void tst_sparseSolvers::createdByTypeName_data()
{
    pluginShells_data();
}

// Pins the state between creation and the first solve: no solution vector is set and the status is
// NotSolved, so a caller can tell an unused solver from a failed one.
void tst_sparseSolvers::createdByTypeName()
{
    QFETCH(QString, type);
    QSharedPointer<Solver> solver = createSolver(type);
    QVERIFY(solver);
    QCOMPARE(solver->identifier(), type);
    QVERIFY(!solver->solutionVector());
    QCOMPARE(solver->status().outcome, Solver::NotSolved);
}

void tst_sparseSolvers::solvesSmallSpdSystem_data()
{
    pluginShells_data();
}

// The determinant is 4 * 3 - 1 * 1 = 11, so the solution is (1/11, 7/11). Neither the limit nor
// the reduction is set, which makes this a test of the solvers' defaults.
void tst_sparseSolvers::solvesSmallSpdSystem()
{
    QFETCH(QString, type);
    QSharedPointer<Solver> solver = createSolver(type);
    kelvaraSparseMatrix matrix;
    fill(matrix, {{4, 1}, {1, 3}});
    moxContainerVector<double> b = vector({1, 2});
    moxContainerVector<double> x = vector({0, 0});
    // Copied now because update() writes the solution over x.
    const moxContainerVector<double> x0 = x;
    solver->setMatrix(&matrix);
    solver->setRightHandSide(&b);
    solver->setLeftHandSide(&x);
    QCOMPARE(solver->update(), 0);
    // The solution is the caller's own vector, not a copy held by the solver, so x can be read
    // directly from here on.
    QCOMPARE(solver->solutionVector(), &x);
    const Solver::Status status = solver->status();
    QCOMPARE(status.outcome, Solver::Converged);
    QVERIFY(status.iterations > 0);
    QVERIFY(status.message.isEmpty());
    // The 6 is the reduction expected from the defaults; the 1.0 is the largest off-diagonal
    // column sum of this matrix.
    checkAgainstStoppingRule(type, solver.data(), matrix, x0, b, 6, 1.0);
    QVERIFY(std::fabs(x.at(0) - 1.0 / 11.0) < 1e-4);
    QVERIFY(std::fabs(x.at(1) - 7.0 / 11.0) < 1e-4);
    // The index arrays have to come back zero-based and in their original order, because the
    // caller may use the same matrix again.
    QCOMPARE(ints(matrix.lines()), (QVector<int>{0, 2, 4}));
    QCOMPARE(ints(matrix.columns()), (QVector<int>{0, 1, 0, 1}));
}

void tst_sparseSolvers::solvesIdentity_data()
{
    pluginShells_data();
}

// The system matrix of an explicit step is the identity. CG and GMRES break down on it at once, holding
// the solution, which counts as converged. SPARSKIT's BiCGSTAB breaks down before it updates its iterate
// (s = 0, then 0 / 0 for omega): that break-down is reported as one.
void tst_sparseSolvers::solvesIdentity()
{
    QFETCH(QString, type);
    // From (0.5, 0.5) the residual is (0.5, -2.5). With the identity the first step length is 1,
    // so s = r - r = 0 and omega is 0 / 0. The start must differ from b, or there would be no step
    // to break down in.
    if (type.endsWith(QLatin1String("BGSTAB"))) {
        QSharedPointer<Solver> solver = createSolver(type);
        kelvaraSparseMatrix matrix;
        fill(matrix, {{1, 0}, {0, 1}});
        moxContainerVector<double> b = vector({1, -2});
        moxContainerVector<double> x = vector({0.5, 0.5});
        solver->setMatrix(&matrix);
        solver->setRightHandSide(&b);
        solver->setLeftHandSide(&x);
        kelvaraHJBLogCapture log(moxLog::Warn);
        QVERIFY(solver->update() != 0);
        QCOMPARE(solver->status().outcome, Solver::BreakDown);
        QCOMPARE(log.messages(QStringLiteral("WARN")).size(), 1);
        return;
    }
    // For the sweep methods the first sweep lands on b and the second changes nothing, which ends
    // the solve. No warning may appear, even for the solvers whose iteration ended in a
    // break-down.
    QSharedPointer<Solver> solver = createSolver(type);
    kelvaraSparseMatrix matrix;
    fill(matrix, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    moxContainerVector<double> b = vector({1, -2, 3});
    moxContainerVector<double> x = vector({0.5, 0.5, 0.5});
    solver->setMatrix(&matrix);
    solver->setRightHandSide(&b);
    solver->setLeftHandSide(&x);
    kelvaraHJBLogCapture log(moxLog::Warn);
    QVERIFY2(solver->update() == 0, qPrintable(log.messages().join(QLatin1Char('\n'))));
    QCOMPARE(solver->status().outcome, Solver::Converged);
    QVERIFY(log.messages(QStringLiteral("WARN")).isEmpty());
    for (int i = 0; i < 3; ++i)
        QVERIFY(std::fabs(x.at(i) - b.at(i)) < 1e-6);
}

// The limits differ because the methods differ greatly in speed. Jacobi's error shrinks by cos(pi
// / 201), about 0.99988, in each sweep, so reducing the change by 1e5 takes tens of thousands of
// sweeps; the default limit would stop it long before that.
void tst_sparseSolvers::solvesPoisson_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("k");
    QTest::addColumn<long long>("limit");
    QTest::newRow("Jacobi") << solverTypes.at(0) << 6 << 1000000LL;
    QTest::newRow("GaussSeidel") << solverTypes.at(1) << 6 << 1000000LL;
    QTest::newRow("CG") << solverTypes.at(2) << 8 << 1000LL;
    QTest::newRow("BGSTAB") << solverTypes.at(3) << 8 << 5000LL;
    QTest::newRow("GMRES") << solverTypes.at(4) << 4 << 100000LL;
}

void tst_sparseSolvers::solvesPoisson()
{
    QFETCH(QString, type);
    QFETCH(int, k);
    QFETCH(long long, limit);
    const int n = 200;
    QSharedPointer<Solver> solver = createSolver(type);
    kelvaraSparseMatrix matrix;
    fillPoisson(matrix, n);
    // Snapshots of the structure, compared after the solve to show that the solver gives the
    // matrix back as it was.
    const QVector<int> lines = ints(matrix.lines());
    const QVector<int> columns = ints(matrix.columns());
    moxContainerVector<double> b(n, 1.0);
    moxContainerVector<double> x(n, 0.0);
    const moxContainerVector<double> x0 = x;
    solver->setMatrix(&matrix);
    solver->setRightHandSide(&b);
    solver->setLeftHandSide(&x);
    solver->setMaxIterationNumber(limit);
    solver->setMinResidualReduction(k);
    QCOMPARE(solver->update(), 0);
    QCOMPARE(solver->status().outcome, Solver::Converged);
    // An inner column holds two off-diagonal entries of -1, hence the norm 2.0.
    checkAgainstStoppingRule(type, solver.data(), matrix, x0, b, k, 2.0);
    QCOMPARE(ints(matrix.lines()), lines);
    QCOMPARE(ints(matrix.columns()), columns);
    // The exact solution is i (n + 1 - i) / 2 at the point i = 1 .. n.
    const double middle = (n / 2) * (n + 1.0 - n / 2) / 2.0;
    // Index 99 holds the point i = 100, where the exact value is 100 * 101 / 2 = 5050, so the
    // tolerance is 50.5. It is wide because a small residual still allows a larger error on this
    // poorly conditioned matrix.
    QVERIFY(std::fabs(x.at(n / 2 - 1) - middle) < 1e-2 * middle);
}

void tst_sparseSolvers::stationarySweeps_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVector<QVector<double>>>("rows");
    QTest::addColumn<QVector<double>>("b");
    QTest::addColumn<QVector<double>>("start");
    QTest::addColumn<long long>("limit");
    QTest::addColumn<int>("sweeps");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QVector<double>>("expected");

    // Both methods share the same expected counts because the unknowns do not influence each other
    // in these rows: the matrices are diagonal or the start is already the solution.
    for (int s = 0; s < 2; ++s) {
        const QString type = solverTypes.at(s);
        const QByteArray name = s == 0 ? "Jacobi " : "GaussSeidel ";
        // The first sweep moves x from 0 to 2 and sets the reference change 2. The second changes
        // nothing, so the ratio is 0 and the solve converges after two sweeps.
        QTest::newRow(name + "2x = 4")
            << type << QVector<QVector<double>>{{2}} << QVector<double>{4} << QVector<double>{0} << 50LL << 2
            << int(Solver::Converged) << QVector<double>{2};
        // A limit of 0 still allows one sweep. x is already exact, but the first change only
        // serves as the reference, so nothing has shown convergence yet and the outcome is the
        // limit.
        QTest::newRow(name + "limit 0, one sweep")
            << type << QVector<QVector<double>>{{2}} << QVector<double>{4} << QVector<double>{0} << 0LL << 1
            << int(Solver::IterationLimitReached) << QVector<double>{2};
        // A limit of L allows L + 1 sweeps, here two, and convergence on the last one takes
        // precedence over the limit.
        QTest::newRow(name + "converges on the last allowed sweep")
            << type << QVector<QVector<double>>{{2}} << QVector<double>{4} << QVector<double>{0} << 1LL << 2
            << int(Solver::Converged) << QVector<double>{2};
        QTest::newRow(name + "diagonal")
            << type << QVector<QVector<double>>{{2, 0}, {0, 4}} << QVector<double>{2, 2}
            << QVector<double>{5, 5} << 50LL << 2 << int(Solver::Converged) << QVector<double>{1, 0.5};
        // 4 * 1 - 1 * 1 = 3, so the start solves both equations. The first change is then zero,
        // and this has to count as convergence after one sweep instead of leading to a division by
        // a zero reference.
        QTest::newRow(name + "guess solves the system")
            << type << QVector<QVector<double>>{{4, -1}, {-1, 4}} << QVector<double>{3, 3}
            << QVector<double>{1, 1} << 50LL << 1 << int(Solver::Converged) << QVector<double>{1, 1};
    }
}

void tst_sparseSolvers::stationarySweeps()
{
    QFETCH(QString, type);
    QFETCH(QVector<QVector<double>>, rows);
    QFETCH(QVector<double>, b);
    QFETCH(QVector<double>, start);
    QFETCH(long long, limit);
    QFETCH(int, sweeps);
    QFETCH(int, outcome);
    QFETCH(QVector<double>, expected);
    QSharedPointer<Solver> solver = createSolver(type);
    kelvaraSparseMatrix matrix;
    fill(matrix, rows);
    moxContainerVector<double> rhs = vector(b);
    moxContainerVector<double> x = vector(start);
    solver->setMatrix(&matrix);
    solver->setRightHandSide(&rhs);
    solver->setLeftHandSide(&x);
    solver->setMaxIterationNumber(limit);
    // update() returns 0 for a stop on the limit as well as for convergence; only the outcome
    // tells the two apart.
    QCOMPARE(solver->update(), 0);
    QCOMPARE(int(solver->status().outcome), outcome);
    QCOMPARE(solver->status().iterations, static_cast<long long>(sweeps));
    for (int i = 0; i < expected.count(); ++i)
        QCOMPARE(x.at(i), expected.at(i));
}

void tst_sparseSolvers::residualReductionSetsThreshold_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("k");
    for (int s = 0; s < 2; ++s) {
        QTest::newRow(qPrintable(solverTypes.at(s) + QStringLiteral(" k = 3"))) << solverTypes.at(s) << 3;
        QTest::newRow(qPrintable(solverTypes.at(s) + QStringLiteral(" k = 6"))) << solverTypes.at(s) << 6;
    }
}

// The sweeps stop on the first sweep whose change ratio falls below 10^(1-k), and not before.
void tst_sparseSolvers::residualReductionSetsThreshold()
{
    // The first run finds the number of sweeps needed, and the second repeats the solve with one
    // sweep fewer. Both start from a new solver and a zero vector, so the second follows the same
    // path up to its earlier stop.
    QFETCH(QString, type);
    QFETCH(int, k);
    const double threshold = std::pow(10.0, 1.0 - k);
    long long sweeps = 0;
    for (int run = 0; run < 2; ++run) {
        QSharedPointer<Solver> solver = createSolver(type);
        kelvaraSparseMatrix matrix;
        fillPoisson(matrix, 20);
        moxContainerVector<double> b(20, 1.0);
        moxContainerVector<double> x(20, 0.0);
        solver->setMatrix(&matrix);
        solver->setRightHandSide(&b);
        solver->setLeftHandSide(&x);
        // Because a limit of L allows L + 1 sweeps, sweeps - 2 gives exactly sweeps - 1. If the
        // first run took 40, the second has a limit of 38 and does 39.
        solver->setMaxIterationNumber(run == 0 ? 100000 : sweeps - 2);
        solver->setMinResidualReduction(k);
        QCOMPARE(solver->update(), 0);
        const Solver::Status status = solver->status();
        if (run == 0) {
            QCOMPARE(status.outcome, Solver::Converged);
            QVERIFY(status.measure < threshold);
            sweeps = status.iterations;
        } else {
            QCOMPARE(status.outcome, Solver::IterationLimitReached);
            QCOMPARE(status.iterations, sweeps - 1);
            QVERIFY(status.measure >= threshold);
        }
    }
}

void tst_sparseSolvers::gaussSeidelNeedsFewerSweeps()
{
    long long sweeps[2];
    for (int s = 0; s < 2; ++s) {
        QSharedPointer<Solver> solver = createSolver(solverTypes.at(s));
        kelvaraSparseMatrix matrix;
        fill(matrix, {{4, -1}, {-1, 4}});
        moxContainerVector<double> b = vector({3, 3});
        moxContainerVector<double> x = vector({0, 0});
        solver->setMatrix(&matrix);
        solver->setRightHandSide(&b);
        solver->setLeftHandSide(&x);
        QCOMPARE(solver->update(), 0);
        QCOMPARE(solver->status().outcome, Solver::Converged);
        QVERIFY(std::fabs(x.at(0) - 1.0) < 1e-4 && std::fabs(x.at(1) - 1.0) < 1e-4);
        sweeps[s] = solver->status().iterations;
    }
    QVERIFY2(sweeps[1] < sweeps[0], qPrintable(QStringLiteral("%1 %2").arg(sweeps[0]).arg(sweeps[1])));
}

void tst_sparseSolvers::nonConvergenceIsReported_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<long long>("limit");
    QTest::addColumn<long long>("iterations");
    // A limit of -1 tells the test not to call the setter, so these rows use the default. The
    // sweep methods do one more than their limit, which is why they end at 51 where GMRES ends at
    // 50.
    QTest::newRow("Jacobi defaults") << solverTypes.at(0) << -1LL << 51LL;
    QTest::newRow("GaussSeidel defaults") << solverTypes.at(1) << -1LL << 51LL;
    // SPARSKIT counts the products of a step it has begun: CG stops after 2, BiCGSTAB after 3.
    QTest::newRow("CG limit 1") << solverTypes.at(2) << 1LL << 2LL;
    QTest::newRow("BGSTAB limit 1") << solverTypes.at(3) << 1LL << 3LL;
    QTest::newRow("GMRES defaults") << solverTypes.at(4) << -1LL << 50LL;
}

void tst_sparseSolvers::nonConvergenceIsReported()
{
    QFETCH(QString, type);
    QFETCH(long long, limit);
    QFETCH(long long, iterations);
    QSharedPointer<Solver> solver = createSolver(type);
    kelvaraSparseMatrix matrix;
    fillPoisson(matrix, 50);
    const QVector<int> lines = ints(matrix.lines());
    const QVector<int> columns = ints(matrix.columns());
    moxContainerVector<double> b(50, 1.0);
    moxContainerVector<double> x(50, 0.0);
    solver->setMatrix(&matrix);
    solver->setRightHandSide(&b);
    solver->setLeftHandSide(&x);
    // The -1 must not reach the solver, which refuses a negative limit as bad input.
    if (limit >= 0)
        solver->setMaxIterationNumber(limit);
    QStringList warnings;
    {
        kelvaraHJBLogCapture capture(moxLog::Warn);
        // Running out of iterations is not an error to the caller: update() returns 0, and the
        // shortfall shows in the outcome and in exactly one warning.
        QCOMPARE(solver->update(), 0);
        warnings = capture.messages(QStringLiteral("WARN"));
    }
    const Solver::Status status = solver->status();
    QCOMPARE(status.outcome, Solver::IterationLimitReached);
    QCOMPARE(status.iterations, iterations);
    QVERIFY(status.measure > 0.0);
    QCOMPARE(warnings.count(), 1);
    // The Krylov solvers count matrix-vector products, the sweeps iterations.
    const QString unit =
        isStationary(type) ? QStringLiteral("iterations") : QStringLiteral("matrix-vector products");
    QVERIFY2(warnings.first().startsWith(type + QStringLiteral(" stopped without converging: iteration limit "
                                                               "reached after %1 %2")
                                                    .arg(iterations)
                                                    .arg(unit)),
             qPrintable(warnings.first()));
    QVERIFY(x.at(25) != 0.0); // the last iterate
    QCOMPARE(ints(matrix.lines()), lines);
    QCOMPARE(ints(matrix.columns()), columns);
}

void tst_sparseSolvers::refusedInputLeavesMatrixUnchanged_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("fault");
    // The position in this list is the number that the switch in
    // refusedInputLeavesMatrixUnchanged() acts on, so the two have to be changed together.
    const QStringList faults = {"no matrix",      "short left-hand side", "long right-hand side",
                                "NaN in b",       "infinite coefficient", "column outside",
                                "negative limit", "uninitialised matrix"};
    for (const QString &type : solverTypes) {
        for (int f = 0; f < faults.count(); ++f)
            QTest::newRow(qPrintable(type + QLatin1Char(' ') + faults.at(f))) << type << f;
    }
    // Numbers from 100 mark cases meant for one method. The sweeps divide by the diagonal and so
    // need it present and non-zero. A limit of 0 is refused by CG, whereas the sweep methods
    // accept it and do one sweep.
    QTest::newRow("Jacobi zero diagonal") << solverTypes.at(0) << 100;
    QTest::newRow("GaussSeidel missing diagonal") << solverTypes.at(1) << 101;
    QTest::newRow("CG zero limit") << solverTypes.at(2) << 102;
}

void tst_sparseSolvers::refusedInputLeavesMatrixUnchanged()
{
    QFETCH(QString, type);
    QFETCH(int, fault);
    QSharedPointer<Solver> solver = createSolver(type);
    kelvaraSparseMatrix matrix;
    // Stored row by row, the values are 4, 1 | 1, 3, 1 | 1, 2 and the columns 0, 1 | 0, 1, 2 | 1,
    // 2. The cases below change single positions in these arrays.
    fill(matrix, {{4, 1, 0}, {1, 3, 1}, {0, 1, 2}});
    moxContainerVector<double> b(3, 1.0);
    moxContainerVector<double> x(3, 0.0);
    // Declared outside the switch because the solver keeps its address until update() runs.
    kelvaraSparseMatrix empty;
    // Set before the switch so that two cases can replace it. The other cases edit the same object
    // afterwards, and the solver meets the change through the pointer.
    solver->setMatrix(&matrix);
    switch (fault) {
    case 0:
        solver->setMatrix(nullptr);
        break;
    case 1:
        x.resize(2);
        break;
    case 2:
        b.append(1.0);
        break;
    case 3:
        b[1] = std::nan("");
        break;
    case 4:
        // Position 2 is the entry in row 1, column 0.
        matrix.pointerCoefficientVector()[2] = HUGE_VAL;
        break;
    case 5:
        // Position 3 is the diagonal entry of row 1. Valid columns are 0 to 2, so 3 is the first
        // value outside.
        matrix.pointerColumnVector()[3] = 3;
        break;
    case 6:
        solver->setMaxIterationNumber(-1);
        break;
    case 7:
        solver->setMatrix(&empty);
        break;
    case 100:
        // The entry stays in the structure with the value zero, unlike the next case, where fill()
        // leaves the diagonal entry of row 1 out entirely.
        matrix.pointerCoefficientVector()[0] = 0.0;
        break;
    case 101:
        fill(matrix, {{4, 1, 0}, {1, 0, 1}, {0, 1, 2}});
        break;
    case 102:
        solver->setMaxIterationNumber(0);
        break;
    }
    // Taken after the switch, so the comparison is with the input as it was handed over, damaged
    // index included.
    const QVector<int> lines = ints(matrix.lines());
    const QVector<int> columns = ints(matrix.columns());
    const moxContainerVector<double> before = x;
    solver->setRightHandSide(&b);
    solver->setLeftHandSide(&x);
    QStringList warnings;
    {
        kelvaraHJBLogCapture capture(moxLog::Warn);
        // Refused input returns 1 with a message in the status and one warning, and x keeps its
        // start values because nothing was computed.
        QCOMPARE(solver->update(), 1);
        warnings = capture.messages(QStringLiteral("WARN"));
    }
    QCOMPARE(solver->status().outcome, Solver::BadInput);
    QVERIFY(!solver->status().message.isEmpty());
    QCOMPARE(warnings.count(), 1);
    QVERIFY(warnings.first().contains(QStringLiteral("bad input")));
    QCOMPARE(ints(matrix.lines()), lines);
    QCOMPARE(ints(matrix.columns()), columns);
    QVERIFY(x == before);
}

void tst_sparseSolvers::changedStructureIsCheckedAgain_data()
{
    QTest::addColumn<QString>("type");
    for (const QString &type : solverTypes)
        QTest::newRow(qPrintable(type)) << type;
}

// A structure found sound is not scanned again on the next solve; values are, and a changed
// structure is scanned again.
void tst_sparseSolvers::changedStructureIsCheckedAgain()
{
    QFETCH(QString, type);
    QSharedPointer<Solver> solver = createSolver(type);
    kelvaraSparseMatrix matrix;
    fill(matrix, {{4, 1, 0}, {1, 3, 1}, {0, 1, 2}});
    moxContainerVector<double> b(3, 1.0);
    moxContainerVector<double> x(3, 0.0);
    solver->setMatrix(&matrix);
    solver->setRightHandSide(&b);
    solver->setLeftHandSide(&x);
    // This solve gets the structure accepted, so the later refusals show what the same solver
    // object still notices afterwards.
    QCOMPARE(solver->update(), 0);
    QCOMPARE(solver->status().outcome, Solver::Converged);
    // Only a value changes here, at row 1, column 0, while the structure stays as accepted. The
    // refusal shows that coefficients are examined on each solve.
    matrix.pointerCoefficientVector()[2] = HUGE_VAL;
    {
        kelvaraHJBLogCapture capture(moxLog::Warn);
        QCOMPARE(solver->update(), 1);
    }
    QCOMPARE(solver->status().outcome, Solver::BadInput);
    matrix.pointerCoefficientVector()[2] = 1.0;
    // Puts the start back to zero, so this solve repeats the first one. The solver still points at
    // x, as assignment keeps its address. Success also shows that a refusal does not stick to the
    // solver.
    x = moxContainerVector<double>(3, 0.0);
    QCOMPARE(solver->update(), 0);
    // The index is written in place, with the same matrix object and the same sizes, so the solver
    // cannot recognise the change from either of those.
    matrix.pointerColumnVector()[3] = 3;
    {
        kelvaraHJBLogCapture capture(moxLog::Warn);
        QCOMPARE(solver->update(), 1);
    }
    QCOMPARE(solver->status().outcome, Solver::BadInput);
    // The word column ties the refusal to the structure, since other kinds of bad input give the
    // same outcome.
    QVERIFY(solver->status().message.contains(QStringLiteral("column")));
}

void tst_sparseSolvers::breakDownIsAFailure_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVector<QVector<double>>>("rows");
    QTest::addColumn<QVector<double>>("b");
    // Jacobi and Gauss-Seidel diverge on this matrix until the iterate overflows.
    QTest::newRow("Jacobi diverges") << solverTypes.at(0) << QVector<QVector<double>>{{1, 3}, {3, 1}}
                                     << QVector<double>{1, 1};
    QTest::newRow("GaussSeidel diverges")
        << solverTypes.at(1) << QVector<QVector<double>>{{1, 3}, {3, 1}} << QVector<double>{1, 1};
    // The first search direction has zero energy: CG cannot go on.
    QTest::newRow("CG on an indefinite matrix")
        << solverTypes.at(2) << QVector<QVector<double>>{{0, 1}, {1, 0}} << QVector<double>{1, 0};
}

void tst_sparseSolvers::breakDownIsAFailure()
{
    QFETCH(QString, type);
    QFETCH(QVector<QVector<double>>, rows);
    QFETCH(QVector<double>, b);
    QSharedPointer<Solver> solver = createSolver(type);
    kelvaraSparseMatrix matrix;
    fill(matrix, rows);
    const QVector<int> lines = ints(matrix.lines());
    const QVector<int> columns = ints(matrix.columns());
    moxContainerVector<double> rhs = vector(b);
    moxContainerVector<double> x(b.count(), 0.0);
    solver->setMatrix(&matrix);
    solver->setRightHandSide(&rhs);
    solver->setLeftHandSide(&x);
    // Leaves the diverging sweeps enough room to overflow; with the default limit they would stop
    // on the limit and report a different outcome.
    solver->setMaxIterationNumber(100000);
    QStringList warnings;
    {
        kelvaraHJBLogCapture capture(moxLog::Warn);
        // Unlike a stop on the limit, a break-down makes update() return 1. The content of x is
        // not checked, because a diverged iterate has no expected value.
        QCOMPARE(solver->update(), 1);
        warnings = capture.messages(QStringLiteral("WARN"));
    }
    QCOMPARE(solver->status().outcome, Solver::BreakDown);
    QCOMPARE(warnings.count(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("break-down")), qPrintable(warnings.first()));
    QCOMPARE(ints(matrix.lines()), lines);
    QCOMPARE(ints(matrix.columns()), columns);
}

void tst_sparseSolvers::limitStopMeetingRuleConverges_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<long long>("limit");
    // Two distinct eigenvalues: the iterate is exact when SPARSKIT stops on the limit, before it
    // tests its own (lagging) residual.
    QTest::newRow("CG limit 3") << solverTypes.at(2) << 3LL;
    QTest::newRow("BGSTAB limit 4") << solverTypes.at(3) << 4LL;
}

// A stop on the iteration limit whose iterate meets the stopping rule is a convergence.
void tst_sparseSolvers::limitStopMeetingRuleConverges()
{
    QFETCH(QString, type);
    QFETCH(long long, limit);
    QSharedPointer<Solver> solver = createSolver(type);
    kelvaraSparseMatrix matrix;
    // The diagonal holds only the values 2 and 3, so in exact arithmetic a Krylov method needs two
    // steps whatever the right-hand side is.
    fill(matrix, {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 3, 0}, {0, 0, 0, 3}});
    moxContainerVector<double> b = vector({1, 2, 3, 4});
    moxContainerVector<double> x = vector({0, 0, 0, 0});
    solver->setMatrix(&matrix);
    solver->setRightHandSide(&b);
    solver->setLeftHandSide(&x);
    solver->setMaxIterationNumber(limit);
    kelvaraHJBLogCapture log(moxLog::Warn);
    QCOMPARE(solver->update(), 0);
    // -1 is SPARSKIT's code for a stop on the iteration limit. Together with the Converged outcome
    // it shows that the verdict comes from the measured residual and not from the code alone.
    QCOMPARE(solver->status().code, -1);
    QCOMPARE(solver->status().outcome, Solver::Converged);
    QVERIFY(log.messages(QStringLiteral("WARN")).isEmpty());
    // The last argument is used only for the sweep methods, so its value has no effect here.
    checkAgainstStoppingRule(type, solver.data(), matrix, vector({0, 0, 0, 0}), b, 6, 0.0);
}

void tst_sparseSolvers::sameOutcomeOnEveryThreadCount_data()
{
    QTest::addColumn<QString>("type");
    for (const QString &type : solverTypes)
        QTest::newRow(qPrintable(type)) << type;
}

// A system large enough for split products, vector loops and checks, stopped on the iteration limit so
// that the Krylov solvers also measure the final residual: iterate, measure and counts are those of one
// thread, bit for bit.
void tst_sparseSolvers::sameOutcomeOnEveryThreadCount()
{
    QFETCH(QString, type);
    // 120001 leaves a remainder of 1 when divided by 3, so three threads cannot get equal shares.
    const int n = 120001;
    kelvaraSparseMatrix matrix;
    fillPoisson(matrix, n);
    // Entries run from 1.000 to 1.016 in a cycle of 17. With values like these the rounding of a
    // sum depends on the order of addition, so a split that changed the order could show in the
    // bits.
    moxContainerVector<double> b(n, 0.0);
    for (int i = 0; i < n; ++i)
        b[i] = 1.0 + 1e-3 * double(i % 17);
    QVector<double> first;
    Solver::Status reference;
    // The single-thread pass has to come first, because it stores the iterate and status that
    // later passes are compared with. On a machine with one core the last pass also has one thread
    // and merely stores them again.
    for (int threads : {1, 3, std::max(1, QThread::idealThreadCount())}) {
        kelvaraHJBParallel::setThreadCount(threads);
        QSharedPointer<Solver> solver = createSolver(type);
        moxContainerVector<double> x(n, 0.0);
        solver->setMatrix(&matrix);
        solver->setRightHandSide(&b);
        solver->setLeftHandSide(&x);
        // Far too few iterations for a system of this order, so each solver is certain to stop on
        // the limit.
        solver->setMaxIterationNumber(isStationary(type) ? 12 : 30);
        {
            kelvaraHJBLogCapture capture(moxLog::Warn);
            QCOMPARE(solver->update(), 0);
        }
        const Solver::Status status = solver->status();
        QCOMPARE(status.outcome, Solver::IterationLimitReached);
        QVector<double> values(n);
        std::memcpy(values.data(), x.constData(), sizeof(double) * std::size_t(n));
        if (threads == 1) {
            first = values;
            reference = status;
            continue;
        }
        const QString tag = QStringLiteral("%1 threads").arg(threads);
        // Compares bits, not numbers: with == a zero of the other sign would pass as equal.
        QVERIFY2(std::memcmp(values.constData(), first.constData(), sizeof(double) * std::size_t(n)) == 0,
                 qPrintable(tag));
        QVERIFY2(std::memcmp(&status.measure, &reference.measure, sizeof(double)) == 0, qPrintable(tag));
        QCOMPARE(status.iterations, reference.iterations);
    }
    // The thread count is not tied to a solver and outlasts this test, so it is set once more and
    // later tests do not run with the loop's last value.
    kelvaraHJBParallel::setThreadCount(0);
}

// Covers the three Krylov solvers, whose stopping rule rests on sums of squares.
void tst_sparseSolvers::largeSystemsSolveWithoutOverflow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("k");
    QTest::addColumn<long long>("limit");
    QTest::newRow("CG") << solverTypes.at(2) << 8 << 1000LL;
    QTest::newRow("BGSTAB") << solverTypes.at(3) << 8 << 5000LL;
    QTest::newRow("GMRES") << solverTypes.at(4) << 4 << 100000LL;
}

// The 1-D Poisson system with a right-hand side of 2^540 (about 3.6e162): the sums of squares of its
// residuals overflow, yet the solve converges to 2^540 times the solution of the right-hand side 1.
void tst_sparseSolvers::largeSystemsSolveWithoutOverflow()
{
    QFETCH(QString, type);
    QFETCH(int, k);
    QFETCH(long long, limit);
    const int n = 200;
    // Scaling by a power of two changes only exponents, so the products with the matrix round as
    // in the unscaled system. A single squared entry would be 2^1080, beyond the double range that
    // ends just below 2^1024.
    const double scale = std::ldexp(1.0, 540);
    QSharedPointer<Solver> solver = createSolver(type);
    kelvaraSparseMatrix matrix;
    fillPoisson(matrix, n);
    moxContainerVector<double> b(n, scale);
    moxContainerVector<double> x(n, 0.0);
    solver->setMatrix(&matrix);
    solver->setRightHandSide(&b);
    solver->setLeftHandSide(&x);
    solver->setMaxIterationNumber(limit);
    solver->setMinResidualReduction(k);
    QCOMPARE(solver->update(), 0);
    QCOMPARE(solver->status().outcome, Solver::Converged);
    // The residuals themselves are enormous, so a measure below 10^-k can only be one taken
    // relative to the start.
    QVERIFY2(std::isfinite(solver->status().measure) && solver->status().measure < std::pow(10.0, -k),
             qPrintable(QString::number(solver->status().measure)));
    // Checks the points 1, 51 and 100, where the exact values are 100, 3825 and 5050 times the
    // scale. The tolerance is relative, as an absolute one would mean nothing at this size.
    for (int i : {0, n / 4, n / 2 - 1}) {
        const double exact = (i + 1) * (n - i) / 2.0 * scale;
        QVERIFY2(std::fabs(x.at(i) - exact) < 1e-2 * exact, qPrintable(QString::number(x.at(i) / exact)));
    }
}

// A residual whose norm passes the largest double has a stopping bound of +inf: GMRES stops at once with
// the iterate untouched. That is never a convergence: the measure is NaN, the outcome says so, and the
// loop that called it may go on (update() 0) with the solve counted as not converged.
void tst_sparseSolvers::nonFiniteMeasureIsNotConvergence()
{
    // The tally is static and has counted the solves of earlier tests, so it is cleared for the
    // exact counts at the end.
    Solver::resetTally();
    QSharedPointer<Solver> solver = createSolver(solverTypes.at(4));
    kelvaraSparseMatrix matrix;
    fill(matrix, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    // Each entry is finite, so the input is accepted. The norm of four of them is 2 * 1.6e308 =
    // 3.2e308, above the largest double of about 1.8e308.
    moxContainerVector<double> b(4, 1.6e308);
    moxContainerVector<double> x(4, 0.0);
    solver->setMatrix(&matrix);
    solver->setRightHandSide(&b);
    solver->setLeftHandSide(&x);
    QStringList warnings;
    {
        kelvaraHJBLogCapture capture(moxLog::Warn);
        QCOMPARE(solver->update(), 0);
        warnings = capture.messages(QStringLiteral("WARN"));
    }
    QCOMPARE(solver->status().outcome, Solver::MeasureNotFinite);
    QCOMPARE(warnings.count(), 1);
    QVERIFY2(warnings.first().contains("measure not finite"), qPrintable(warnings.first()));
    const Solver::Tally tally = Solver::tally();
    QCOMPARE(tally.solves, 1LL);
    QCOMPARE(tally.notConverged, 1LL);
}

// The summary's largest residual is that of the solves that did not converge, and absent when all did.
void tst_sparseSolvers::tallyKeepsTheMeasureOfUnconvergedSolves()
{
    // Clears the solves of earlier tests, because the summary lines below state exact totals.
    Solver::resetTally();
    kelvaraSparseMatrix matrix;
    fillPoisson(matrix, 50);
    moxContainerVector<double> b(50, 1.0);
    // Each call makes a new CG solver and a zero start, so the limit is the only thing that
    // differs between solves. The status is returned by value, since the solver is gone when the
    // call ends.
    auto solve = [&](long long limit) {
        QSharedPointer<Solver> solver = createSolver(solverTypes.at(2));
        moxContainerVector<double> x(50, 0.0);
        solver->setMatrix(&matrix);
        solver->setRightHandSide(&b);
        solver->setLeftHandSide(&x);
        solver->setMaxIterationNumber(limit);
        // Keeps the expected warning of the stopped solve out of the test output. The return value
        // of update() is not needed, because the callers check the outcome.
        kelvaraHJBLogCapture capture(moxLog::Warn);
        solver->update();
        return solver->status();
    };
    const Solver::Status converged = solve(1000);
    QCOMPARE(converged.outcome, Solver::Converged);
    QVERIFY(converged.measure > 0.0);
    // The converged solve had a measure above zero, yet the line shows none: converged solves
    // count in the total and leave the largest residual alone.
    QCOMPARE(Solver::tallyLine(Solver::tally()), QStringLiteral("Solves not converged: 0 of 1"));
    const Solver::Status stopped = solve(1);
    QCOMPARE(stopped.outcome, Solver::IterationLimitReached);
    QCOMPARE(solve(1000).outcome, Solver::Converged);
    const Solver::Tally tally = Solver::tally();
    // Exact equality holds because the tally keeps the very number the stopped solve reported. The
    // converged solve after it must not replace that number.
    QCOMPARE(tally.largestMeasure, stopped.measure);
    QCOMPARE(Solver::tallyLine(tally), QStringLiteral("Solves not converged: 1 of 3 (largest final residual %1)")
                                           .arg(stopped.measure, 0, 'g', 6));
}

// Builds a main() without a graphical application, so the tests run without a display. The include
// after it is needed because both Q_OBJECT classes are defined in a source file, and their
// generated code has to be compiled with it.
QTEST_GUILESS_MAIN(tst_sparseSolvers)
#include "tst_sparseSolvers.moc"
