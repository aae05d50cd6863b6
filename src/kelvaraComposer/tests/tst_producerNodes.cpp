// Power Plant, Power Array, Tax, Utility, Wealth, Emission, Control and Data nodes: defaults,
// updates in place, the Power Array's selection by names, and the models against ones built by
// hand over the same plants.

#include "appFixtures.h"

#include <QtTest>

#include <cstring>

namespace {

// Compares the bytes, which is stricter than QCOMPARE with its tolerance for doubles. It also
// differs from ==: 0.0 and -0.0 are not the same here, while two NaNs with equal bits are.
bool same(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Three plants P1, P2, P3 through Power Plant nodes, gathered by a Power Array node.
struct Portfolio
{
    // Plant i gets capacity 100 * (i + 1), cost 20 + 7 * i and emission rate 0.3 + 0.2 * i, so P2
    // has 200, 27 and about 0.5. Distinct values per plant let a test notice when two plants are
    // mixed up.
    Portfolio()
    {
        const char *names[] = {"P1", "P2", "P3"};
        for (int i = 0; i < 3; ++i) {
            plants[i] = tstMake<>(QStringLiteral("kelvaraPowerPlant"));
            capacity[i].value = 100.0 * (i + 1);
            cost[i].value = 20.0 + 7 * i;
            emission[i].value = 0.3 + 0.2 * i;
            name[i].value = QString::fromLatin1(names[i]);
            tstFeed(capacity[i], plants[i].get(), 0);
            tstFeed(cost[i], plants[i].get(), 1);
            tstFeed(emission[i], plants[i].get(), 2);
            tstFeed(name[i], plants[i].get(), 3);
            // The plants run here because run() below only runs the array node, which needs their
            // published outputs.
            plants[i]->run();
            // All three plants share input 0 of the array. The order of linking, P1 to P3, is the
            // order expected when no names select otherwise.
            link(output(plants[i].get(), 0), input(array.get(), 0));
        }
    }
    // May be called repeatedly; each call runs the same array node again with whatever the value
    // nodes hold by then.
    PowerArray *run()
    {
        array->run();
        return published<PowerArray>(array.get(), 0);
    }
    // The same plants built by hand.
    std::vector<PowerPlant> byHand() const
    {
        // Reads the same value members that feed the nodes, so the doubles are identical and
        // results can be compared exactly.
        std::vector<PowerPlant> list;
        for (int i = 0; i < 3; ++i)
            list.emplace_back(capacity[i].value, cost[i].value, emission[i].value,
                              name[i].value.toStdString());
        return list;
    }

    // The value nodes are members, not locals of the constructor, because the links made there
    // must outlast it.
    std::unique_ptr<moxComposerNodeLeaf> plants[3];
    tstValue<double> capacity[3];
    tstValue<double> cost[3];
    tstValue<double> emission[3];
    tstValue<QString> name[3];
    // Member initialisers run before the constructor body, so the array already exists when the
    // plants are linked to it.
    std::unique_ptr<moxComposerNodeLeaf> array = tstMake<>(QStringLiteral("kelvaraPowerArray"));
};

// Goes through the plant list the array points to, not through the values the array stores itself.
// powerArrayKeepsItsFirstValues depends on that difference.
QStringList namesOf(const PowerArray *array)
{
    QStringList names;
    for (const PowerPlant &plant : *array->plants())
        names << QString::fromStdString(plant.getName());
    return names;
}

} // namespace

class tst_producerNodes : public QObject
{
    Q_OBJECT

private slots:
    void taxDefaultsThenUpdate();
    void utilityDefaultsThenUpdate();
    void powerPlantDefaultsThenUpdate();
    void powerArraySelection_data();
    void powerArraySelection();
    void powerArrayKeepsItsFirstValues();
    void wealthEmissionControlMatchModelsByHand();
    void wealthKeepsItsFirstArray();
    void unconnectedNumbersGoBackToZero();
    void dataBundlesTheUpstreamObjects();
    void dataKeepsMembersWhenAPortGoes();
};

void tst_producerNodes::taxDefaultsThenUpdate()
{
    auto node = tstMake<>(QStringLiteral("kelvaraTax"));
    // Nothing is linked yet: the node must still publish an object, with both numbers at zero.
    node->run();
    Tax *tax = published<Tax>(node.get(), 0);
    QVERIFY(tax);
    QCOMPARE(tax->getInitialAllocation(), 0.0);
    QCOMPARE(tax->getTaxRate(), 0.0);
    tstValue<double> rate(12.5);
    tstFeed(rate, node.get(), 1);
    node->run();
    // The pointer is the same as after the first run. The object is updated in place, so whoever
    // took the address earlier sees the new rate.
    QCOMPARE(published<Tax>(node.get(), 0), tax);
    QCOMPARE(tax->getTaxRate(), 12.5);
    // Feeding port 1 must not disturb the number of port 0, which is still unlinked.
    QCOMPARE(tax->getInitialAllocation(), 0.0);
}

void tst_producerNodes::utilityDefaultsThenUpdate()
{
    auto node = tstMake<>(QStringLiteral("kelvaraUtility"));
    node->run();
    Utility *utility = published<Utility>(node.get(), 0);
    QVERIFY(utility);
    QCOMPARE(utility->getElasticity(), 0.0);
    tstValue<double> elasticity(0.4);
    tstFeed(elasticity, node.get(), 0);
    node->run();
    // As with Tax, the second run changes the published object instead of replacing it.
    QCOMPARE(published<Utility>(node.get(), 0), utility);
    QCOMPARE(utility->getElasticity(), 0.4);
}

void tst_producerNodes::powerPlantDefaultsThenUpdate()
{
    auto node = tstMake<>(QStringLiteral("kelvaraPowerPlant"));
    node->run();
    PowerPlant *plant = published<PowerPlant>(node.get(), 0);
    QVERIFY(plant);
    // Without a linked name the plant is called "PowerPlant"; the numbers fall back to zero.
    QCOMPARE(QString::fromStdString(plant->getName()), QStringLiteral("PowerPlant"));
    QCOMPARE(plant->getCapacity(), 0.0);
    QCOMPARE(plant->getProductionCost(), 0.0);
    QCOMPARE(plant->getEmissionRate(), 0.0);
    tstValue<double> capacity(250.0);
    tstValue<QString> name(QStringLiteral("Coal"));
    tstFeed(capacity, node.get(), 0);
    tstFeed(name, node.get(), 3);
    node->run();
    // Name and capacity both change on the object published by the first run.
    QCOMPARE(published<PowerPlant>(node.get(), 0), plant);
    QCOMPARE(QString::fromStdString(plant->getName()), QStringLiteral("Coal"));
    QCOMPARE(plant->getCapacity(), 250.0);
}

void tst_producerNodes::powerArraySelection_data()
{
    QTest::addColumn<bool>("withNames");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    // The result follows the order of the names, not the order in which the plants were linked.
    QTest::newRow("P2, P1") << true << QStringList{"P2", "P1"} << QStringList{"P2", "P1"};
    // Names are matched with regard to case, so "p1" finds nothing and the array comes out empty.
    QTest::newRow("p1") << true << QStringList{"p1"} << QStringList();
    // With the names port unlinked there is no selection and all plants are taken.
    QTest::newRow("not connected") << false << QStringList() << QStringList{"P1", "P2", "P3"};
    // A name given twice yields the plant twice; duplicates are not merged.
    QTest::newRow("twice") << true << QStringList{"P3", "P3"} << QStringList{"P3", "P3"};
    // An unknown name is skipped without leaving a gap, so P1 moves to index 0.
    QTest::newRow("unknown and P1") << true << QStringList{"P9", "P1"} << QStringList{"P1"};
}

void tst_producerNodes::powerArraySelection()
{
    QFETCH(bool, withNames);
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    Portfolio portfolio;
    tstValue<QStringList> list(names);
    if (withNames)
        tstFeed(list, portfolio.array.get(), 1);
    PowerArray *array = portfolio.run();
    // An array is published even when the selection is empty, as in the "p1" row.
    QVERIFY(array);
    QCOMPARE(namesOf(array), expected);
    QCOMPARE(array->getNumberOfPowerPlants(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        // Turns an expected name back into its plant index: "P2" gives 2, minus 1 is index 1,
        // whose capacity is 200.
        const int k = expected[i].mid(1).toInt() - 1;
        QCOMPARE(array->getCapacity(i), portfolio.capacity[k].value);
        QCOMPARE(array->getProdCost(i), portfolio.cost[k].value);
        QCOMPARE(array->getEmissionRate(i), portfolio.emission[k].value);
    }
}

void tst_producerNodes::powerArrayKeepsItsFirstValues()
{
    Portfolio portfolio;
    tstValue<QStringList> list(QStringList{"P2", "P1"});
    tstFeed(list, portfolio.array.get(), 1);
    PowerArray *first = portfolio.run();
    // The second run selects one plant where the first selected two, so a change of both count and
    // capacity would be visible.
    list.value = QStringList{"P3"};
    PowerArray *second = portfolio.run();
    QCOMPARE(second, first);
    // The list is refilled, the array's own values stay those of the first run.
    QCOMPARE(namesOf(second), QStringList{"P3"});
    // The count stays 2 although the list now holds only P3.
    QCOMPARE(second->getNumberOfPowerPlants(), 2);
    // Index 1 of the portfolio is P2 with 200, the first plant of the first run; P3 would give
    // 300.
    QCOMPARE(second->getCapacity(0), portfolio.capacity[1].value);
}

void tst_producerNodes::wealthEmissionControlMatchModelsByHand()
{
    Portfolio portfolio;
    // The array has to be published before the nodes that read it are run below.
    PowerArray *array = portfolio.run();
    auto tax = tstMake<>(QStringLiteral("kelvaraTax"));
    auto utility = tstMake<>(QStringLiteral("kelvaraUtility"));
    auto wealth = tstMake<>(QStringLiteral("kelvaraWealth"));
    auto emission = tstMake<>(QStringLiteral("kelvaraEmission"));
    auto control = tstMake<>(QStringLiteral("kelvaraControl"));
    tstValue<double> allocation(50.0), rate(30.0), elasticity(0.01), production(10.0), price(45.0),
        initial(1000.0), initialEmission(5.0);
    tstFeed(allocation, tax.get(), 0);
    tstFeed(rate, tax.get(), 1);
    tstFeed(elasticity, utility.get(), 0);
    link(output(portfolio.array.get(), 0), input(wealth.get(), 0));
    tstFeed(production, wealth.get(), 1);
    tstFeed(price, wealth.get(), 2);
    tstFeed(initial, wealth.get(), 3);
    link(output(portfolio.array.get(), 0), input(emission.get(), 0));
    tstFeed(initialEmission, emission.get(), 1);
    link(output(portfolio.array.get(), 0), input(control.get(), 0));
    link(output(utility.get(), 0), input(control.get(), 1));
    link(output(tax.get(), 0), input(control.get(), 2));
    // Tax and utility come before control, which takes both of their outputs.
    for (auto *node : {tax.get(), utility.get(), wealth.get(), emission.get(), control.get()})
        node->run();

    // PowerArray receives a pointer to this vector, so it is a named local that lives as long as
    // the models built on it.
    const std::vector<PowerPlant> plants = portfolio.byHand();
    PowerArray handArray(&plants);
    // The constants repeat the values fed to the nodes above; changing one side alone breaks the
    // comparison.
    Tax handTax(50.0, 30.0);
    Utility handUtility(0.01);
    Wealth handWealth(&handArray, 10.0, 45.0, 1000.0);
    Emission handEmission(&handArray, 5.0);
    Control handControl(&handArray, &handUtility, &handTax);

    Wealth *w = published<Wealth>(wealth.get(), 0);
    Emission *e = published<Emission>(emission.get(), 0);
    Control *c = published<Control>(control.get(), 0);
    QVERIFY(w && e && c);
    // The array feeds three ports, each of which copies it (the default policy).
    for (const Power *power : {w->getPower(), e->getPower(), c->getPower()}) {
        QVERIFY(power);
        // Copies have other addresses, so the arrays are compared by count and capacities instead
        // of by pointer.
        QCOMPARE(power->getNumberOfPowerPlants(), array->getNumberOfPowerPlants());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(power->getCapacity(i), array->getCapacity(i));
    }

    const std::vector<double> spotState = {48.0};
    const std::vector<double> emissionState = {60.0};
    // Both controls need the same spot and emission state before a control is computed from them.
    c->setSpotState(spotState);
    c->setEmissionState(emissionState);
    handControl.setSpotState(spotState);
    handControl.setEmissionState(emissionState);
    const std::vector<double> control1 = c->control_marginalCost();
    const std::vector<double> control2 = handControl.control_marginalCost();
    // One control value per plant.
    QCOMPARE(control1.size(), std::size_t(3));
    // Vector == compares the doubles without tolerance, so both models must take the same
    // arithmetic path.
    QVERIFY(control1 == control2);
    const std::vector<double> conditional1 = c->control_conditionalMarginalCost();
    QVERIFY(conditional1 == handControl.control_conditionalMarginalCost());

    w->setTime(0.5);
    w->setSpotState(spotState);
    // The marginal cost control just checked drives the wealth and emission models, each side
    // using its own result.
    w->setControl(control1);
    handWealth.setTime(0.5);
    handWealth.setSpotState(spotState);
    handWealth.setControl(control2);
    // A plain QCOMPARE would accept a small deviation, hence the comparison of bytes.
    QVERIFY(same(w->drift(), handWealth.drift()));
    e->setTime(0.5);
    e->setControl(control1);
    handEmission.setTime(0.5);
    handEmission.setControl(control2);
    QVERIFY(e->drift() == handEmission.drift());
    QVERIFY(same(e->totalEmission(), handEmission.totalEmission()));
    QCOMPARE(e->getInitialEmission(), 5.0);
    QCOMPARE(w->getInitialWealth(), 1000.0);
}

void tst_producerNodes::wealthKeepsItsFirstArray()
{
    Portfolio one;
    Portfolio other;
    PowerArray *first = one.run();
    // The other array must really be published; otherwise the second run of the wealth node would
    // have no new array to ignore.
    PowerArray *second = other.run();
    auto wealth = tstMake<>(QStringLiteral("kelvaraWealth"));
    tstValue<double> price(45.0);
    link(output(one.array.get(), 0), input(wealth.get(), 0));
    tstFeed(price, wealth.get(), 2);
    wealth->run();
    Wealth *w = published<Wealth>(wealth.get(), 0);
    // The link moves from one portfolio to the other between the two runs, while the price changes
    // as well.
    QVERIFY(unlink(output(one.array.get(), 0), input(wealth.get(), 0)));
    QVERIFY(link(output(other.array.get(), 0), input(wealth.get(), 0)));
    price.value = 50.0;
    wealth->run();
    QCOMPARE(published<Wealth>(wealth.get(), 0), w);
    // The wealth still refers to the array of the first run. It is the upstream object itself, not
    // a copy, as wealth is its single reader here. The cast is there because QCOMPARE wants the
    // same type on both sides.
    QCOMPARE(w->getPower(), static_cast<const Power *>(first));
    Q_UNUSED(second);
    // The new price arrived, which proves that the second run updated the object and only the
    // array was held back.
    QCOMPARE(w->getP_otc(), 50.0);
}

void tst_producerNodes::unconnectedNumbersGoBackToZero()
{
    auto node = tstMake<>(QStringLiteral("kelvaraTax"));
    tstValue<double> allocation(7.0);
    tstFeed(allocation, node.get(), 0);
    node->run();
    QCOMPARE(published<Tax>(node.get(), 0)->getInitialAllocation(), 7.0);
    // Unlinking does not freeze the last value: the next run puts 0 in place of 7. The members of
    // the Data node behave the other way, see dataKeepsMembersWhenAPortGoes.
    QVERIFY(unlink(output(&allocation, 0), input(node.get(), 0)));
    node->run();
    QCOMPARE(published<Tax>(node.get(), 0)->getInitialAllocation(), 0.0);
}

void tst_producerNodes::dataBundlesTheUpstreamObjects()
{
    auto data = tstMake<>(QStringLiteral("kelvaraData"));
    // With no inputs the node publishes a bundle whose members are all null.
    data->run();
    kelvaraData *bundle = published<kelvaraData>(data.get(), 0);
    QVERIFY(bundle);
    QVERIFY(!bundle->spot() && !bundle->emission() && !bundle->wealth() && !bundle->control() &&
            !bundle->utility() && !bundle->tax() && !bundle->powerArray());

    // Only the addresses of these objects are compared, so their contents do not matter.
    Spot spot;
    Emission emission;
    Wealth wealth;
    Control control;
    Utility utility(0.2);
    Tax tax(1, 2);
    PowerArray array;
    tstSource<Spot> s(&spot);
    tstSource<Emission> e(&emission);
    tstSource<Wealth> w(&wealth);
    tstSource<Control> c(&control);
    tstSource<Utility> u(&utility);
    tstSource<Tax> t(&tax);
    tstSource<PowerArray> a(&array);
    // A second reader of each source would make a copying port copy.
    auto other = tstMake<>(QStringLiteral("kelvaraData"));
    // The position in this array is the port number, from 0 for the spot to 6 for the power array.
    moxComposerNode *sources[] = {&s, &e, &w, &c, &u, &t, &a};
    for (int port = 0; port < 7; ++port) {
        QVERIFY(tstFeed(*sources[port], data.get(), port));
        QVERIFY(tstFeed(*sources[port], other.get(), port));
    }
    // The second Data node is never run; it only has to be linked.
    data->run();
    QCOMPARE(published<kelvaraData>(data.get(), 0), bundle);
    // Equal addresses show that the bundle refers to the upstream objects without copying them, in
    // contrast to the wealth, emission and control nodes above. The upstream objects must
    // therefore outlive the use of the bundle.
    QCOMPARE(bundle->spot(), &spot);
    QCOMPARE(bundle->emission(), &emission);
    QCOMPARE(bundle->wealth(), &wealth);
    QCOMPARE(bundle->control(), &control);
    QCOMPARE(bundle->utility(), &utility);
    QCOMPARE(bundle->tax(), &tax);
    QCOMPARE(bundle->powerArray(), &array);
}

void tst_producerNodes::dataKeepsMembersWhenAPortGoes()
{
    auto data = tstMake<>(QStringLiteral("kelvaraData"));
    Tax tax(1, 2);
    tstSource<Tax> t(&tax);
    // Port 5 is the tax, as in the table of sources above.
    tstFeed(t, data.get(), 5);
    data->run();
    kelvaraData *bundle = published<kelvaraData>(data.get(), 0);
    QCOMPARE(bundle->tax(), &tax);
    QVERIFY(!bundle->spot() && !bundle->powerArray());
    QVERIFY(unlink(output(&t, 0), input(data.get(), 5)));
    data->run();
    // The port is unlinked, but the bundle keeps the pointer from the first run instead of going
    // back to null.
    QCOMPARE(bundle->tax(), &tax);
    // A source that published nothing keeps the member too.
    tstSource<Tax> nothing;
    // Here the port is linked again but delivers no object, which must not overwrite the member
    // with null.
    tstFeed(nothing, data.get(), 5);
    data->run();
    QCOMPARE(bundle->tax(), &tax);
}

QTEST_MAIN(tst_producerNodes)
#include "tst_producerNodes.moc"
