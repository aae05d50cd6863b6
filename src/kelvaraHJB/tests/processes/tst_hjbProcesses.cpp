/*
 * Checks the HJB plugins by loading them from a directory, creating their processes by type name
 * and comparing what they write with rows computed separately in hjbReference.h. A Producer
 * supplies the model objects both to the processes and, as plain numbers, to the reference
 * formulas, so the two sides share parameters but no arithmetic. Grid point (i, j) is row k = i +
 * n0 * j in the matrices and vectors used here. Schemes are tested first on single rows, then
 * driverStep joins initial conditions, boundary conditions, schemes and a linear solver into whole
 * time steps. Plugins must be loaded before a process is created, which initTestCase does.
 */
#include <QtTest>

#include "../kelvaraHJBLogCapture.h"
#include "hjbReference.h"

#include <kelvaraCore/kelvaraData>
#include <kelvaraCore/kelvaraReferencePeriod>
#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>
#include <kelvaraHJB/kelvaraHJBAbstractBoundaryConditions>
#include <kelvaraHJB/kelvaraHJBAbstractDiscreteScheme>
#include <kelvaraHJB/kelvaraHJBAbstractInitialConditions>
#include <kelvaraHJB/kelvaraHJBAbstractTimeStepCalculation>
#include <kelvaraHJB/kelvaraHJBSystemBuilders>
#include <kelvaraHJB/kelvaraSparseMatrix>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB/kelvaraStructuredGridBoundary>
#include <kelvaraModelProductElec/Control>
#include <kelvaraModelProductElec/Emission>
#include <kelvaraModelProductElec/Tax>
#include <kelvaraModelProductElec/Utility>
#include <kelvaraModelProductElec/Wealth>
#include <kelvaraModelSpot/SpotBM>
#include <kelvaraModelSpot/SpotOU>
#include <kelvaraPlants/PowerArray>
#include <kelvaraPlants/PowerPlant>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPlugin>
#include <moxCore/moxPluginManager>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The factory returns a plain QObject-based pointer that the caller owns. When the cast to T
// fails, the process is deleted here and a null pointer is returned, so callers can check the
// result with QVERIFY. Deleting a null process, for an unknown type, does nothing.
template <typename T> std::unique_ptr<T> create(const QString &type)
{
    moxAbstractProcess *process = moxAbstractProcessFactory::instance()->create(type);
    T *typed = qobject_cast<T *>(process);
    if (!typed)
        delete process;
    return std::unique_ptr<T>(typed);
}

// Axis 0 is emission and axis 1 is spot, and the index arithmetic in the tests relies on that
// order. The number of points of an axis is set before its coordinates.
std::unique_ptr<kelvaraStructuredGrid> makeGrid(const QVector<double> &e, const QVector<double> &s)
{
    std::unique_ptr<kelvaraStructuredGrid> grid(new kelvaraStructuredGrid);
    grid->setNumberOfDimensions(2);
    const QVector<double> axes[2] = {e, s};
    const char *names[2] = {"Emission", "Spot"};
    for (int d = 0; d < 2; ++d) {
        grid->setDimensionName(d, QLatin1String(names[d]));
        grid->setNumberOfPoints(d, axes[d].size());
        moxContainerVector<double> coordinates(axes[d].size());
        for (int i = 0; i < axes[d].size(); ++i)
            coordinates[i] = axes[d][i];
        grid->setCoordinates(d, coordinates);
    }
    return grid;
}

// Rows holding the point and its direct neighbours, built line by line.
std::unique_ptr<kelvaraSparseMatrix> fivePointMatrix(int n0, int n1)
{
    // A row lists its diagonal first, then k - 1, k + 1, k - n0 and k + n0 where those neighbours
    // exist, so the columns are not in ascending order. On a 3 x 3 grid row 4 holds 4, 3, 5, 1, 7
    // and corner row 0 holds 0, 1, 3. Lookups must therefore go by column number, as entry() does,
    // and not by position.
    QVector<long long> counts, columns;
    for (int j = 0; j < n1; ++j)
        for (int i = 0; i < n0; ++i) {
            const int k = i + n0 * j;
            QVector<long long> row{k};
            if (i > 0)
                row << k - 1;
            if (i < n0 - 1)
                row << k + 1;
            if (j > 0)
                row << k - n0;
            if (j < n1 - 1)
                row << k + n0;
            counts << row.size();
            columns << row;
        }
    std::unique_ptr<kelvaraSparseMatrix> matrix(new kelvaraSparseMatrix);
    // The entry count must be known before the structure is filled, which is why the rows are
    // gathered first. For 3 x 3 it is 33: nine diagonals and two entries for each of the twelve
    // neighbour pairs.
    matrix->initialize(n0 * n1, columns.size());
    matrix->setNonZeroCoefficientLineByLine(counts, columns);
    return matrix;
}

// The coefficient at (row, column), NaN when the row holds no such entry.
double entry(const kelvaraSparseMatrix &m, int row, int column)
{
    // The entries of a row lie between lines()[row] and lines()[row + 1]. A missing entry gives
    // NaN, which no finite expected value matches, so a wrong structure fails the comparison
    // instead of passing as a zero.
    for (int k = m.lines().at(row); k < m.lines().at(row + 1); ++k)
        if (m.columns().at(k) == column)
            return m.coefficients().at(k);
    return std::nan("");
}

// Expands the compressed rows into a full square matrix. Entries absent from the structure stay 0,
// and values are added so that a column stored twice in a row would count with its sum.
QVector<QVector<double>> dense(const kelvaraSparseMatrix &m)
{
    const int n = m.lineNumber();
    QVector<QVector<double>> a(n, QVector<double>(n, 0.0));
    for (int i = 0; i < n; ++i)
        for (int k = m.lines().at(i); k < m.lines().at(i + 1); ++k)
            a[i][m.columns().at(k)] += m.coefficients().at(k);
    return a;
}

// A producer: plants, tax, utility, emission, wealth, control and a spot model, in one bundle.
struct Producer
{
    // Builds the objects in dependency order: the power array needs the plants, emission and
    // wealth need the power array, and control needs power, utility and tax. They are linked by
    // the addresses of this object's own members, so the tests keep a Producer in place as a local
    // variable while processes use its data.
    Producer(std::unique_ptr<Spot> s, const QVector<ReferencePlant> &park, double tau, double gamma,
             double qOtc, double pOtc)
        : spot(std::move(s)), tax(0.0, tau), utility(gamma)
    {
        for (const ReferencePlant &p : park)
            plants.push_back(PowerPlant(p.capacity, p.cost, p.rate, "PowerPlant"));
        power = PowerArray(&plants);
        emission = Emission(&power, 0.0);
        wealth = Wealth(&power, qOtc, pOtc, 0.0);
        control = Control(&power, &utility, &tax);
        data.setSpot(spot.get());
        data.setEmission(&emission);
        data.setWealth(&wealth);
        data.setControl(&control);
        data.setUtility(&utility);
        data.setTax(&tax);
        // The same numbers go into the reference model, which lets the expected values be computed
        // without calling the plant, emission, wealth or control classes.
        reference.plants = park;
        reference.tau = tau;
        reference.gamma = gamma;
        reference.qOtc = qOtc;
        reference.pOtc = pOtc;
    }
    // Drift and diffusion of the spot model at S, read from a copy.
    void spotAt(double S, double *mu, double *d) const
    {
        // setState changes the model it is called on, so the clone keeps a reference calculation
        // from disturbing the state that the process under test sees or leaves behind.
        std::unique_ptr<Spot> copy(spot->clone());
        copy->setState({S});
        *mu = copy->drift()[0];
        *d = copy->diffusion()[0][0];
    }

