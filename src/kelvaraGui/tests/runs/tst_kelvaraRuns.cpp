// Compositions of the generator run through the real evaluator (view nodes in the GUI thread),
// results against the processes run directly; the project round trip through the read-back.

#include "../generatorFixture.h"
#include "../tabValues.h"

#include <QAction>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>
#include <kelvaraComposer/kelvaraComposerMetaTypes>
#include <kelvaraCore/kelvaraAbstractPDF>
#include <kelvaraCore/kelvaraAbstractSimulateControlPath>
#include <kelvaraCore/kelvaraAbstractSimulateSpot>
#include <kelvaraCore/kelvaraReferencePeriod>
#include <kelvaraGui/kelvaraCompositionTables>
#include <kelvaraGui/kelvaraSpotView>
#include <kelvaraModelSpot/SpotDayNight>
#include <kelvaraModelSpot/SpotFactory>
#include <kelvaraRandomStuff/kelvaraRandom>
#include <moxComposer/moxComposerCompass>
#include <moxComposer/moxComposerFactoryView>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerSceneNodeEditor>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPluginManager>
#include <moxDistributed/moxDistributor>
#include <moxLog/moxLogger>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace generatorFixture;
using tabValues::fillSpot;

namespace {

// Points of one curve: entry i of x belongs to entry i of y. An empty pair means that nothing was
// drawn or that a run failed.
struct Samples
{
    QVector<double> x;
    QVector<double> y;
};

// The samples of the first curve of a plot view.
Samples samplesOf(kelvaraPlotView *plot)
{
    // A missing view or a view without curves gives empty samples instead of a crash. The callers
    // also check that the expected data is not empty, so this cannot pass as a match.
    Samples s;
    if (!plot || plot->plotCurveList().isEmpty())
        return s;
    const kelvaraPlotCurve *curve = plot->plotCurveList().first();
    for (int i = 0; i < curve->dataSize(); ++i) {
        s.x << curve->sampleX(i);
        s.y << curve->sampleY(i);
    }
    return s;
}

// Copies the period from the tab, so that the process run directly covers the same dates and hours
// as the composition. The processes take the address of the result, so a caller must keep it in a
// variable until update() is done.
kelvaraReferencePeriod periodOf(kelvaraSpotTab *s)
{
    kelvaraReferencePeriod period;
    period.setStartDate(s->startDate());
    period.setStartHour(s->startHour());
    period.setEndDate(s->endDate());
    period.setEndHour(s->endHour());
    period.setUnitOfTime(s->unitOfTime());
    return period;
}

Samples direct(Spot *spot, kelvaraSpotTab *s, double initial)
{
    // Runs the spot process without the composer to get the reference for a run of the generator.
    // The spot stays with the caller. Empty samples are returned if the process cannot be created,
    // has another type or reports a failed update.
    Samples out;
    std::unique_ptr<moxAbstractProcess> process(
        moxAbstractProcessFactory::instance()->create("kelvaraSimulateSpot"));
    auto *simulate = qobject_cast<kelvaraAbstractSimulateSpot *>(process.get());
    if (!simulate)
        return out;
    const kelvaraReferencePeriod period = periodOf(s);
    simulate->setSpot(spot);
    simulate->setReferencePeriod(&period);
    simulate->setSimulationTimeStep(s->simulationTimeStep());
    simulate->setInitialSpotPrice(initial);
    // The seed is the one the tests set before their click, and it is set right before update(),
    // so both runs draw the same random sequence. Changing it in one place only makes the prices
    // differ.
    kelvaraRandom::set_seed(5);
    if (simulate->update() != 0)
        return out;
    // The values are copied out here because the process is destroyed on return.
    out.x = *simulate->time();
    out.y = *simulate->price();
    return out;
}

// The producer the runs' tabs describe, built by hand from the models.
struct producerModels
{
    // The body runs after the member initialisers, so the addresses handed to data belong to
    // finished objects. They point into this struct: keep it in place and alive while a process
    // uses data, and don't copy it.
    producerModels()
    {
        data.setSpot(spot.get());
        data.setEmission(&emission);
        data.setWealth(&wealth);
        data.setControl(&control);
        data.setUtility(&utility);
        data.setTax(&tax);
        data.setPowerArray(&array);
    }
    // The order of declaration matters from here on, as members are initialised in that order: the
    // array takes the list, wealth, emission and control take the array, and control also takes
    // utility and tax.
    std::vector<PowerPlant> plantList{PowerPlant(10, 20, 0.5, "coal"), PowerPlant(5, 40, 1, "gas")};
    PowerArray array{&plantList};
    // The numbers in these members repeat the setters in density and controlPath: allocation 150
    // and tax rate 10, utility 1e-4, contract production 5 at price 30, wealth 1000 and emission
    // 100. Change them together.
    Tax tax{150, 10};
    Utility utility{1e-4};
    Wealth wealth{&array, 5, 30, 1000};
    Emission emission{&array, 100};
    Control control{&array, &utility, &tax};
    // The same model as the expected one in spotRun. It has to agree with what fillSpot puts on
    // the tab, or the direct runs no longer describe the same market.
    std::unique_ptr<Spot> spot{SpotFactory::spotCreate(Spot::Model(4), 0.3, 0, 0.5, 30, 0, 0, 0)};
    kelvaraData data;
};

} // namespace

