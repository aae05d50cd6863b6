// Compositions of value, model and process nodes read into the composer and run on its worker,
// with the real analysis plugins: the results bit for bit those of the same processes, created by
// name and run directly over models built by hand with the same numbers and seed.

#include "appFixtures.h"

#include <kelvaraComposer/kelvaraComposer>
#include <kelvaraCore/kelvaraAbstractPDF>
#include <kelvaraCore/kelvaraAbstractSimulateControlPath>
#include <kelvaraCore/kelvaraAbstractSimulateSpot>
#include <kelvaraModelSpot/SpotFactory>
#include <kelvaraRandomStuff/kelvaraRandom>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNode>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPluginManager>

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// Composition text from node and edge records.
class tstComposition
{
public:
    // A node; values and implementation are optional. Returns its id.
    int node(const QString &type, const QStringList &values = {}, const QString &implementation = QString())
    {
        // Ids count up from 0 in call order and also set the position, in columns of eight nodes.
        // Id 10, for example, goes to x = 200 * (10 / 8) = 200 and y = 50 * (10 % 8) = 100.
        const int id = m_count++;
        m_text += QStringLiteral(" <node x=\"%1\" y=\"%2\" id=\"%3\" type=\"%4\">")
                      .arg(200 * (id / 8))
                      .arg(50 * (id % 8))
                      .arg(id)
                      .arg(type);
        // Values are free text, such as a file path, so characters special to XML are escaped.
        // Type and implementation are inserted as they are and must be plain names.
        for (const QString &value : values)
            m_text += QStringLiteral("<value>%1</value>").arg(value.toHtmlEscaped());
        if (!implementation.isEmpty())
            m_text += QStringLiteral("<implementation>%1</implementation>").arg(implementation);
        m_text += QStringLiteral("</node>\n");
        return id;
    }
    // The id is returned because callers need it to draw an edge; feed does both steps at once.
    int value(const QString &type, const QString &value) { return node(type, {value}); }
    void edge(int from, int output, int to, int input)
    {
        // Edges are collected apart from the nodes, so callers may mix node and edge calls in any
        // order.
        m_edges += QStringLiteral(" <edge><source node=\"%1\" id=\"%2\" type=\"output\"/>"
                                  "<destination node=\"%3\" id=\"%4\" type=\"input\"/></edge>\n")
                       .arg(from)
                       .arg(output)
                       .arg(to)
                       .arg(input);
    }
    // A value node into the input of a node.
    void feed(const QString &type, const QString &text, int to, int input)
    {
        // The value node is created here, after its target, and so takes the next free id. With a
        // period node of id 0, its five strings become nodes 1 to 5.
        edge(value(type, text), 0, to, input);
    }
    QString text() const
    {
        // Nodes are written before edges, so both ends of an edge have appeared by the time it is
        // read. The builder is not changed and could be extended afterwards.
        return QStringLiteral("<!DOCTYPE mox>\n<mox>\n") + m_text + m_edges + QStringLiteral("</mox>\n");
    }

private:
    // The next free id, which is also the number of nodes written so far.
    int m_count = 0;
    QString m_text;
    QString m_edges;
};

// The numbers of the models, shared by the composition and the models built by hand.
struct Numbers
{
    // In the order of the period node's inputs: start date, start hour, end date, end hour, unit.
    // The span is ten hours, which at a step of 1 gives eleven points in time, both ends included.
    QStringList period = {"Mon Jan 2 2012", "00:00:00", "Mon Jan 2 2012", "10:00:00", "Hour"};
    // Kept as an int because it goes into an integer node; Models casts it back to the enum.
    int spotType = Spot::ExponentialOU;
    double spot[4] = {30.0, 0.3, 0.0, 0.5}; // scale, volatility, mean, reversion
    // One row per plant, in the order of the first three PowerPlant arguments. The name at the
    // same index in names is the fourth.
    double plants[2][3] = {{10.0, 20.0, 0.5}, {5.0, 40.0, 1.0}};
    const char *names[2] = {"coal", "gas"};
    double tax[2] = {150.0, 10.0};
    double elasticity = 1e-4;
    double wealth[3] = {5.0, 30.0, 1000.0};
    double initialEmission = 100.0;
};

// Seventeen significant digits are enough for a double to come back from text with the same bits.
// With fewer, values such as 0.3 or 1e-4 could differ from those in Models, and the bitwise
// comparisons would fail.
QString number(double value)
{
    return QString::number(value, 'g', 17);
}

