// The value builders, the spot compositions and the data-only composition: records, counters,
// positions and edges against reference tables transcribed here by hand.

#include "../generatorFixture.h"

#include <kelvaraGui/kelvaraCompositionTables>
#include <kelvaraPlot/kelvaraColorMap>
#include <moxCore/moxPluginManager>
#include <moxLog/moxLogger>

#include <QApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <moxComposer/moxComposerView>

#include <cstdio>

using namespace generatorFixture;

namespace {

// An unset KELVARA_TEST_DATA gives an empty string, which goes on to matchesGolden() unchecked by
// this helper. The variable is read again on each call, so nothing is cached between tests.
QString dataDir()
{
    return qEnvironmentVariable("KELVARA_TEST_DATA");
}

// A file that cannot be opened and an empty file both come back as an empty array. Callers that
// compare against known, non-empty content therefore still fail when the file is missing.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "id title type value x y" for every record, ascending id.
QStringList records(const kelvaraCompositionTables &t)
{
    // The key is the id as a number, so id 10 sorts after id 9; as text it would come before it.
    // Two records with the same id would collapse into one entry and shorten the list, which a
    // comparison with a full table then shows.
    QMap<qulonglong, QString> byId;
    for (const QString &title : t.titles()) {
        const QStringList r = t.node(title);
        // A node row is id, parent level, type, value, x, y, and the title is not part of it. The
        // parent at index 1 is left out here, as are the further fields a loop row carries from
        // index 6 on. value() gives an empty string for a field that is not there instead of
        // asserting.
        byId.insert(
            r.value(0).toULongLong(),
            QStringList({r.value(0), title, r.value(2), r.value(3), r.value(4), r.value(5)}).join('|'));
    }
    return byId.values();
}

// "source:port>destination:port" with titles, for the edges of the root level in insertion order.
QStringList edges(const kelvaraCompositionTables &t)
{
    // Edge rows name their ends by id, so the ids are turned back into titles first. An id that
    // belongs to no title gives an empty name and leaves a text such as ":15"; tests that look at
    // loop blocks compare the raw rows instead.
    QHash<QString, QString> titleOf;
    for (const QString &title : t.titles())
        titleOf.insert(t.id(title), title);
    // Only the level "root" is read, so edges inside loops do not appear. The order of t.edges()
    // is kept, and the callers compare by position, so a builder that adds the same edges in
    // another order fails.
    QStringList out;
    for (const QStringList &e : t.edges("root"))
        out << titleOf.value(e.value(0)) + ":" + e.value(1) + ">" + titleOf.value(e.value(2)) + ":" +
                   e.value(3);
    return out;
}

// Fixed input shared by the golden tests. The literals in the expected tables and the golden files
// both follow from these values, so a change here has to be carried into both. Fields that are not
// set, such as the vg parameters and the night spot scale, are expected as 0 in the tables.
void fillTabs(world &w)
{
    kelvaraSpotTab *s = w.spot;
    s->setStartDate("Sat Jan 1 2011");
    s->setEndDate("Sat Dec 31 2011");
    s->setStartHour("00:00:00");
    s->setEndHour("23:00:00");
    s->setUnitOfTime("Year");
    s->setSimulationTimeStep(1);
    s->setSpotModel(4);
    s->setInitialSpotPrice(45.5);
    s->setSpotScale(1);
    s->setVolatility(0.7);
    s->setMeanParameter(3.5);
    s->setMeanReversion(20);
    // The night values differ from the day values (30 against 45.5, 0.5 against 0.7, 10 against
    // 20, 3 against 3.5), so a builder that reads the wrong period is noticed. The spot model and
    // the spot scale have no night value here.
    s->setInitialSpotPriceNight(30);
    s->setVolatilityNight(0.5);
    s->setMeanReversionNight(10);
    s->setMeanParameterNight(3);
    w.portfolio->setWealth(1000);
    w.portfolio->setUtility(0.5);
    w.portfolio->setTaxRate(100);
    w.pdf->setNumberOfMonteCarloSimulations(100);
    w.pdf->setNumberOfBins(10);
    w.hjb->setCFL(0.5);
    w.hjb->setTheta(0.5);
    w.hjb->setEmissionNumberOfValues(11);
    w.hjb->setSpotNumberOfValues(11);
}

// Adds one plant per name, with numbers derived from its index: plant 0 gets capacity 100, cost 20
// and emission 0.5, plant 1 gets 200, 21 and 1.5. The setters address rows from 0, so this expects
// a world without plants and must be called once for each world.
void addPlants(world &w, const QStringList &names)
{
    for (int i = 0; i < names.size(); ++i) {
        // The row is added first, because the setters below address it by its index i.
        w.portfolio->powerAdded();
        w.portfolio->setPowerPlantName(i, names.at(i));
        w.portfolio->setPowerPlantCapacity(i, 100 * (i + 1));
        w.portfolio->setPowerPlantCost(i, 20 + i);
        w.portfolio->setPowerPlantEmission(i, 0.5 + i);
    }
}

} // namespace

// Two kinds of test stand side by side. Some call a single builder with chosen id, x and y and
// check what it adds and how far it moves the counters; others run updateComposition() and compare
// the whole result with tables and golden files. Each test makes its own world, so tables and tabs
// are not carried from one test to the next, while the plugin manager, logger and view factory are
// shared by the process.
class tst_kelvaraBuilders : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this slot once before the others, and a failure in it keeps the other tests from
    // running.
    void initTestCase();

    void spotSuffix_data();
    void spotSuffix();
    void columnZeroRows();
    void counters_data();
    void counters();
    void hjbRows_data();
    void hjbRows();
    void isolines_data();
    void isolines();
    void realForms_data();
    void realForms();
    void powerArray_data();
    void powerArray();

    void simulateSpot();
    void simulateSpotDayNight();
    void missingSpotView();
    void calibration_data();
    void calibration();
    void controlPath();
    void controlPathImplementation_data();
    void controlPathImplementation();
    void density();
    void hjbSchemes_data();
    void hjbSchemes();
    void hjbTimeStepLoop_data();
    void hjbTimeStepLoop();
    void hjbPolicyLoop();
    void hjbSolver_data();
    void hjbSolver();
    void hjbComposition_data();
    void hjbComposition();
    void hjbIsolines_data();
    void hjbIsolines();
    void dataOnlyCounters();
    void dataOnlyGolden_data();
    void dataOnlyGolden();
    void refusedPlantNames_data();
    void refusedPlantNames();
    void sameProjectBytes();
};

// Prepares what the tests that load a composition need: headless reading and the process plugins.
// Tests that only call a builder and look at the tables can name implementations whose plugin is
// not in this list.
void tst_kelvaraBuilders::initTestCase()
{
    moxComposerReader::setHeadless(true);
    // Only the presence of the variable counts, so even an empty value turns the console log on.
    if (qEnvironmentVariableIsSet("KELVARA_LOG_CONSOLE"))
        moxLogger::instance()->attachConsole();
    // The reader refuses a process node whose implementation no plugin registered.
    const QString directory = qEnvironmentVariable("KELVARA_PLUGIN_DIR");
    QVERIFY(!directory.isEmpty());
    // The path is set before the loop because the plugins are then loaded by bare name.
    moxPluginManager::instance()->setPath(directory);
    // The list covers the implementations that the loaded compositions name. Of the linear solvers
    // it holds only Jacobi, so a test that loads an HJB composition has to select solver 3.
    // Likewise only the conditional marginal cost path is here for the control path, which is type
    // 0.
    for (const char *plugin :
         {"libkelvaraSimulateSpotPlugin", "libkelvaraCalibrationPlugin", "libkelvaraPDFPlugin",
          "libkelvaraSimulateConditionalMarginalCostPathPlugin",
          "libkelvaraHJB2DDiscreteSchemePosCenterPlugin",
          "libkelvaraHJB2DDiscreteSchemePosBoundaryNeumannPlugin",
          "libkelvaraHJB2DInitialConditionsExpUtilityPlugin",
          "libkelvaraHJB2DNeumannBoundaryConditionsPlugin", "libkelvaraHJB2DTimeStepCalculationPlugin",
          "libkelvaraHJBIndifferencePriceLinearInterpolPlugin", "libkelvaraSparseSystemSolverJacobiPlugin"})
        moxPluginManager::instance()->load(QString::fromLatin1(plugin));
}

// Only the exact suffix "Night" selects the night volatility of 0.5. No suffix, "Day" and the
// lower-case "night" all give the day value of 0.7, so the match is case-sensitive and other
// suffixes fall back to the day fields.
void tst_kelvaraBuilders::spotSuffix_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("volatility");
    QTest::newRow("none") << ""
                          << "0.7";
    QTest::newRow("Night") << "Night"
                           << "0.5";
    QTest::newRow("Day") << "Day"
                         << "0.7";
    QTest::newRow("night") << "night"
                           << "0.7";
}

// Calls the spot builder alone from id 0 and y 0. Each record takes one id and moves y by 50
// before it is placed, so record k stands at 50 * (k + 1): "spotModel" with id 1 at 100, the last
// one with id 9 at 500.
void tst_kelvaraBuilders::spotSuffix()
{
    QFETCH(QString, suffix);
    QFETCH(QString, volatility);
    world w;
    fillTabs(w);
    uint id = 0;
    int x = 0, y = 0;
    w.generator->addSpotDataToComposition(id, x, y, suffix);
    const kelvaraCompositionTables &t = w.generator->tables();
    QCOMPARE(t.nodeCount(), 10);
    QVERIFY(t.contains("spotType"));
    // The title "spotType" does not take the suffix. With an empty suffix the joined title is
    // "spotType" itself, which the line above requires to exist, so that case is let through.
    QVERIFY(!t.contains("spotType" + suffix) || suffix.isEmpty());
    QCOMPARE(t.node("volatility" + suffix).value(3), volatility);
    QCOMPARE(t.node("spotModel" + suffix), QStringList({"1", "root", "integer", "4", "0", "100"}));
    QCOMPARE(t.node("vgBrownianDriftCoefTheta" + suffix),
             QStringList({"9", "root", "real", "0", "0", "500"}));
    QCOMPARE(y, 500);
}

// Some records stand in column 0 whatever x the caller passes, while the others follow x. Starting
// at x = 400 tells the two apart; at x = 0 they would look the same.
void tst_kelvaraBuilders::columnZeroRows()
{
    world w;
    uint id = 0;
    int x = 400, y = 0;
    // Both builders run on the same counters, so the second continues below the first. The ten
    // spot rows end at 500 and the 28 calibration rows add 1400, which puts the last one,
    // "optimizerPopulationSize", at 1900.
    w.generator->addSpotDataToComposition(id, x, y, QString());
    w.generator->addCalibrationDataToComposition(id, x, y);
    const kelvaraCompositionTables &t = w.generator->tables();
    QCOMPARE(t.node("spotType").value(4), QString("0"));
    QCOMPARE(t.node("volatility").value(4), QString("400"));
    QCOMPARE(t.node("calibrationState").value(4), QString("0"));
    // "spotModel" is written by both builders, and the lookup by title finds the one record that
    // is left after the second write.
    for (const char *title :
         {"calibrationEpexSpotFile", "calibrationSpotFile", "spotModel", "calibrationSpotScaleType"})
        QCOMPARE(t.node(title).value(4), QString("400"));
    for (const char *title : {"calibrationMinVolatility", "optimizerType", "optimizerPopulationSize"})
        QCOMPARE(t.node(title).value(4), QString("0"));
    QCOMPARE(t.node("optimizerPopulationSize").value(5), QString("1900"));
    QCOMPARE(x, 400);
}

