/*
 * Checks the merit orders, the location of heat demands, the marginal costs, node handling and the
 * static optimisation of a park on small plants with hand-computed results. Fixtures mark each
 * allocation with a value that no expected result uses, so a test can tell an object that was
 * skipped from one that was given zero. Violated preconditions abort the process, so those tests
 * start this same executable again with a mode argument. main then plays the child: it provokes
 * the violation and returns 0 only if nothing stopped it.
 */
#include <kelvaraCogenerationParkModel/HeatDemandDecomposer>
#include <kelvaraCogenerationParkModel/LinearProductionFunction>
#include <kelvaraCogenerationParkModel/MeritOrderBasic>
#include <kelvaraCogenerationParkModel/MeritOrderMcostCapped>
#include <kelvaraCogenerationParkModel/NodePlant>
#include <kelvaraCogenerationParkModel/ParkNoPowerSaleNoTransCost>
#include <kelvaraCogenerationParkModel/PiecewiseLinearConcaveProductionFunction>
#include <kelvaraPlants/Boiler>
#include <kelvaraPlants/CHPConcave>

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <memory>

namespace {
// Negative, while the allocations expected in these tests are zero or more; finding it afterwards
// proves that nothing was written to the object.
const double untouched = -1.0;

// A node's plants: a CHP with breakpoints [0, 50, 100] (thermal powers 0, 40, 70) and a boiler.
struct NodeFixture
{
    // Declaration order matters: the function is built from x, and the plants take the address of
    // their function. The members point at each other, so a copied fixture would still refer to
    // the original.
    std::vector<double> x = {0.0, 50.0, 100.0};
    PiecewiseLinearConcaveProductionFunction chpFunction{x};
    LinearProductionFunction boilerFunction{0.0, 0.0, 0.9, 0.2};
    CHPConcave chp{&chpFunction, nullptr};
    Boiler boiler{&boilerFunction, nullptr};
    std::vector<MeritOrderAlloc::Object> objects;

    // Takes pairs of capacity and marginal cost. List them by rising cost, because static_optim
    // merges the lists as already sorted.
    explicit NodeFixture(const std::vector<std::pair<double, double>> &capacityAndCost = {})
    {
        std::vector<double> el = {0.0, 25.0, 40.0};
        std::vector<double> th = {0.0, 40.0, 70.0};
        std::vector<double> em = {0.0, 10.0, 25.0};
        chpFunction.setPowTab(el, th, em);
        for (const auto &item : capacityAndCost) {
            MeritOrderAlloc::Object object;
            object.capacity = item.first;
            object.allocation = untouched;
            object.mcost = item.second;
            objects.push_back(object);
        }
        // A separate loop, since push_back above can move the objects and would leave earlier
        // addresses dangling.
        for (MeritOrderAlloc::Object &object : objects)
            chp.getVpp().push_back(&object);
    }
};

// Three objects with total capacity 45 and costs 5, 7 and 9. The pointers refer to the list's own
// vector, so it is used in place and not copied.
struct ObjectList
{
    std::vector<MeritOrderAlloc::Object> objects;
    std::vector<MeritOrderAlloc::Object *> pointers;

    ObjectList()
    {
        objects = {{10.0, untouched, 5.0}, {20.0, untouched, 7.0}, {15.0, untouched, 9.0}};
        for (MeritOrderAlloc::Object &object : objects)
            pointers.push_back(&object);
    }
    QVector<double> allocations() const
    {
        QVector<double> out;
        for (const MeritOrderAlloc::Object &object : objects)
            out << object.allocation;
        return out;
    }
};

// Runs this executable again in the given mode, so that an abort ends the child and not the test
// run. Returns what the child wrote to stderr, where PARK_ASSERT prints the failed condition.
QString runChild(const char *mode, int *exitCode = nullptr)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), QStringList() << mode);
    process.waitForFinished(30000);
    // A crashed child has no meaningful exit code; -1 makes it count as a failure like any other
    // nonzero code.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLatin1(process.readAllStandardError());
}
} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the rows for
// the test of the same name. Q_OBJECT in a .cpp file is the reason for including the .moc file at
// the end.
class ParkTest : public QObject
{
    Q_OBJECT

private slots:
    void meritOrder_data();
    void meritOrder();
    void meritOrderRunsAgain();
    void meritOrderSkipsEmptySlots();
    void locateHeatDemand_data();
    void locateHeatDemand();
    void marginalCosts();
    void nodes();
    void staticOptimisation();
    void staticOptimisationAboveCapacity();
    void preconditions_data();
    void preconditions();
};