// The run tests fill the tabs of a fresh world, call the slot of a button, catch the curves while
// they exist and compare them with a process run by hand. Tests share no world, but they do share
// the process factory, the plugin manager, the logger, the random generator and the working
// directory, so a test that changes one of these has to set it up or put it back itself.
class tst_kelvaraRuns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void spotRun();
    void spotDayNightRun();
    void calibration_data();
    void calibration();
    void density();
    void controlPath();
    void projectRoundTrip();
    void readBackCases_data();
    void readBackCases();
    void sceneLookup();
    void perspectives();
};

void tst_kelvaraRuns::initTestCase()
{
    // A static switch, set before the first world is built, so it holds for the tests that follow.
    moxComposerReader::setHeadless(true);
    const QString directory = qEnvironmentVariable("KELVARA_PLUGIN_DIR");
    // An unset variable reads as an empty string and fails here. When initTestCase fails, QTest
    // does not run the other tests, which could not create their processes without the plugins.
    QVERIFY(!directory.isEmpty());
    moxPluginManager::instance()->setPath(directory);
    for (const char *plugin : {"libkelvaraSimulateSpotPlugin", "libkelvaraCalibrationPlugin",
                               "libkelvaraPDFPlugin", "libkelvaraSimulateConditionalMarginalCostPathPlugin"})
        moxPluginManager::instance()->load(QString::fromLatin1(plugin));
    // Checks that loading had an effect, by the name direct() asks the factory for. density and
    // controlPath check their own processes when they cast them.
    QVERIFY(moxAbstractProcessFactory::instance()->implementations().contains("kelvaraSimulateSpot"));
}

void tst_kelvaraRuns::spotRun()
{
    world w;
    fillSpot(w.spot);
    // The composer is cleared after the run, with the curves its nodes made: take them as the
    // evaluation stops.
    Samples drawn;
    // The slot fills drawn while onSpotClicked is still running. The test starts no event loop
    // after the click, so a signal delivered later would leave drawn empty and fail the
    // comparison.
    connect(w.generator, &kelvaraComposerTab::updatePlotTitles, this,
            [&] { drawn = samplesOf(w.view<kelvaraPlotView>("ElectricityMarketSpotPrice")); });
    // Must be the seed that direct() uses, and nothing that draws random numbers may come between
    // it and the click.
    kelvaraRandom::set_seed(5);
    w.generator->onSpotClicked();
    QVERIFY(w.generator->composer()->scene()->root()->nodes().isEmpty());
    QVERIFY(w.generator->composer()->graph()->items().isEmpty());

    std::unique_ptr<Spot> spot(SpotFactory::spotCreate(Spot::Model(4), 0.3, 0, 0.5, 30, 0, 0, 0));
    // The 31 has to be the initial price that fillSpot gives the tab; the direct run does not read
    // it from there.
    const Samples expected = direct(spot.get(), w.spot, 31);
    // direct() returns empty samples on failure, and two empty results would compare equal.
    QVERIFY(expected.x.size() > 2);
    QCOMPARE(drawn.x, expected.x);
    QCOMPARE(drawn.y, expected.y);
}