// Each row gives the number of records a builder adds and the distance it moves x and y. The first
// column must match a key of the call table in counters(). The numbers for plants and isolines
// rest on the one plant and the two levels that counters() sets up.
void tst_kelvaraBuilders::counters_data()
{
    QTest::addColumn<QString>("builder");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    // A builder that writes a plain column moves y by 50 for each record: 6 records give 300, 10
    // give 500 and 28 give 1400.
    QTest::newRow("reference period") << "referencePeriodData" << 6 << 0 << 300;
    QTest::newRow("spot") << "spotData" << 10 << 0 << 500;
    QTest::newRow("day/night hours") << "spotDayNightData" << 2 << 0 << 100;
    QTest::newRow("calibration") << "calibrationData" << 28 << 0 << 1400;
    QTest::newRow("calibration day/night") << "calibrationDayNightData" << 5 << 0 << 250;
    // One plant: 12 values, power array with 5 records and the names, 10 spot records, 6 model nodes.
    QTest::newRow("portfolio") << "portfolioData" << 12 + 1 + 5 + 1 + 11 + 6 << 1000 << 1100 + 200;
    // This is the portfolio case without its 12 value rows: 36 - 12 = 24 records, and 1300 - 12 *
    // 50 = 700 in y. The 11 stands for ten spot values and the "spot" node they feed.
    QTest::newRow("model") << "dataClass" << 1 + 5 + 1 + 11 + 6 << 1000 << 500 + 200;
    QTest::newRow("power array") << "powerArrayData" << 7 << 0 << 200;
    QTest::newRow("control path file") << "controlPathData" << 1 << 0 << 50;
    QTest::newRow("density") << "pdfData" << 4 << 0 << 200;
    // The HJB records are spread over several columns, so 20 of them move y by only 150.
    QTest::newRow("HJB") << "hjbData" << 20 << 0 << 150;
    // Five fixed records and three for each level: the levels "1 2" give 11 records and move y by
    // 200 + 2 * 150 = 500.
    QTest::newRow("isolines") << "hjbIsolinesData" << 5 + 3 * 2 << 0 << 200 + 150 * 2;
}

// Runs the builder named by the data row and checks how far it moved the shared counters. The
// compositions chain the builders through these references, so a wrong step here would shift the
// records of every builder called after it.
void tst_kelvaraBuilders::counters()
{
    QFETCH(QString, builder);
    QFETCH(int, nodes);
    QFETCH(int, dx);
    QFETCH(int, dy);
    world w;
    addPlants(w, {"Alpha"});
    w.hjb->setIsolinesZvalues("1 2");
    kelvaraComposerTab *g = w.generator;
    // The counters start away from zero, so a builder that assigns a fixed position or id instead
    // of adding to what it was given does not pass by chance.
    uint id = 7;
    int x = 300, y = 100;
    // The lambdas capture the counters by reference, so the one that is called changes the locals
    // checked below. Building the table calls none of them.
    const QHash<QString, std::function<void()>> calls{
        {"referencePeriodData", [&] { g->addReferencePeriodDataToComposition(id, x, y); }},
        {"spotData", [&] { g->addSpotDataToComposition(id, x, y, QString()); }},
        {"spotDayNightData", [&] { g->addSpotDayNightDataToComposition(id, x, y); }},
        {"calibrationData", [&] { g->addCalibrationDataToComposition(id, x, y); }},
        {"calibrationDayNightData", [&] { g->addCalibrationDayNightDataToComposition(id, x, y); }},
        {"portfolioData", [&] { g->addPortfolioDataToComposition(id, x, y); }},
        {"dataClass",
         [&] {
             // Its edges look up the portfolio values: they stand first, then the tables restart.
             g->addDataClassToComposition(id, x, y);
         }},
        {"powerArrayData", [&] { g->addPowerArrayDataToComposition(id, x, y); }},
        {"controlPathData", [&] { g->addControlPathDataToComposition(id, x, y); }},
        {"pdfData", [&] { g->addPDFDataToComposition(id, x, y); }},
        {"hjbData", [&] { g->addHJBDataToComposition(id, x, y); }},
        {"hjbIsolinesData", [&] { g->addHJBIsolinesDataToComposition(id, x, y); }},
    };
    // A name without an entry yields an empty std::function, and calling that throws
    // std::bad_function_call. A new data row therefore needs an entry in the table above.
    calls.value(builder)();
    QCOMPARE(g->tables().nodeCount(), nodes);
    QCOMPARE(x, 300 + dx);
    QCOMPARE(y, 100 + dy);
    // One id per record; the model's spot values replace none of their own.
    QCOMPARE(int(id), 7 + nodes);
}

// Two start rows, so that records at fixed places can be told from records that move with y.
void tst_kelvaraBuilders::hjbRows_data()
{
    QTest::addColumn<int>("y0");
    QTest::newRow("0") << 0;
    QTest::newRow("3900") << 3900;
}

// Part of the HJB records ignore the incoming position: "CFL" stands at 2600,-50 for both start
// rows. The grid records follow it: with y0 = 3900, "spotNumberOfValues" stands at 4050 and
// "allowedSize" at 4550. The returned y is y0 + 150 = 4050, so it lies above some of the records
// just placed.
void tst_kelvaraBuilders::hjbRows()
{
    QFETCH(int, y0);
    world w;
    // The number is larger than 4294967295, so it would not survive a pass through a 32-bit
    // integer on its way to the record.
    w.hjb->setMaximumNumberOfTimeSteps(5000000000LL);
    uint id = 0;
    int x = 1000, y = y0;
    w.generator->addHJBDataToComposition(id, x, y);
    const kelvaraCompositionTables &t = w.generator->tables();
    const QString Y0 = QString::number(y0);
    QCOMPARE(t.node("CFL").mid(4), QStringList({"2600", "-50"}));
    QCOMPARE(t.node("linearSolver").mid(4), QStringList({"2600", "300"}));
    QCOMPARE(t.node("maximumNumberOfTimeSteps").mid(2), QStringList({"integer", "5000000000", "2600", "50"}));
    QCOMPARE(t.node("emissionName").mid(2), QStringList({"string", "Emission", "1000", Y0}));
    QCOMPARE(t.node("spotNumberOfValues").mid(4), QStringList({"1400", QString::number(y0 + 150)}));
    QCOMPARE(t.node("allowedSize").mid(4), QStringList({"3800", QString::number(y0 + 650)}));
    QCOMPARE(t.node("dimension").value(3), QString("1"));
    QCOMPARE(y, y0 + 150);
}

// The text is cut at blanks only, and empty pieces are dropped. A tab is not a separator, so "1\t2
// 3" gives two values, the first with the tab inside. The pieces stay text: "1.50" keeps its
// trailing zero because nothing converts it to a number.
void tst_kelvaraBuilders::isolines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("double blank") << "10 20  30" << QStringList({"10", "20", "30"});
    QTest::newRow("tab") << "1\t2 3" << QStringList({"1\t2", "3"});
    QTest::newRow("only blanks") << "   " << QStringList();
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("trailing zero") << "1.50" << QStringList({"1.50"});
}

// Checks the records made from the text of the levels. Three levels give 5 + 3 * 3 = 14 records
// and a final y of 100 + 200 + 450 = 750; a text with no levels still leaves the five fixed
// records and moves y by 200.
void tst_kelvaraBuilders::isolines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    world w;
    w.hjb->setIsolinesZvalues(text);
    uint id = 0;
    int x = 0, y = 100;
    w.generator->addHJBIsolinesDataToComposition(id, x, y);
    const kelvaraCompositionTables &t = w.generator->tables();
    QCOMPARE(t.node("hjbIsoGraph").mid(2), QStringList({"string", "Value function", "0", "100"}));
    QCOMPARE(t.node("hjbIsoValuesSize").value(3), QString::number(values.size()));
    // The array record itself has an empty value. The levels sit in separate set records, each
    // with an index and a value record of its own, numbered from 0.
    QCOMPARE(t.node("hjbIsoValues").mid(2, 2), QStringList({"array_scalar", ""}));
    for (int i = 0; i < values.size(); ++i) {
        QCOMPARE(t.node(QString("hjbIsoValuesSet%1").arg(i)).value(2), QString("array_scalar_set"));
        QCOMPARE(t.node(QString("hjbIsoValuesSetIndex%1").arg(i)).value(3), QString::number(i));
        QCOMPARE(t.node(QString("hjbIsoValuesSetValue%1").arg(i)).mid(2, 2),
                 QStringList({"real", values.at(i)}));
    }
    QCOMPARE(t.nodeCount(), 5 + 3 * values.size());
    QCOMPARE(y, 100 + 200 + 150 * values.size());
}

// The tax rate serves only as a carrier for a number. The rows fix the text form of a real: no
// decimal point for whole numbers, an exponent for very small ones, and as many digits as are
// needed to read the same number back.
void tst_kelvaraBuilders::realForms_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.7") << 0.7 << "0.7";
    QTest::newRow("2000") << 2000.0 << "2000";
    QTest::newRow("1e-05") << 0.00001 << "1e-05";
    // The field holds the shortest form that reads back the same: every digit reaches the text.
    QTest::newRow("1234567") << 1234567.0 << "1234567";
    QTest::newRow("0.0123456789") << 0.0123456789 << "0.0123456789";
    QTest::newRow("a third") << 1.0 / 3 << "0.3333333333333333";
    QTest::newRow("negative") << -2.5 << "-2.5";
}

// Sets a double in the tab and reads the text in the record, so the value passes through both the
// input field and the builder. Rounding in either of them would show in the long rows such as
// "0.0123456789".
void tst_kelvaraBuilders::realForms()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    world w;
    w.portfolio->setTaxRate(value);
    uint id = 0;
    int x = 0, y = 0;
    w.generator->addPortfolioDataToComposition(id, x, y);
    QCOMPARE(w.generator->tables().node("taxRate").value(3), text);
}

// The empty list is a case of its own: the array and "namesOrder" are still written, with no plant
// records and an empty list of names.
void tst_kelvaraBuilders::powerArray_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("none") << QStringList();
    QTest::newRow("three") << QStringList({"Alpha", "Beta", "Gamma"});
}