// Rows run on capacities 10, 20, 15 with costs 5, 7, 9, so the running capacity is 10, 30, 45.
void ParkTest::meritOrder_data()
{
    QTest::addColumn<bool>("capped");
    QTest::addColumn<double>("demand");
    QTest::addColumn<double>("cap");
    QTest::addColumn<QVector<double>>("allocations");
    // The walk stops at the second object with 30 counted, and the basic order gives it 20 + 25 -
    // 30 = 15.
    QTest::newRow("basic, demand 25") << false << 25.0 << 100.0 << QVector<double>{10.0, 15.0, untouched};
    // Same stop as the row above, but the capped order leaves the stopping object alone.
    QTest::newRow("capped, demand 25")
        << true << 25.0 << 100.0 << QVector<double>{10.0, untouched, untouched};
    // Here the price ends the walk: cost 5 is below 6, cost 7 is not, although only 30 of 40 has
    // been counted.
    QTest::newRow("capped, demand 40, cap 6")
        << true << 40.0 << 6.0 << QVector<double>{10.0, untouched, untouched};
    // The third object brings the count to 45 and gets 15 + 40 - 45 = 10.
    QTest::newRow("basic, demand 40") << false << 40.0 << 0.0 << QVector<double>{10.0, 20.0, 10.0};
    // 50 exceeds the total of 45, so the walk runs off the end and the objects stay full.
    QTest::newRow("basic, demand above capacity")
        << false << 50.0 << 0.0 << QVector<double>{10.0, 20.0, 15.0};
    QTest::newRow("capped, demand above capacity")
        << true << 50.0 << 100.0 << QVector<double>{10.0, 20.0, 15.0};
    QTest::newRow("basic, demand met exactly")
        << false << 30.0 << 0.0 << QVector<double>{10.0, untouched, untouched};
    // The first object already stops the walk and is written: 10 + 0 - 10 = 0, which differs from
    // untouched.
    QTest::newRow("basic, no demand") << false << 0.0 << 0.0 << QVector<double>{0.0, untouched, untouched};
    // Even the cheapest object, at cost 5, is above the cap of 1.
    QTest::newRow("capped, cap below all")
        << true << 50.0 << 1.0 << QVector<double>{untouched, untouched, untouched};
}

void ParkTest::meritOrder()
{
    QFETCH(bool, capped);
    QFETCH(double, demand);
    QFETCH(double, cap);
    QFETCH(QVector<double>, allocations);
    ObjectList list;
    // Held through the base type, so the walk has to reach the capped overrides by virtual
    // dispatch.
    std::unique_ptr<MeritOrderBasic> allocation(capped ? new MeritOrderMcostCapped(list.pointers, cap, demand)
                                                       : new MeritOrderBasic(list.pointers, demand));
    QCOMPARE(allocation->getNbObjects(), 3u);
    allocation->calc_MOA_regimes();
    QCOMPARE(list.allocations(), allocations);
}

void ParkTest::meritOrderRunsAgain()
{
    ObjectList list;
    MeritOrderBasic allocation(list.pointers, 25.0);
    allocation.calc_MOA_regimes();
    // Without the reset of the running capacity this run would begin at 30, count 40 at the first
    // object and give it 10 + 25 - 40 = -5.
    allocation.calc_MOA_regimes();
    QCOMPARE(list.allocations(), QVector<double>({10.0, 15.0, untouched}));
    // 30 and not 25, because the capacity of the stopping object is counted in full.
    QCOMPARE(allocation.getCumulatedCapacity(), 30.0);
    QCOMPARE(allocation.getStopIndex(), 1u);
    QVERIFY(MeritOrderAlloc::mod_lesser(list.pointers[0], list.pointers[1]));
    // An object is not less than itself, which std::merge relies on.
    QVERIFY(!MeritOrderAlloc::mod_lesser(list.pointers[1], list.pointers[1]));
}