    // The spot model is owned here, and data receives its bare pointer. Members are destroyed in
    // reverse order of declaration, so data and the linked objects go before the plants and the
    // spot model they were given.
    std::unique_ptr<Spot> spot;
    std::vector<PowerPlant> plants;
    PowerArray power;
    Tax tax;
    Utility utility;
    Emission emission;
    Wealth wealth;
    Control control;
    kelvaraData data;
    ReferenceModel reference;
};

// An update refused with a non-zero result and exactly one Error line.
bool refusedWithOneError(moxAbstractProcess *process)
{
    // The capture must exist before update() so that its message is recorded. The && then runs
    // update() before the log is read, and a result of 0 ends the check at once. Two error lines
    // fail it just as none does.
    kelvaraHJBLogCapture log(moxLog::Error);
    return process->update() != 0 && log.messages(QStringLiteral("ERROR")).size() == 1;
}

// A reference period in hours from midnight of the start date.
std::unique_ptr<kelvaraReferencePeriod> hoursPeriod(const QString &start, const QString &end,
                                                    const QString &endHour = QStringLiteral("00:00:00"))
{
    // Both hours matter for the length: Mon Jan 2 to Mon Jan 9 with the default end hour is 7 * 24
    // = 168 hours, and an end hour of 00:30:00 adds 0.5.
    std::unique_ptr<kelvaraReferencePeriod> period(new kelvaraReferencePeriod);
    period->setStartDate(start);
    period->setStartHour(QStringLiteral("00:00:00"));
    period->setEndDate(end);
    period->setEndHour(endHour);
    period->setUnitOfTime(QStringLiteral("Hour"));
    return period;
}

// Gives a scheme the six inputs every assembly takes.
void wire(kelvaraHJBAbstractDiscreteScheme *scheme, kelvaraSparseMatrix *matrix,
          moxContainerVector<double> *c, kelvaraStructuredGrid *grid,
          const moxContainerVector<QVector<long long>> *indexes, const kelvaraData *data,
          const moxContainerVector<double> *u)
{
    // The scheme receives addresses, so the objects must outlive its updates. The tests depend on
    // this: they change the list, the value function or the matrix in place and call update()
    // again without wiring anew.
    scheme->setSystemMatrix(matrix);
    scheme->setContributionRhsVector(c);
    scheme->setStructuredGrid(grid);
    scheme->setIndexesList(indexes);
    scheme->setData(data);
    scheme->setU(u);
}

// The fields are capacity, cost and rate. At full load onePlant emits 100 * 0.8 = 80, and
// twoPlants emits 100 * 0.5 + 50 * 0.9 = 95.
const QVector<ReferencePlant> onePlant = {{100.0, 30.0, 0.8}};
const QVector<ReferencePlant> twoPlants = {{100.0, 15.0, 0.5}, {50.0, 25.0, 0.9}};

// The tests pick types by position: 0 is the interior scheme, 1 the boundary scheme, 2 the
// boundary conditions, 3 the initial conditions and 4 the time step. A new type belongs at the
// end, or those indexes shift.
const QStringList hjbTypes = {QStringLiteral("kelvaraHJB2DDiscreteSchemePosCenter"),
                              QStringLiteral("kelvaraHJB2DDiscreteSchemePosBoundaryNeumann"),
                              QStringLiteral("kelvaraHJB2DNeumannBoundaryConditions"),
                              QStringLiteral("kelvaraHJB2DInitialConditionsExpUtility"),
                              QStringLiteral("kelvaraHJB2DTimeStepCalculation")};

} // namespace