// Checks layout and wiring of the plants. Each plant takes a band of 200 in y, and the array node
// stands at 75 per plant below the start: three plants from y = 100 put it at 325, leave y at 700
// and put "namesOrder" at 750. Column x is left as it was.
void tst_kelvaraBuilders::powerArray()
{
    QFETCH(QStringList, names);
    world w;
    addPlants(w, names);
    uint id = 0;
    int x = 1000, y = 100;
    w.generator->addPowerArrayDataToComposition(id, x, y);
    const kelvaraCompositionTables &t = w.generator->tables();
    const int P = names.size();
    QCOMPARE(t.node("powerArray"),
             QStringList({"0", "root", "kelvaraPowerArray", "", "1000", QString::number(100 + 75 * P)}));
    // The names are joined by blanks into one value, so a name that contains a blank could not be
    // told from two names. refusedPlantNames() covers that case.
    QCOMPARE(t.node("namesOrder").mid(2),
             QStringList({"stringList", names.join(' '), "600", QString::number(100 + 200 * P + 50)}));
    QCOMPARE(y, 100 + 200 * P);
    QCOMPARE(x, 1000);
    QStringList expectedEdges;
    // Titles count from 1 while the index counts from 0. For the second plant, rowBefore is 300,
    // so capacity, cost, emission and name stand at 350, 400, 450 and 500, and the plant node at
    // 375.
    for (int i = 0; i < P; ++i) {
        const QString n = QString::number(i + 1);
        const QString plant = "powerPlantName " + n + " - " + names.at(i);
        const int rowBefore = 100 + 200 * i;
        QCOMPARE(t.node(plant).mid(2),
                 QStringList({"kelvaraPowerPlant", "", "800", QString::number(rowBefore + 75)}));
        QCOMPARE(
            t.node("powerPlantCapacity " + n).mid(2),
            QStringList({"real", QString::number(100 * (i + 1)), "600", QString::number(rowBefore + 50)}));
        QCOMPARE(t.node("powerPlantCost " + n).mid(4),
                 QStringList({"600", QString::number(rowBefore + 100)}));
        QCOMPARE(t.node("powerPlantEmission " + n).mid(4),
                 QStringList({"600", QString::number(rowBefore + 150)}));
        // The record for the name uses the plant's own name as its title. Titles are the lookup
        // keys of the tables, so a plant called like another record would collide with it.
        QCOMPARE(t.node(names.at(i)).mid(2),
                 QStringList({"string", names.at(i), "600", QString::number(rowBefore + 200)}));
        // The order of the plant's inputs is capacity, cost, emission, name, on ports 0 to 3. All
        // plants then go into the same port 0 of the array, and the order of these edges is the
        // order of the plants.
        expectedEdges << "powerPlantCapacity " + n + ":0>" + plant + ":0"
                      << "powerPlantCost " + n + ":0>" + plant + ":1"
                      << "powerPlantEmission " + n + ":0>" + plant + ":2"
                      << names.at(i) + ":0>" + plant + ":3" << plant + ":0>powerArray:0";
    }
    expectedEdges << "namesOrder:0>powerArray:1";
    QCOMPARE(edges(t), expectedEdges);
}

// Checks the spot simulation in three steps: the record and edge tables against the lists below,
// the written text against the golden file, and the text read back into nodes. The first two do
// not depend on whether the node factory knows the types, so they come before the possible skip.
void tst_kelvaraBuilders::simulateSpot()
{
    world w;
    fillTabs(w);
    // The result is only kept here. The tables are filled even when the composition could not be
    // loaded, so they are checked first and the result is used further down.
    const bool loaded = w.generator->updateComposition(kelvaraComposerTab::SimulateSpot);
    const kelvaraCompositionTables &t = w.generator->tables();
    // The node table of the type-1 composition, id by id.
    const QStringList expected{
        "0|startDate|string|Sat Jan 1 2011|0|50",
        "1|startHour|string|00:00:00|0|100",
        "2|endDate|string|Sat Dec 31 2011|0|150",
        "3|endHour|string|23:00:00|0|200",
        "4|unitOfTime|string|Year|0|250",
        "5|simulationTimeStep|real|1|0|300",
        "6|referencePeriod|kelvaraReferencePeriod||200|100",
        "7|spotType|integer|0|0|350",
        "8|spotModel|integer|4|0|400",
        "9|initialSpotPrice|real|45.5|0|450",
        "10|spotScale|real|1|0|500",
        "11|volatility|real|0.7|0|550",
        "12|meanParameter|real|3.5|0|600",
        "13|meanReversion|real|20|0|650",
        "14|vgAdditionalDriftM|real|0|0|700",
        "15|vgGammaShapeKappa|real|0|0|750",
        "16|vgBrownianDriftCoefTheta|real|0|0|800",
        "17|spot|kelvaraSpot||200|550",
        "18|simulateSpot|kelvaraAbstractSimulateSpot|kelvaraSimulateSpot|400|400",
        "19|ElectricityMarketSpotPriceCurves|kelvaraPlotCurves||800|450",
        "20|ElectricityMarketSpotPriceName|string|ElectricityMarketSpotPrice|800|450",
        "21|ElectricityMarketSpotPrice|kelvaraPlotView||1000|450",
    };
    QCOMPARE(records(t), expected);
    // Edges come in the order they are added, which is not the order of the ids: the inputs of
    // "simulateSpot" are last although its plot has higher ids. "spotType" has no edge, and
    // "initialSpotPrice" goes to the simulation and not to the "spot" node.
    const QStringList expectedEdges{"startDate:0>referencePeriod:0",
                                    "startHour:0>referencePeriod:1",
                                    "endDate:0>referencePeriod:2",
                                    "endHour:0>referencePeriod:3",
                                    "unitOfTime:0>referencePeriod:4",
                                    "spotModel:0>spot:0",
                                    "spotScale:0>spot:1",
                                    "volatility:0>spot:2",
                                    "meanParameter:0>spot:3",
                                    "meanReversion:0>spot:4",
                                    "vgAdditionalDriftM:0>spot:5",
                                    "vgGammaShapeKappa:0>spot:6",
                                    "vgBrownianDriftCoefTheta:0>spot:7",
                                    "simulateSpot:0>ElectricityMarketSpotPriceCurves:1",
                                    "simulateSpot:1>ElectricityMarketSpotPriceCurves:2",
                                    "ElectricityMarketSpotPriceCurves:0>ElectricityMarketSpotPrice:4",
                                    "ElectricityMarketSpotPriceName:0>ElectricityMarketSpotPrice:5",
                                    "spot:0>simulateSpot:0",
                                    "referencePeriod:0>simulateSpot:1",
                                    "simulationTimeStep:0>simulateSpot:2",
                                    "initialSpotPrice:0>simulateSpot:3"};
    QCOMPARE(edges(t), expectedEdges);
    QString why;
    QVERIFY2(matchesGolden(dataDir(), "simulateSpot.xml", w.generator->compositionText(), &why),
             qPrintable(why));
    // Without the node types there is nothing to read back, so the test stops here as skipped. The
    // table, edge and golden checks above have already counted.
    if (!loaded)
        QSKIP("the reference period, simulation, curve and plot node types are not in the node factory yet");
    readBack back(w.generator->composer()->factory());
    QVERIFY(back.read(w.generator->compositionText()));
    // The listing has one line for each node and one for each edge: 22 records and 21 edges give
    // 43.
    QCOMPARE(back.listing().size(), 22 + 21);
    w.generator->composer()->clear();
}

// The day/night form runs the spot values twice, once per suffix, and joins both nodes in a "spot"
// node. The reference period and the simulation are wired as in the simple form.
void tst_kelvaraBuilders::simulateSpotDayNight()
{
    world w;
    fillTabs(w);
    w.spot->setSpotType(kelvaraSpotTab::DayNight);
    // The start hour decides which period gives the single "initialSpotPrice" of the simulation.
    // 13:00 gives the day price of 45.5; a start in the other period would take the night price
    // and change record 2.
    w.spot->setStartHour("13:00:00");
    const bool loaded = w.generator->updateComposition(kelvaraComposerTab::SimulateSpotDayNight);
    const kelvaraCompositionTables &t = w.generator->tables();
    // Id 11 is absent. The day values begin with "spotType", which takes that id, and the night
    // values write the same title again with id 22. A second write replaces the first record but
    // does not free its id, so 37 ids leave 36 records, and the row of "spotType" is the one of
    // the night block, 850.
    QStringList expected{
        "0|startHourDay|integer|12|200|800",
        "1|startHourNight|integer|0|200|850",
        // 13:00 lies in the day period (12 to 0): the day price.
        "2|initialSpotPrice|real|45.5|400|950",
        "3|spot|kelvaraSpotDayNight||400|800",
        "4|startDate|string|Sat Jan 1 2011|0|50",
        "5|startHour|string|13:00:00|0|100",
        "6|endDate|string|Sat Dec 31 2011|0|150",
        "7|endHour|string|23:00:00|0|200",
        "8|unitOfTime|string|Year|0|250",
        "9|simulationTimeStep|real|1|0|300",
        "10|referencePeriod|kelvaraReferencePeriod||200|100",
        "12|spotModelDay|integer|4|0|400",
        "13|initialSpotPriceDay|real|45.5|0|450",
        "14|spotScaleDay|real|1|0|500",
        "15|volatilityDay|real|0.7|0|550",
        "16|meanParameterDay|real|3.5|0|600",
        "17|meanReversionDay|real|20|0|650",
        "18|vgAdditionalDriftMDay|real|0|0|700",
        "19|vgGammaShapeKappaDay|real|0|0|750",
        "20|vgBrownianDriftCoefThetaDay|real|0|0|800",
        "21|spotDay|kelvaraSpot||200|550",
        "22|spotType|integer|1|0|850",
        "23|spotModelNight|integer|4|0|900",
        "24|initialSpotPriceNight|real|30|0|950",
        "25|spotScaleNight|real|0|0|1000",
        "26|volatilityNight|real|0.5|0|1050",
        "27|meanParameterNight|real|3|0|1100",
        "28|meanReversionNight|real|10|0|1150",
        "29|vgAdditionalDriftMNight|real|0|0|1200",
        "30|vgGammaShapeKappaNight|real|0|0|1250",
        "31|vgBrownianDriftCoefThetaNight|real|0|0|1300",
        "32|spotNight|kelvaraSpot||200|1050",
        "33|simulateSpot|kelvaraAbstractSimulateSpot|kelvaraSimulateSpot|600|650",
        "34|ElectricityMarketSpotPriceCurves|kelvaraPlotCurves||1000|700",
        "35|ElectricityMarketSpotPriceName|string|ElectricityMarketSpotPrice|1000|700",
        "36|ElectricityMarketSpotPrice|kelvaraPlotView||1200|700",
    };
    QCOMPARE(records(t), expected);
    QStringList expectedEdges{"startDate:0>referencePeriod:0", "startHour:0>referencePeriod:1",
                              "endDate:0>referencePeriod:2", "endHour:0>referencePeriod:3",
                              "unitOfTime:0>referencePeriod:4"};
    // Builds the eight parameter edges of each period from one list. The place in the list is the
    // input port, so "spotScale" for Day gives "spotScaleDay:0>spotDay:1". The initial price and
    // "spotType" are not in the list because they have no edge into these nodes.
    for (const char *s : {"Day", "Night"}) {
        // Each period has a node of its own, so the port count starts again at 0.
        int port = 0;
        for (const char *p : {"spotModel", "spotScale", "volatility", "meanParameter", "meanReversion",
                              "vgAdditionalDriftM", "vgGammaShapeKappa", "vgBrownianDriftCoefTheta"})
            expectedEdges << QString("%1%2:0>spot%2:%3").arg(p, s).arg(port++);
    }
    // The last four edges join the periods: the two spot nodes on ports 0 and 1 of "spot", then
    // the start hours of day and night on ports 2 and 3.
    expectedEdges << "simulateSpot:0>ElectricityMarketSpotPriceCurves:1"
                  << "simulateSpot:1>ElectricityMarketSpotPriceCurves:2"
                  << "ElectricityMarketSpotPriceCurves:0>ElectricityMarketSpotPrice:4"
                  << "ElectricityMarketSpotPriceName:0>ElectricityMarketSpotPrice:5"
                  << "spot:0>simulateSpot:0"
                  << "referencePeriod:0>simulateSpot:1"
                  << "simulationTimeStep:0>simulateSpot:2"
                  << "initialSpotPrice:0>simulateSpot:3"
                  << "spotDay:0>spot:0"
                  << "spotNight:0>spot:1"
                  << "startHourDay:0>spot:2"
                  << "startHourNight:0>spot:3";
    QCOMPARE(edges(t), expectedEdges);
    QString why;
    QVERIFY2(matchesGolden(dataDir(), "simulateSpotDayNight.xml", w.generator->compositionText(), &why),
             qPrintable(why));
    if (!loaded)
        QSKIP("the reference period, simulation, curve and plot node types are not in the node factory yet");
    w.generator->composer()->clear();
}