void ParkTest::meritOrderSkipsEmptySlots()
{
    ObjectList list;
    // The gap adds no capacity and does not stop the walk: 10, still 10, then 30. The object after
    // it gets 20 + 15 - 30 = 5.
    std::vector<MeritOrderAlloc::Object *> withGap = {list.pointers[0], nullptr, list.pointers[1]};
    MeritOrderBasic allocation(withGap, 15.0);
    allocation.calc_MOA_regimes();
    QCOMPARE(list.allocations(), QVector<double>({10.0, 5.0, untouched}));
    // Without objects the loop is never entered and the final step gets index 0, equal to the
    // count, so it must not index the list.
    MeritOrderBasic empty;
    empty.calc_MOA_regimes();
    QCOMPARE(empty.getNbObjects(), 0u);
}

// The thermal breakpoints are 0, 40 and 70. Regimes count from 1 and include their upper end, so
// 40 belongs to regime 1 and 40.001 to regime 2. Heat above 70 gives 3, one past the last regime.
void ParkTest::locateHeatDemand_data()
{
    QTest::addColumn<double>("heat");
    QTest::addColumn<int>("regime");
    QTest::newRow("no heat") << 0.0 << 1;
    QTest::newRow("inside the first regime") << 20.0 << 1;
    QTest::newRow("on the inner breakpoint") << 40.0 << 1;
    QTest::newRow("just above it") << 40.001 << 2;
    QTest::newRow("on the last breakpoint") << 70.0 << 2;
    QTest::newRow("above the last breakpoint") << 80.0 << 3;
}

void ParkTest::locateHeatDemand()
{
    QFETCH(double, heat);
    QFETCH(int, regime);
    NodeFixture fixture;
    NodePlant node;
    node.setCHP(&fixture.chp);
    node.setBoiler(&fixture.boiler);
    HeatDemandDecomposer decomposer;
    decomposer.setNode(&node);
    QCOMPARE(decomposer.getCHP(), &fixture.chp);
    // Kept as a reference because the address is compared below: the result must be the index
    // stored in the plant, not a copy.
    int &index = decomposer.locate_xHde(heat);
    QCOMPARE(index, regime);
    QCOMPARE(&index, &fixture.chp.getIdx_reg_xHde_last());

    EnergyPlant::Prices prices;
    // No row expects 0, so finding the regime again shows that decompose located the demand
    // itself.
    fixture.chp.getIdx_reg_xHde_last() = 0;
    decomposer.decompose(&prices, heat);
    QCOMPARE(fixture.chp.getIdx_reg_xHde_last(), regime);
    QVERIFY(!fixture.chp.isDecomposed());
    QVERIFY(fixture.chp.getVpp().empty());
}

void ParkTest::marginalCosts()
{
    NodeFixture fixture;
    NodePlant node;
    node.setCHP(&fixture.chp);
    node.setBoiler(&fixture.boiler);
    HeatDemandDecomposer decomposer;
    decomposer.setNode(&node);
    EnergyPlant::Prices prices;
    prices.p_el = 50.0;
    prices.p_fuel = 20.0;
    prices.p_em = 10.0;
    // Slopes: electric 0.5, 0.3; thermal 0.8, 0.6; emission 0.2, 0.3. Boiler: thermal 0.9, emission 0.2.
    const double boilerFuel = 20.0 + 10.0 * 0.2;
    // Fuel plus emission cost per unit of fuel, divided by the electric slope: 22 / 0.5 = 44 in
    // regime 1 and 23 / 0.3, about 76.7, in regime 2.
    QCOMPARE(decomposer.mcostUp(&prices, 1), (20.0 + 10.0 * 0.2) / 0.5);
    QCOMPARE(decomposer.mcostUp(&prices, 2), (20.0 + 10.0 * 0.3) / 0.3);
    // Going down also loses heat that the boiler must replace, so that cost is subtracted first:
    // 22 - 22 * 0.8 / 0.9 is about 2.44, and divided by 0.5 about 4.89.
    QCOMPARE(decomposer.mcostDown(&prices, 1), ((20.0 + 2.0) - boilerFuel * 0.8 / 0.9) / 0.5);
    QCOMPARE(decomposer.mcostDown(&prices, 2), ((20.0 + 3.0) - boilerFuel * 0.6 / 0.9) / 0.3);
    // Above the last breakpoint the last regime's line goes on.
    const int past = decomposer.locate_xHde(100.0);
    // Heat 100 lies above 70, hence regime 3 of a plant with two; the costs below must then equal
    // those of regime 2.
    QCOMPARE(past, 3);
    QCOMPARE(decomposer.mcostUp(&prices, past), decomposer.mcostUp(&prices, 2));
    QCOMPARE(decomposer.mcostDown(&prices, past), decomposer.mcostDown(&prices, 2));
}