// Qt Test runs the private slots in order of declaration. A slot named with _data fills a table,
// and the slot of the same name without it then runs once for each row.
class tst_hjbProcesses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The plugin directory comes from the environment, so the run stops here when
        // KELVARA_PLUGIN_DIR is unset or empty. Qt Test skips the other tests when initTestCase
        // fails, which avoids a run of unrelated failures from types that were not registered.
        const QString directory = qEnvironmentVariable("KELVARA_PLUGIN_DIR");
        QVERIFY(!directory.isEmpty());
        moxPluginManager::instance()->setPath(directory);
        moxPluginManager::instance()->load(QStringLiteral("libkelvaraHJB2D"));
        // The HJB tests before driverStep do without this library. driverStep takes its GMRES,
        // Gauss-Seidel and Jacobi solvers from the factory by name.
        moxPluginManager::instance()->load(QStringLiteral("libkelvaraSparseSystemSolver"));
        for (const QString &type : hjbTypes)
            QVERIFY2(moxPluginManager::instance()->plugin(type + QStringLiteral("Plugin")), qPrintable(type));
    }

    void pluginShells_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("interface");
        QTest::newRow("interior scheme") << hjbTypes[0] << "kelvaraHJBAbstractDiscreteScheme";
        QTest::newRow("boundary scheme") << hjbTypes[1] << "kelvaraHJBAbstractDiscreteScheme";
        QTest::newRow("boundary conditions") << hjbTypes[2] << "kelvaraHJBAbstractBoundaryConditions";
        QTest::newRow("initial conditions") << hjbTypes[3] << "kelvaraHJBAbstractInitialConditions";
        QTest::newRow("time step") << hjbTypes[4] << "kelvaraHJBAbstractTimeStepCalculation";
    }

    void pluginShells()
    {
        QFETCH(QString, type);
        QFETCH(QString, interface);
        // Plugins are found under the type name with "Plugin" added, and each of these plugins is
        // expected to provide exactly one type.
        moxPlugin *plugin = moxPluginManager::instance()->plugin(type + QStringLiteral("Plugin"));
        QVERIFY(plugin);
        QCOMPARE(plugin->name(), type + QStringLiteral("Plugin"));
        QCOMPARE(plugin->types(), QStringList{type});
        QVERIFY(plugin->description().isEmpty());
        QVERIFY(plugin->tags().isEmpty());
        QVERIFY(plugin->version().isEmpty());
        // The factory groups types under the name of their abstract interface, so the string in
        // the data table has to match that class name exactly.
        QVERIFY(moxAbstractProcessFactory::instance()->implementations(interface).contains(type));
        std::unique_ptr<moxAbstractProcess> process(moxAbstractProcessFactory::instance()->create(type));
        QVERIFY(process);
        QCOMPARE(process->identifier(), type);

        // A second initialisation keeps the first registration and says so once.
        kelvaraHJBLogCapture log(moxLog::Warn);
        QVERIFY(plugin->initialize());
        QCOMPARE(log.messages(QStringLiteral("WARN")),
                 QStringList{QStringLiteral("Unable to register %1 type").arg(type)});

        // Registrations are never withdrawn.
        QVERIFY(plugin->uninitialize());
        // Creating the type again after uninitialize() shows that the factory can still build it.
        // reset() also frees the process made earlier.
        process.reset(moxAbstractProcessFactory::instance()->create(type));
        QVERIFY(process);
    }

    void interfaceDefaults()
    {
        auto step = create<kelvaraHJBAbstractTimeStepCalculation>(hjbTypes[4]);
        QVERIFY(step);
        // The qualified call bypasses virtual dispatch and reaches the interface's own
        // identifier(). A plain call would return the concrete type name, which pluginShells
        // checks. The expected text here has no "Abstract", unlike the one for the scheme
        // interface below.
        QCOMPARE(step->kelvaraHJBAbstractTimeStepCalculation::identifier(),
                 QStringLiteral("kelvaraHJBTimeStepCalculation"));
        auto interior = create<kelvaraHJBAbstractDiscreteScheme>(hjbTypes[0]);
        QVERIFY(interior);
        QCOMPARE(interior->kelvaraHJBAbstractDiscreteScheme::identifier(),
                 QStringLiteral("kelvaraHJBAbstractDiscreteScheme"));
    }

    // The rows cover the branches of the reference formula: centred differences while both spot
    // coefficients stay non-negative, and upwind differences by the sign of the drift otherwise.
    // The exact zero row sits on the border between them, where the centred form must be kept
    // because the switch asks for a value below 0.
    void interiorRow_data()
    {
        QTest::addColumn<double>("volatility");
        QTest::addColumn<double>("drift");
        QTest::addColumn<bool>("running");
        QTest::newRow("no drift, no diffusion") << 0.0 << 0.0 << true;
        QTest::newRow("centred") << 0.5 << 0.01 << true;
        QTest::newRow("upwind, positive drift") << 0.1 << 3.0 << true;
        QTest::newRow("upwind, negative drift") << 0.1 << -3.0 << true;
        // At S = 20, h1 = 10: d / h1^2 = 0.5 mu / h1 exactly, a centred coefficient of exactly 0.
        QTest::newRow("exact zero centred") << 1.0 << 2.0 << true;
        QTest::newRow("plant off") << 0.5 << 0.01 << false;
    }

    // A 3 x 3 grid has one interior point, (1, 1).
    void interiorRow()
    {
        QFETCH(double, volatility);
        QFETCH(double, drift);
        QFETCH(bool, running);
        Producer producer(std::unique_ptr<Spot>(new SpotBM(volatility, drift)), onePlant, 2.0, 0.01, 10.0,
                          20.0);
        auto grid = makeGrid({0.0, 1.0, 2.0}, {10.0, 20.0, 30.0});
        auto matrix = fivePointMatrix(3, 3);
        // A value function falling along emission runs the plant (S = 20 below its cost 30), a rising one
        // not.
        moxContainerVector<double> u(9), c(9, 7.0);
        // Point 4 is the centre. Running: u[4] = 3.4 and u[5] = 2.5, so p = -0.9 and the switch is
        // 0.8 * -0.9 - 0.01 * 3.4 * (20 - 30) = -0.38, below 0, which gives full capacity. Off:
        // u[4] = 2.6 and u[5] = 3.5, so it is 0.72 + 0.26 = 0.98 and the plant stays at 0.
        for (int k = 0; k < 9; ++k)
            u[k] = running ? 5.0 - 0.1 * k * k : 1.0 + 0.1 * k * k;
        // Entries start at a sentinel, so that every written one, the 0.0 towards k - 1 included, shows.
        matrix->setCoefficients(moxContainerVector<double>(matrix->nonZeroCoefficientsNumber(), 9.0));
        // The list is held in a named variable because the scheme gets its address and reads it
        // during update().
        const moxContainerVector<QVector<long long>> inside = grid->indexes(kelvaraStructuredGrid::Inside);
        QCOMPARE(inside.count(), 1LL);

        auto scheme = create<kelvaraHJBAbstractDiscreteScheme>(hjbTypes[0]);
        wire(scheme.get(), matrix.get(), &c, grid.get(), &inside, &producer.data, &u);
        QCOMPARE(scheme->update(), 0);
        QCOMPARE(scheme->systemMatrix(), matrix.get());
        QCOMPARE(scheme->contributionRhsVector(), &c);

        double mu, d;
        producer.spotAt(20.0, &mu, &d);
        // The emission slope is the forward difference u[5] - u[4]. No division appears because
        // the emission spacing is 1.
        const ReferenceRow row = referenceRow(producer.reference, 20.0, mu, d, u[5] - u[4], u[4], 1.0, 10.0);
        // With the plant running, cE = 80 / 1 and r = 0.01 * (20 * (100 - 10) + 200 - 3000) = -10.
        // With it off, cE is 0 and r is 0.01 * (20 * -10 + 200) = 0, because the spot price equals
        // pOtc. Both checks confirm that the chosen u really produced the intended control.
        QCOMPARE(row.cE != 0.0, running);
        QCOMPARE(row.r != 0.0, running);
        QCOMPARE(entry(*matrix, 4, 4), row.diagonal);
        QCOMPARE(entry(*matrix, 4, 3), 0.0);
        QCOMPARE(entry(*matrix, 4, 5), row.cE);
        QCOMPARE(entry(*matrix, 4, 1), row.cS);
        QCOMPARE(entry(*matrix, 4, 7), row.cN);
        // The entry started at 7 and ends at 0, so the interior scheme sets its right-hand
        // entries. The boundary scheme adds to them instead, as boundaryRows shows.
        QCOMPARE(c[4], 0.0);
        QCOMPARE(c[0], 7.0); // rows of other points untouched
        if (QByteArray(QTest::currentDataTag()) == "no drift, no diffusion") {
            QCOMPARE(row.cS, 0.0);
            QCOMPARE(row.cN, 0.0);
        } else if (QByteArray(QTest::currentDataTag()) == "exact zero centred") {
            // Here the centred value for cS cancels to 0 and cN is twice the diffusion part. The
            // expected 4.0 means d / 100 = 2, so d = 200 and mu = 40 at this point.
            QCOMPARE(row.cS, 0.0);
            QCOMPARE(row.cN, 4.0);
        } else if (QByteArray(QTest::currentDataTag()).startsWith("upwind")) {
            // Upwinding puts the whole drift on one side, cN for a positive drift and cS for a
            // negative one, and leaves the bare diffusion part d / h1^2 on the other. That keeps
            // both coefficients non-negative.
            const double centre = d / 100.0;
            QVERIFY(row.cS >= 0 && row.cN >= 0);
            QCOMPARE(mu > 0 ? row.cS : row.cN, centre);
        }

        // The interior scheme ignores boundary conditions.
        kelvaraStructuredGridBoundary ignored;
        // This boundary object has no grid and was not initialised. The boundary scheme refuses
        // such an object, so a successful update shows that the interior scheme does not look at
        // it.
        scheme->setBoundaryConditions(&ignored);
        QCOMPARE(scheme->update(), 0);
        QCOMPARE(entry(*matrix, 4, 5), row.cE);

        // Interior points only: a boundary point in the list is refused before anything is written.
        const moxContainerVector<QVector<long long>> all = grid->indexes(kelvaraStructuredGrid::AllPoints);
        scheme->setIndexesList(&all);
        QVERIFY(refusedWithOneError(scheme.get()));
    }

    // A scheme that assembled a list before reads the list as it is now: an entry changed in place
    // between two assemblies gives the rows a fresh scheme writes, a boundary point put in is refused.
    void interiorListChangedBetweenAssemblies_data()
    {
        QTest::addColumn<bool>("boundaryPoint");
        QTest::newRow("another interior point") << false;
        QTest::newRow("a boundary point") << true;
    }

    void interiorListChangedBetweenAssemblies()
    {
        QFETCH(bool, boundaryPoint);
        Producer producer(std::unique_ptr<Spot>(new SpotBM(0.5, 0.01)), twoPlants, 2.0, 0.01, 10.0, 20.0);
        auto grid = makeGrid({0.0, 1.0, 2.0, 3.0, 4.0}, {10.0, 20.0, 30.0, 40.0});
        const int points = 5 * 4;
        moxContainerVector<double> u(points);
        for (int k = 0; k < points; ++k)
            u[k] = 5.0 - 0.1 * k * k + 0.3 * (k % 3);
        // A 5 x 4 grid has 3 * 2 = 6 interior points. The list is a non-const copy because the
        // test edits it in place.
        moxContainerVector<QVector<long long>> list = grid->indexes(kelvaraStructuredGrid::Inside);
        QCOMPARE(list.count(), 6LL);
        const moxContainerVector<double> sentinel(fivePointMatrix(5, 4)->nonZeroCoefficientsNumber(), 9.0);

        auto kept = create<kelvaraHJBAbstractDiscreteScheme>(hjbTypes[0]);
        auto matrix = fivePointMatrix(5, 4);
        moxContainerVector<double> c(points, 7.0);
        wire(kept.get(), matrix.get(), &c, grid.get(), &list, &producer.data, &u);
        QCOMPARE(kept->update(), 0);
        // The second update runs with a list that the scheme has already read, so whatever it
        // keeps from the first reading is in use before the list changes.
        QCOMPARE(kept->update(), 0);

        // (1, 1) becomes (3, 2), or the boundary point (4, 2).
        list[0][0] = boundaryPoint ? 4 : 3;
        list[0][1] = 2;
        if (boundaryPoint) {
            QVERIFY(refusedWithOneError(kept.get()));
            list[0][0] = 3;
            QCOMPARE(kept->update(), 0); // and reads the mended list
        }
        // Matrix and vector go back to their sentinels after the earlier updates. Without this,
        // row 6 would still hold values written while (1, 1) was listed, and the checks at the end
        // could not tell that it is now left alone.
        matrix->setCoefficients(sentinel);
        c = moxContainerVector<double>(points, 7.0);
        QCOMPARE(kept->update(), 0);

        auto fresh = create<kelvaraHJBAbstractDiscreteScheme>(hjbTypes[0]);
        auto expected = fivePointMatrix(5, 4);
        expected->setCoefficients(sentinel);
        moxContainerVector<double> expectedC(points, 7.0);
        wire(fresh.get(), expected.get(), &expectedC, grid.get(), &list, &producer.data, &u);
        QCOMPARE(fresh->update(), 0);
        QCOMPARE(matrix->coefficients().count(), expected->coefficients().count());
        // Comparing the stored values one by one is valid because both matrices come from
        // fivePointMatrix with the same size and so share one layout. Untouched rows match through
        // the common sentinel 9.0.
        for (long long k = 0; k < expected->coefficients().count(); ++k)
            QCOMPARE(matrix->coefficients().at(k), expected->coefficients().at(k));
        for (int k = 0; k < points; ++k)
            QCOMPARE(c[k], expectedC[k]);
        QCOMPARE(entry(*matrix, 6, 6), 9.0); // the row of (1, 1) is no longer written
        QCOMPARE(c[6], 7.0);
    }

    // With the implicit step set, a scheme that assembles a list it read before also writes, for its
    // points, M = I - w A (each value times -w, the diagonal's then plus 1) and R = w c + E with the
    // bits of that pass over the rows; an M whose rows hold their entries in another order is left
    // alone and the scheme says so.
    void implicitStepRows_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<bool>("sameLayout");
        QTest::newRow("interior") << 0 << true;
        QTest::newRow("boundary") << 1 << true;
        QTest::newRow("interior, M in another order") << 0 << false;
        QTest::newRow("boundary, M in another order") << 1 << false;
    }

    void implicitStepRows()
    {
        QFETCH(int, scheme);
        QFETCH(bool, sameLayout);
        Producer producer(std::unique_ptr<Spot>(new SpotBM(0.5, 0.01)), twoPlants, 2.0, 0.01, 10.0, 20.0);
        const int n0 = 6, n1 = 4, points = n0 * n1;
        auto grid = makeGrid({0.0, 1.0, 2.0, 3.0, 4.0, 5.0}, {10.0, 20.0, 30.0, 40.0});
        // R starts at 7 so that points not written can be recognised. c starts at 0 because the
        // boundary scheme adds to it.
        moxContainerVector<double> u(points), explicitPart(points), c(points, 0.0), r(points, 7.0);
        for (int k = 0; k < points; ++k) {
            u[k] = 5.0 - 0.1 * k * k + 0.3 * (k % 3);
            explicitPart[k] = 1.0 + 0.01 * k;
        }
        explicitPart[7] = -0.0; // R = 0 w + (-0) is +0
        // Point 7 is (1, 1), an interior point, and point 6 is (0, 1), a boundary point. Each
        // scheme thus meets one negative zero in the explicit part among its own points, with a
        // contribution c of zero there.
        explicitPart[6] = -0.0;
        const moxContainerVector<QVector<long long>> list = grid->indexes(
            scheme == 0 ? kelvaraStructuredGrid::Inside : kelvaraStructuredGrid::AllBoundaries);
        kelvaraStructuredGridBoundary boundary;
        boundary.setStructuredGrid(grid.get());
        boundary.initialize();
        boundary.setMinimum(0, 0.5);
        boundary.setMaximum(0, 0.25);
        boundary.setMinimum(1, 0.125);
        boundary.setMaximum(1, 0.75);
        // The console solver's matrices: each row's columns in ascending order.
        std::unique_ptr<kelvaraSparseMatrix> matrix(createSparseMatrix(grid.get()));
        std::unique_ptr<kelvaraSparseMatrix> implicit;
        if (sameLayout) {
            implicit.reset(createSparseMatrix(grid.get()));
        } else {
            // The same entries, each row's in descending column order.
            QVector<long long> counts, columns;
            for (int k = 0; k < points; ++k) {
                QVector<long long> row;
                // Walking each row backwards keeps the entries and their number but changes their
                // positions. A scheme that copied values by position would then put them under the
                // wrong columns.
                for (int s = matrix->lines().at(k + 1) - 1; s >= matrix->lines().at(k); --s)
                    row << matrix->columns().at(s);
                counts << row.size();
                columns << row;
            }
            implicit.reset(new kelvaraSparseMatrix);
            implicit->initialize(points, columns.size());
            implicit->setNonZeroCoefficientLineByLine(counts, columns);
        }
        const moxContainerVector<double> sentinel(implicit->nonZeroCoefficientsNumber(), 9.0);
        implicit->setCoefficients(sentinel);

        auto process = create<kelvaraHJBAbstractDiscreteScheme>(hjbTypes[scheme]);
        wire(process.get(), matrix.get(), &c, grid.get(), &list, &producer.data, &u);
        process->setBoundaryConditions(&boundary);
        // 0.37 has no exact binary form, so products with it generally round. The bit comparison
        // below can therefore notice a different order of operations, which a power of two might
        // hide.
        const double w = 0.37;
        process->setImplicitStep(implicit.get(), w, &explicitPart, &r);
        // The first update reads the list and the second is the one that may write M and R. The
        // boundary scheme adds to c in both, and c is not cleared in between, so the expected R
        // below uses c as it stands after the second update.
        QCOMPARE(process->update(), 0); // reads the list
        QCOMPARE(process->update(), 0);
        QCOMPARE(process->implicitStepWritten(), sameLayout);

        // Compares the stored bits, because == treats 0.0 and -0.0 as equal and would miss a
        // difference in the sign of zero.
        auto bits = [](double x) {
            quint64 b = 0;
            std::memcpy(&b, &x, sizeof b);
            return b;
        };
        // Marks the points of the list by row number, so that the loop below expects new values in
        // these rows and the sentinels in the others.
        std::vector<char> listed(std::size_t(points), 0);
        for (long long i = 0; i < list.count(); ++i)
            listed[std::size_t(list.at(i)[0] + n0 * list.at(i)[1])] = 1;
        for (int k = 0; k < points; ++k) {
            const QByteArray where = "row " + QByteArray::number(k);
            const bool written = sameLayout && listed[std::size_t(k)];
            QVERIFY2(bits(r[k]) == bits(written ? c[k] * w + explicitPart[k] : 7.0), where);
            for (int s = implicit->lines().at(k); s < implicit->lines().at(k + 1); ++s) {
                const int column = implicit->columns().at(s);
                double expected = 9.0;
                if (written) {
                    // The order is part of what is checked: multiply by -w first, then add 1 on
                    // the diagonal. For a coefficient of 0.0 this gives -0.0, which the bit
                    // comparison requires. The value is looked up by column, so the expectation
                    // does not depend on the layout of M.
                    expected = entry(*matrix, k, column) * -w;
                    if (column == k)
                        expected += 1.0;
                }
                QVERIFY2(bits(implicit->coefficients().at(s)) == bits(expected), where);
            }
        }
        // For the interior scheme with matching layouts, 0 * 0.37 + (-0.0) is +0.0, whereas
        // copying the explicit part would leave -0.0. In the other runs, point 7 keeps its 7.0.
        QCOMPARE(bits(r[7]), bits(sameLayout && listed[7] ? 0.0 : 7.0));

        // Without the implicit step the scheme writes none of it.
        process->setImplicitStep(nullptr, 0.0, nullptr, nullptr);
        QCOMPARE(process->update(), 0);
        QVERIFY(!process->implicitStepWritten());
    }

    void boundaryRows_data()
    {
        QTest::addColumn<double>("drift");
        QTest::addColumn<bool>("emissionSide");
        QTest::newRow("positive drift") << 3.0 << false;
        QTest::newRow("negative drift") << -3.0 << false;
        QTest::newRow("no drift") << 0.0 << false;
        QTest::newRow("maximum emission side") << 0.0 << true;
    }

    void boundaryRows()
    {
        QFETCH(double, drift);
        QFETCH(bool, emissionSide);
        // On the maximum emission side p = tau gamma u: with a plant of rate 1 and cost 10 taxed at 5 it
        // stays off at S = 12, while any difference of this falling u (or p = 0) would turn it on.
        const double tau = emissionSide ? 5.0 : 0.5, gamma = 0.02;
        Producer producer(std::unique_ptr<Spot>(new SpotBM(0.3, drift)),
                          emissionSide ? QVector<ReferencePlant>{{100.0, 10.0, 1.0}} : twoPlants, tau, gamma,
                          10.0, 20.0);
        const QVector<double> es{0.0, 1.0, 2.0}, ss{emissionSide ? 12.0 : 10.0, 20.0, 30.0};
        auto grid = makeGrid(es, ss);
        auto matrix = fivePointMatrix(3, 3);
        moxContainerVector<double> u(9), c(9, 0.0);
        for (int k = 0; k < 9; ++k)
            u[k] = emissionSide ? 100.0 - 10.0 * k : 2.0 - 0.05 * k;
        if (emissionSide) {
            // These three checks use the reference alone. They make sure the chosen numbers
            // separate the tax condition from the other two slopes before the scheme is judged by
            // them.
            QCOMPARE(producer.reference.control(12.0, tau * gamma * u[2], u[2]), QVector<double>{0.0});
            QCOMPARE(producer.reference.control(12.0, u[2] - u[1], u[2]), QVector<double>{100.0});
            QCOMPARE(producer.reference.control(12.0, 0.0, u[2]), QVector<double>{100.0});
        }
        kelvaraStructuredGridBoundary boundary;
        boundary.setStructuredGrid(grid.get());
        boundary.initialize();
        // The four boundary values differ, so a mix-up of sides or axes changes the expected
        // contributions.
        const double g0min = 0.5, g0max = 0.25, g1min = 0.125, g1max = 0.75;
        boundary.setMinimum(0, g0min);
        boundary.setMaximum(0, g0max);
        boundary.setMinimum(1, g1min);
        boundary.setMaximum(1, g1max);
        const moxContainerVector<QVector<long long>> edge =
            grid->indexes(kelvaraStructuredGrid::AllBoundaries);
        QCOMPARE(edge.count(), 8LL);

        auto scheme = create<kelvaraHJBAbstractDiscreteScheme>(hjbTypes[1]);
        wire(scheme.get(), matrix.get(), &c, grid.get(), &edge, &producer.data, &u);
        scheme->setBoundaryConditions(&boundary);
        QCOMPARE(scheme->update(), 0);

        // The first interval on each axis serves as the spacing for the whole axis. In the
        // emission side case the spot coordinates are 12, 20 and 30, and h1 is 8 for every row.
        const double h0 = es[1] - es[0], h1 = ss[1] - ss[0];
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1)
                    continue;
                const int k = i + 3 * j;
                double mu, d;
                producer.spotAt(ss[j], &mu, &d);
                // Points on the maximum emission side have no right-hand neighbour, so their slope
                // comes from the tax condition. The others, those at i = 0 included, use the
                // forward difference.
                const double p = i == 2 ? tau * gamma * u[k] : (u[k + 1] - u[k]) / h0;
                const ReferenceRow r = referenceRow(producer.reference, ss[j], mu, d, p, u[k], h0, h1);
                const QByteArray where = QByteArray::number(i) + "," + QByteArray::number(j);
                // The matrix values are compared with ==, so the scheme has to do the same
                // floating-point operations in the same order as the reference. Only the
                // accumulated contributions get a tolerance.
                QVERIFY2(entry(*matrix, k, k) == r.diagonal, where);
                // A neighbour outside the grid is replaced through the central difference of the
                // boundary slope. At i = 0, u(-1) = u(1) - 2 h0 g0min, so cW moves onto the
                // right-hand neighbour and -2 h0 cW g0min goes to c. On a maximum side the term
                // has the opposite sign. The two axes are handled separately, so a corner collects
                // both terms.
                double accumulator = 0.0;
                if (i == 0) {
                    // cW is 0 in the reference row, so this term vanishes whatever g0min is. It is
                    // kept so that the four sides follow one pattern.
                    accumulator += -2 * h0 * r.cW * g0min;
                    QVERIFY2(entry(*matrix, k, k + 1) == r.cW + r.cE, where);
                } else if (i == 2) {
                    accumulator += 2 * h0 * r.cE * g0max;
                    QVERIFY2(entry(*matrix, k, k - 1) == r.cW + r.cE, where);
                } else {
                    QVERIFY2(entry(*matrix, k, k - 1) == r.cW && entry(*matrix, k, k + 1) == r.cE, where);
                }
                if (j == 0) {
                    accumulator += -2 * h1 * r.cS * g1min;
                    QVERIFY2(entry(*matrix, k, k + 3) == r.cS + r.cN, where);
                } else if (j == 2) {
                    accumulator += 2 * h1 * r.cN * g1max;
                    QVERIFY2(entry(*matrix, k, k - 3) == r.cS + r.cN, where);
                } else {
                    QVERIFY2(entry(*matrix, k, k - 3) == r.cS && entry(*matrix, k, k + 3) == r.cN, where);
                }
                // qFuzzyCompare is relative and nearly useless when a value is 0, as happens here
                // for zero contributions. Adding 1 to both sides turns it into an absolute check
                // for small values.
                QVERIFY2(qFuzzyCompare(1.0 + c[k], 1.0 + accumulator), where);
            }
        QCOMPARE(c[4], 0.0); // the interior point is not the boundary scheme's

        // Boundary values that were never initialised are refused.
        {
            kelvaraStructuredGridBoundary empty;
            scheme->setBoundaryConditions(&empty);
            QVERIFY(refusedWithOneError(scheme.get()));
            // The proper boundary object is put back before empty goes out of scope. The scheme
            // holds the address it was given, and the update further down would otherwise use a
            // destroyed object.
            scheme->setBoundaryConditions(&boundary);
        }

        // A second run adds the contributions again to entries that were not reset.
        const double corner = c[8];
        QCOMPARE(scheme->update(), 0);
        // The caller has to clear the contribution vector before each assembly, as assemble() does
        // in driverStep. The matrix entries need no such reset, since the scheme overwrites them.
        QCOMPARE(c[8], 2 * corner);
    }

    void boundaryConditions_data()
    {
        QTest::addColumn<double>("emissionMax");
        QTest::addColumn<double>("tau");
        QTest::addColumn<double>("expected");
        // a is gamma * tau, the growth rate of the initial value function exp(a e) for positive
        // emission e. The maximum emission value is its slope there: for e = 40 it is 0.03 *
        // exp(1.2), about 0.0996. At or below zero emission the initial function is the constant
        // 1, so the slope is 0, and e = 0 counts as the flat side.
        const double a = 0.01 * 3.0;
        QTest::newRow("positive emission") << 40.0 << 3.0 << a * std::exp(a * 40.0);
        QTest::newRow("zero emission") << 0.0 << 3.0 << 0.0;
        QTest::newRow("negative emission") << -5.0 << 3.0 << 0.0;
        QTest::newRow("no tax") << 40.0 << 0.0 << 0.0;
    }

    void boundaryConditions()
    {
        QFETCH(double, emissionMax);
        QFETCH(double, tau);
        QFETCH(double, expected);
        Producer producer(std::unique_ptr<Spot>(new SpotBM(0.1, 0.0)), onePlant, tau, 0.01, 0.0, 0.0);
        auto grid = makeGrid({emissionMax - 10.0, emissionMax}, {1.0, 2.0});
        auto process = create<kelvaraHJBAbstractBoundaryConditions>(hjbTypes[2]);
        // The process has no boundary object until its first successful update, so a caller must
        // not fetch the pointer earlier.
        QVERIFY(!process->boundaryConditions());
        process->setStructuredGrid(grid.get());
        process->setData(&producer.data);
        QCOMPARE(process->update(), 0);
        kelvaraStructuredGridBoundary *b = process->boundaryConditions();
        QVERIFY(b);
        QCOMPARE(b->maximum(0), expected);
        QCOMPARE(b->minimum(0), 0.0);
        QCOMPARE(b->minimum(1), 0.0);
        QCOMPARE(b->maximum(1), 0.0);
        process->setTime(3.0);
        QCOMPARE(process->update(), 0);
        // A later update refreshes the same object instead of making a new one, so a pointer
        // handed to a scheme remains usable. The values do not change with time.
        QCOMPARE(process->boundaryConditions(), b);
        QCOMPARE(b->maximum(0), expected);
    }

    void initialConditions()
    {
        Producer producer(std::unique_ptr<Spot>(new SpotBM(0.1, 0.0)), onePlant, 2.0, 0.05, 0.0, 0.0);
        // The axis includes a negative, a zero and two positive emissions to test both sides of
        // the kink. With gamma * tau = 0.1, e = 3 gives exp(0.3), about 1.35, while -1 and 0 give
        // 1. The value is the same along the whole spot axis.
        const QVector<double> es{-1.0, 0.0, 0.5, 3.0};
        auto grid = makeGrid(es, {1.0, 2.0, 3.0});
        moxContainerVector<double> u(12, -1.0);
        auto process = create<kelvaraHJBAbstractInitialConditions>(hjbTypes[3]);
        process->setStructuredGrid(grid.get());
        process->setValueFunctionApproximation(&u);
        process->setData(&producer.data);
        QCOMPARE(process->update(), 0);
        QCOMPARE(process->valueFunctionApproximation(), &u);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i)
                QCOMPARE(u[i + 4 * j], es[i] > 0 ? std::exp(0.1 * es[i]) : 1.0);

        // The grid has 4 * 3 = 12 points, so a vector of 5 does not fit and must be refused
        // instead of being filled in part.
        moxContainerVector<double> wrong(5);
        process->setValueFunctionApproximation(&wrong);
        QVERIFY(refusedWithOneError(process.get()));
    }

    void timeStepImplicit_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<double>("userStep");
        QTest::addColumn<long long>("maximum");
        QTest::addColumn<long long>("steps");
        // The step count is the duration divided by the step, rounded down: 8760.5 / 1 gives 8760
        // and leaves half an hour over, and 8760.5 / 0.5 gives 17521. A maximum of 5 caps the
        // count, while 0 or a negative maximum means no cap.
        QTest::newRow("defaults") << "00:30:00" << 1.0 << 0LL << 8760LL;
        QTest::newRow("half hour steps") << "00:30:00" << 0.5 << 0LL << 17521LL;
        QTest::newRow("maximum") << "00:30:00" << 0.5 << 5LL << 5LL;
        QTest::newRow("negative maximum ignored") << "00:30:00" << 0.5 << -3LL << 17521LL;
    }

    // A year and half an hour: 8760.5 hours.
    void timeStepImplicit()
    {
        QFETCH(QString, end);
        QFETCH(double, userStep);
        QFETCH(long long, maximum);
        QFETCH(long long, steps);
        auto period = hoursPeriod(QStringLiteral("Sun Jan 1 2023"), QStringLiteral("Mon Jan 1 2024"), end);
        QCOMPARE(period->duration(), 8760.5);
        auto step = create<kelvaraHJBAbstractTimeStepCalculation>(hjbTypes[4]);
        // Only the period is supplied: no spot model, plants or grid. A calculation left at its
        // default theta must therefore work without the CFL estimate, which would need them.
        step->setReferencePeriod(period.get());
        if (QByteArray(QTest::currentDataTag()) != "defaults") {
            step->setTimeStepUser(userStep);
            step->setMaximumNumberOfTimeSteps(maximum);
        }
        QCOMPARE(step->update(), 0);
        // Rounding down and the cap change the count but not the step. With the maximum of 5, the
        // run covers 5 * 0.5 = 2.5 hours and the step is not stretched to fill the period.
        QCOMPARE(step->timeStepRun(), userStep);
        QCOMPARE(step->numberOfTimeSteps(), steps);
    }

    void timeStepExplicit_data()
    {
        QTest::addColumn<double>("userStep");
        QTest::addColumn<double>("cfl");
        QTest::newRow("CFL limits the step") << 1.0 << 0.01;
        QTest::newRow("user step is smaller") << 1e-6 << 0.9;
    }

    // A mean-reverting model high above its mean: the drift is large and negative, and only its
    // magnitude enters the CFL sum.
    void timeStepExplicit()
    {
        QFETCH(double, userStep);
        QFETCH(double, cfl);
        const double kappa = 5.0, sigma = 1.0, mean = 10.0, theta = 0.5, gamma = 1e-5;
        Producer producer(std::unique_ptr<Spot>(new SpotOU(kappa, sigma, mean)), {{100.0, 20.0, 0.0}}, 1.0,
                          gamma, 0.0, 0.0);
        auto grid = makeGrid({0.0, 2.0, 4.0}, {10.0, 20.0, 30.0});
        auto period = hoursPeriod(QStringLiteral("Mon Jan 2 2023"), QStringLiteral("Mon Jan 9 2023"));

        double mu, d;
        // The estimate is taken at the largest spot coordinate, 30, where the drift is 5 * (10 -
        // 30) = -100.
        producer.spotAt(30.0, &mu, &d);
        QVERIFY(mu < 0);
        const QVector<double> full{100.0};
        // The sum is 2 d / h1^2 + |mu| / h1 + emission / h0 + gamma * wealth drift, with the
        // plants at full capacity. Here the drift gives 100 / 10 = 10, the emission 0 because the
        // rate is 0, and the wealth 1e-5 * (3000 - 2000) = 0.01.
        const double sum = 2 * d / 100.0 + std::fabs(mu) / 10.0 + producer.reference.emission(full) / 2.0 +
                           gamma * producer.reference.wealthDrift(30.0, full);
        QVERIFY(2 * d / 100.0 + mu / 10.0 < 0); // a signed drift would give a negative step
        // Theta is the explicit share of the step, so a smaller theta allows a longer step, and
        // theta = 0 would divide by zero and needs no limit. With cfl = 0.01 the limit is just
        // under 0.002, below the user step of 1. With cfl = 0.9 the user step of 1e-6 is the
        // smaller one.
        const double dtCfl = cfl / (theta * sum);
        const double dt = std::min(dtCfl, userStep);

        auto step = create<kelvaraHJBAbstractTimeStepCalculation>(hjbTypes[4]);
        step->setSpot(producer.spot.get());
        step->setPowerArray(&producer.power);
        step->setEmission(&producer.emission);
        step->setWealth(&producer.wealth);
        step->setStructuredGrid(grid.get());
        step->setReferencePeriod(period.get());
        step->setTimeStepUser(userStep);
        step->setTheta(theta);
        step->setCFL(cfl);
        step->setElasticityOfTheUtilityFunction(gamma);
        QCOMPARE(step->update(), 0);
        QCOMPARE(step->timeStepRun(), dt);
        // With the step of 1e-6 this is about 168 million steps. Only the count is computed, so
        // the row costs no time.
        QCOMPARE(step->numberOfTimeSteps(), static_cast<long long>(std::floor(168.0 / dt)));
        // The given objects now hold the largest spot price and the full-capacity control.
        QCOMPARE(producer.spot->drift()[0], kappa * (mean - 30.0));
        QCOMPARE(producer.emission.totalEmission(), producer.reference.emission(full));
        QCOMPARE(producer.wealth.drift(), producer.reference.wealthDrift(30.0, full));
    }

    void timeStepRefused_data()
    {
        QTest::addColumn<double>("theta");
        QTest::addColumn<double>("userStep");
        QTest::addColumn<double>("cost");
        QTest::newRow("zero user step") << 0.0 << 0.0 << 20.0;
        QTest::newRow("negative user step") << 0.0 << -1.0 << 20.0;
        // Drift, diffusion and emission are all 0 in this row, which leaves the wealth term: 20 *
        // 100 - 1000 * 100 = -98000, with gamma = 1. Dividing by such a sum would give a negative
        // time step.
        QTest::newRow("negative CFL sum") << 0.5 << 1.0 << 1000.0;
        // A NaN is neither below nor above zero, so a check that only looks for negative values
        // lets it through. That is why it has a row of its own.
        QTest::newRow("CFL estimate not a number") << 0.5 << 1.0 << 20.0;
    }

    void timeStepRefused()
    {
        QFETCH(double, theta);
        QFETCH(double, userStep);
        QFETCH(double, cost);
        Producer producer(std::unique_ptr<Spot>(new SpotBM(0.0, 0.0)), {{100.0, cost, 0.0}}, 1.0, 1.0, 0.0,
                          0.0);
        // Equal spot coordinates: a zero spacing makes 0 / 0 in the CFL sum.
        const bool flat = QByteArray(QTest::currentDataTag()) == "CFL estimate not a number";
        auto grid = makeGrid({0.0, 1.0}, {10.0, flat ? 10.0 : 20.0});
        auto period = hoursPeriod(QStringLiteral("Mon Jan 2 2023"), QStringLiteral("Tue Jan 3 2023"));
        auto step = create<kelvaraHJBAbstractTimeStepCalculation>(hjbTypes[4]);
        step->setSpot(producer.spot.get());
        step->setPowerArray(&producer.power);
        step->setEmission(&producer.emission);
        step->setWealth(&producer.wealth);
        step->setStructuredGrid(grid.get());
        step->setReferencePeriod(period.get());
        step->setTimeStepUser(userStep);
        step->setTheta(theta);
        step->setElasticityOfTheUtilityFunction(1.0);
        QVERIFY(refusedWithOneError(step.get()));
    }

    void driverStep_data()
    {
        // Theta 0 is fully implicit, 0.5 weights both halves equally, and 1 is fully explicit. In
        // the explicit case the system matrix is the identity, so the linear solve adds almost no
        // error and a tighter tolerance applies.
        QTest::addColumn<double>("theta");
        QTest::addColumn<QString>("solver");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("implicit, GMRES") << 0.0 << "kelvaraSparseSystemSolverSparskitGMRES" << 1e-9;
        QTest::newRow("theta 0.5, Gauss-Seidel") << 0.5 << "kelvaraSparseSystemSolverGaussSeidel" << 1e-9;
        QTest::newRow("explicit, identity system") << 1.0 << "kelvaraSparseSystemSolverJacobi" << 1e-12;
    }

    // A miniature of the console loop on a 3 x 3 grid: initial and boundary conditions, both schemes,
    // the theta step and a solver, all created by type name; one step with one policy pass is
    // compared with the same step assembled densely from the formulas.
    void driverStep()
    {
        QFETCH(double, theta);
        QFETCH(QString, solver);
        QFETCH(double, tolerance);
        const double gamma = 1e-3, tau = 0.2, dt = 0.5;
        Producer producer(std::unique_ptr<Spot>(new SpotOU(0.5, 2.0, 20.0)), twoPlants, tau, gamma, 10.0,
                          20.0);
        const QVector<double> es{0.0, 50.0, 100.0}, ss{10.0, 20.0, 30.0};
        auto grid = makeGrid(es, ss);
        const int n = 9;
        // A and M come from the same builder with the same size, so their coefficient arrays match
        // position by position. The setCoefficients calls below rely on that.
        auto a = fivePointMatrix(3, 3), m = fivePointMatrix(3, 3);
        moxContainerVector<double> u(n), b(n, 0.0), explicitPart(n), rhs(n), lhs(n);
        const moxContainerVector<QVector<long long>> inside = grid->indexes(kelvaraStructuredGrid::Inside);
        const moxContainerVector<QVector<long long>> edge =
            grid->indexes(kelvaraStructuredGrid::AllBoundaries);

        // The initial conditions must run before the first assembly, because the schemes read u to
        // choose the plant control.
        auto initial = create<kelvaraHJBAbstractInitialConditions>(hjbTypes[3]);
        initial->setStructuredGrid(grid.get());
        initial->setValueFunctionApproximation(&u);
        initial->setData(&producer.data);
        QCOMPARE(initial->update(), 0);
        auto conditions = create<kelvaraHJBAbstractBoundaryConditions>(hjbTypes[2]);
        conditions->setStructuredGrid(grid.get());
        conditions->setData(&producer.data);
        QCOMPARE(conditions->update(), 0);
        auto interior = create<kelvaraHJBAbstractDiscreteScheme>(hjbTypes[0]);
        auto border = create<kelvaraHJBAbstractDiscreteScheme>(hjbTypes[1]);
        auto linear = create<kelvaraAbstractSparseSystemSolver>(solver);
        QVERIFY(interior && border && linear);
        linear->setMaxIterationNumber(500);
        linear->setMinResidualReduction(12);
        // One assembly for the current u. b is cleared first because the boundary scheme adds to
        // it. Together the two lists cover all nine points, so every row of A is rewritten. A
        // failed QCOMPARE in here returns from the lambda only, not from driverStep.
        auto assemble = [&]() {
            std::fill(b.array(), b.array() + n, 0.0);
            wire(interior.get(), a.get(), &b, grid.get(), &inside, &producer.data, &u);
            QCOMPARE(interior->update(), 0);
            wire(border.get(), a.get(), &b, grid.get(), &edge, &producer.data, &u);
            border->setBoundaryConditions(conditions->boundaryConditions());
            QCOMPARE(border->update(), 0);
        };
        assemble();
        // Keeps the starting values, because u is overwritten once the first step is accepted and
        // the reference needs the old ones.
        const moxContainerVector<double> u0 = u;

        // Reference: A0 and b0 from the formulas, then the dense theta step.
        const double g0max = gamma * tau * std::exp(gamma * tau * 100.0);
        QVector<QVector<double>> a0(n, QVector<double>(n, 0.0));
        QVector<double> b0(n, 0.0);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const int k = i + 3 * j;
                double mu, d;
                producer.spotAt(ss[j], &mu, &d);
                const double p = i == 2 ? tau * gamma * u0[k] : (u0[k + 1] - u0[k]) / 50.0;
                const ReferenceRow r = referenceRow(producer.reference, ss[j], mu, d, p, u0[k], 50.0, 10.0);
                a0[k][k] = r.diagonal;
                // Folds neighbours outside the grid onto the opposite side, the same elimination
                // that boundaryRows checks, here for a dense matrix.
                if (i == 0)
                    a0[k][k + 1] += r.cW + r.cE;
                else if (i == 2) {
                    a0[k][k - 1] += r.cW + r.cE;
                    b0[k] += 2 * 50.0 * r.cE * g0max;
                } else {
                    a0[k][k - 1] += r.cW;
                    a0[k][k + 1] += r.cE;
                }
                if (j == 0)
                    a0[k][k + 3] += r.cS + r.cN;
                else if (j == 2)
                    a0[k][k - 3] += r.cS + r.cN;
                else {
                    a0[k][k - 3] += r.cS;
                    a0[k][k + 3] += r.cN;
                }
            }
        const QVector<QVector<double>> assembled = dense(*a);
        for (int i = 0; i < n; ++i) {
            QVERIFY(qFuzzyCompare(1.0 + b[i], 1.0 + b0[i]));
            for (int j = 0; j < n; ++j)
                QVERIFY2(qFuzzyCompare(1.0 + assembled[i][j], 1.0 + a0[i][j]),
                         qPrintable(QStringLiteral("%1,%2").arg(i).arg(j)));
        }

        // One time step with one policy pass, as the console solver runs it.
        const double explicitWeight = theta * dt, implicitWeight = (1 - theta) * dt;
        // Builds u + theta dt (A u + b) from the current A and b. It must come before the next
        // assemble(), which overwrites both. With theta = 0 the sum is just u, and the matrix
        // product is skipped.
        if (theta != 0.0)
            a->productVector(u, explicitPart);
        else
            explicitPart = u;
        for (int i = 0; i < n; ++i) {
            if (theta != 0.0)
                explicitPart[i] = (b[i] * explicitWeight + u[i]) + explicitPart[i] * explicitWeight;
        }
        assemble();
        // Forms M = I - (1 - theta) dt A. The scaling must come before the 1 is added to the
        // diagonal, because otherwise the identity would be scaled too.
        m->setCoefficients(a->coefficients());
        *m *= -implicitWeight;
        m->addCoefficientDiagonal(1.0);
        for (int i = 0; i < n; ++i)
            rhs[i] = b[i] * implicitWeight + explicitPart[i];
        // u serves as the starting guess. The solver overwrites lhs with the solution, so it gets
        // a copy and u keeps the old step for the comparison below.
        lhs = u;
        // The solver is given addresses once. The later passes refill m, lhs and rhs in place and
        // just call update() again.
        linear->setMatrix(m.get());
        linear->setLeftHandSide(&lhs);
        linear->setRightHandSide(&rhs);
        // Collects warnings and errors from here to the end of the function, so that a failed
        // solve reports the solver's own messages.
        kelvaraHJBLogCapture log(moxLog::Warn);
        QVERIFY2(linear->update() == 0, qPrintable(log.messages().join(QLatin1Char('\n'))));
        QCOMPARE(linear->status().outcome, kelvaraAbstractSparseSystemSolver::Converged);

        // The same step in dense form: (I - wi A0) x = u0 + we (A0 u0 + b0) + wi b0, where we and
        // wi are the explicit and implicit weights. A0 and b0 serve both halves, because u has not
        // changed between the two assemblies of this first step.
        QVector<QVector<double>> system(n, QVector<double>(n, 0.0));
        QVector<double> right(n);
        for (int i = 0; i < n; ++i) {
            double product = 0;
            for (int j = 0; j < n; ++j) {
                system[i][j] = (i == j ? 1.0 : 0.0) - implicitWeight * a0[i][j];
                product += a0[i][j] * u0[j];
            }
            right[i] = u0[i] + explicitWeight * (product + b0[i]) + implicitWeight * b0[i];
        }
        const QVector<double> expected = denseSolve(system, right);
        // The tolerance is relative to each expected value. This works because the initial
        // function lies between 1 and exp(0.02), so the solution is not close to zero.
        for (int i = 0; i < n; ++i)
            QVERIFY2(std::fabs(linear->solutionVector()->at(i) - expected[i]) <=
                         tolerance * std::fabs(expected[i]),
                     qPrintable(QStringLiteral("point %1: %2 against %3")
                                    .arg(i)
                                    .arg(linear->solutionVector()->at(i), 0, 'g', 17)
                                    .arg(expected[i], 0, 'g', 17)));

        // Several more steps with policy iteration, as the console loop runs them.
        for (int i = 0; i < n; ++i)
            u[i] = linear->solutionVector()->at(i);
        // No reference solution exists for these steps. They check that each solve leaves a small
        // residual, that values remain finite and that the policy passes settle.
        for (int step = 1; step <= 3; ++step) {
            // A and b are still those of the last assembly, which used the value function from
            // before the last solve. They are not rebuilt for the new u here.
            if (theta != 0.0)
                a->productVector(u, explicitPart);
            else
                explicitPart = u;
            for (int i = 0; i < n; ++i)
                if (theta != 0.0)
                    explicitPart[i] = (b[i] * explicitWeight + u[i]) + explicitPart[i] * explicitWeight;
            double error = 0.0;
            int passes = 0;
            // The plant control depends on u, so each pass assembles with the latest values and
            // solves again, while the explicit part stays fixed for the whole step. The passes ==
            // 0 test forces a first pass, since error starts at 0. The loop ends below 1e-10 or
            // after five passes.
            for (; passes < 5 && (passes == 0 || error >= 1e-10); ++passes) {
                assemble();
                m->setCoefficients(a->coefficients());
                *m *= -implicitWeight;
                m->addCoefficientDiagonal(1.0);
                for (int i = 0; i < n; ++i)
                    rhs[i] = b[i] * implicitWeight + explicitPart[i];
                lhs = u;
                // Only the return code is required here, not the Converged outcome that the first
                // step asks for.
                QCOMPARE(linear->update(), 0);
                // From a guess that already solves the system the relative rule may not be met; the
                // true residual shows the solve.
                moxContainerVector<double> product(n);
                m->productVector(lhs, product);
                double residual = 0.0, norm = 0.0;
                for (int i = 0; i < n; ++i) {
                    residual += (product[i] - rhs[i]) * (product[i] - rhs[i]);
                    norm += rhs[i] * rhs[i];
                }
                QVERIFY2(std::sqrt(residual / norm) < 1e-9,
                         qPrintable(QString::number(std::sqrt(residual / norm))));
                double errMax = 0.0, uMax = 0.0;
                for (int i = 0; i < n; ++i) {
                    QVERIFY(std::isfinite(lhs[i]));
                    // The change must be measured before u[i] takes the new value on the next
                    // line, or it would be 0. uMax uses the new values, so error is the largest
                    // change relative to the largest new value.
                    errMax = std::max(errMax, std::fabs(lhs[i] - u[i]));
                    u[i] = lhs[i];
                    uMax = std::max(uMax, std::fabs(u[i]));
                }
                error = errMax / uMax;
            }
            // The bound is looser than the 1e-10 that ends the loop, because the limit of five
            // passes may stop it first.
            QVERIFY2(
                error < 1e-6,
                qPrintable(
                    QStringLiteral("step %1: error %2 after %3 passes").arg(step).arg(error).arg(passes)));
        }
    }
};

// Runs the tests with a core application and no display. The moc output is included below because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_hjbProcesses)
#include "tst_hjbProcesses.moc"