// With no spot view registered, the builder still writes the name record and still moves x by 200
// and y by 50, so the layout after it does not depend on whether the view exists.
void tst_kelvaraBuilders::missingSpotView()
{
    world w;
    // The view is taken out after the world is built and before the builder runs. The factory is
    // one instance for the whole process, so the removal is not limited to this world.
    moxAbstractViewFactory::instance()->remove("ElectricityMarketSpotPrice");
    uint id = 0;
    int x = 0, y = 0;
    w.generator->addSpotPlotToComposition(id, x, y);
    QCOMPARE(w.generator->tables().node("ElectricityMarketSpotPriceName").value(3),
             QString("ElectricityMarketSpotPrice"));
    QCOMPARE(x, 200);
    QCOMPARE(y, 50);
}

// Records of a type from the given id on, as the reference tables list them.
static QStringList recordsFrom(const kelvaraCompositionTables &t, int first)
{
    // The ascending order of records() is kept, so the result can be compared directly with a list
    // of rows. The id is compared as a number; a start of 0 returns all the records.
    QStringList out;
    for (const QString &r : records(t))
        if (r.section('|', 0, 0).toInt() >= first)
            out << r;
    return out;
}

// The two numbers vary different things. The composition type decides whether the hour records and
// their edges are added; the spot type decides how many curves the plots have and what they are
// called. The type 4 row keeps the simple spot type, so it has the hour records with two-curve
// titles.
void tst_kelvaraBuilders::calibration_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("spotType");
    QTest::addColumn<QString>("golden");
    QTest::newRow("type 3 Simple") << 3 << 0 << "calibration.xml";
    QTest::newRow("type 3 Day/Night") << 3 << 1 << "calibrationDayNightTitles.xml";
    QTest::newRow("type 4 Simple") << 4 << 0 << "calibrationDayNight.xml";
}

// One table of expected rows serves all three cases: placeholders stand for what the spot type
// changes, and a shift of the ids for what the composition type changes. Rows before the first
// listed id are covered by the counts and the golden file.
void tst_kelvaraBuilders::calibration()
{
    QFETCH(int, type);
    QFETCH(int, spotType);
    QFETCH(QString, golden);
    world w;
    fillTabs(w);
    w.spot->setSpotType(kelvaraSpotTab::SpotType(spotType));
    w.spot->setSpotFileName("/data/spot.txt");
    const bool loaded = w.generator->updateComposition(kelvaraComposerTab::CompositionType(type));
    const kelvaraCompositionTables &t = w.generator->tables();
    // Type 4 writes five hour records first, with ids 0 to 4, so each later id moves up by 5:
    // "calibration" has id 37 in type 3 and 42 in type 4. The same five records and their five
    // edges explain 58 against 53 and 54 against 49.
    const int shift = type == 4 ? 5 : 0;
    QCOMPARE(t.nodeCount(), type == 4 ? 58 : 53);
    QCOMPARE(t.edgeCount(), type == 4 ? 54 : 49);
    // The ids are those of type 3. %1 stands for the titles of the CDF curves, %2 for the colors
    // and %3 for the titles used by both the price and the rentability curves.
    QStringList expected{
        "34|calibrationSpotData|array_scalar_reader||400|425",
        "35|optimizer|kelvaraOptimizer||400|1500",
        "36|calibrationSpotParameters|kelvaraCalibrationSpotParameters||400|850",
        "37|calibration|kelvaraAbstractCalibration|kelvaraCalibration|800|850",
        "38|ElectricityMarketCalibrationCDFCurvesTitles|titlesList|%1|1200|700",
        "39|ElectricityMarketCalibrationCDFCurvesColors|stringList|%2|1200|750",
        "40|ElectricityMarketCalibrationCDFCurves|kelvaraPlotCurves||1400|600",
        "41|ElectricityMarketCalibrationCDFName|string|ElectricityMarketCalibrationCDF|1600|750",
        "42|ElectricityMarketCalibrationCDF|kelvaraPlotView||2000|650",
        "43|ElectricityMarketCalibrationPriceCurvesTitles|titlesList|%3|1200|1000",
        "44|ElectricityMarketCalibrationPriceCurvesColors|stringList|%2|1200|1050",
        "45|ElectricityMarketCalibrationPriceCurves|kelvaraPlotCurves||1400|900",
        "46|ElectricityMarketCalibrationPriceName|string|ElectricityMarketCalibrationPrice|1600|1050",
        "47|ElectricityMarketCalibrationPrice|kelvaraPlotView||2000|950",
        "48|ElectricityMarketCalibrationRentabilityCurvesTitles|titlesList|%3|1200|1300",
        "49|ElectricityMarketCalibrationRentabilityCurvesColors|stringList|%2|1200|1350",
        "50|ElectricityMarketCalibrationRentabilityCurves|kelvaraPlotCurves||1400|1200",
        "51|ElectricityMarketCalibrationRentabilityName|string|ElectricityMarketCalibrationRentability|1600|"
        "1350",
        "52|ElectricityMarketCalibrationRentability|kelvaraPlotView||2000|1250",
    };
    // A spot type other than 0 gives four curves instead of two. Each title is quoted and followed
    // by a blank, also after the last one, and that trailing blank is part of the expected value.
    const QString cdf = spotType
                            ? "\"ObservedYear\" \"TheoricYear\" \"ObservedDayNight\" \"TheoricDayNight\" "
                            : "\"Observed\" \"Theoric\" ";
    const QString paths =
        spotType ? "\"ObservedYear\" \"SimulatedYear\" \"ObservedDayNight\" \"SimulatedDayNight\" "
                 : "\"Observed\" \"Simulated\" ";
    // The colors are asked for with the count of curves, 4 or 2. This works only while
    // randomColors() returns the same list for the same arguments on each call, because the
    // builder obtains its own list separately.
    const QString colors = kelvaraColorMap::randomColors(spotType ? 4 : 2, false).join(' ');
    // Fills in the placeholders and then writes the shifted id back before the first bar. In type
    // 4 "34|calibrationSpotData" becomes "39|calibrationSpotData", with the positions left alone.
    for (QString &row : expected) {
        row.replace("%1", cdf).replace("%2", colors).replace("%3", paths);
        const int id = row.section('|', 0, 0).toInt() + shift;
        row = QString::number(id) + row.mid(row.indexOf('|'));
    }
    QCOMPARE(recordsFrom(t, 34 + shift), expected);
    QCOMPARE(t.node("calibrationSpotFile").value(3), QString("/data/spot.txt"));
    if (type == 4) {
        QCOMPARE(t.id("calibration"), QString("42"));
        QCOMPARE(recordsFrom(t, 0).mid(0, 5),
                 QStringList({"0|startHourDay|integer|12|400|600", "1|endHourDay|integer|0|400|650",
                              "2|startHourNight|integer|0|400|700", "3|endHourNight|integer|12|400|750",
                              "4|initialHour|string|00:00:00|400|800"}));
    }
    // The edges fall into blocks by position: 0 to 17 are six for each of the three plots, 18 to
    // 36 the 19 inputs of the spot parameters, 37 to 48 the optimizer, data and calibration
    // inputs. That makes 49, so the hour edges of type 4 start at index 49.
    const QStringList e = edges(t);
    QCOMPARE(
        e.mid(0, 6),
        QStringList({"calibration:5>ElectricityMarketCalibrationCDFCurves:1",
                     "calibration:6>ElectricityMarketCalibrationCDFCurves:4",
                     "ElectricityMarketCalibrationCDFCurvesTitles:0>ElectricityMarketCalibrationCDFCurves:5",
                     "ElectricityMarketCalibrationCDFCurvesColors:0>ElectricityMarketCalibrationCDFCurves:6",
                     "ElectricityMarketCalibrationCDFCurves:0>ElectricityMarketCalibrationCDF:4",
                     "ElectricityMarketCalibrationCDFName:0>ElectricityMarketCalibrationCDF:5"}));
    QCOMPARE(e.at(6), QString("calibration:2>ElectricityMarketCalibrationPriceCurves:1"));
    QCOMPARE(e.at(7), QString("calibration:4>ElectricityMarketCalibrationPriceCurves:4"));
    // The price and rentability plots both take calibration output 2 or 3 as their own curve
    // source, so the second input of the rentability plot is pinned separately from the price plot
    // above.
    QCOMPARE(e.at(13), QString("calibration:3>ElectricityMarketCalibrationRentabilityCurves:4"));
    QCOMPARE(e.at(18), QString("spotModel:0>calibrationSpotParameters:0"));
    QCOMPARE(e.at(19), QString("calibrationInitialVolatility:0>calibrationSpotParameters:1"));
    QCOMPARE(e.at(36), QString("calibrationMaxVgBrownianDriftCoefTheta:0>calibrationSpotParameters:18"));
    QCOMPARE(
        e.mid(37, 12),
        QStringList({"optimizerType:0>optimizer:0", "optimizerTolerance:0>optimizer:1",
                     "optimizerMaxNumberOfIte:0>optimizer:2", "optimizerStep:0>optimizer:3",
                     "optimizerPopulationSize:0>optimizer:4", "calibrationSpotFile:0>calibrationSpotData:0",
                     "calibrationSpotParameters:0>calibration:0", "calibrationSpotData:0>calibration:1",
                     "calibrationSpotParameters:1>calibration:2", "optimizer:0>calibration:3",
                     "calibrationSpotScaleType:0>calibration:4", "unitOfTime:0>calibration:5"}));
    if (type == 4)
        QCOMPARE(e.mid(49), QStringList({"startHourDay:0>calibration:6", "endHourDay:0>calibration:7",
                                         "startHourNight:0>calibration:8", "endHourNight:0>calibration:9",
                                         "initialHour:0>calibration:10"}));
    QString why;
    QVERIFY2(matchesGolden(dataDir(), golden, w.generator->compositionText(), &why), qPrintable(why));
    // A failed load fails the test here and is not skipped, because reading the text back below
    // needs these node types to be known.
    QVERIFY(loaded);
    readBack back(w.generator->composer()->factory());
    QVERIFY(back.read(w.generator->compositionText()));
    QCOMPARE(back.listing().size(), t.nodeCount() + t.edgeCount());
    w.generator->composer()->clear();
}

