/*
 * Tests the plant classes and the PowerArray park with Qt Test. The fixtures twoPlants and
 * comparePark supply a known park and check it number by number. An index outside the park aborts
 * the process, so that case runs in a child: the test starts this same executable with --index,
 * and main then makes one getCapacity call instead of running the tests.
 */
#include <kelvaraPlants/Boiler>
#include <kelvaraPlants/CHPConcave>
#include <kelvaraPlants/PowerArray>
#include <kelvaraPlants/PowerPlant>

#include <QtTest>

#include <memory>

namespace {

// Each number differs between the two plants, so a mixed-up index or field shows up in a
// comparison.
std::vector<PowerPlant> twoPlants()
{
    return {PowerPlant(100, 30, 0.8, "A"), PowerPlant(50, 60, 0.4, "B")};
}

// Takes the abstract Power, so the numbers are read through the virtual getters. The count is
// compared first, because a park that is too small would abort in checkIndex inside the loop.
void comparePark(const Power &park, const std::vector<PowerPlant> &plants)
{
    QCOMPARE(park.getNumberOfPowerPlants(), int(plants.size()));
    for (int i = 0; i < int(plants.size()); ++i) {
        QCOMPARE(park.getCapacity(i), plants[i].getCapacity());
        QCOMPARE(park.getProdCost(i), plants[i].getProductionCost());
        QCOMPARE(park.getEmissionRate(i), plants[i].getEmissionRate());
    }
}

} // namespace

class PlantsTest : public QObject
{
    Q_OBJECT

private slots:
    void powerPlant();
    void arrayFromList();
    void arrayKeepsItsNumbers();
    void arrayCopiesAndAssignments();
    void energyPlantTree();
    void indexOutsideParkEndsProcess_data();
    void indexOutsideParkEndsProcess();
};

// Checks the default values, the setters, and that copying carries over the base class part (name
// and type) along with the numbers.
void PlantsTest::powerPlant()
{
    PowerPlant plant;
    QCOMPARE(plant.getCapacity(), 0.0);
    QCOMPARE(plant.getProductionCost(), 0.0);
    QCOMPARE(plant.getEmissionRate(), 0.0);
    QCOMPARE(QString::fromStdString(plant.getName()), QString("PowerPlant"));
    QCOMPARE(plant.getType(), int(EnergyPlant::POWERPLANT));
    QVERIFY(plant.getTransitionCost() == nullptr);

    PowerPlant a(100, 30, 0.8, "A");
    a.setCapacity(120);
    a.setProductionCost(35);
    a.setEmissionRate(0.7);
    PowerPlant copy(a);
    QCOMPARE(copy.getCapacity(), 120.0);
    QCOMPARE(copy.getProductionCost(), 35.0);
    QCOMPARE(copy.getEmissionRate(), 0.7);
    QCOMPARE(copy.getType(), 0);
    QCOMPARE(QString::fromStdString(copy.getName()), QString("A"));
    PowerPlant assigned;
    assigned = a;
    QCOMPARE(assigned.getCapacity(), 120.0);
}

// An empty list and a null pointer both have to give a park of 0 plants.
void PlantsTest::arrayFromList()
{
    const std::vector<PowerPlant> none;
    PowerArray empty(&none);
    QCOMPARE(empty.getNumberOfPowerPlants(), 0);
    PowerArray fromNull(nullptr);
    QCOMPARE(fromNull.getNumberOfPowerPlants(), 0);

    const std::vector<PowerPlant> plants = twoPlants();
    PowerArray park(&plants);
    QCOMPARE(park.getNumberOfPowerPlants(), 2);
    QCOMPARE(park.getProdCost(1), 60.0);
    QCOMPARE(park.getEmissionRate(0), 0.8);
    QCOMPARE(park.getCapacity(0), 100.0);
    // The park hands back the same list pointer it was given, not a copy of the list.
    QVERIFY(park.plants() == &plants);
    comparePark(park, plants);
}

void PlantsTest::arrayKeepsItsNumbers()
{
    std::vector<PowerPlant> plants = twoPlants();
    PowerArray park(&plants);
    // Changing and growing the list after construction must leave the park at 2 plants with
    // capacity 100, since it works on its own copies.
    plants[0].setCapacity(1);
    plants.push_back(PowerPlant(10, 10, 10, "C"));
    QCOMPARE(park.getNumberOfPowerPlants(), 2);
    QCOMPARE(park.getCapacity(0), 100.0);
}

