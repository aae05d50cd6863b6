/*
 * Exercises the production rules, emissions, wealth, tax and utility on a park of two plants small
 * enough to work out by hand. Slots ending in _data supply rows of inputs and expected results to
 * the slot of the same name without the suffix. Tests that need plants declare a local park before
 * the objects that point to it, so it is destroyed after them. Further slots cover copies,
 * assignment and objects without a park, state, tax or utility.
 */
#include <kelvaraModelProductElec/Control>
#include <kelvaraModelProductElec/Emission>
#include <kelvaraModelProductElec/Tax>
#include <kelvaraModelProductElec/Utility>
#include <kelvaraModelProductElec/Wealth>
#include <kelvaraPlants/PowerArray>

#include <QtTest>

#include <cmath>

typedef std::vector<double> Vector;

// Capacities 100 and 50, costs 30 and 60, emission rates 0.8 and 0.4.
class Park
{
public:
    // Members are initialised in declaration order: plants must be declared before array, which
    // receives its address.
    Park() : plants{PowerPlant(100, 30, 0.8, "A"), PowerPlant(50, 60, 0.4, "B")}, array(&plants) {}
    std::vector<PowerPlant> plants;
    PowerArray array;
};

class ProductionTest : public QObject
{
    Q_OBJECT

private slots:
    void marginalCost_data();
    void marginalCost();
    void conditionalMarginalCost_data();
    void conditionalMarginalCost();
    void optimalHJB_data();
    void optimalHJB();
    void controlCopies();
    void emission();
    void wealth();
    void taxAndUtility_data();
    void taxAndUtility();
    void withoutParkOrState();
};

void ProductionTest::marginalCost_data()
{
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("taxRate");
    QTest::addColumn<Vector>("expected");
    // 45 - (30 + 10 * 0.8) = 7 and 45 - (60 + 10 * 0.4) = -19.
    QTest::newRow("margins 7 and -19") << 45.0 << 10.0 << Vector{100, 0};
    QTest::newRow("margin exactly 0 switches off") << 38.0 << 10.0 << Vector{0, 0};
    // The margins are 70 - 38 = 32 and 70 - 64 = 6.
    QTest::newRow("both run") << 70.0 << 10.0 << Vector{100, 50};
    // The margins are 30 and 0, and 0 is not enough to run.
    QTest::newRow("no tax, second at its cost") << 60.0 << 0.0 << Vector{100, 0};
}

void ProductionTest::marginalCost()
{
    QFETCH(double, s);
    QFETCH(double, taxRate);
    QFETCH(Vector, expected);
    Park park;
    Tax tax(taxRate);
    Utility utility(1.0);
    Control control(&park.array, &utility, &tax);
    // The constructor already sizes the control to one zero per plant, before any rule has run.
    QCOMPARE(control.control(), Vector(2, 0.0));
    control.setSpotState({s});
    QCOMPARE(control.control_marginalCost(), expected);
}

void ProductionTest::conditionalMarginalCost_data()
{
    QTest::addColumn<double>("s");
    QTest::addColumn<Vector>("emissionState");
    QTest::addColumn<Vector>("expected");
    // Emission equal to the allocation of 50: no penalty, margins 15 and -15.
    QTest::newRow("at the allocation") << 45.0 << Vector{20, 30} << Vector{100, 0};
    QTest::newRow("at the allocation, second at its cost") << 60.0 << Vector{50} << Vector{100, 0};
    // Above it: margins 7 and -19 (and 22 and -8 at S = 60).
    QTest::newRow("above the allocation") << 45.0 << Vector{20, 30.1} << Vector{100, 0};
    // An excess of only 0.1 brings in the full rate: 38 - 30 - 10 * 0.8 = 0, which is not
    // positive.
    QTest::newRow("penalty switches off") << 38.0 << Vector{50.1} << Vector{0, 0};
    // At the same price, emissions equal to the allocation leave the first plant a margin of 38 -
    // 30 = 8.
    QTest::newRow("no penalty keeps on") << 38.0 << Vector{50} << Vector{100, 0};
    // An empty state sums to 0, below the allocation, so the margins are 61 - 30 = 31 and 61 - 60
    // = 1.
    QTest::newRow("empty state") << 61.0 << Vector{} << Vector{100, 50};
}