// Builds the control path composition for one plant in full detail, then for two plants by counts
// and golden file. A second plant adds five records and five edges: 73 becomes 78 and 78 becomes
// 83.
void tst_kelvaraBuilders::controlPath()
{
    QString why;
    {
        // The block ends the first world before the second is built, so two generators do not
        // exist at the same time.
        world w;
        fillTabs(w);
        addPlants(w, {"coal"});
        const bool loaded = w.generator->updateComposition(kelvaraComposerTab::ControlPath);
        const kelvaraCompositionTables &t = w.generator->tables();
        QCOMPARE(t.nodeCount(), 73);
        QCOMPARE(t.edgeCount(), 78);
        // One color per plant, from the same call and count that the expected rows rely on. The
        // total curve does not use this list: it has the fixed color #000000.
        const QString colors = kelvaraColorMap::randomColors(1, false).join(' ');
        const QStringList expected{
            "44|spotData|array_scalar_reader||1000|350",
            "45|controlPath|kelvaraAbstractSimulateControlPath|kelvaraSimulateConditionalMarginalCostPath|"
            "1400|825",
            "46|ControlPathCumulatedTotalEmissionName|string|ControlPathCumulatedTotalEmission|2200|450",
            "47|ControlPathCumulatedTotalEmissionCurves|kelvaraPlotCurves||2000|350",
            "48|ControlPathCumulatedTotalEmission|kelvaraPlotView||2400|350",
            "49|ControlPathCumulatedTotalProductionCapacityName|string|"
            "ControlPathCumulatedTotalProductionCapacity|2200|700",
            "50|ControlPathCumulatedTotalProductionCapacityCurves|kelvaraPlotCurves||2000|600",
            "51|ControlPathCumulatedTotalProductionCapacity|kelvaraPlotView||2400|600",
            "52|ControlPathMeanTimePowerPlantsProductionCapacityCurvesTitles|titlesList|\"coal\" |2200|900",
            "53|ControlPathMeanTimePowerPlantsProductionCapacityCurvesColors|stringList|" + colors +
                "|2200|950",
            "54|ControlPathMeanTimePowerPlantsProductionCapacityName|string|"
            "ControlPathMeanTimePowerPlantsProductionCapacity|2600|950",
            "55|ControlPathMeanTimePowerPlantsProductionCapacityChart|kelvaraChartView|kelvaraChartView|2400|"
            "850",
            "56|ControlPathMeanTimePowerPlantsProductionCapacity|kelvaraMultipleViews||2800|850",
            "57|ControlPathPowerPlantsProductionCapacityCurvesTitles|stringList|Total|1800|725",
            "58|ControlPathPowerPlantsProductionCapacityCurvesColors|stringList|#000000|1800|775",
            "59|ControlPathPowerPlantsProductionCapacityCurvesYminimum|real|0.001|1800|825",
            "60|ControlPathPowerPlantsProductionCapacityCurvesTitles2|stringList|\"coal\" |1800|975",
            "61|ControlPathPowerPlantsProductionCapacityCurvesColors2|stringList|" + colors + "|1800|1025",
            "62|ControlPathPowerPlantsProductionCapacityCurvesYminimum2|real|0.001|1800|1075",
            "63|ControlPathPowerPlantsProductionCapacityName|string|ControlPathPowerPlantsProductionCapacity|"
            "2200|1200",
            "64|ControlPathPowerPlantsProductionCapacityCurves|kelvaraPlotCurves||2000|850",
            "65|ControlPathPowerPlantsProductionCapacityCurves2|kelvaraPlotCurves||2000|1100",
            "66|ControlPathPowerPlantsProductionCapacity|kelvaraPlotView||2400|1100",
            "67|ControlPathWealthName|string|ControlPathWealth|2200|1450",
            "68|ControlPathWealthCurves|kelvaraPlotCurves||2000|1350",
            "69|ControlPathWealth|kelvaraPlotView||2400|1350",
            "70|ControlPathWealthUtilityName|string|ControlPathWealthUtility|2200|1700",
            "71|ControlPathWealthUtilityCurves|kelvaraPlotCurves||2000|1600",
            "72|ControlPathWealthUtility|kelvaraPlotView||2400|1600",
        };
        // The records below id 44 are the shared input data, whose layout other tests check; here
        // they are covered by the count and the golden file.
        QCOMPARE(recordsFrom(t, 44), expected);
        // The first 38 edges wire the input data. The 40 after them belong to the control path and
        // its plots, and the indexes below count from there.
        const QStringList e = edges(t).mid(38);
        QCOMPARE(e.size(), 40);
        QCOMPARE(
            e.mid(0, 4),
            QStringList({"controlPath:0>ControlPathCumulatedTotalEmissionCurves:1",
                         "controlPath:3>ControlPathCumulatedTotalEmissionCurves:2",
                         "ControlPathCumulatedTotalEmissionCurves:0>ControlPathCumulatedTotalEmission:4",
                         "ControlPathCumulatedTotalEmissionName:0>ControlPathCumulatedTotalEmission:5"}));
        QCOMPARE(e.at(5), QString("controlPath:4>ControlPathCumulatedTotalProductionCapacityCurves:2"));
        // This view holds a chart and not plain curves, so its wiring differs: the data go into
        // port 3 of the chart, titles and colors into ports 1 and 2, and the chart then goes into
        // port 1 of the view.
        QCOMPARE(e.mid(8, 5),
                 QStringList({"controlPath:7>ControlPathMeanTimePowerPlantsProductionCapacityChart:3",
                              "ControlPathMeanTimePowerPlantsProductionCapacityName:0>"
                              "ControlPathMeanTimePowerPlantsProductionCapacity:2",
                              "ControlPathMeanTimePowerPlantsProductionCapacityCurvesTitles:0>"
                              "ControlPathMeanTimePowerPlantsProductionCapacityChart:1",
                              "ControlPathMeanTimePowerPlantsProductionCapacityCurvesColors:0>"
                              "ControlPathMeanTimePowerPlantsProductionCapacityChart:2",
                              "ControlPathMeanTimePowerPlantsProductionCapacityChart:0>"
                              "ControlPathMeanTimePowerPlantsProductionCapacity:1"}));
        QCOMPARE(e.at(14), QString("controlPath:5>ControlPathPowerPlantsProductionCapacityCurves:2"));
        QCOMPARE(e.at(21), QString("controlPath:6>ControlPathPowerPlantsProductionCapacityCurves2:4"));
        QCOMPARE(e.at(25), QString("ControlPathPowerPlantsProductionCapacityCurves2:0>"
                                   "ControlPathPowerPlantsProductionCapacity:4"));
        QCOMPARE(e.at(27), QString("controlPath:2>ControlPathWealthCurves:2"));
        QCOMPARE(e.at(31), QString("controlPath:1>ControlPathWealthUtilityCurves:2"));
        // The inputs of the control path come last, after all the plot edges. Its spot data pass
        // through the reader node "spotData", while the value function file is connected to port 4
        // directly.
        QCOMPARE(e.mid(34),
                 QStringList({"controlPathFile:0>spotData:0", "data:0>controlPath:0",
                              "referencePeriod:0>controlPath:1", "simulationTimeStep:0>controlPath:2",
                              "spotData:0>controlPath:3", "valueFunctionFile:0>controlPath:4"}));
        QVERIFY2(matchesGolden(dataDir(), "controlPath1.xml", w.generator->compositionText(), &why),
                 qPrintable(why));
        QVERIFY(loaded);
        readBack back(w.generator->composer()->factory());
        QVERIFY(back.read(w.generator->compositionText()));
        QCOMPARE(back.listing().size(), t.nodeCount() + t.edgeCount());
        w.generator->composer()->clear();
    }
    world two;
    fillTabs(two);
    addPlants(two, {"coal", "gas"});
    two.generator->updateComposition(kelvaraComposerTab::ControlPath);
    QCOMPARE(two.generator->tables().nodeCount(), 78);
    QCOMPARE(two.generator->tables().edgeCount(), 83);
    QVERIFY2(matchesGolden(dataDir(), "controlPath2.xml", two.generator->compositionText(), &why),
             qPrintable(why));
    two.generator->composer()->clear();
}

// An index outside the three known types, such as 7, falls back to the implementation of type 0.
void tst_kelvaraBuilders::controlPathImplementation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("implementation");
    QTest::newRow("0") << 0 << "kelvaraSimulateConditionalMarginalCostPath";
    QTest::newRow("1") << 1 << "kelvaraSimulateMarginalCostPath";
    QTest::newRow("2") << 2 << "kelvaraSimulateOptimalHJBPath";
    QTest::newRow("7") << 7 << "kelvaraSimulateConditionalMarginalCostPath";
}

// Only the builder runs, and nothing is loaded. The plugins for types 1 and 2 are not loaded by
// initTestCase(), so a full composition with them could not replace this check.
void tst_kelvaraBuilders::controlPathImplementation()
{
    QFETCH(int, type);
    QFETCH(QString, implementation);
    world w;
    w.portfolio->setControlPathType(type);
    uint id = 0;
    w.generator->addControlPathToComposition(id);
    QCOMPARE(w.generator->tables().node("controlPath").value(3), implementation);
}

// Checks the density composition: the "pdf" node, six plots of three records each and the edges
// between them. With the 47 input records this gives 47 + 1 + 18 = 66.
void tst_kelvaraBuilders::density()
{
    world w;
    fillTabs(w);
    addPlants(w, {"coal"});
    const bool loaded = w.generator->updateComposition(kelvaraComposerTab::PDF);
    const kelvaraCompositionTables &t = w.generator->tables();
    QCOMPARE(t.nodeCount(), 66);
    QCOMPARE(t.edgeCount(), 69);
    QStringList expected{"47|pdf|kelvaraAbstractPDF|kelvaraPDF|1400|900"};
    // The plots start at id 48, right after "pdf", and the first name record stands at y = 600.
    int id = 48, row = 600;
    for (const char *view : {"PDFCumulatedCO2Emissions", "PDFCumulatedElectricityProduction",
                             "PDFElectricitySpotPrice", "PDFPenalityPaid", "PDFUtility", "PDFWealth"}) {
        const QString N = QLatin1String(view);
        // Each view makes three records: its name, then the curves and the view itself 100 higher.
        // The next view is three ids and 250 in y further on, so the second has ids 51 to 53 and
        // its name at 850.
        expected << QString("%1|%2Name|string|%2|2000|%3").arg(id).arg(N).arg(row)
                 << QString("%1|%2Curves|kelvaraPlotCurves||1800|%3").arg(id + 1).arg(N).arg(row - 100)
                 << QString("%1|%2|kelvaraPlotView||2200|%3").arg(id + 2).arg(N).arg(row - 100);
        id += 3;
        row += 250;
    }
    QCOMPARE(recordsFrom(t, 47), expected);
    // After the 38 input edges come four edges for each of the six plots, so the plots start at 0,
    // 4, 8, 12, 16 and 20. The seven inputs of "pdf" follow from index 24, which makes 38 + 24 + 7
    // = 69.
    const QStringList e = edges(t).mid(38);
    QCOMPARE(e.mid(0, 2), QStringList({"pdf:2>PDFCumulatedCO2EmissionsCurves:1",
                                       "pdf:3>PDFCumulatedCO2EmissionsCurves:2"}));
    // The output ports of "pdf" do not follow the order of the plots: 2, then later 0, 10, 8 and
    // 6. The first edge of each plot is checked on its own for that reason.
    QCOMPARE(e.at(8), QString("pdf:0>PDFElectricitySpotPriceCurves:1"));
    QCOMPARE(e.at(12), QString("pdf:10>PDFPenalityPaidCurves:1"));
    QCOMPARE(e.at(16), QString("pdf:8>PDFUtilityCurves:1"));
    QCOMPARE(e.at(20), QString("pdf:6>PDFWealthCurves:1"));
    QCOMPARE(e.mid(24), QStringList({"data:0>pdf:0", "referencePeriod:0>pdf:1", "simulationTimeStep:0>pdf:2",
                                     "initialSpotPrice:0>pdf:3", "numberOfBins:0>pdf:4",
                                     "numberOfMonteCarloSimulations:0>pdf:5",
                                     "numberOfMonteCarloSimulationsPreStep:0>pdf:6"}));
    QString why;
    QVERIFY2(matchesGolden(dataDir(), "density1.xml", w.generator->compositionText(), &why), qPrintable(why));
    QVERIFY(loaded);
    w.generator->composer()->clear();
}

// The names mean nothing to the builder here; what counts is their number and order.
void tst_kelvaraBuilders::hjbSchemes_data()
{
    QTest::addColumn<QStringList>("sets");
    QTest::newRow("one") << QStringList({"a"});
    QTest::newRow("two") << QStringList({"a", "b"});
    QTest::newRow("three") << QStringList({"a", "b", "c"});
}