// The reference period, spot and producer nodes, with the Data node; returns the ids of the
// period and the data bundle.
QPair<int, int> producer(tstComposition &c, const Numbers &n)
{
    const int period = c.node(QStringLiteral("kelvaraReferencePeriod"));
    for (int i = 0; i < 5; ++i)
        c.feed(QStringLiteral("string"), n.period[i], period, i);
    const int spot = c.node(QStringLiteral("kelvaraSpot"));
    // The model type takes input 0, so the four numbers are shifted by one: spot[0] goes to input
    // 1 and spot[3] to input 4.
    c.feed(QStringLiteral("integer"), QString::number(n.spotType), spot, 0);
    for (int i = 0; i < 4; ++i)
        c.feed(QStringLiteral("real"), number(n.spot[i]), spot, i + 1);
    const int array = c.node(QStringLiteral("kelvaraPowerArray"));
    // Both plants are linked to the same input 0 of the array, coal before gas, which is the order
    // of the vector in Models.
    for (int p = 0; p < 2; ++p) {
        const int plant = c.node(QStringLiteral("kelvaraPowerPlant"));
        for (int i = 0; i < 3; ++i)
            c.feed(QStringLiteral("real"), number(n.plants[p][i]), plant, i);
        c.feed(QStringLiteral("string"), QString::fromLatin1(n.names[p]), plant, 3);
        c.edge(plant, 0, array, 0);
    }
    const int tax = c.node(QStringLiteral("kelvaraTax"));
    c.feed(QStringLiteral("real"), number(n.tax[0]), tax, 0);
    c.feed(QStringLiteral("real"), number(n.tax[1]), tax, 1);
    const int utility = c.node(QStringLiteral("kelvaraUtility"));
    c.feed(QStringLiteral("real"), number(n.elasticity), utility, 0);
    const int wealth = c.node(QStringLiteral("kelvaraWealth"));
    c.edge(array, 0, wealth, 0);
    // Input 0 already holds the plant array, so the three numbers start at input 1.
    for (int i = 0; i < 3; ++i)
        c.feed(QStringLiteral("real"), number(n.wealth[i]), wealth, i + 1);
    const int emission = c.node(QStringLiteral("kelvaraEmission"));
    c.edge(array, 0, emission, 0);
    c.feed(QStringLiteral("real"), number(n.initialEmission), emission, 1);
    const int control = c.node(QStringLiteral("kelvaraControl"));
    c.edge(array, 0, control, 0);
    c.edge(utility, 0, control, 1);
    c.edge(tax, 0, control, 2);
    const int data = c.node(QStringLiteral("kelvaraData"));
    // The position in this list is the input number on the data node, from spot at 0 to the plant
    // array at 6. Reordering it would connect models to the wrong inputs.
    const int members[] = {spot, emission, wealth, control, utility, tax, array};
    for (int i = 0; i < 7; ++i)
        c.edge(members[i], 0, data, i);
    // The period is not part of the data bundle. The process nodes take it through a separate
    // input, so its id is returned as well.
    return qMakePair(period, data);
}

// The same models built by hand.
struct Models
{
    // Builds with the constructors what producer() describes as nodes, from the same Numbers.
    // spotCreate takes the scale last of the four, hence the index order 1, 2, 3, 0: volatility
    // 0.3, mean 0, reversion 0.5, then scale 30.
    explicit Models(const Numbers &n)
        : plants{PowerPlant(n.plants[0][0], n.plants[0][1], n.plants[0][2], n.names[0]),
                 PowerPlant(n.plants[1][0], n.plants[1][1], n.plants[1][2], n.names[1])},
          array(&plants), tax(n.tax[0], n.tax[1]), utility(n.elasticity),
          wealth(&array, n.wealth[0], n.wealth[1], n.wealth[2]), emission(&array, n.initialEmission),
          control(&array, &utility, &tax),
          spot(SpotFactory::spotCreate(Spot::Model(n.spotType), n.spot[1], n.spot[2], n.spot[3], n.spot[0], 0,
                                       0, 0))
    {
        period.setStartDate(n.period[0]);
        period.setStartHour(n.period[1]);
        period.setEndDate(n.period[2]);
        period.setEndHour(n.period[3]);
        period.setUnitOfTime(n.period[4]);
        // The bundle gets plain pointers to the members, and the spot stays owned by its
        // unique_ptr. A Models object therefore has to outlive the processes that use its data.
        data.setSpot(spot.get());
        data.setEmission(&emission);
        data.setWealth(&wealth);
        data.setControl(&control);
        data.setUtility(&utility);
        data.setTax(&tax);
        data.setPowerArray(&array);
    }
    // Members are initialised in the order declared here. The array takes the address of plants,
    // and wealth, emission and control take the address of the array, so these have to come first.
    std::vector<PowerPlant> plants;
    PowerArray array;
    Tax tax;
    Utility utility;
    Wealth wealth;
    Emission emission;
    Control control;
    std::unique_ptr<Spot> spot;
    kelvaraReferencePeriod period;
    kelvaraData data;
};