// Copies report the same numbers and own their arrays (the sanitizer catches a double free).
void PlantsTest::arrayCopiesAndAssignments()
{
    const std::vector<PowerPlant> plants = twoPlants();
    std::unique_ptr<PowerArray> original(new PowerArray(&plants));
    PowerArray copy(*original);
    PowerArray assigned;
    assigned = *original;
    PowerArray chained;
    chained = assigned = copy;
    // Self-assignment has to leave the arrays intact; the comparison with plants below would show
    // a loss.
    assigned = assigned;
    // The original is destroyed before the comparisons, so a copy that still leaned on its arrays
    // would be caught.
    original.reset();
    comparePark(copy, plants);
    comparePark(assigned, plants);
    comparePark(chained, plants);

    PowerArray defaults;
    PowerArray defaultCopy(defaults);
    QCOMPARE(defaultCopy.getNumberOfPowerPlants(), 0);
    // Assigning an empty park over a filled one must drop the count from 2 to 0.
    copy = defaults;
    QCOMPARE(copy.getNumberOfPowerPlants(), 0);

    std::vector<PowerArray> ports(3, chained); // as the composer's typed ports copy them
    for (const PowerArray &p : ports)
        comparePark(p, plants);
}

// Checks type code, name and starting state of Boiler and CHPConcave, then uses CHPConcave through
// its base classes. The null production functions are fine here because the constructors only
// store them.
void PlantsTest::energyPlantTree()
{
    Boiler boiler(nullptr, nullptr);
    QCOMPARE(boiler.getType(), int(EnergyPlant::BOILER));
    QCOMPARE(QString::fromStdString(boiler.getName()), QString("Boiler"));
    QVERIFY(boiler.getPdtFunc() == nullptr);

    auto *transition = reinterpret_cast<RegularTransitionCost *>(&boiler); // a pointer only held
    CHPConcave chp(nullptr, transition);
    QCOMPARE(chp.getType(), 3);
    QCOMPARE(int(EnergyPlant::CHPCONCAVE), 3);
    QCOMPARE(QString::fromStdString(chp.getName()), QString("CHPConcave"));
    QCOMPARE(chp.isDecomposed(), false);
    QCOMPARE(chp.isAdded_reg_xHde(), false);
    QCOMPARE(chp.getIdx_reg_xHde_last(), 0);
    QVERIFY(chp.getVpp().empty());
    QVERIFY(chp.getTransitionCost() == transition);
    // The accessors return references, so assigning to the call changes the plant itself.
    chp.isDecomposed() = true;
    chp.getIdx_reg_xHde_last() = 2;
    QVERIFY(chp.isDecomposed());
    QCOMPARE(chp.getIdx_reg_xHde_last(), 2);

    // The list holds pointers it does not own.
    VirtualPowerPlant vpp[2];
    chp.getVpp().push_back(&vpp[0]);
    chp.getVpp().push_back(&vpp[1]);

    // Reached through the class tree, the operating point and the type are the plant's own.
    CHPPlant *asChp = &chp;
    // Type 3 seen from here shows that CHPConcave's own constructor set up the virtual base.
    // Writing F through this pointer and reading it back through chp shows that both reach the
    // same EnergyPlant part.
    EnergyPlant *asPlant = asChp;
    QCOMPARE(asPlant->getType(), 3);
    asPlant->getLastP().F = 42.0;
    QCOMPARE(chp.getLastP().F, 42.0);
    asPlant->comp_bestOP();
    // C++ forbids static_cast down from a virtual base, so dynamic_cast is the way back to
    // CHPConcave.
    QVERIFY(dynamic_cast<CHPConcave *>(asPlant) == &chp);

    // Destroyed through an EnergyPlant pointer, which works because that destructor is virtual.
    std::unique_ptr<EnergyPlant> owned(new CHPConcave(nullptr, nullptr));
    QCOMPARE(owned->getType(), 3);
}

// With the two plants main builds, -1 and 2 are the nearest indices on either side of the valid
// range 0 to 1.
void PlantsTest::indexOutsideParkEndsProcess_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    QTest::newRow("past the end") << 2;
}

// Runs once per data row. The abort would take the whole test run down, so it happens in a child
// process.
void PlantsTest::indexOutsideParkEndsProcess()
{
    QFETCH(int, index);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--index", QString::number(index)});
    QVERIFY(child.waitForFinished(30000));
    // Depending on the platform, abort() is reported as a crash or as a nonzero exit code; both
    // are accepted.
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    QVERIFY(child.readAllStandardError().contains("i>=0 && i<numberOfPowerPlants"));
}

// The child mode is tested first and returns before any test starts; otherwise the child would run
// the suite and start children of its own.
int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--index") {
        const std::vector<PowerPlant> plants = twoPlants();
        PowerArray park(&plants);
        // Both outcomes return 0, so an index that gets past the check ends the child normally and
        // makes the parent's test fail.
        return park.getCapacity(QByteArray(argv[2]).toInt()) > 0 ? 0 : 0;
    }
    QCoreApplication app(argc, argv);
    PlantsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plants.moc"