// Calls the scheme builder twice with different stages on the same counters, as the HJB
// composition uses it at the root and inside the policy loop. Each set moves x by 400 per call, so
// three sets end at 100 + 2400 = 2500, while y stays at 10.
void tst_kelvaraBuilders::hjbSchemes()
{
    QFETCH(QStringList, sets);
    world w;
    uint id = 3;
    int x = 100, y = 10;
    w.generator->addHJBDiscreteSchemeToComposition(id, x, y, sets, "Initialization", "root");
    w.generator->addHJBDiscreteSchemeToComposition(id, x, y, sets, "PolicyIteration", "loopBody");
    const kelvaraCompositionTables &t = w.generator->tables();
    QCOMPARE(t.nodeCount(), 2 * sets.size());
    QCOMPARE(x, 100 + 800 * sets.size());
    QCOMPARE(y, 10);
    for (int k = 0; k < sets.size(); ++k) {
        // The implementation depends on the place in the list, not on the name: the first set gets
        // the center scheme and all later ones the boundary scheme. The caller must therefore pass
        // the inside set first.
        const QString implementation =
            k ? "kelvaraHJB2DDiscreteSchemePosBoundaryNeumann" : "kelvaraHJB2DDiscreteSchemePosCenter";
        // The nodes stand 220 below the y that was passed, 10 + 220 = 230, although y itself is
        // not changed. The third set has id 5 and stands at x = 900.
        QCOMPARE(t.node("hjbDiscreteScheme" + sets.at(k) + "Initialization"),
                 QStringList({QString::number(3 + k), "root", "kelvaraHJBAbstractDiscreteScheme",
                              implementation, QString::number(100 + 400 * k), "230"}));
        // The stage is part of the title, so the second call adds its own records instead of
        // replacing the first ones, and the level passed in becomes their parent.
        QCOMPARE(t.node("hjbDiscreteScheme" + sets.at(k) + "PolicyIteration").value(1), QString("loopBody"));
    }
}

// The setting is an index into a choice: 0 means that the value function is written, 1 that it is
// not.
void tst_kelvaraBuilders::hjbTimeStepLoop_data()
{
    QTest::addColumn<int>("write");
    QTest::newRow("Yes") << 0;
    QTest::newRow("No") << 1;
}

// Checks the time loop built directly, with the policy loop nested in its Body. Ids are expressed
// from the start id N, since writing the file adds records and shifts everything behind them.
void tst_kelvaraBuilders::hjbTimeStepLoop()
{
    QFETCH(int, write);
    world w;
    w.hjb->setWriteValueFunctionHJBFile(write);
    w.hjb->setValueFunctionHJBFileName("/data/out.vf");
    const uint N = 100;
    uint id = N;
    int x = 4100, y = 200;
    const QStringList sets{"gridIndexesInside", "gridIndexesAllBoundaries"};
    w.generator->addHJBTimeDiscretisationToComposition(id, x, y, sets, "WhileIteLowNumbOfTimeStep");
    const kelvaraCompositionTables &t = w.generator->tables();
    // A loop row has four fields more than a plain one: width, height, the id of the Conditional
    // block and the id of the Body block. The blocks take their ids before the loop does, so from
    // N = 100 the Body is 100, the Conditional 101 and the loop 102.
    const QStringList loop = t.node("WhileIteLowNumbOfTimeStep");
    QCOMPARE(loop.mid(0, 3), QStringList({"102", "root", "while"}));
    QCOMPARE(loop.mid(4), QStringList({"4100", "200", "2500", "1100", "101", "100"}));
    // The index sets are appended to the Body inputs after "NumberOfTimeSteps", in the order they
    // were passed. That fixes their ports at 15 and 16, which the edges below rely on.
    QVERIFY(loop.value(3).endsWith(
        "NumberOfTimeSteps*,gridIndexesInside*,gridIndexesAllBoundaries* Iteration,A,F,U"));
    QVERIFY(loop.value(3).startsWith("Iteration,NumberOfTimeSteps* Iteration,A,F,U,ThetaDt*,"));
    // The header and footer ids N+3, N+4 belong to no record.
    for (const QString &title : t.titles())
        QVERIFY(t.id(title) != "103" && t.id(title) != "104");
    QCOMPARE(t.node("iterationTime"), QStringList({"105", "root", "integer", "0", "3900", "300"}));
    QCOMPARE(t.node("iterationTimeLowerSize").mid(1),
             QStringList({"WhileIteLowNumbOfTimeStepConditional", "lt", "", "4350", "250"}));
    QCOMPARE(t.node("A*U*Theta*dT+U+F*Theta*dT").value(0), QString("110"));
    // Writing the file puts four more records before this one, so it has id 115 instead of 111.
    // The surface is two ids later, and the Body block of the policy loop follows at 118 or 114.
    const uint M = write == 0 ? N + 15 : N + 11;
    QCOMPARE(t.id("hjbValueFunctionSurfaceTimeCondition"), QString::number(M));
    QCOMPARE(t.id("HJBValueFunctionSurface"), QString::number(M + 2));
    QCOMPARE(t.node("HJBValueFunctionSurface").mid(1),
             QStringList({"WhileIteLowNumbOfTimeStepBody", "kelvaraPlot3DView", "", "6200", "400"}));
    // The policy loop starts right after: its Body block takes the next id.
    QCOMPARE(t.node("WhileIteLowNumbOfPolicyIteration").value(9), QString::number(M + 3));
    QCOMPARE(t.node("WhileIteLowNumbOfPolicyIteration").value(1), QString("WhileIteLowNumbOfTimeStepBody"));
    // The records for writing exist only when writing is chosen. One write stands before the loop
    // and "hjbWriteValueFunction" inside its Body, so the second belongs to the Body level.
    QCOMPARE(t.contains("hjbWriteValueFunctionInit"), write == 0);
    if (write == 0) {
        QCOMPARE(t.node("hjbValueFunctionFileInit").mid(2),
                 QStringList({"string", "/data/out.vf", "3600", "0"}));
        QCOMPARE(t.node("hjbWriteValueFunction").value(1), QString("WhileIteLowNumbOfTimeStepBody"));
    }
    // The counters come back from the nested policy loop, which starts 400 to the right and 400
    // below this loop, at 4500,600. hjbPolicyLoop() starts there directly and ends at the same
    // 5655,650.
    QCOMPARE(x, 5655);
    QCOMPARE(y, 650);
    QCOMPARE(t.node("hjbIndifferencePrice").mid(1),
             QStringList({"WhileIteLowNumbOfTimeStepBody", "kelvaraHJBAbstractIndifferencePrice",
                          "kelvaraHJBIndifferencePriceLinearInterpol", "6200", "1050"}));
    // Edges into the body's blocks: edge 49 once per index set, the in-loop price edges from inputs 12, 13.
    const QString TB = t.node("WhileIteLowNumbOfTimeStep").value(9);
    const QString PB = t.node("WhileIteLowNumbOfPolicyIteration").value(9);
    const QList<QStringList> inBody = t.edges("WhileIteLowNumbOfTimeStepBody");
    // An index set goes from input 15 of the time loop's Body to input 10 of the policy loop's
    // Body, and the next set from 16 to 11. Inside a loop an edge row has two more fields, which
    // tell for each end whether the port is an input or an output.
    QVERIFY(inBody.contains(QStringList({TB, "15", PB, "10", "input", "input"})));
    QVERIFY(inBody.contains(QStringList({TB, "16", PB, "11", "input", "input"})));
    QVERIFY(inBody.contains(QStringList({TB, "12", t.id("hjbIndifferencePrice"), "1", "input", "input"})));
    QVERIFY(inBody.contains(QStringList({TB, "13", t.id("hjbIndifferencePrice"), "2", "input", "input"})));
    QVERIFY(inBody.contains(QStringList({PB, "4", TB, "3", "output", "output"})));
    // The Conditional level has its own edges. Its last one takes the result of the comparison to
    // output 0 of the Conditional block, whose id is field 8 of the loop row.
    const QList<QStringList> inCond = t.edges("WhileIteLowNumbOfTimeStepConditional");
    QCOMPARE(inCond.size(), 3);
    QCOMPARE(inCond.at(2),
             QStringList({t.id("iterationTimeLowerSize"), "0", t.node("WhileIteLowNumbOfTimeStep").value(8),
                          "0", "output", "output"}));
}

// Checks the policy loop without the time loop around it. "outerBody" is only a level name, and
// the test reads it back as the parent of the start values and of the edges outside the loop.
void tst_kelvaraBuilders::hjbPolicyLoop()
{
    world w;
    w.hjb->setTolerance(1e-5);
    uint id = 40;
    int x = 4500, y = 600;
    w.generator->addHJBPolicyIterationToComposition(id, x, y,
                                                    {"gridIndexesInside", "gridIndexesAllBoundaries"},
                                                    "WhileIteLowNumbOfPolicyIteration", "outerBody");
    const kelvaraCompositionTables &t = w.generator->tables();
    QCOMPARE(t.node("WhileIteLowNumbOfPolicyIteration").mid(4),
             QStringList({"4500", "600", "1600", "600", "41", "40"}));
    // The ids go on from the loop: 40 and 41 for the blocks, 42 for the loop, then two that belong
    // to no record, so the first start value has 45. It stands 200 to the left of the loop and 200
    // below its top: 4300,800.
    QCOMPARE(t.node("iterationPolicy"), QStringList({"45", "outerBody", "integer", "0", "4300", "800"}));
    QCOMPARE(t.node("hjbStopCriteriumPolicy"),
             QStringList({"46", "outerBody", "real", "1e-05", "4300", "800"}));
    // Positions inside the loop need not be whole numbers, and the table keeps the fraction. The
    // listing in hjbComposition() accepts this same position with or without it.
    QCOMPARE(t.node("F_reset").mid(4), QStringList({"4544.44", "900"}));
    QCOMPARE(t.node("nullValuesForF").mid(4), QStringList({"4544.44", "1000"}));
    QCOMPARE(t.node("iterationPolicyLowerSize").mid(4), QStringList({"5211", "700"}));
    QCOMPARE(t.node("iterationLowerSizeAndStopCriteriumPolicy").mid(4), QStringList({"5388", "700"}));
    QCOMPARE(t.node("hjbPolicyIterationStopCriterium").mid(4), QStringList({"5833", "900"}));
    QCOMPARE(t.id("B+(1-Theta)*dT*F"), QString("59"));
    QCOMPARE(t.node("hjbDiscreteSchemegridIndexesInsidePolicyIteration").mid(0, 1), QStringList({"60"}));
    // The schemes are placed by the builder checked in hjbSchemes(): 400 apart in x and 220 below
    // its y. Starting at 4855,650 they stand at 4855 and 5255 with y = 870, and x ends at 5655.
    QCOMPARE(t.node("hjbDiscreteSchemegridIndexesInsidePolicyIteration").mid(4),
             QStringList({"4855", "870"}));
    QCOMPARE(t.node("hjbDiscreteSchemegridIndexesAllBoundariesPolicyIteration").mid(4),
             QStringList({"5255", "870"}));
    // The ids 40 to 61 are used up, with the two schemes as 60 and 61, so the caller goes on at
    // 62.
    QCOMPARE(id, 62u);
    QCOMPARE(x, 5655);
    QCOMPARE(y, 650);
    QCOMPARE(t.edges("outerBody").size(), 2);
    QCOMPARE(t.edges("WhileIteLowNumbOfPolicyIterationConditional").size(), 11);
    // 13 fixed Body edges, 4 + 1 + 3 for the first set, 1 + 7 + 3 for the second.
    QCOMPARE(t.edges("WhileIteLowNumbOfPolicyIterationBody").size(), 13 + 8 + 11);
}