// Creates a process by its registered name and hands ownership to the caller. The result is empty
// if the process does not implement the requested interface, which the tests check before using
// it.
template <typename Interface> std::unique_ptr<Interface> created(const QString &name)
{
    moxAbstractProcess *process = moxAbstractProcessFactory::instance()->create(name);
    auto *typed = qobject_cast<Interface *>(process);
    // A process of another type has no owner yet, so it is deleted here. Deleting a null pointer
    // does nothing, so that case needs no test of its own.
    if (!typed)
        delete process;
    return std::unique_ptr<Interface>(typed);
}

// Returns the first direct child of the root with this type, or null. Each composition below has a
// single process node of the type asked for, so the first match is the right one.
moxComposerNode *nodeOfType(kelvaraComposer &composer, const QString &type)
{
    for (moxComposerSceneNode *item : composer.scene()->root()->nodes()) {
        if (item->wrapee() && item->wrapee()->type() == type)
            return item->wrapee();
    }
    return nullptr;
}

// Equal bits, or both null (a result the process does not make).
bool sameVector(const QVector<double> *a, const QVector<double> *b)
{
    // With a null on either side the pointers are equal only if both are null. A result missing on
    // one side is therefore a mismatch.
    if (!a || !b)
        return a == b;
    // The sizes are compared first, so memcmp never reads past the shorter vector. Comparing bytes
    // is stricter than ==, as 0.0 and -0.0 differ, yet a NaN matches another with the same bits.
    return a->size() == b->size() &&
           std::memcmp(a->constData(), b->constData(), sizeof(double) * std::size_t(a->size())) == 0;
}

} // namespace

// The three tests create processes by name, which works once initTestCase has loaded the plugins.
// QTest calls that slot before the others and does not run them if it fails.
class tst_compositions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void simulateSpot();
    void controlPathOverASpotFile();
    void pdfWithSmallCounts();
};

void tst_compositions::initTestCase()
{
    // The plugin directory comes from the environment, so the test must be started with this
    // variable set.
    const QString directory = qEnvironmentVariable("KELVARA_PLUGIN_DIR");
    QVERIFY(!directory.isEmpty());
    moxPluginManager::instance()->setPath(directory);
    for (const char *plugin :
         {"libkelvaraSimulateSpotPlugin", "libkelvaraSimulateMarginalCostPathPlugin", "libkelvaraPDFPlugin"})
        moxPluginManager::instance()->load(QString::fromLatin1(plugin));
    // Checks that loading really registered the three processes. A plugin that did not load is
    // then named here, instead of showing up later as an empty pointer.
    const QStringList names = moxAbstractProcessFactory::instance()->implementations();
    for (const char *name : {"kelvaraSimulateSpot", "kelvaraSimulateMarginalCostPath", "kelvaraPDF"})
        QVERIFY2(names.contains(QLatin1String(name)), name);
}