void ProductionTest::conditionalMarginalCost()
{
    QFETCH(double, s);
    QFETCH(Vector, emissionState);
    QFETCH(Vector, expected);
    Park park;
    // With two arguments the allocation comes first and the rate second; the one-argument form
    // sets the rate.
    Tax tax(50.0, 10.0);
    Utility utility(1.0);
    Control control(&park.array, &utility, &tax);
    control.setSpotState({s});
    control.setEmissionState(emissionState);
    QCOMPARE(control.control_conditionalMarginalCost(), expected);
}

void ProductionTest::optimalHJB_data()
{
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("q");
    QTest::addColumn<Vector>("expected");
    // With gamma * q = 1 the tested values are -15 and 15, and only a negative one runs.
    QTest::newRow("p 0: runs where S > c") << 45.0 << 0.0 << 1.0 << Vector{100, 0};
    // The tested values are -30 and 0.
    QTest::newRow("S equal to a cost stays off") << 60.0 << 0.0 << 1.0 << Vector{100, 0};
    QTest::newRow("S equal to the first cost") << 30.0 << 0.0 << 1.0 << Vector{0, 0};
    // r p - gamma q (S - c): 0.8 * 10 - 15 = -7 < 0, 0.4 * 10 + 15 > 0.
    QTest::newRow("emission derivative") << 45.0 << 10.0 << 1.0 << Vector{100, 0};
    // 0.8 * 20 - 15 = 1 > 0: off.
    QTest::newRow("emission derivative switches off") << 45.0 << 20.0 << 1.0 << Vector{0, 0};
}

void ProductionTest::optimalHJB()
{
    QFETCH(double, s);
    QFETCH(double, p);
    QFETCH(double, q);
    QFETCH(Vector, expected);
    Park park;
    // control_optimalHJB() does not read the tax; emissions weigh on its decision through p alone.
    Tax tax(10.0);
    Utility utility(1.0);
    Control control(&park.array, &utility, &tax);
    control.setSpotState({s});
    QCOMPARE(control.control_optimalHJB(p, q), expected);
}

void ProductionTest::controlCopies()
{
    Park park;
    Tax tax(10.0);
    Utility utility(1.0);
    Control control(&park.array, &utility, &tax);
    control.setSpotState({45.0});
    control.control_marginalCost();
    Control copy(control);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(copy.control(), (Vector{100, 0}));
    // The copy's spot state is empty: the rules leave the control as it is until it is set.
    QCOMPARE(copy.control_marginalCost(), (Vector{100, 0}));
    copy.setSpotState({70.0});
    QCOMPARE(copy.control_marginalCost(), (Vector{100, 50}));

    Control assigned;
    assigned.setSpotState({70.0});
    // Assignment brings the control vector but not the spot price of 45, so the next rule call
    // still works with 70.
    assigned = control;
    QCOMPARE(assigned.control(), (Vector{100, 0}));
    QCOMPARE(assigned.control_marginalCost(), (Vector{100, 50})); // keeps its own state
}

void ProductionTest::emission()
{
    Park park;
    Emission emission(&park.array, 12.0);
    // With no control set drift() has nothing to multiply and returns the constructor's zeros.
    QCOMPARE(emission.drift(), Vector(2, 0.0));
    emission.setTime(3.0);
    emission.setControl({100, 0});
    // 0.8 * 100 + 0.4 * 0 = 80; the initial emission of 12 is not added.
    QCOMPARE(emission.totalEmission(), 80.0);
    QCOMPARE(emission.drift(), (Vector{80, 0}));
    QCOMPARE(emission.getInitialEmission(), 12.0);
    emission.setInitialEmission(5.0);
    QCOMPARE(emission.getInitialEmission(), 5.0);

    Emission copy(emission);
    QCOMPARE(copy.getInitialEmission(), 5.0);
    QCOMPARE(copy.drift(), (Vector{80, 0})); // no control yet: the per-plant vector is kept
    copy.setControl({0, 50});
    // The new control rewrites both entries: the copied 80 becomes 0 and the second is 0.4 * 50 =
    // 20.
    QCOMPARE(copy.totalEmission(), 20.0);

    // A control longer than the park counts the park's plants only.
    emission.setControl({100, 50, 999});
    // 80 + 20 = 100; the third entry has no plant and adds nothing.
    QCOMPARE(emission.totalEmission(), 100.0);
}

