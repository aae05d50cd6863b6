/*
 * Checks the fuel-to-power functions, the derivation of slopes and powers from each other, and the
 * fuel transition cost, with expected values worked out by hand. Results are compared within a
 * small tolerance where divisions and running sums round. A function without tables aborts on
 * evaluation, so that case runs in a second process of this executable, which main recognises by
 * its argument.
 */
#include <kelvaraCogenerationParkModel/LinearFuelTransitionCost>
#include <kelvaraCogenerationParkModel/LinearProductionFunction>
#include <kelvaraCogenerationParkModel/PiecewiseLinearConcaveProductionFunction>

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <cmath>
#include <cstring>

namespace {
// The tolerance is absolute and suits the small values used here. Lengths must match first, so a
// missing or surplus slope fails too.
bool near(const std::vector<double> &a, const std::vector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 1e-12)
            return false;
    return true;
}
} // namespace

// The tests share no state: each builds its own function, and the rows of a data-driven test
// rebuild it.
class ProductionFunctionsTest : public QObject
{
    Q_OBJECT

private slots:
    void linear();
    void piecewise_data();
    void piecewise();
    void slopesFromPowers();
    void powersFromSlopes();
    void derivationsAreInverse();
    void shortTables();
    void slopeIndex_data();
    void slopeIndex();
    void withoutTablesEndsProcess();
    void transitionCost_data();
    void transitionCost();
};

void ProductionFunctionsTest::linear()
{
    LinearProductionFunction f(0, 0.4, 0.45, 0.2);
    EnergyPlant::OPoint op;
    op.F = 100.0;
    f.calc_OPoint(op);
    QCOMPARE(op.P_el, 40.0);
    QCOMPARE(op.P_th, 45.0);
    QCOMPARE(op.Em, 20.0);
    // The fuel is input only and must come out unchanged.
    QCOMPARE(op.F, 100.0);
    QCOMPARE(f.get_rho_th(), 0.45);
    QCOMPARE(f.get_rho_em(), 0.2);
}

// Expected values follow the tables in piecewise(): electric slopes 0.5 and 0.3, thermal slopes
// 0.8 and 0.6, with a bend at fuel 50.
void ProductionFunctionsTest::piecewise_data()
{
    QTest::addColumn<double>("fuel");
    QTest::addColumn<double>("electric");
    QTest::addColumn<double>("thermal");
    QTest::newRow("inside the first regime") << 25.0 << 12.5 << 20.0;
    QTest::newRow("on a breakpoint") << 50.0 << 25.0 << 40.0;
    // 25 + 0.3 * 25 = 32.5 electric and 40 + 0.6 * 25 = 55 thermal.
    QTest::newRow("inside the second regime") << 75.0 << 32.5 << 55.0;
    // The last line goes on past 100: 40 + 0.3 * 10 = 43 and 70 + 0.6 * 10 = 76.
    QTest::newRow("beyond the last breakpoint") << 110.0 << 43.0 << 76.0;
    // The first line goes on below 0 and gives negative powers, here 0.5 * -10 = -5; nothing is
    // clamped.
    QTest::newRow("below the first breakpoint") << -10.0 << -5.0 << -8.0;
}

void ProductionFunctionsTest::piecewise()
{
    QFETCH(double, fuel);
    QFETCH(double, electric);
    QFETCH(double, thermal);
    std::vector<double> x = {0.0, 50.0, 100.0};
    PiecewiseLinearConcaveProductionFunction f(x);
    std::vector<double> el = {0.0, 25.0, 40.0};
    std::vector<double> th = {0.0, 40.0, 70.0};
    std::vector<double> em = {0.0, 10.0, 25.0};
    f.setPowTab(el, th, em);
    EnergyPlant::OPoint op;
    op.F = fuel;
    f.calc_OPoint(op);
    QCOMPARE(op.P_el, electric);
    QCOMPARE(op.P_th, thermal);
    // Emission is computed from its two slopes instead of a column: 0.2 up to fuel 50, then 0.3,
    // so fuel 75 gives 10 + 7.5 = 17.5.
    QVERIFY(std::fabs(op.Em - (fuel <= 50.0 ? 0.2 * fuel : 10.0 + 0.3 * (fuel - 50.0))) < 1e-12);
}