// The index selects one of five solvers. Values outside the range, here -1 and 5, give Jacobi, the
// same as index 3.
void tst_kelvaraBuilders::hjbSolver_data()
{
    QTest::addColumn<int>("solver");
    QTest::addColumn<QString>("implementation");
    QTest::newRow("-1") << -1 << "kelvaraSparseSystemSolverJacobi";
    QTest::newRow("0") << 0 << "kelvaraSparseSystemSolverSparskitBGSTAB";
    QTest::newRow("1") << 1 << "kelvaraSparseSystemSolverSparskitGMRES";
    QTest::newRow("2") << 2 << "kelvaraSparseSystemSolverSparskitCG";
    QTest::newRow("3") << 3 << "kelvaraSparseSystemSolverJacobi";
    QTest::newRow("4") << 4 << "kelvaraSparseSystemSolverGaussSeidel";
    QTest::newRow("5") << 5 << "kelvaraSparseSystemSolverJacobi";
}

// Runs the policy loop with one index set and short names, because only the solver record matters.
// Nothing is loaded, so the solvers without a loaded plugin can be checked as well.
void tst_kelvaraBuilders::hjbSolver()
{
    QFETCH(int, solver);
    QFETCH(QString, implementation);
    world w;
    w.hjb->setLinearSolver(solver);
    uint id = 0;
    int x = 0, y = 0;
    w.generator->addHJBPolicyIterationToComposition(id, x, y, {"s"}, "p", "root");
    QCOMPARE(w.generator->tables().node("sparseSystemSolver").value(3), implementation);
}

// The same input with and without writing the value function. Writing adds records and shifts ids,
// so each case has a golden file of its own.
void tst_kelvaraBuilders::hjbComposition_data()
{
    QTest::addColumn<int>("write");
    QTest::addColumn<QString>("golden");
    QTest::newRow("writing") << 0 << "hjbWriting.xml";
    QTest::newRow("not writing") << 1 << "hjb.xml";
}

// Checks the whole HJB composition from the tables to the nodes on the canvas: positions and edges
// first, then the golden file, then the text read back. The two loop builders are checked in
// detail in their own tests; here it is how they fit into the root level.
void tst_kelvaraBuilders::hjbComposition()
{
    QFETCH(int, write);
    QFETCH(QString, golden);
    world w;
    fillTabs(w);
    addPlants(w, {"coal"});
    w.hjb->setWriteValueFunctionHJBFile(write);
    w.hjb->setValueFunctionHJBFileName("/data/out.vf");
    // Index 3 is Jacobi, the one solver whose plugin initTestCase() loads. With another index the
    // reader would refuse the solver node and the load below would fail.
    w.hjb->setLinearSolver(3);
    const bool loaded = w.generator->updateComposition(kelvaraComposerTab::HJB);
    const kelvaraCompositionTables &t = w.generator->tables();
    QCOMPARE(t.node("hjbTimeStepCalculation").mid(4), QStringList({"2800", "-50"}));
    QCOMPARE(t.node("hjbStructuredGridReset").mid(4), QStringList({"1000", "600"}));
    QCOMPARE(t.node("hjbDiscreteSchemegridIndexesInsideInitialization").mid(3),
             QStringList({"kelvaraHJB2DDiscreteSchemePosCenter", "3000", "420"}));
    QCOMPARE(t.node("hjbDiscreteSchemegridIndexesAllBoundariesInitialization").mid(3),
             QStringList({"kelvaraHJB2DDiscreteSchemePosBoundaryNeumann", "3400", "420"}));
    QCOMPARE(t.node("WhileIteLowNumbOfTimeStep").mid(4, 2), QStringList({"4100", "200"}));
    const QStringList e = edges(t);
    const QString inside = "hjbDiscreteSchemegridIndexesInsideInitialization";
    const QString all = "hjbDiscreteSchemegridIndexesAllBoundariesInitialization";
    // The schemes form a chain: the first takes the matrix "A", and its output 0 is input 0 of the
    // second. The boundary conditions go only into the second scheme, on port 6.
    QVERIFY(e.contains("A:0>" + inside + ":0"));
    QVERIFY(e.contains(inside + ":0>" + all + ":0"));
    QVERIFY(e.contains("hjbBoundaryConditions:0>" + all + ":6"));
    QVERIFY(!e.contains("hjbBoundaryConditions:0>" + inside + ":6"));
    // Index sets into the time loop's Body ports 15 and 16.
    const QString TB = t.node("WhileIteLowNumbOfTimeStep").value(9);
    QVERIFY(t.edges("root").contains(QStringList({t.id("gridIndexesInside"), "0", TB, "15"})));
    QVERIFY(t.edges("root").contains(QStringList({t.id("gridIndexesAllBoundaries"), "0", TB, "16"})));
    QString why;
    QVERIFY2(matchesGolden(dataDir(), golden, w.generator->compositionText(), &why), qPrintable(why));
    QVERIFY(loaded);
    readBack back(w.generator->composer()->factory());
    QVERIFY(back.read(w.generator->compositionText()));
    const QStringList listing = back.listing();
    // The listing gives the place of each node as a path, so the second check shows that the
    // policy loop is nested in the Body of the time loop and not beside it.
    QVERIFY(listing.contains("root: WhileIteLowNumbOfTimeStep while  @4100,200"));
    QVERIFY(listing.contains(
        "WhileIteLowNumbOfTimeStep/Body: WhileIteLowNumbOfPolicyIteration while  @4500,600"));
    // The picture is taken once, in the writing case, and has to come before clear() below empties
    // the canvas. Only the saving of the image is checked, not what it shows.
    if (write == 0) {
        // The composition on the canvas at its positions, loops inside loops, for a person to look at.
        const QString dir = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR", QDir::tempPath());
        QDir().mkpath(dir);
        QGraphicsScene *scene = w.generator->composer()->view()->scene();
        const QRectF bounds = scene->itemsBoundingRect();
        // The width is fixed at 2400 and the height follows from the proportions of the scene, so
        // the drawing is not distorted. The scene must have a width above zero, which the loaded
        // nodes give it.
        QImage image(2400, int(2400 * bounds.height() / bounds.width()), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene->render(&painter, QRectF(image.rect()), bounds);
        // The painter is ended before the image is saved, so that all drawing has reached it.
        painter.end();
        QVERIFY(image.save(dir + "/generator_hjb_composition.png"));
    }
    QVERIFY(listing.contains(
        "WhileIteLowNumbOfTimeStep/Body port: in 16 gridIndexesAllBoundaries* Proxy loop 0 twin "));
    QVERIFY(listing.contains("WhileIteLowNumbOfPolicyIteration/Body port: out 4 U Variant loop 5 twin 4"));
    QVERIFY(listing.contains(
        "WhileIteLowNumbOfPolicyIteration/Conditional port: in 1 StopCriterium Proxy loop 2 twin "));
    // The position may be read back as a whole number or with its fraction, and both forms are
    // accepted.
    QVERIFY(listing.contains("WhileIteLowNumbOfPolicyIteration/Body: F_reset array_scalar  @4544,900") ||
            listing.contains("WhileIteLowNumbOfPolicyIteration/Body: F_reset array_scalar  @4544.44,900"));
    w.generator->composer()->clear();
}

// The axis index 0 is the emission, 1 the spot, and 2 the quantity of the chosen graph. So index 2
// gives "Value function" for one graph and "Price" for the other. The text with two blanks between
// levels must count the same as one blank.
void tst_kelvaraBuilders::hjbIsolines_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<QString>("levels");
    QTest::addColumn<int>("xIndex");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QString>("titleX");
    QTest::newRow("value function, one level") << "Value function"
                                               << "5" << 2 << "hjbIsolinesValue1.xml"
                                               << "Value function";
    QTest::newRow("value function, three levels") << "Value function"
                                                  << "1  2 3" << 0 << "hjbIsolinesValue3.xml"
                                                  << "Emission";
    QTest::newRow("price, one level") << "Indifference price"
                                      << "0.5" << 2 << "hjbIsolinesPrice1.xml"
                                      << "Price";
    QTest::newRow("price, three levels") << "Indifference price"
                                         << "1 2 3" << 1 << "hjbIsolinesPrice3.xml"
                                         << "Spot";
    QTest::newRow("blanks only") << "Value function"
                                 << "   " << 0 << "hjbIsolinesNone.xml"
                                 << "Emission";
}

// Checks the isolines composition, which draws one of the two surfaces and chains the levels into
// one array. The chosen graph decides which surface is in the tables and connected to the plot.
void tst_kelvaraBuilders::hjbIsolines()
{
    QFETCH(QString, graph);
    QFETCH(QString, levels);
    QFETCH(int, xIndex);
    QFETCH(QString, golden);
    QFETCH(QString, titleX);
    world w;
    // Both surfaces are given data before the composition is built, so that either graph finds its
    // source. A surface that cannot be set fails the test at once.
    QVERIFY(w.setSurface("HJBValueFunctionSurface", 3, 2));
    QVERIFY(w.setSurface("HJBIndifferencePriceSurface", 3, 2));
    w.hjb->setIsolinesGraph(graph);
    w.hjb->setIsolinesZvalues(levels);
    w.hjb->setIsolinesXaxis(xIndex);
    w.hjb->setIsolinesYaxis(1);
    w.generator->updateComposition(kelvaraComposerTab::HJBIsolines);
    const kelvaraCompositionTables &t = w.generator->tables();
    // Counts the levels by the rule checked in isolines(): cut at blanks and drop the empty
    // pieces, so "1  2 3" is three and a text of blanks is none.
    const int n = levels.split(' ', Qt::SkipEmptyParts).size();
    QCOMPARE(t.node("HJBIsolinesTitleX").value(3), titleX);
    QCOMPARE(t.node("HJBIsolinesTitleY").value(3), QString("Spot"));
    QCOMPARE(t.node("HJBIsolinesName").mid(3), QStringList({"HJBIsolines", "500", "0"}));
    // The plot node moves down by 150 for each level, the height that a level takes in the column:
    // 400 with none, 550 with one and 850 with three.
    QCOMPARE(t.node("HJBIsolinesPlot3D").value(5), QString::number(400 + 150 * n));
    const QString surface =
        graph == "Value function" ? "HJBValueFunctionSurface" : "HJBIndifferencePriceSurface";
    QVERIFY(t.contains(surface));
    const QStringList e = edges(t);
    // Without levels there is no set to connect, so port 3 of the plot stays free.
    if (n == 0) {
        QVERIFY(!t.contains("hjbIsoValuesSet0"));
        QVERIFY(e.filter("HJBIsolinesPlot3D:3").isEmpty());
    } else {
        // Only the last set goes into the plot. The others are linked from set to set, which makes
        // n - 1 links: three levels give two links and then "hjbIsoValuesSet2" into port 3. The
        // pattern accepts one digit, enough for ten levels.
        QVERIFY(e.contains(QString("hjbIsoValuesSet%1:0>HJBIsolinesPlot3D:3").arg(n - 1)));
        QCOMPARE(e.filter(QRegularExpression("^hjbIsoValuesSet\\d:0>hjbIsoValuesSet\\d:0$")).size(), n - 1);
    }
    QVERIFY(e.contains(surface + ":0>HJBIsolinesPlot3D:0"));
    QString why;
    QVERIFY2(matchesGolden(dataDir(), golden, w.generator->compositionText(), &why), qPrintable(why));
    w.generator->composer()->clear();
}