void ParkTest::nodes()
{
    NodeFixture a;
    ParkNoPowerSaleNoTransCost park;
    park.setNbNodes(3);
    QCOMPARE(park.getNbNodes(), 3u);
    park.setNodeI(&a.chp, &a.boiler, 2);
    // getNumber returns a double, hence 2.0 for the index given to setNodeI.
    QCOMPARE(park.getNode(2)->getNumber(), 2.0);
    QCOMPARE(park.getNode(2)->getCHP(), static_cast<CHPPlant *>(&a.chp));
    QCOMPARE(park.getNode(2)->getBoiler(), &a.boiler);
    QVERIFY(park.getNode(0)->getCHP() == nullptr);
    // Index 3 is one past the end; getNode answers null there, whereas setNodeI would abort.
    QVERIFY(park.getNode(3) == nullptr);
    // Demands can be stored even though nodes 0 and 1 still have no plants.
    std::vector<double> hde = {1.0, 2.0, 3.0};
    park.setHde(hde);
    QCOMPARE(park.getNode(1)->getHde(), 2.0);
    // A new count replaces the nodes (the old ones are freed).
    park.setNbNodes(1);
    QCOMPARE(park.getNbNodes(), 1u);
    QVERIFY(park.getNode(0)->getCHP() == nullptr);
}

void ParkTest::staticOptimisation()
{
    // The two lists interleave by cost as 5, 6, 8, 8, with one 8 from each node to check the order
    // of ties.
    NodeFixture first({{10.0, 5.0}, {20.0, 8.0}});
    NodeFixture second({{15.0, 6.0}, {5.0, 8.0}});
    ParkNoPowerSaleNoTransCost park;
    park.setNbNodes(2);
    park.setNodeI(&first.chp, &first.boiler, 0);
    park.setNodeI(&second.chp, &second.boiler, 1);
    std::vector<double> hde = {20.0, 60.0};
    // Exact in binary, so their sum is exactly 3.75.
    std::vector<double> pde = {1.5, 2.25};
    EnergyPlant::Prices prices;
    prices.p_el = 100.0;
    prices.p_fuel = 20.0;
    prices.p_em = 10.0;
    park.optimize(hde, pde, &prices);

    QCOMPARE(park.getTotalPowerDemand(), 3.75);
    QCOMPARE(park.getNode(1)->getPde(), 2.25);
    QCOMPARE(park.getNode(1)->getHde(), 60.0);
    const std::vector<MeritOrderAlloc::Object *> &order = park.getMeritOrder();
    QCOMPARE(order.size(), std::size_t(4));
    QCOMPARE(order[0], &first.objects[0]);
    QCOMPARE(order[1], &second.objects[0]);
    // Equal marginal costs: the object already in the list comes first.
    QCOMPARE(order[2], &first.objects[1]);
    QCOMPARE(order[3], &second.objects[1]);
    // 3.75 fits in the cheapest object.
    QCOMPARE(first.objects[0].allocation, untouched);
    QCOMPARE(second.objects[0].allocation, untouched);
    // Heat 20 lies below the thermal breakpoint 40, and heat 60 between 40 and 70.
    QCOMPARE(first.chp.getIdx_reg_xHde_last(), 1);
    QCOMPARE(second.chp.getIdx_reg_xHde_last(), 2);
}