void tst_compositions::simulateSpot()
{
    Numbers n;
    tstComposition c;
    const int period = c.node(QStringLiteral("kelvaraReferencePeriod"));
    for (int i = 0; i < 5; ++i)
        c.feed(QStringLiteral("string"), n.period[i], period, i);
    const int spot = c.node(QStringLiteral("kelvaraSpot"));
    c.feed(QStringLiteral("integer"), QString::number(n.spotType), spot, 0);
    for (int i = 0; i < 4; ++i)
        c.feed(QStringLiteral("real"), number(n.spot[i]), spot, i + 1);
    // The node type names the abstract interface, and the implementation element picks the
    // concrete process, the same one that is created directly below.
    const int simulate =
        c.node(QStringLiteral("kelvaraAbstractSimulateSpot"), {}, QStringLiteral("kelvaraSimulateSpot"));
    c.edge(spot, 0, simulate, 0);
    c.edge(period, 0, simulate, 1);
    // The starting price 31 differs from the spot's scale of 30, so mixing up the two would change
    // the results.
    c.feed(QStringLiteral("real"), QStringLiteral("0.25"), simulate, 2);
    c.feed(QStringLiteral("real"), QStringLiteral("31"), simulate, 3);

    kelvaraComposer composer;
    QVERIFY(composer.read(c.text()));
    // The generator is shared by the whole process. It is seeded right before the run and again
    // with 5 right before the direct update, so both draw the same sequence. Any draw between
    // seeding and running would break the match.
    kelvaraRandom::set_seed(5);
    composer.run().waitForFinished();
    moxComposerNode *node = nodeOfType(composer, QStringLiteral("kelvaraAbstractSimulateSpot"));
    QVERIFY(node);

    Models m(n);
    auto direct = created<kelvaraAbstractSimulateSpot>(QStringLiteral("kelvaraSimulateSpot"));
    QVERIFY(direct);
    direct->setSpot(m.spot.get());
    direct->setReferencePeriod(&m.period);
    direct->setSimulationTimeStep(0.25);
    direct->setInitialSpotPrice(31);
    kelvaraRandom::set_seed(5);
    QCOMPARE(direct->update(), 0);
    // Makes sure there is a real series to compare, since two empty vectors would also count as
    // equal.
    QVERIFY(direct->price()->size() > 2);
    // Output 0 of the node is the time and output 1 the price.
    QVERIFY(sameVector(published<QVector<double>>(node, 0), direct->time()));
    QVERIFY(sameVector(published<QVector<double>>(node, 1), direct->price()));
}