void ProductionFunctionsTest::slopesFromPowers()
{
    // Regimes of widths 30, 50 and 20 starting at 20, so a slope divided by the wrong width or by
    // X itself shows up. Electric: 15 / 30, 15 / 50 and 4 / 20.
    std::vector<double> x = {20.0, 50.0, 100.0, 120.0};
    PiecewiseLinearConcaveProductionFunction f(x);
    QCOMPARE(f.get_nbRegimes(), 3);
    std::vector<double> el = {5.0, 20.0, 35.0, 39.0};
    std::vector<double> th = {8.0, 32.0, 62.0, 68.0};
    std::vector<double> em = {4.0, 10.0, 20.0, 24.0};
    // A copy taken beforehand, to detect a change made to the caller's vector.
    const std::vector<double> given = el;
    f.setPowTab(el, th, em);
    // One slope per regime, the regime between X[r] and X[r+1] at index r.
    QVERIFY(near(f.get_rho_el_tab(), {0.5, 0.3, 0.2}));
    QVERIFY(near(f.get_rho_th_tab(), {0.8, 0.6, 0.3}));
    QVERIFY(near(f.get_rho_em_tab(), {0.2, 0.2, 0.2}));
    // The tables given are stored as they are, and the caller's vectors are left alone.
    QCOMPARE(el, given);
    QCOMPARE(f.get_P_el_tab(), given);
    QCOMPARE(f.get_P_th_tab(), th);
}

void ProductionFunctionsTest::powersFromSlopes()
{
    std::vector<double> x = {0.0, 50.0, 100.0};
    PiecewiseLinearConcaveProductionFunction f(x);
    std::vector<double> el = {0.5, 0.3};
    std::vector<double> th = {0.8, 0.6};
    std::vector<double> em = {0.2, 0.3};
    f.setRhoTab(el, th, em);
    QVERIFY(near(f.get_P_el_tab(), {0.0, 25.0, 40.0}));
    QVERIFY(near(f.get_P_th_tab(), {0.0, 40.0, 70.0}));
    QVERIFY(near(f.get_P_em_tab(), {0.0, 10.0, 25.0}));
    QCOMPARE(f.get_rho_el_tab(), el);
    // Evaluating shows that tables derived from slopes serve calc_OPoint as well as given ones: 25
    // + 0.3 * 25 = 32.5.
    EnergyPlant::OPoint op;
    op.F = 75.0;
    f.calc_OPoint(op);
    QCOMPARE(op.P_el, 32.5);
}

void ProductionFunctionsTest::derivationsAreInverse()
{
    // The first breakpoint is 10, yet the first power must be 0: powers count from the first
    // breakpoint, not from zero fuel.
    std::vector<double> x = {10.0, 30.0, 60.0, 100.0, 150.0};
    PiecewiseLinearConcaveProductionFunction f(x);
    const std::vector<double> slopes = {0.55, 0.45, 0.35, 0.2};
    std::vector<double> powers;
    f.computePow(slopes, powers);
    QCOMPARE(powers.size(), std::size_t(5));
    QCOMPARE(powers[0], 0.0);
    for (int k = 1; k <= 4; ++k)
        QVERIFY(std::fabs(powers[k] - (powers[k - 1] + slopes[k - 1] * (x[k] - x[k - 1]))) < 1e-12);
    std::vector<double> back;
    f.computeRho(powers, back);
    QVERIFY(near(back, slopes));
    std::vector<double> again;
    // This second round trip returns the same powers only because they began at 0; slopes alone
    // would lose an offset.
    f.computePow(back, again);
    QVERIFY(near(again, powers));
}