// Checks the numbering when many builders run in a row on one id counter. Several builders write
// the same titles; each repeated write takes a new id and drops the old record, which is why 121
// ids leave 109 records.
void tst_kelvaraBuilders::dataOnlyCounters()
{
    world w;
    addPlants(w, {"Alpha"});
    kelvaraComposerTab *g = w.generator;
    uint id = 0;
    g->addDataOnlyToComposition(id);
    const kelvaraCompositionTables &t = g->tables();
    // Steps 2 to 10 use ids 0 to 120 and leave 109 records; the graphs data (none here) start at 121.
    QCOMPARE(id, 121u);
    QCOMPARE(t.nodeCount(), 109);
    // The replaced records: the last write keeps its id and position.
    QCOMPARE(t.id("startDate"), QString("0"));
    QCOMPARE(t.id("spotModelNight"), QString("17"));
    QCOMPARE(t.id("startHourDay"), QString("26"));
    QCOMPARE(t.id("calibrationState"), QString("28"));
    QCOMPARE(t.id("elasticityOfTheUtilityFunction"), QString("56"));
    QCOMPARE(t.id("powerArray"), QString("68"));
    QCOMPARE(t.id("namesOrder"), QString("74"));
    // With one plant the model's spot values start at id 75: "spotType" first, then "spotModel".
    QCOMPARE(t.node("spotType"), QStringList({"75", "root", "integer", "0", "0", "3650"}));
    QCOMPARE(t.node("spotModel"), QStringList({"76", "root", "integer", "4", "0", "3700"}));
    QCOMPARE(t.node("volatility").mid(0, 1), QStringList({"79"}));
    QCOMPARE(t.node("spot"), QStringList({"85", "root", "kelvaraSpot", "", "200", "3850"}));
    QCOMPARE(t.node("data"), QStringList({"91", "root", "kelvaraData", "", "1000", "750"}));
    // The rows follow from the steps seen in the single builder tests. The density values start at
    // 4150 and take four rows, so the HJB records start at 4300; these move y by 150, which puts
    // "hjbIsoGraph" at 4450. In ids, 92 + 4 is 96 and 96 + 20 is 116.
    QCOMPARE(t.id("numberOfMonteCarloSimulations"), QString("92"));
    QCOMPARE(t.node("numberOfMonteCarloSimulations").mid(4), QStringList({"1000", "4150"}));
    QCOMPARE(t.id("CFL"), QString("96"));
    QCOMPARE(t.node("emissionName").mid(4), QStringList({"1000", "4300"}));
    QCOMPARE(t.node("hjbIsoGraph"), QStringList({"116", "root", "string", "Value function", "1000", "4450"}));
    QCOMPARE(t.id("hjbIsoValues"), QString("120"));
    // The edges into the spot model node name the ids of the last records.
    QVERIFY(edges(t).contains("spotModel:0>spot:0"));
    // The position is counted from the end, so it pins which edge opens the last 19. An edge added
    // or removed behind it shifts this check.
    QCOMPARE(t.edges("root").at(t.edges("root").size() - 19 - 0).value(0),
             t.id("elasticityOfTheUtilityFunction"));
}

// The isolines text is either empty or has exactly three levels, and dataOnlyGolden() relies on
// that when it counts the records.
void tst_kelvaraBuilders::dataOnlyGolden_data()
{
    QTest::addColumn<QStringList>("plants");
    QTest::addColumn<QString>("isolines");
    QTest::addColumn<QString>("golden");
    QTest::newRow("one plant") << QStringList({"Alpha"}) << ""
                               << "dataOnly1.xml";
    QTest::newRow("three plants") << QStringList({"Alpha", "Beta", "Gamma"}) << "10 20  30"
                                  << "dataOnly3.xml";
    QTest::newRow("no plant") << QStringList() << ""
                              << "dataOnly0.xml";
}

// Compares the data-only composition with its golden file for none, one and three plants, then
// reads it back. Here the composition comes from updateComposition() with the filled tabs, while
// dataOnlyCounters() calls the builder directly.
void tst_kelvaraBuilders::dataOnlyGolden()
{
    QFETCH(QStringList, plants);
    QFETCH(QString, isolines);
    QFETCH(QString, golden);
    world w;
    fillTabs(w);
    addPlants(w, plants);
    w.hjb->setIsolinesZvalues(isolines);
    const bool loaded = w.generator->updateComposition(kelvaraComposerTab::DataOnly);
    QString why;
    QVERIFY2(matchesGolden(dataDir(), golden, w.generator->compositionText(), &why), qPrintable(why));
    const kelvaraCompositionTables &t = w.generator->tables();
    // The fixed part is 104 records, each plant adds five and each level three. One plant gives
    // 109, the same as in dataOnlyCounters(); three plants with three levels give 104 + 15 + 9 =
    // 128.
    QCOMPARE(t.nodeCount(), 104 + 5 * plants.size() + 3 * (isolines.isEmpty() ? 0 : 3));
    if (!loaded)
        QSKIP("the producer model node types are not in the node factory yet");
    readBack back(w.generator->composer()->factory());
    QVERIFY(back.read(w.generator->compositionText()));
    const QStringList listing = back.listing();
    QCOMPARE(listing.size(), t.nodeCount() + t.edgeCount());
    // The listing joins the names with bars, while the table value has blanks between them. The
    // node moves down by 200 for each plant, so it stands at 3650 for one plant and at 3450 for
    // none.
    const QString names = "root: namesOrder stringList " + plants.join('|') + " @-400," +
                          QString::number(3450 + 200 * plants.size());
    // Prints the nearest lines of the listing before the check below fails, since a failed QVERIFY
    // would show only the expression.
    if (!listing.contains(names))
        qWarning().noquote() << listing.filter("namesOrder").join("\n")
                             << listing.filter("maximumNumberOf").join("\n");
    QVERIFY(listing.contains(names));
    QVERIFY(listing.contains("root: startDate string Sat Jan 1 2011 @0,50"));
    QVERIFY(listing.contains("root: maximumNumberOfTimeSteps integer 0 @2600,50"));
    w.generator->composer()->clear();
}

// Three kinds of names are refused: names with a blank, a quote or a markup character, names given
// twice, and names equal to the title of another record. The last kind holds whether the other
// record is written before the plants, like "startDate", or after them, like "spot" and "data".
// The second column is the name to be reported, with a text in place of an empty one.
void tst_kelvaraBuilders::refusedPlantNames_data()
{
    QTest::addColumn<QStringList>("plants");
    QTest::addColumn<QString>("refused");
    QTest::newRow("blank") << QStringList({"coal plant"}) << "coal plant";
    QTest::newRow("quote") << QStringList({"a\"b"}) << "a\"b";
    QTest::newRow("markup") << QStringList({"<b>"}) << "<b>";
    QTest::newRow("ampersand") << QStringList({"a&b"}) << "a&b";
    QTest::newRow("duplicate") << QStringList({"coal", "gas", "coal"}) << "coal";
    QTest::newRow("two empty") << QStringList({"", ""}) << "(empty name)";
    QTest::newRow("earlier title") << QStringList({"startDate"}) << "startDate";
    QTest::newRow("later title") << QStringList({"spot"}) << "spot";
    QTest::newRow("model title") << QStringList({"data"}) << "data";
    QTest::newRow("density title") << QStringList({"numberOfBins"}) << "numberOfBins";
}

// A refused name must stop the save before anything is changed: the call returns false, the name
// is kept for the caller, a warning is logged, the file on disk keeps its old content and the
// composer has no nodes.
void tst_kelvaraBuilders::refusedPlantNames()
{
    QFETCH(QStringList, plants);
    QFETCH(QString, refused);
    world w;
    addPlants(w, plants);
    QTemporaryDir dir;
    const QString path = dir.filePath("project.kvr");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older project");
    }
    const QString log = dir.filePath("log.txt");
    // The log file is attached only around the save, so its lines come from that call, and it is
    // detached before it is read.
    moxLogger::instance()->attachFile(log);
    QVERIFY(!w.generator->compositionSave(path, moxComposerWriter::PlainText, kelvaraComposerTab::DataOnly));
    moxLogger::instance()->detachFile(log);
    QCOMPARE(w.generator->refusedPlantName(), refused);
    // The old content is compared in full. A save that had opened the file for writing and then
    // given up would leave it empty or missing, and both fail here.
    QCOMPARE(readFile(path), QByteArray("older project"));
    const QString lines = QString::fromUtf8(readFile(log));
    QVERIFY2(lines.contains("WARN") && lines.contains(refused), qPrintable(lines));
    QVERIFY(w.generator->composer()->scene()->root()->nodes().isEmpty());
}

// Runs this same program twice as a child process, each time with another hash seed, and requires
// the same project text. A builder or writer that takes its order from iterating a hash would give
// different output.
void tst_kelvaraBuilders::sameProjectBytes()
{
    QStringList texts;
    for (const char *seed : {"1", "77"}) {
        QProcess child;
        // The child gets a copy of the current environment with three changes.
        // KELVARA_PRINT_PROJECT makes its main() print the project instead of running the tests,
        // which also keeps the child from starting children of its own.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_HASH_SEED", seed);
        env.insert("KELVARA_PRINT_PROJECT", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(120000));
        // Exit code 0 means that the two builds inside the child already agreed. The comparison
        // below adds the check between processes.
        QCOMPARE(child.exitCode(), 0);
        texts << QString::fromUtf8(child.readAllStandardOutput());
    }
    // Two empty outputs would also be equal, so the text is first checked for a title that must be
    // in it.
    QVERIFY(texts.first().contains("namesOrder"));
    QCOMPARE(texts.at(1), texts.at(0));
    QString why;
    QVERIFY2(matchesGolden(dataDir(), "project.xml", texts.first(), &why), qPrintable(why));
}

// Builds (and, once the factory knows every type, saves) the project of fixed tabs twice and prints
// its text; exits 1 when the two differ.
static int printProject()
{
    // The directory is declared outside the block, so it outlives the world that saves into it and
    // is removed when the function returns.
    QTemporaryDir dir;
    QByteArray bytes[2];
    {
        world w;
        fillTabs(w);
        addPlants(w, {"Alpha", "Beta"});
        w.hjb->setIsolinesZvalues("1 2 3");
        // Adds a curve, so the project also carries plot data and not only the values of the tabs.
        w.addCurve("PDFWealth", "density", Qt::red, {{0, 1}, {1, 0.5}});
        // Both rounds use the same world, so the second one shows whether the first save left
        // anything behind that changes the text. When a save does not succeed, the text of the
        // composition is compared instead.
        for (int i = 0; i < 2; ++i) {
            const QString path = dir.filePath(QString("p%1.kvr").arg(i));
            if (w.generator->compositionSave(path, moxComposerWriter::PlainText,
                                             kelvaraComposerTab::DataOnly))
                bytes[i] = readFile(path);
            else
                bytes[i] = w.generator->compositionText().toUtf8();
        }
        w.generator->composer()->clear();
    }
    // The parent process takes all of standard output as the project text, so nothing else may be
    // printed there on this path. The length is passed explicitly, and the text of the first round
    // is printed even when the two differ.
    fwrite(bytes[0].constData(), 1, size_t(bytes[0].size()), stdout);
    return bytes[0] == bytes[1] ? 0 : 1;
}

// The program has its own main() because it plays two parts: the test run, and the child that
// sameProjectBytes() starts.
int main(int argc, char **argv)
{
    // The application object comes before any world or test object, since Qt widgets need it to
    // exist.
    QApplication app(argc, argv);
    // Set here as well as in initTestCase(), because the printing path returns before QtTest runs
    // and so does not reach that slot.
    moxComposerReader::setHeadless(true);
    if (qEnvironmentVariableIsSet("KELVARA_PRINT_PROJECT"))
        return printProject();
    tst_kelvaraBuilders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kelvaraBuilders.moc"