void ProductionTest::wealth()
{
    Park park;
    Wealth wealth(&park.array, 50.0, 40.0, 1000.0);
    QCOMPARE(wealth.drift(), 0.0);
    wealth.setTime(1.0);
    wealth.setSpotState({45.0});
    wealth.setControl({100, 0});
    // 45 * (100 - 50) + 50 * 40 - 30 * 100 = 1250; the initial wealth of 1000 is not part of the
    // drift.
    QCOMPARE(wealth.drift(), 1250.0);
    QCOMPARE(wealth.getInitialWealth(), 1000.0);

    Wealth copy(wealth);
    QCOMPARE(copy.drift(), 0.0); // states empty, drift 0
    copy.setSpotState({45.0});
    copy.setControl({100, 50});
    // Production of 150 less the forward 50 leaves 100 for the spot market; the contract brings 50
    // * 40 = 2000, and the plants cost 30 * 100 + 60 * 50 = 6000.
    QCOMPARE(copy.drift(), 45.0 * 100.0 + 2000.0 - 6000.0);
    copy.setQ_otc(0.0);
    copy.setP_otc(99.0);
    copy.setInitialWealth(7.0);
    // With a forward quantity of 0 the contract price of 99 has no effect, and all 150 units are
    // sold at the spot price.
    QCOMPARE(copy.drift(), 45.0 * 150.0 - 6000.0);
    QCOMPARE(copy.getInitialWealth(), 7.0);

    Wealth assigned;
    // This carries over the park and the contract but no states, so both are set before the drift
    // is read.
    assigned = wealth;
    assigned.setSpotState({45.0});
    assigned.setControl({100, 0});
    QCOMPARE(assigned.drift(), 1250.0);
}

void ProductionTest::taxAndUtility_data()
{
    QTest::addColumn<double>("allocation");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("emission");
    QTest::addColumn<double>("tax");
    QTest::newRow("below the allocation") << 50.0 << 10.0 << 40.0 << 0.0;
    QTest::newRow("at the allocation") << 50.0 << 10.0 << 50.0 << 0.0;
    // 10 * (60 - 50) = 100.
    QTest::newRow("above the allocation") << 50.0 << 10.0 << 60.0 << 100.0;
    QTest::newRow("no allocation") << 0.0 << 2.0 << 3.0 << 6.0;
}

void ProductionTest::taxAndUtility()
{
    QFETCH(double, allocation);
    QFETCH(double, rate);
    QFETCH(double, emission);
    QFETCH(double, tax);
    Tax t(allocation, rate);
    QCOMPARE(t.getTax(emission), tax);
    QCOMPARE(t.getTaxRate(), rate);
    QCOMPARE(t.getInitialAllocation(), allocation);
    QCOMPARE(Tax(5).getInitialAllocation(), 0.0);
    QCOMPARE(Tax(5).getTaxRate(), 5.0);
    QCOMPARE(Tax().getTaxRate(), 0.0);
    t.setTaxRate(1.0);
    t.setInitialAllocation(0.0);
    // A rate of 1 and an allocation of 0 make the tax equal to the emission in each row.
    QCOMPARE(t.getTax(emission), emission);

    Utility u(2.0);
    QCOMPARE(u.getUtility(0.0), 0.0);
    QCOMPARE(u.getUtility(1.0), (1.0 - std::exp(-2.0)) / 2.0);
    u.setElasticity(0.5);
    QCOMPARE(u.getElasticity(), 0.5);
    QCOMPARE(Utility().getUtility(3.0), 3.0); // elasticity 0: the limit x
    QCOMPARE(Utility().getUtility(0.0), 0.0);
}

void ProductionTest::withoutParkOrState()
{
    Control empty;
    QVERIFY(empty.control_marginalCost().empty());
    QVERIFY(empty.control_optimalHJB(1.0, 1.0).empty());
    Emission noEmission;
    noEmission.setControl({1, 2});
    // Without a park no entry of the control is counted, so the sum runs over an empty vector.
    QCOMPARE(noEmission.totalEmission(), 0.0);
    Wealth noWealth;
    QCOMPARE(noWealth.drift(), 0.0);

    Park park;
    Control control(&park.array, nullptr, nullptr); // no tax, no utility
    control.setSpotState({45.0});
    // A missing tax counts as rate 0, which leaves margins of 15 and -15.
    QCOMPARE(control.control_marginalCost(), (Vector{100, 0}));
    // A missing utility makes gamma 0, so the tested values are -0.8 and -0.4 and both plants run
    // whatever the price.
    QCOMPARE(control.control_optimalHJB(-1.0, 1.0), (Vector{100, 50}));
}

QTEST_APPLESS_MAIN(ProductionTest)
#include "tst_production.moc"