void ProductionFunctionsTest::shortTables()
{
    std::vector<double> x = {0.0, 50.0, 100.0};
    PiecewiseLinearConcaveProductionFunction f(x);
    // Filled beforehand, so the empty result proves that old contents are dropped. One point
    // bounds no regime.
    std::vector<double> slopes = {1.0, 2.0};
    f.computeRho({7.0}, slopes);
    QVERIFY(slopes.empty());
    std::vector<double> powers = {1.0};
    f.computePow({}, powers);
    // Without slopes the starting power at the first breakpoint remains.
    QCOMPARE(powers, std::vector<double>({0.0}));
    // More values than breakpoints: only the regimes between breakpoints are derived.
    f.computeRho({0.0, 10.0, 20.0, 30.0, 40.0}, slopes);
    // Three breakpoints limit the five values to two slopes, and below the four slopes to three
    // powers.
    QCOMPARE(slopes.size(), std::size_t(2));
    f.computePow({1.0, 1.0, 1.0, 1.0}, powers);
    QCOMPARE(powers.size(), std::size_t(3));

    PiecewiseLinearConcaveProductionFunction empty;
    QCOMPARE(empty.get_nbRegimes(), 0);
    // Without breakpoints there is not even a starting power, so the old values are cleared and
    // nothing is added.
    empty.computePow({1.0}, powers);
    QVERIFY(powers.empty());
}

// Three regimes counted from 1 map to indexes 0 to 2; 4 and 0 lie just outside and take the
// nearest regime.
void ProductionFunctionsTest::slopeIndex_data()
{
    QTest::addColumn<int>("regime");
    QTest::addColumn<int>("index");
    QTest::newRow("first regime") << 1 << 0;
    QTest::newRow("second regime") << 2 << 1;
    QTest::newRow("last regime") << 3 << 2;
    QTest::newRow("past the last regime") << 4 << 2;
    QTest::newRow("below the first") << 0 << 0;
}

void ProductionFunctionsTest::slopeIndex()
{
    QFETCH(int, regime);
    QFETCH(int, index);
    std::vector<double> x = {0.0, 10.0, 20.0, 30.0};
    PiecewiseLinearConcaveProductionFunction f(x);
    QCOMPARE(f.slopeIndex(regime), index);
}

void ProductionFunctionsTest::withoutTablesEndsProcess()
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), QStringList() << "--no-tables");
    QVERIFY(process.waitForFinished(30000));
    // Either a crash or a nonzero code is accepted, because how an abort is reported depends on
    // the platform.
    QVERIFY(process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0);
    const QString err = QString::fromLatin1(process.readAllStandardError());
    QVERIFY2(err.contains("P_el_tab.size() > 0"), qPrintable(err));
}

// The cost is c times the fuel change and keeps its sign: 2 * (20 - 30) = -20, and 1.5 * (50 - 10)
// = 60.
void ProductionFunctionsTest::transitionCost_data()
{
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("cost");
    QTest::newRow("decrease") << 2.0 << 30.0 << 20.0 << -20.0;
    QTest::newRow("increase") << 1.5 << 10.0 << 50.0 << 60.0;
    QTest::newRow("no change") << 3.0 << 10.0 << 10.0 << 0.0;
}

void ProductionFunctionsTest::transitionCost()
{
    QFETCH(double, c);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, cost);
    LinearFuelTransitionCost transition(c);
    EnergyPlant::OPoint a;
    EnergyPlant::OPoint b;
    a.F = from;
    b.F = to;
    // Huge values in a power and, below, in the fuel price: if either entered the cost, the
    // comparison would fail.
    a.P_el = 1e9;
    EnergyPlant::Prices prices;
    prices.p_fuel = 1e9;
    // Called through the base type to go through the virtual operator.
    const RegularTransitionCost &base = transition;
    QCOMPARE(base(a, b, prices), cost);
}

int main(int argc, char **argv)
{
    // Child mode of withoutTablesEndsProcess: breakpoints are given but neither table setter is
    // called, so calc_OPoint must end the process before the return of 0.
    if (argc > 1 && std::strcmp(argv[1], "--no-tables") == 0) {
        std::vector<double> x = {0.0, 1.0};
        PiecewiseLinearConcaveProductionFunction f(x);
        EnergyPlant::OPoint op;
        f.calc_OPoint(op);
        return 0;
    }
    QCoreApplication app(argc, argv);
    ProductionFunctionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_productionFunctions.moc"