void ParkTest::staticOptimisationAboveCapacity()
{
    NodeFixture first({{10.0, 5.0}, {20.0, 7.0}});
    NodeFixture second({{15.0, 9.0}});
    ParkNoPowerSaleNoTransCost park;
    park.setNbNodes(2);
    park.setNodeI(&first.chp, &first.boiler, 0);
    park.setNodeI(&second.chp, &second.boiler, 1);
    std::vector<double> hde = {10.0, 10.0};
    // Together 55, above the total capacity of 45, and the price of 100 is above the costs, so
    // neither limit stops the first run.
    std::vector<double> pde = {30.0, 25.0};
    EnergyPlant::Prices prices;
    prices.p_el = 100.0;
    park.static_optim(hde, pde, &prices);
    QCOMPARE(first.objects[0].allocation, 10.0);
    QCOMPARE(first.objects[1].allocation, 20.0);
    QCOMPARE(second.objects[0].allocation, 15.0);

    // With the electricity price at 8 the allocation stops at the object of cost 9.
    for (NodeFixture *fixture : {&first, &second})
        for (MeritOrderAlloc::Object &object : fixture->objects)
            object.allocation = untouched;
    // The demand is still 55, so only the price can end this run: costs 5 and 7 pass and 9 does
    // not.
    prices.p_el = 8.0;
    park.static_optim(hde, pde, &prices);
    QCOMPARE(first.objects[0].allocation, 10.0);
    QCOMPARE(first.objects[1].allocation, 20.0);
    QCOMPARE(second.objects[0].allocation, untouched);
}

// Each message is the condition exactly as PARK_ASSERT turns it into text, so rewording an
// assertion or renaming its variables means changing the row too.
void ParkTest::preconditions_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("message");
    QTest::newRow("heat demands") << "--hde-size"
                                  << "Hde.size() == nb_nodes";
    QTest::newRow("power demands") << "--pde-size"
                                   << "Pde.size() == nb_nodes";
    QTest::newRow("negative heat demand") << "--negative-heat"
                                          << "nbRegimes > 0 && heat_demand >= 0";
    QTest::newRow("plant without regimes") << "--no-regimes"
                                           << "nbRegimes > 0 && heat_demand >= 0";
    QTest::newRow("CHP not concave") << "--not-concave"
                                     << "node->getCHP()->getType() == EnergyPlant::CHPCONCAVE";
}

void ParkTest::preconditions()
{
    QFETCH(QString, mode);
    QFETCH(QString, message);
    int exitCode = 0;
    const QString err = runChild(mode.toLatin1().constData(), &exitCode);
    QVERIFY(exitCode != 0);
    QVERIFY2(err.contains(message), qPrintable(err));
}

int main(int argc, char **argv)
{
    // An argument that matches no mode falls through to Qt Test below, so its own options and test
    // names still work.
    if (argc > 1) {
        NodeFixture fixture;
        ParkNoPowerSaleNoTransCost park;
        park.setNbNodes(2);
        // One value for two nodes, which breaks the size rule of setHde and setPde.
        std::vector<double> one = {1.0};
        if (std::strcmp(argv[1], "--hde-size") == 0) {
            park.setHde(one);
            // Reached only if the assertion did not fire; exit code 0 then makes the parent test
            // fail.
            return 0;
        }
        if (std::strcmp(argv[1], "--pde-size") == 0) {
            park.setPde(one);
            return 0;
        }
        NodePlant node;
        node.setCHP(&fixture.chp);
        node.setBoiler(&fixture.boiler);
        HeatDemandDecomposer decomposer;
        if (std::strcmp(argv[1], "--negative-heat") == 0) {
            decomposer.setNode(&node);
            decomposer.locate_xHde(-1.0);
            return 0;
        }
        if (std::strcmp(argv[1], "--no-regimes") == 0) {
            // One breakpoint bounds no regime, so nbRegimes is 0.
            std::vector<double> single = {0.0};
            PiecewiseLinearConcaveProductionFunction flat(single);
            CHPConcave chp(&flat, nullptr);
            node.setCHP(&chp);
            decomposer.setNode(&node);
            decomposer.locate_xHde(1.0);
            return 0;
        }
        if (std::strcmp(argv[1], "--not-concave") == 0) {
            // A plain CHPPlant is enough here, because setNode itself checks the type and no
            // demand has to be located.
            CHPPlant plain;
            node.setCHP(&plain);
            decomposer.setNode(&node);
            return 0;
        }
    }
    // Must exist before the tests run: runChild asks it for the path of this executable.
    QCoreApplication app(argc, argv);
    ParkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_park.moc"