void tst_kelvaraRuns::spotDayNightRun()
{
    world w;
    fillSpot(w.spot);
    // Splits the day at 6 and 20: hours from 6 to 20 use the day model, the rest the night model.
    w.spot->setSpotType(kelvaraSpotTab::DayNight);
    w.spot->setStartHourDay(6);
    w.spot->setStartHourNight(20);
    Samples drawn;
    connect(w.generator, &kelvaraComposerTab::updatePlotTitles, this,
            [&] { drawn = samplesOf(w.view<kelvaraPlotView>("ElectricityMarketSpotPrice")); });
    kelvaraRandom::set_seed(5);
    w.generator->onSpotDayNightClicked();

    std::unique_ptr<Spot> day(SpotFactory::spotCreate(Spot::Model(4), 0.3, 0, 0.5, 30, 0, 0, 0));
    std::unique_ptr<Spot> night(SpotFactory::spotCreate(Spot::Model(4), 0.2, 0.1, 0.7, 25, 0, 0, 0));
    // The joined model is given plain pointers, so day and night are declared before it and
    // destroyed after it. The hours 6 and 20 repeat those set on the tab.
    SpotDayNight joined(day.get(), night.get(), 6, 20);
    // The start hour 0 lies in the night period (20 to 6): the night price.
    QCOMPARE(w.spot->initialSpotPriceDayNight(), 20.0);
    // The night price 20 is passed here, where spotRun passes 31. If the composition started from
    // the day price, the curves would differ from the first sample.
    const Samples expected = direct(&joined, w.spot, 20);
    QVERIFY(expected.x.size() > 2);
    QCOMPARE(drawn.x, expected.x);
    QCOMPARE(drawn.y, expected.y);
}

void tst_kelvaraRuns::calibration_data()
{
    QTest::addColumn<int>("model");
    // Tells which outcome the row expects: a set of fitted parameters, or a run that ends with an
    // error in the log and nothing fitted.
    QTest::addColumn<bool>("fitted");
    QTest::newRow("exponential O-U") << 4 << true;
    // A model the calibration has none for: the factory throws on the worker, which catches it.
    QTest::newRow("no calibration for the model") << 1 << false;
}