void tst_compositions::controlPathOverASpotFile()
{
    QTemporaryDir dir;
    const QString spotFile = dir.filePath(QStringLiteral("spot.txt"));
    // Eleven prices, one for each hour from 0 to 10, to fit the ten-hour period at a step of 1.
    const QVector<double> prices = {31.0, 35.5, 29.25, 40.0, 38.0, 22.5, 27.0, 33.0, 36.5, 30.0, 34.0};
    {
        // The inner block closes the stream and the file, so everything is on disk before the
        // composer's reader opens it.
        QFile file(spotFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        // The number of values comes first, then one line per value with its index. The file
        // starts with 11, followed by "0 31" and "1 35.5".
        out << prices.size() << "\n";
        for (int i = 0; i < prices.size(); ++i)
            out << i << " " << number(prices[i]) << "\n";
    }
    Numbers n;
    tstComposition c;
    const QPair<int, int> ids = producer(c, n);
    const int reader = c.node(QStringLiteral("array_scalar_reader"));
    c.feed(QStringLiteral("string"), spotFile, reader, 0);
    const int path = c.node(QStringLiteral("kelvaraAbstractSimulateControlPath"), {},
                            QStringLiteral("kelvaraSimulateMarginalCostPath"));
    c.edge(ids.second, 0, path, 0);
    c.edge(ids.first, 0, path, 1);
    c.feed(QStringLiteral("real"), QStringLiteral("1"), path, 2);
    // The path's fourth input takes the series read from the file. No seed is set in this test, as
    // the prices are given rather than simulated.
    c.edge(reader, 0, path, 3);

    kelvaraComposer composer;
    QVERIFY(composer.read(c.text()));
    composer.run().waitForFinished();
    moxComposerNode *node = nodeOfType(composer, QStringLiteral("kelvaraAbstractSimulateControlPath"));
    QVERIFY(node);

    Models m(n);
    // The direct process gets the same prices in memory, in the container type passed to
    // setSpotData. This also checks that the reader node brings the values through text unchanged.
    moxContainerVector<double> spot;
    for (double price : prices)
        spot << price;
    auto direct =
        created<kelvaraAbstractSimulateControlPath>(QStringLiteral("kelvaraSimulateMarginalCostPath"));
    QVERIFY(direct);
    direct->setData(&m.data);
    direct->setReferencePeriod(&m.period);
    direct->setSimulationTimeStep(1);
    direct->setSpotData(&spot);
    QCOMPARE(direct->update(), 0);
    // One result per price: eleven time points for eleven prices.
    QCOMPARE(direct->time()->size(), prices.size());
    QVERIFY(sameVector(published<QVector<double>>(node, 0), direct->time()));
    QVERIFY(sameVector(published<QVector<double>>(node, 1), direct->wealthUtility()));
    QVERIFY(sameVector(published<QVector<double>>(node, 2), direct->wealth()));
    QVERIFY(sameVector(published<QVector<double>>(node, 3), direct->cumulatedTotalEmission()));
    QVERIFY(sameVector(published<QVector<double>>(node, 4), direct->cumulatedTotalProductionCapacityUsed()));
    QVERIFY(sameVector(published<QVector<double>>(node, 5), direct->totalProductionCapacityUsed()));
    // Output 6 is a list with one vector per plant, which sameVector does not take. It is compared
    // by value with QCOMPARE, after making sure the node published it.
    QList<QVector<double>> *plants = published<QList<QVector<double>>>(node, 6);
    QVERIFY(plants);
    QCOMPARE(*plants, *direct->powerPlantsProductionCapacityUsed());
    QVERIFY(
        sameVector(published<QVector<double>>(node, 7), direct->meanTimePowerPlantsProductionCapacityUsed()));
}

void tst_compositions::pdfWithSmallCounts()
{
    Numbers n;
    tstComposition c;
    const QPair<int, int> ids = producer(c, n);
    const int pdf = c.node(QStringLiteral("kelvaraAbstractPDF"), {}, QStringLiteral("kelvaraPDF"));
    c.edge(ids.second, 0, pdf, 0);
    c.edge(ids.first, 0, pdf, 1);
    // The inputs from here on are step, starting price, bins, simulations and pre-step
    // simulations. The counts 6, 20 and 4 all differ, so crossed inputs would change the results.
    c.feed(QStringLiteral("real"), QStringLiteral("1"), pdf, 2);
    c.feed(QStringLiteral("real"), QStringLiteral("30"), pdf, 3);
    c.feed(QStringLiteral("integer"), QStringLiteral("6"), pdf, 4);
    c.feed(QStringLiteral("integer"), QStringLiteral("20"), pdf, 5);
    c.feed(QStringLiteral("integer"), QStringLiteral("4"), pdf, 6);

    kelvaraComposer composer;
    QVERIFY(composer.read(c.text()));
    // The run and the direct update below both start from seed 9, and must then draw their random
    // numbers in the same order to agree bit for bit.
    kelvaraRandom::set_seed(9);
    composer.run().waitForFinished();
    moxComposerNode *node = nodeOfType(composer, QStringLiteral("kelvaraAbstractPDF"));
    QVERIFY(node);

    Models m(n);
    auto direct = created<kelvaraAbstractPDF>(QStringLiteral("kelvaraPDF"));
    QVERIFY(direct);
    direct->setData(&m.data);
    direct->setReferencePeriod(&m.period);
    direct->setSimulationTimeStep(1);
    direct->setInitialSpotPrice(30);
    direct->setNumberOfBins(6);
    direct->setNumberOfMonteCarloSimulations(20);
    direct->setNumberOfMonteCarloSimulationsPreStep(4);
    kelvaraRandom::set_seed(9);
    QCOMPARE(direct->update(), 0);
    // The position in this array is the output number on the node, from spotX at 0 to the
    // production per plant at 13. A new entry has to keep that order, and the loop bound 14 has to
    // follow.
    const QVector<double> *expected[] = {direct->spotX(),
                                         direct->spotY(),
                                         direct->totalEmissionX(),
                                         direct->totalEmissionY(),
                                         direct->totalProductionX(),
                                         direct->totalProductionY(),
                                         direct->wealthX(),
                                         direct->wealthY(),
                                         direct->utilityX(),
                                         direct->utilityY(),
                                         direct->penalityX(),
                                         direct->penalityY(),
                                         direct->powerPlantsTotalEmission(),
                                         direct->powerPlantsTotalProduction()};
    // sameVector accepts two nulls or two empty vectors, so this makes sure that at least the spot
    // result holds data.
    QVERIFY(!direct->spotX()->isEmpty());
    // The output number is the failure message, so a mismatch tells which result differs.
    for (int i = 0; i < 14; ++i)
        QVERIFY2(sameVector(published<QVector<double>>(node, i), expected[i]),
                 qPrintable(QString::number(i)));
}

// The composer is a widget, so these tests also need the QApplication that this macro creates,
// although no window is shown.
QTEST_MAIN(tst_compositions)
#include "tst_compositions.moc"