void tst_kelvaraRuns::calibration()
{
    QFETCH(int, model);
    QFETCH(bool, fitted);
    QTemporaryDir dir;
    const QString spotFile = dir.filePath("spot.txt");
    {
        // The block ends before the run so that the stream is flushed and the file closed when the
        // calibration reads it.
        QFile file(spotFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        const double prices[] = {31.0, 35.5, 29.25, 40.0, 38.0, 22.5, 27.0, 33.0, 36.5, 30.0, 34.0, 32.5};
        // The format is the number of samples, then an index and a price on each line: "12", "0
        // 31", "1 35.5" and so on. The count must match the length of the array.
        out << 12 << "\n";
        for (int i = 0; i < 12; ++i)
            out << i << " " << prices[i] << "\n";
    }
    world w;
    fillSpot(w.spot);
    w.spot->setCalibrationState(0);
    w.spot->setSpotFileName(spotFile);
    // Small limits keep the optimizer's run short. That is enough here, because the test counts
    // the fitted parameters and does not look at their values.
    w.spot->setOptimizerMaxNumberOfIte(20);
    w.spot->setOptimizerPopulationSize(8);
    // Model codes 1 to 3 select nothing on the tab; the composition carries the code of the tab.
    w.spot->setSpotModel(model);
    const QString log = dir.filePath("log.txt");
    // The log file is attached for the click only, so it holds the messages of this run. No check
    // stands between attaching and detaching: a failing one would return and leave the logger
    // writing into a directory that is being removed.
    moxLogger::instance()->attachFile(log);
    w.generator->onCalibrationClicked();
    moxLogger::instance()->detachFile(log);
    QVERIFY(w.generator->composer()->scene()->root()->nodes().isEmpty());
    // The tab records its setter calls as text. Reading the fitted parameters has to be the last
    // one, with the values found listed between the parentheses.
    const QString found = w.spot->setterCalls().last();
    QVERIFY2(found.startsWith("readComposerSpotParameters("), qPrintable(found));
    // "readComposerSpotParameters(" has 27 characters, so mid(27) starts at the first value, and
    // chopped(1) drops the closing parenthesis. If nothing was found, splitting the empty rest
    // gives one empty entry, which is not seven.
    if (fitted) {
        // Seven parameters read from the calibration's fitted model while the composition was loaded.
        QCOMPARE(found.mid(27).chopped(1).split(' ').size(), 7);
    } else {
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString lines = QString::fromUtf8(file.readAll());
        // The calibration refuses the model (its plugin reports the failed update, or the worker the
        // factory's exception): the run ends, nothing is fitted.
        QVERIFY2(lines.contains("ERROR") || lines.contains("kelvaraCalibration failed"), qPrintable(lines));
        QCOMPARE(found, QString("readComposerSpotParameters()"));
    }
}

// The density composition against the density process run directly on the same models and seed.
void tst_kelvaraRuns::density()
{
    world w;
    fillSpot(w.spot);
    kelvaraPortfolioTab *p = w.portfolio;
    p->setTaxRate(10);
    p->setAllocation(150);
    p->setUtility(1e-4);
    p->setOtcElectricityProduction(5);
    p->setOtcPrice(30);
    p->setWealth(1000);
    p->setEmission(100);
    // One row per plant: capacity, cost, emission. The rows and the names match the plant list of
    // producerModels, coal first.
    const double plants[2][3] = {{10, 20, 0.5}, {5, 40, 1}};
    for (int i = 0; i < 2; ++i) {
        // The plant has to be added before its fields are set, since the setters address it by
        // index: the first call makes room for index 0, the second for index 1.
        p->powerAdded();
        p->setPowerPlantName(i, i ? "gas" : "coal");
        p->setPowerPlantCapacity(i, plants[i][0]);
        p->setPowerPlantCost(i, plants[i][1]);
        p->setPowerPlantEmission(i, plants[i][2]);
    }
    // The three counts are repeated on the direct process below. Other numbers there would change
    // the bins or the draws, and the curves would no longer agree.
    w.pdf->setNumberOfBins(6);
    w.pdf->setNumberOfMonteCarloSimulations(20);
    w.pdf->setNumberOfMonteCarloSimulationsPreStep(4);
    QMap<QString, Samples> drawn;
    // The six plots are taken together while their views exist and are stored under the view's
    // name. Should the signal come more than once, the later samples replace the earlier ones.
    connect(w.generator, &kelvaraComposerTab::updatePlotTitles, this, [&] {
        for (const char *name :
             {"PDFElectricitySpotPrice", "PDFCumulatedCO2Emissions", "PDFCumulatedElectricityProduction",
              "PDFWealth", "PDFUtility", "PDFPenalityPaid"})
            drawn.insert(name, samplesOf(w.view<kelvaraPlotView>(name)));
    });
    kelvaraRandom::set_seed(9);
    w.generator->onPDFClicked();
    QVERIFY(w.generator->composer()->scene()->root()->nodes().isEmpty());

    const producerModels models;
    const kelvaraReferencePeriod period = periodOf(w.spot);
    std::unique_ptr<moxAbstractProcess> process(moxAbstractProcessFactory::instance()->create("kelvaraPDF"));
    // This variable hides the helper function direct() for the rest of the test.
    auto *direct = qobject_cast<kelvaraAbstractPDF *>(process.get());
    QVERIFY(direct);
    direct->setData(&models.data);
    direct->setReferencePeriod(&period);
    direct->setSimulationTimeStep(1);
    direct->setInitialSpotPrice(31);
    direct->setNumberOfBins(6);
    direct->setNumberOfMonteCarloSimulations(20);
    direct->setNumberOfMonteCarloSimulationsPreStep(4);
    // Seeded again with the 9 used before the click, and only after the models and the process are
    // built, so nothing done while building them can shift the sequence.
    kelvaraRandom::set_seed(9);
    QCOMPARE(direct->update(), 0);
    // The pointers lead to results held by the process, so process must stay alive until the loop
    // below has compared them.
    const QList<QPair<const char *, QPair<QVector<double> *, QVector<double> *>>> expected{
        {"PDFElectricitySpotPrice", {direct->spotX(), direct->spotY()}},
        {"PDFCumulatedCO2Emissions", {direct->totalEmissionX(), direct->totalEmissionY()}},
        {"PDFCumulatedElectricityProduction", {direct->totalProductionX(), direct->totalProductionY()}},
        {"PDFWealth", {direct->wealthX(), direct->wealthY()}},
        {"PDFUtility", {direct->utilityX(), direct->utilityY()}},
        {"PDFPenalityPaid", {direct->penalityX(), direct->penalityY()}},
    };
    // The pointers are checked before they are followed. A plot that was never stored comes back
    // from value() as empty samples, so it fails the comparison instead of crashing.
    for (const auto &e : expected) {
        QVERIFY2(e.second.first && e.second.second && !e.second.first->isEmpty(), e.first);
        QCOMPARE(drawn.value(e.first).x, *e.second.first);
        QCOMPARE(drawn.value(e.first).y, *e.second.second);
    }
}

// The control path composition (conditional marginal cost, two plants) against the process run
// directly on the same models and the same spot price file.
void tst_kelvaraRuns::controlPath()
{
    QTemporaryDir dir;
    // The portfolio tab names the spot file "spotFile.txt", relative to the working directory.
    const QString previous = QDir::currentPath();
    // The old directory is remembered first and set again right after the click, before the
    // results are compared. A failed comparison therefore does not leave the next test inside a
    // temporary directory that is gone.
    QVERIFY(QDir::setCurrent(dir.path()));
    const QVector<double> prices{31.0, 35.5, 29.25, 40.0, 38.0, 22.5, 27.0, 33.0, 36.5, 30.0, 34.0};
    {
        // Seventeen significant digits let a double survive the way through text unchanged, so the
        // composition reads exactly the prices that the direct run gets from memory.
        QFile file("spotFile.txt");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        out << prices.size() << "\n";
        for (int i = 0; i < prices.size(); ++i)
            out << i << " " << QString::number(prices[i], 'g', 17) << "\n";
    }
    world w;
    fillSpot(w.spot);
    kelvaraPortfolioTab *p = w.portfolio;
    p->setTaxRate(10);
    p->setAllocation(150);
    p->setUtility(1e-4);
    p->setOtcElectricityProduction(5);
    p->setOtcPrice(30);
    p->setWealth(1000);
    p->setEmission(100);
    // Type 0 has to select the conditional marginal cost path, since the results are compared with
    // that process.
    p->setControlPathType(0);
    const double plants[2][3] = {{10, 20, 0.5}, {5, 40, 1}};
    for (int i = 0; i < 2; ++i) {
        p->powerAdded();
        p->setPowerPlantName(i, i ? "gas" : "coal");
        p->setPowerPlantCapacity(i, plants[i][0]);
        p->setPowerPlantCost(i, plants[i][1]);
        p->setPowerPlantEmission(i, plants[i][2]);
    }
    QMap<QString, Samples> drawn;
    connect(w.generator, &kelvaraComposerTab::updatePlotTitles, this, [&] {
        for (const char *name :
             {"ControlPathWealth", "ControlPathWealthUtility", "ControlPathCumulatedTotalEmission",
              "ControlPathCumulatedTotalProductionCapacity"})
            drawn.insert(name, samplesOf(w.view<kelvaraPlotView>(name)));
    });
    // No seed is set, unlike in density: both runs take their prices from the given list.
    w.generator->onControlPathClicked();
    QDir::setCurrent(previous);
    QVERIFY(w.generator->composer()->scene()->root()->nodes().isEmpty());

    const producerModels models;
    const kelvaraReferencePeriod period = periodOf(w.spot);
    // The same prices in the container type the process takes. It is passed by address and so has
    // to outlive update().
    moxContainerVector<double> spotData;
    for (double price : prices)
        spotData << price;
    std::unique_ptr<moxAbstractProcess> process(
        moxAbstractProcessFactory::instance()->create("kelvaraSimulateConditionalMarginalCostPath"));
    auto *direct = qobject_cast<kelvaraAbstractSimulateControlPath *>(process.get());
    QVERIFY(direct);
    direct->setData(&models.data);
    direct->setReferencePeriod(&period);
    direct->setSimulationTimeStep(1);
    direct->setSpotData(&spotData);
    QCOMPARE(direct->update(), 0);
    const QList<QPair<const char *, QVector<double> *>> expected{
        {"ControlPathWealth", direct->wealth()},
        {"ControlPathWealthUtility", direct->wealthUtility()},
        {"ControlPathCumulatedTotalEmission", direct->cumulatedTotalEmission()},
        {"ControlPathCumulatedTotalProductionCapacity", direct->cumulatedTotalProductionCapacityUsed()},
    };
    for (const auto &e : expected) {
        QVERIFY2(e.second && !e.second->isEmpty(), e.first);
        // The four curves share one time axis, so x is compared with time() for each of them.
        QCOMPARE(drawn.value(e.first).x, *direct->time());
        QCOMPARE(drawn.value(e.first).y, *e.second);
    }
}

namespace {

void setAll(world &w)
{
    tabValues::setAll(w.spot, w.portfolio, w.pdf, w.hjb);
}

// A snapshot of the four tabs as text. Two worlds hold the same project if their lists are equal,
// and a failing comparison shows the first entry that differs.
QStringList getters(world &w)
{
    return tabValues::getters(w.spot, w.portfolio, w.pdf, w.hjb);
}

// Saves only the data of the tabs as plain text and returns what was written. An empty string
// means that saving or reopening failed, so callers check for it. The composer is cleared after
// the save, so the nodes of the saved composition don't stay in it.
QString saveProject(world &w, const QString &path)
{
    if (!w.generator->compositionSave(path, moxComposerWriter::PlainText, kelvaraComposerTab::DataOnly))
        return QString();
    w.generator->composer()->clear();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    // write() returns -1 on an error; an empty text writes 0 bytes and counts as success.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

} // namespace

void tst_kelvaraRuns::projectRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("project.kvr");
    QStringList saved;
    {
        // The saving world is gone before the reading one is built, so the values can reach the
        // second world only through the file.
        world w;
        setAll(w);
        // 1.0 / 3 is there to show the rounding in the file: it comes back as 0.333333, while 1.25
        // and 0.5 return unchanged.
        QVERIFY(w.addCurve("PDFWealth", "density", QColor("#123456"), {{0, 1.25}, {1, 0.5}, {2, 1.0 / 3}}));
        saved = getters(w);
        QVERIFY(!saveProject(w, path).isEmpty());
    }
    world fresh;
    Samples drawn;
    // Connected before the file is opened, because the curve is caught during compositionOpen.
    connect(fresh.generator, &kelvaraComposerTab::updatePlotTitles, this,
            [&] { drawn = samplesOf(fresh.view<kelvaraPlotView>("PDFWealth")); });
    QVERIFY(fresh.generator->compositionOpen(path));
    QCOMPARE(getters(fresh), saved);
    // The panel's curve comes back from the file, samples to six digits.
    QCOMPARE(drawn.x, QVector<double>({0, 1, 2}));
    QCOMPARE(drawn.y, QVector<double>({1.25, 0.5, 0.333333}));
    // The type and the calibration state come before every other market setter; one plant
    // section per name node before any plant is filled.
    const QStringList spotCalls = fresh.spot->setterCalls();
    // value() gives an empty string past the end, so too short a list fails the check instead of
    // crashing. Positions 1 and 2 may hold the type and the calibration state in either order.
    QCOMPARE(spotCalls.value(0), QString("clean()"));
    QVERIFY(spotCalls.value(1).startsWith("setSpotType") ||
            spotCalls.value(1).startsWith("setCalibrationState"));
    QVERIFY(spotCalls.value(2).startsWith("setSpotType") ||
            spotCalls.value(2).startsWith("setCalibrationState"));
    // Keeps just the calls that add or fill a plant, in their order. setAll makes three plants, so
    // three additions must come before the first setPowerPlant call.
    const QStringList plantCalls =
        fresh.portfolio->setterCalls().filter(QRegularExpression("^(powerAdded|setPowerPlant)"));
    QCOMPARE(plantCalls.mid(0, 3), QStringList({"powerAdded()", "powerAdded()", "powerAdded()"}));
}

void tst_kelvaraRuns::readBackCases_data()
{
    // The word selects a branch twice in readBackCases: how the saved text is edited, and what is
    // expected after loading. A row without its own expectation ends in the last branch, which
    // demands that the edit changed nothing.
    QTest::addColumn<QString>("edit");
    QTest::newRow("plants reversed") << "reverse";
    QTest::newRow("day titles and extra hours") << "day";
    QTest::newRow("spotModelNight later") << "later";
    QTest::newRow("no isoline values") << "noIso";
    QTest::newRow("empty value-function file") << "emptyFile";
    QTest::newRow("wrong kind") << "wrongKind";
    QTest::newRow("plant number 0 and beyond") << "badNumber";
}

void tst_kelvaraRuns::readBackCases()
{
    QFETCH(QString, edit);
    QTemporaryDir dir;
    const QString path = dir.filePath("project.kvr");
    QString text;
    QStringList saved;
    {
        world w;
        setAll(w);
        saved = getters(w);
        text = saveProject(w, path);
        QVERIFY(!text.isEmpty());
    }
    // Builds one node as the file stores it. The id fills %1 first, then the three strings fill %2
    // to %4 in a single call, so a percent sign inside a value is not taken for a placeholder.
    auto node = [](const QString &title, const QString &type, const QString &value, int id) {
        return QString("<node x=\"0\" y=\"0\" id=\"%1\" type=\"%2\" title=\"%3\"><value>%4</value></node>")
            .arg(id)
            .arg(type, title, value);
    };
    // Puts nodes just before the closing tag, after the saved ones. The order matters: the "day"
    // and "later" cases expect an appended node to win over a saved one.
    auto append = [&](const QString &nodes) { text.replace("</mox>", nodes + "</mox>"); };
    if (edit == "reverse") {
        // Rename the plants' numbers 1 and 3 both ways: the titles are read by number, not order.
        text.replace("powerPlantName 1 - coal", "powerPlantName X - coal");
        text.replace("powerPlantName 3 - nuclear", "powerPlantName 1 - nuclear");
        text.replace("powerPlantName X - coal", "powerPlantName 3 - coal");
        // The step through X is needed: turning 1 into 3 directly would leave two nodes with the
        // same title, and the next replacement would change both. The closing quote in the pattern
        // ties the match to the end of the title, so 1 does not match 12.
        for (const char *kind : {"Capacity", "Cost", "Emission"}) {
            text.replace(QString("powerPlant%1 1\"").arg(kind), QString("powerPlant%1 X\"").arg(kind));
            text.replace(QString("powerPlant%1 3\"").arg(kind), QString("powerPlant%1 1\"").arg(kind));
            text.replace(QString("powerPlant%1 X\"").arg(kind), QString("powerPlant%1 3\"").arg(kind));
        }
    } else if (edit == "day") {
        append(node("volatilityDay", "real", "0.45", 9001) + node("gridDimension", "integer", "2", 9002) +
               node("endHourDay", "integer", "5", 9003) + node("endHourNight", "integer", "6", 9004));
    } else if (edit == "later") {
        // The night title carries 7 and stands after the saved model, and the tab's spotModel() is
        // expected to be 7 afterwards.
        append(node("spotModelNight", "integer", "7", 9001));
    } else if (edit == "noIso") {
        // Changes the last letter so that the title is no longer recognised, which makes the
        // isoline values absent from the project.
        text.replace(QRegularExpression("hjbIsoValuesSetValue"), "hjbIsoValuesSetValu_");
    } else if (edit == "emptyFile") {
        text.replace("<value>/data/value.vf</value>", "<value></value>");
    } else if (edit == "wrongKind") {
        // Known titles with the wrong type: text for theta and a real for an integer count. Both
        // must be passed over, leaving the saved values.
        append(node("theta", "string", "0.1", 9001) + node("numberOfBins", "real", "5", 9002));
    } else if (edit == "badNumber") {
        // With three plants the numbers 1 to 3 are valid. 0, 9 and x address none of them and must
        // not change or add a plant.
        append(node("powerPlantCapacity 0", "real", "1", 9001) + node("powerPlantCost 9", "real", "2", 9002) +
               node("powerPlantEmission x", "real", "3", 9003));
    }
    QVERIFY(writeText(path, text));
    world fresh;
    // Set before loading, so that the "emptyFile" case can tell a name that was kept from one that
    // was overwritten with an empty string.
    fresh.portfolio->setValueFunctionHJBFileName("/kept/by/tab.vf");
    QVERIFY(fresh.generator->compositionOpen(path));
    const QStringList got = getters(fresh);
    if (edit == "reverse") {
        // Titles count plants from 1 and the tab from 0. Nuclear, renamed from 3 to 1, is now at
        // index 0 with its own capacity, and coal, renamed from 1 to 3, is at index 2 with its own
        // emission.
        QCOMPARE(fresh.portfolio->powerPlantName(0), QString("nuclear"));
        QCOMPARE(fresh.portfolio->powerPlantCapacity(0), 102.5);
        QCOMPARE(fresh.portfolio->powerPlantName(2), QString("coal"));
        QCOMPARE(fresh.portfolio->powerPlantEmission(2), 0.75);
    } else if (edit == "day") {
        QCOMPARE(fresh.spot->volatility(), 0.45);
        // The read-back sets the stored 2; the tab holds its grid at index 1.
        QVERIFY(fresh.hjb->setterCalls().contains("setGridDimension(2)"));
        QCOMPARE(fresh.hjb->gridDimension(), 1);
        QVERIFY(fresh.spot->setterCalls().contains("setEndHourDay(5)"));
        QVERIFY(fresh.spot->setterCalls().contains("setEndHourNight(6)"));
    } else if (edit == "later") {
        QCOMPARE(fresh.spot->spotModel(), 7);
    } else if (edit == "noIso") {
        QCOMPARE(fresh.hjb->isolinesZvalues(), QString());
    } else if (edit == "emptyFile") {
        QCOMPARE(fresh.portfolio->valueFunctionHJBFileName(), QString("/kept/by/tab.vf"));
    } else {
        // For "wrongKind" and "badNumber": the added nodes are ignored, so the tabs equal those
        // that were saved.
        QCOMPARE(got, saved);
    }
}

void tst_kelvaraRuns::sceneLookup()
{
    world w;
    // Two top-level nodes share the title "calibration", with the values 1 and 2, and a node
    // "inner" lies inside the body block of a loop.
    QVERIFY(w.generator->composer()->read(
        "<!DOCTYPE mox><mox><node x=\"0\" y=\"0\"  type=\"real\" title=\"calibration\" "
        "id=\"0\"><value>1</value></node>"
        "<node x=\"0\" y=\"0\"  type=\"real\" title=\"calibration\" id=\"1\"><value>2</value></node>"
        "<node x=\"0\" y=\"0\" w=\"300\" h=\"300\" type=\"while\" title=\"l\" id=\"4\">  <header x=\"0\" "
        "title=\"l\" "
        "y=\"0\" type=\"proxy\" id=\"5\"/>  <block w=\"300\" x=\"0\" title=\"Conditional\" y=\"30\" "
        "h=\"148\" "
        "blockid=\"0\" type=\"composite\" id=\"3\">  </block>  <block w=\"300\" x=\"0\" title=\"Body\" "
        "y=\"174\" "
        "h=\"96\" blockid=\"1\" type=\"composite\" id=\"2\"><node x=\"0\" y=\"0\"  type=\"real\" "
        "title=\"inner\" "
        "id=\"7\"><value>3</value></node>  </block>  <footer x=\"0\" title=\"\" y=\"276\" type=\"proxy\" "
        "id=\"6\"/></node></mox>"));
    // With equal titles the first node in the document is returned, so the value is 1 and not 2.
    moxComposerSceneNode *first = w.generator->getSceneNode("calibration");
    QVERIFY(first);
    QCOMPARE(valueOf(first->wrapee()), QString("1"));
    // The lookup does not go down into the blocks of a loop, and both a nested and an unknown
    // title give a null pointer.
    QVERIFY(!w.generator->getSceneNode("inner"));
    QVERIFY(!w.generator->getSceneNode("none"));
    // The spot tab finds no calibration process there and records nothing found.
    w.spot->readComposerSpotParameters();
    QCOMPARE(w.spot->setterCalls().last(), QString("readComposerSpotParameters()"));
    QCOMPARE(w.spot->lastComposerScene(), w.generator->composer()->scene());
    w.generator->composer()->clear();
}

void tst_kelvaraRuns::perspectives()
{
    world w;
    auto *compo = w.generator->findChild<QPushButton *>("mainWindowSegmentedButtonLeft");
    auto *dstrb = w.generator->findChild<QPushButton *>("mainWindowSegmentedButtonMiddle");
    QVERIFY(compo && dstrb);
    // Adding the boolean counts only the signals that report a button as checked; a button being
    // unchecked adds 0. The count must still be 0 at the end, after both switches.
    int toggles = 0;
    // The button checked emits nothing; the one the exclusive group unchecks may tell so.
    connect(dstrb, &QPushButton::toggled, this, [&](bool on) { toggles += on; });
    connect(compo, &QPushButton::toggled, this, [&](bool on) { toggles += on; });
    QList<QAction *> actions = w.generator->actions();
    QCOMPARE(actions.size(), 2);
    // Action 1 switches to the distribution view and action 0 back to the composer. The test
    // triggers the actions, not the buttons, and then checks that the buttons followed.
    actions.at(1)->trigger();
    QVERIFY(dstrb->isChecked());
    // isVisibleTo() asks whether the widget would show if the generator did, so the checks work
    // without the window being on screen, where isVisible() would be false.
    QVERIFY(w.generator->findChild<moxDistributor *>()->isVisibleTo(w.generator));
    QVERIFY(!w.generator->composer()->compass()->isVisibleTo(w.generator));
    QVERIFY(!w.generator->findChild<moxComposerFactoryView *>("factoryView")->isVisibleTo(w.generator));
    actions.at(0)->trigger();
    QVERIFY(compo->isChecked());
    QVERIFY(!w.generator->findChild<moxDistributor *>()->isVisibleTo(w.generator));
    QVERIFY(w.generator->composer()->compass()->isVisibleTo(w.generator));
    QVERIFY(w.generator->findChild<moxComposerSceneNodeEditor *>("nodeEditor")->isVisibleTo(w.generator));
    QCOMPARE(toggles, 0);
}

QTEST_MAIN(tst_kelvaraRuns)
#include "tst_kelvaraRuns.moc"
