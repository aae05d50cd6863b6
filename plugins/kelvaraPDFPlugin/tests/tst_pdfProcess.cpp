/*
 * Runs the kelvaraPDF process through the plugin manager and the process factory, and checks its
 * curves against outcomes that can be worked out by hand. A park holds the models, passes them to
 * a new process and must outlive it, because the process keeps the bundle by pointer. After
 * update(), curves() pairs the result vectors for the checks. A recording spot model counts
 * simulated paths, which shows how many were run and whether a refusal came before the first one.
 * Comparisons between runs depend on setting the random seed again before update().
 */
#include <QtTest>

#include <kelvaraCore/kelvaraAbstractPDF>
#include <kelvaraCore/kelvaraData>
#include <kelvaraCore/kelvaraReferencePeriod>
#include <kelvaraModelProductElec/Control>
#include <kelvaraModelProductElec/Emission>
#include <kelvaraModelProductElec/Tax>
#include <kelvaraModelProductElec/Utility>
#include <kelvaraModelProductElec/Wealth>
#include <kelvaraModelSpot/SpotExponentialOU>
#include <kelvaraPlants/PowerArray>
#include <kelvaraRandomStuff/kelvaraRandom>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPlugin>
#include <moxCore/moxPluginManager>
#include <moxLog/moxLog>

#include <QTemporaryDir>

#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <unistd.h>

namespace {

// Serves as the factory key, the expected identifier and, with "Plugin" appended, the plugin's
// name.
const QString type = QStringLiteral("kelvaraPDF");

// Gives the caller ownership. If the cast fails, the process is deleted here and the result is
// null; deleting null does nothing, so a create() that returned null needs no branch of its own.
std::unique_ptr<kelvaraAbstractPDF> createPDF()
{
    moxAbstractProcess *process = moxAbstractProcessFactory::instance()->create(type);
    auto *pdf = qobject_cast<kelvaraAbstractPDF *>(process);
    if (!pdf)
        delete process;
    return std::unique_ptr<kelvaraAbstractPDF>(pdf);
}

// What the copies of a recordingSpot saw, shared between them.
struct spotRecord
{
    // Counts the calls of simulate(), including those that give no numbers.
    int paths = 0;
    int nanPaths = 0; // the first nanPaths paths are not numbers
    std::size_t pathSize = 0;
    double dt = 0.0;
};

// Behaves as its base model but notes each simulated path. Copying it copies the shared pointer,
// so a path run on a clone is counted in the record that the test reads from its own object.
class recordingSpot : public SpotExponentialOU
{
public:
    recordingSpot(double kappa, double sigma, double mean, double scale)
        : SpotExponentialOU(kappa, sigma, mean, scale), record(std::make_shared<spotRecord>())
    {
    }
    // The base cannot know this class, so without the override a clone would lose the record and
    // the paths it spoils.
    Spot *clone() const override { return new recordingSpot(*this); }
    using SpotExponentialOU::simulate;
    // Overriding one overload hides the base's others, which the using line brings back. The
    // counters can change in a const method because they sit behind a pointer.
    void simulate(const double &dt, std::vector<double> &path) const override
    {
        ++record->paths;
        record->pathSize = path.size();
        record->dt = dt;
        // The count is already raised, so nanPaths = 20 spoils calls 1 to 20 and call 21 is real.
        // Returning before the base model runs leaves the random stream where the seed put it.
        if (record->paths <= record->nanPaths) {
            std::fill(path.begin(), path.end(), std::numeric_limits<double>::quiet_NaN());
            return;
        }
        SpotExponentialOU::simulate(dt, path);
    }

    std::shared_ptr<spotRecord> record;
};

// The second numbers, 20 and 40, lie on either side of the park's default spot scale of 30, and
// both lie far above the scale of 1 used in noDispatchGivesSpikes().
std::vector<PowerPlant> twoPlants()
{
    return {PowerPlant(10.0, 20.0, 0.5, "coal"), PowerPlant(5.0, 40.0, 1.0, "gas")};
}

// A park of plants with the spot model, emission, wealth, control, tax and utility around it.
struct park
{
    // Members are built in declaration order, and power, emission, wealth and control take
    // addresses of members above them. Moving one of those below its user would hand over an
    // object not yet constructed.
    std::vector<PowerPlant> plants;
    PowerArray power;
    Tax tax;
    Utility utility{1e-4};
    Emission emission;
    Wealth wealth;
    Control control;
    recordingSpot spot;
    kelvaraData data;
    kelvaraReferencePeriod period;

    // A taxRate of 0 removes the penalty, a low spotScale keeps the plants off and a volatility of
    // 0 makes the paths identical. Tests use each of these to get an outcome without spread.
    explicit park(std::vector<PowerPlant> list = twoPlants(), double taxRate = 10.0, double spotScale = 30.0,
                  double volatility = 0.3)
        : plants(list), power(&plants), tax(150.0, taxRate), emission(&power, 100.0),
          wealth(&power, 5.0, 30.0, 1000.0), control(&power, &utility, &tax),
          spot(0.5, volatility, 0.0, spotScale)
    {
        data.setSpot(&spot);
        data.setEmission(&emission);
        data.setWealth(&wealth);
        data.setControl(&control);
        data.setTax(&tax);
        data.setUtility(&utility);
        data.setPowerArray(&power);
        setHours("10:00:00");
    }
    // Start and end share one date, so the end hour is the duration: "10:00:00" gives 10 hours and
    // "00:30:00" half an hour. Call it before setOn(), as the process reads the period when it is
    // set.
    void setHours(const QString &end)
    {
        period.setStartDate("Mon Jan 2 2012");
        period.setEndDate("Mon Jan 2 2012");
        period.setStartHour("00:00:00");
        period.setEndHour(end);
    }
    // Starting at the spot scale, with a mean of 0, keeps the price at 30 when the volatility is
    // 0; constantOutcomesGiveSpikes() relies on that.
    void setOn(kelvaraAbstractPDF &pdf)
    {
        pdf.setData(&data);
        pdf.setReferencePeriod(&period);
        pdf.setInitialSpotPrice(spot.get_spot_scale());
    }
};

// Points at vectors the process owns, so it is usable while the process lives and shows new values
// after another update().
struct curve
{
    QString name;
    QVector<double> *x;
    QVector<double> *y;
};

// The order matters because tests index the list: 0 spot, 1 emission, 2 production, 3 wealth, 4
// utility, 5 penalty.
QList<curve> curves(const kelvaraAbstractPDF &pdf)
{
    return {{"spot", pdf.spotX(), pdf.spotY()},
            {"emission", pdf.totalEmissionX(), pdf.totalEmissionY()},
            {"production", pdf.totalProductionX(), pdf.totalProductionY()},
            {"wealth", pdf.wealthX(), pdf.wealthY()},
            {"utility", pdf.utilityX(), pdf.utilityY()},
            {"penalty", pdf.penalityX(), pdf.penalityY()}};
}

bool allNull(const kelvaraAbstractPDF &pdf)
{
    for (const curve &c : curves(pdf))
        if (c.x || c.y)
            return false;
    return !pdf.powerPlantsTotalEmission() && !pdf.powerPlantsTotalProduction();
}

// Σ Y w over the bins of a step curve.
double mass(const curve &c)
{
    double sum = 0.0;
    // Entries i and i + 1 are the two edges of one bin and share its density, so a step of 2
    // visits each bin once.
    for (int i = 0; i + 1 < c.x->size(); i += 2)
        sum += c.y->at(i) * (c.x->at(i + 1) - c.x->at(i));
    return sum;
}

// The unit spike of B bins on value for S paths, as the process writes it.
void verifySpike(const curve &c, double value, int B, int S)
{
    // With B = 10 and S = 1000 the width is 1 / 8000 = 0.000125, and the 8 inner bins of height
    // 1000 hold 8 * 1000 * 0.000125 = 1. B has to be above 2 for the divisor to be positive.
    const double w = 1.0 / ((B - 2) * double(S));
    // Centres the bins on value: half of the B widths lie below it, 0.000625 with the numbers
    // above.
    const double start = value - B * w / 2.0;
    QCOMPARE(c.x->size(), 2 * B);
    for (int k = 0; k < B; ++k) {
        QCOMPARE(c.x->at(2 * k), start + k * w);
        QCOMPARE(c.x->at(2 * k + 1), start + (k + 1) * w);
        // The two outer bins are empty, so the curve returns to zero on both sides of the spike.
        const double density = (k == 0 || k == B - 1) ? 0.0 : double(S);
        QCOMPARE(c.y->at(2 * k), density);
        QCOMPARE(c.y->at(2 * k + 1), density);
    }
}

// What print writes on standard output.
QString standardOutput(const std::function<void()> &print)
{
    // Text buffered earlier has to leave first, or it would end up in the capture.
    std::cout.flush();
    std::fflush(stdout);
    FILE *capture = std::tmpfile();
    // Swapping the descriptor catches C stdio and std::cout alike. The duplicate remembers the
    // real target so that it can be put back.
    const int saved = dup(fileno(stdout));
    dup2(fileno(capture), fileno(stdout));
    print();
    // Has to come before the dup2() that restores standard output, otherwise text still buffered
    // would miss the capture.
    std::cout.flush();
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    std::rewind(capture);
    QByteArray text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, capture)) > 0)
        text.append(buffer, int(n));
    std::fclose(capture);
    return QString::fromLatin1(text);
}

// Lines logged while it lives, read back from a file destination.
class logLines
{
public:
    // dir is declared before path, so the directory exists when path is formed. The destructor
    // body detaches the file before dir removes the directory.
    logLines() : path(dir.path() + "/log.txt") { moxLogger::instance()->attachFile(path); }
    ~logLines() { moxLogger::instance()->detachFile(path); }
    // Reopens the file on each call, so lines logged since the last call are seen. The level is
    // matched at the start of a line, and a file that cannot be opened gives an empty list.
    QStringList lines(const QString &level)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split('\n').filter(QRegularExpression("^" + level));
    }

private:
    QTemporaryDir dir;
    QString path;
};

} // namespace

class tst_pdfProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pluginShell();
    void copiesStartEmpty();
    void defaultCurves();
    void pathGrid_data();
    void pathGrid();
    void preStepBatchAlone();
    void noDispatchGivesSpikes();
    void zeroTaxGivesPenaltySpike();
    void notNumbersDelayTheRanges();
    void notNumbersOnlyFail();
    void emissionFreePlantsGiveFiniteCurve();
    void constantOutcomesGiveSpikes();
    void spikeNeedsThreeBins();
    void refusedInputs_data();
    void refusedInputs();
};

// A failure here makes Qt Test skip the test functions, which need the plugin loaded. The last
// check confirms that the hour strings come out as 10 hours, on which the expected path lengths
// rest.
void tst_pdfProcess::initTestCase()
{
    const QString directory = qEnvironmentVariable("KELVARA_PLUGIN_DIR");
    QVERIFY(!directory.isEmpty());
    moxPluginManager::instance()->setPath(directory);
    moxPluginManager::instance()->load(QStringLiteral("libkelvaraPDFPlugin"));
    QVERIFY(moxPluginManager::instance()->plugin(type + "Plugin"));
    park check;
    QCOMPARE(check.period.duration(), 10.0);
}

void tst_pdfProcess::pluginShell()
{
    moxPlugin *plugin = moxPluginManager::instance()->plugin(type + "Plugin");
    QVERIFY(plugin);
    QCOMPARE(plugin->name(), type + "Plugin");
    QCOMPARE(plugin->types(), QStringList({type}));
    QVERIFY(plugin->description().isEmpty());
    QVERIFY(plugin->tags().isEmpty());
    QCOMPARE(moxAbstractProcessFactory::instance()->implementations("kelvaraAbstractPDF"),
             QStringList({type}));

    logLines log;
    // Loading has already registered the type, so registering it again fails: one warning is
    // logged, yet initialize() still returns true.
    QVERIFY(plugin->initialize());
    QCOMPARE(log.lines("WARN").size(), 1);
    QVERIFY(log.lines("WARN").first().trimmed().endsWith(" - Unable to register kelvaraPDF type"));

    const std::unique_ptr<kelvaraAbstractPDF> pdf = createPDF();
    QVERIFY(pdf);
    QCOMPARE(pdf->identifier(), type);
    QVERIFY(allNull(*pdf));
}

void tst_pdfProcess::copiesStartEmpty()
{
    park p;
    const std::unique_ptr<kelvaraAbstractPDF> pdf = createPDF();
    p.setOn(*pdf);
    pdf->setNumberOfMonteCarloSimulations(20);
    pdf->setNumberOfMonteCarloSimulationsPreStep(10);
    QCOMPARE(pdf->update(), 0);
    QVERIFY(pdf->spotX());

    // The clone takes over neither the inputs nor the results of the original, so its update()
    // stops at the missing bundle.
    const std::unique_ptr<moxAbstractObject> object(pdf->clone());
    auto *copy = qobject_cast<kelvaraAbstractPDF *>(object.get());
    QVERIFY(copy);
    QCOMPARE(copy->identifier(), type);
    QVERIFY(allNull(*copy));
    // An expected message that does not appear fails the test too, so this also checks the log
    // text.
    QTest::ignoreMessage(QtDebugMsg, "kelvaraPDF: the model bundle is not set");
    QVERIFY(copy->update() != 0);
    QVERIFY(allNull(*copy));
}

void tst_pdfProcess::defaultCurves()
{
    park p;
    const std::unique_ptr<kelvaraAbstractPDF> pdf = createPDF();
    p.setOn(*pdf);
    QCOMPARE(pdf->update(), 0);
    // The default 100 pre-step paths count towards the default 1000 and are not added to them.
    QCOMPARE(p.spot.record->paths, 1000);
    const QList<curve> first = curves(*pdf);
    for (const curve &c : first) {
        QCOMPARE(c.x->size(), 20);
        QCOMPARE(c.y->size(), 20);
        for (int i = 0; i + 1 < 20; ++i)
            QVERIFY2(c.x->at(i) <= c.x->at(i + 1), qPrintable(c.name));
        // The right edge of one bin is stored again as the left edge of the next: entries 1 and 2
        // are equal, then 3 and 4, and so on.
        for (int k = 1; k < 10; ++k)
            QCOMPARE(c.x->at(2 * k - 1), c.x->at(2 * k));
        for (int i = 0; i < 20; ++i)
            QVERIFY2(std::isfinite(c.x->at(i)) && std::isfinite(c.y->at(i)) && c.y->at(i) >= 0.0,
                     qPrintable(c.name));
        QVERIFY2(std::fabs(mass(c) - 1.0) < 1e-9,
                 qPrintable(c.name + ": " + QString::number(mass(c), 'g', 17)));
    }
    // The outcomes vary on this park: none of the curves is a spike.
    for (const curve &c : first)
        QVERIFY2(c.y->at(0) > 0.0 && c.y->at(19) > 0.0, qPrintable(c.name));
    // Even a successful run leaves the per-plant vectors null here, so a caller has to test for
    // that.
    QVERIFY(!pdf->powerPlantsTotalEmission());
    QVERIFY(!pdf->powerPlantsTotalProduction());

    // A second run refills the same vectors and continues the random stream.
    const QVector<double> spotBefore = *pdf->spotX();
    QCOMPARE(pdf->update(), 0);
    const QList<curve> second = curves(*pdf);
    for (int i = 0; i < first.size(); ++i) {
        // Compares addresses, not contents: pointers taken after the first run still point at the
        // current results.
        QCOMPARE(second[i].x, first[i].x);
        QCOMPARE(second[i].y, first[i].y);
        QCOMPARE(second[i].x->size(), 20);
    }
    QVERIFY(*pdf->spotX() != spotBefore);
}

void tst_pdfProcess::pathGrid_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<double>("dt");
    QTest::addColumn<int>("values");
    QTest::newRow("10 h by 1 h") << "10:00:00" << 1.0 << 11;
    // 10 / 3 truncates to 3 steps, and a path holds one value more than it has steps, so 4. The
    // remaining hour is not simulated.
    QTest::newRow("10 h by 3 h") << "10:00:00" << 3.0 << 4;
    QTest::newRow("10 h by 0.5 h") << "10:00:00" << 0.5 << 21;
    // 0.5 / 1 truncates to 0 steps, which leaves a single value and is still a valid run.
    QTest::newRow("30 min by 1 h") << "00:30:00" << 1.0 << 1;
}

// N = duration / dt truncated; the model steps with dt itself.
void tst_pdfProcess::pathGrid()
{
    QFETCH(QString, end);
    QFETCH(double, dt);
    QFETCH(int, values);
    park p;
    p.setHours(end);
    const std::unique_ptr<kelvaraAbstractPDF> pdf = createPDF();
    p.setOn(*pdf);
    pdf->setSimulationTimeStep(dt);
    pdf->setNumberOfMonteCarloSimulations(5);
    pdf->setNumberOfMonteCarloSimulationsPreStep(5);
    // The period is read when it is set: a later null period changes nothing.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^kelvaraPDF: no reference period given"));
    pdf->setReferencePeriod(nullptr);
    QCOMPARE(pdf->update(), 0);
    QCOMPARE(int(p.spot.record->pathSize), values);
    QCOMPARE(p.spot.record->dt, dt);
}

// With S <= M only the last pre-step batch counts; later paths add to the ranges it fixed.
void tst_pdfProcess::preStepBatchAlone()
{
    park p;
    const std::unique_ptr<kelvaraAbstractPDF> pdf = createPDF();
    p.setOn(*pdf);
    pdf->setNumberOfMonteCarloSimulationsPreStep(50);

    // The seed is set to the same value before each run, so the three runs share their first 50
    // paths.
    kelvaraRandom::set_seed(7);
    pdf->setNumberOfMonteCarloSimulations(50);
    QCOMPARE(pdf->update(), 0);
    // Holds copies, because the next update() refills the vectors. Curve i takes place 2i for X
    // and 2i + 1 for Y.
    QList<QVector<double>> batch;
    for (const curve &c : curves(*pdf))
        batch << *c.x << *c.y;
    // Counts of 50 samples: Y w 50 is a whole number.
    for (const curve &c : curves(*pdf))
        for (int i = 0; i < 20; i += 2) {
            // The density of a bin is count / (50 * width), so a bin with 3 samples gives back 3
            // here.
            const double count = c.y->at(i) * (c.x->at(i + 1) - c.x->at(i)) * 50.0;
            QVERIFY2(std::fabs(count - std::round(count)) < 1e-6, qPrintable(c.name));
        }

    kelvaraRandom::set_seed(7);
    // Asking for 10 paths with batches of 50 still runs 50, hence the total of 100 over two runs.
    // Equal curves show that the densities are divided by the 50 samples binned and not by 10.
    pdf->setNumberOfMonteCarloSimulations(10);
    QCOMPARE(pdf->update(), 0);
    QList<QVector<double>> fewer;
    for (const curve &c : curves(*pdf))
        fewer << *c.x << *c.y;
    QCOMPARE(fewer, batch);
    QCOMPARE(p.spot.record->paths, 100);

    kelvaraRandom::set_seed(7);
    pdf->setNumberOfMonteCarloSimulations(150);
    QCOMPARE(pdf->update(), 0);
    const QList<curve> more = curves(*pdf);
    for (int i = 0; i < more.size(); ++i) {
        // The 100 paths after the batch change the heights but leave the bin edges alone.
        QCOMPARE(*more[i].x, batch[2 * i]);
        QVERIFY(*more[i].y != batch[2 * i + 1]);
    }
}

// Spot prices far below every production cost: nothing runs.
void tst_pdfProcess::noDispatchGivesSpikes()
{
    park p(twoPlants(), 10.0, 1.0);
    const std::unique_ptr<kelvaraAbstractPDF> pdf = createPDF();
    p.setOn(*pdf);
    QCOMPARE(pdf->update(), 0);
    const QList<curve> c = curves(*pdf);
    verifySpike(c[2], 0.0, 10, 1000);
    // 100 is the starting emission that park gives its Emission, so plants that stay off leave the
    // total there.
    verifySpike(c[1], 100.0, 10, 1000);
    QVERIFY(std::fabs(mass(c[2]) - 1.0) < 1e-9);
}

void tst_pdfProcess::zeroTaxGivesPenaltySpike()
{
    park p(twoPlants(), 0.0);
    const std::unique_ptr<kelvaraAbstractPDF> pdf = createPDF();
    p.setOn(*pdf);
    pdf->setNumberOfBins(6);
    pdf->setNumberOfMonteCarloSimulations(300);
    QCOMPARE(pdf->update(), 0);
    verifySpike(curves(*pdf)[5], 0.0, 6, 300);
    // The bins are 1 / (4 * 300) = 1/1200 wide and three of them lie below 0, so the first edge is
    // at -0.0025.
    QCOMPARE(pdf->penalityX()->at(0), -6 * (1.0 / (4 * 300.0)) / 2.0);
}

// A model that gives no numbers for two batches: the third fixes the ranges, as the first batch
// of the same draws does otherwise.
void tst_pdfProcess::notNumbersDelayTheRanges()
{
    QList<QVector<double>> results[2];
    for (int nanPaths : {0, 20}) {
        park p;
        p.spot.record->nanPaths = nanPaths;
        const std::unique_ptr<kelvaraAbstractPDF> pdf = createPDF();
        p.setOn(*pdf);
        pdf->setNumberOfMonteCarloSimulationsPreStep(10);
        pdf->setNumberOfMonteCarloSimulations(30);
        kelvaraRandom::set_seed(11);
        QCOMPARE(pdf->update(), 0);
        // The two spoiled batches of 10 come on top of the 30 requested paths, so 50 are run; they
        // use up none of the request.
        QCOMPARE(p.spot.record->paths, nanPaths + 30);
        for (const curve &c : curves(*pdf))
            results[nanPaths ? 1 : 0] << *c.x << *c.y;
    }
    QCOMPARE(results[1], results[0]);
}

void tst_pdfProcess::notNumbersOnlyFail()
{
    park p;
    // The path count cannot pass this limit, so no batch gives a number.
    p.spot.record->nanPaths = INT_MAX;
    const std::unique_ptr<kelvaraAbstractPDF> pdf = createPDF();
    p.setOn(*pdf);
    pdf->setNumberOfMonteCarloSimulationsPreStep(4);
    pdf->setNumberOfMonteCarloSimulations(10);
    int result = 0;
    QTest::ignoreMessage(QtDebugMsg, "kelvaraPDF: the samples of 50 pre-step batches could not be binned");
    // The checked lines are written to standard output and not to the Qt log, where
    // ignoreMessage() could match them.
    const QString output = standardOutput([&] { result = pdf->update(); });
    QVERIFY(result != 0);
    // The process gives up after 50 batches, which is 200 paths although 10 were requested.
    QCOMPARE(p.spot.record->paths, 50 * 4);
    const QStringList lines = output.split('\n');
    QVERIFY2(lines.size() >= 2 && lines[0].startsWith("stop :: error in floor q="), qPrintable(output));
    QCOMPARE(lines[0], QString("stop :: error in floor q=%1").arg(INT_MIN));
    QVERIFY2(lines[1].endsWith(' ') && lines[1].split(' ', Qt::SkipEmptyParts).size() == 3,
             qPrintable(output));
    for (const curve &c : curves(*pdf)) {
        // The vectors exist by now: a run that fails in binning leaves them empty, whereas an
        // input refused before the first run leaves them null.
        QVERIFY(c.x && c.y);
        QVERIFY(c.x->isEmpty() && c.y->isEmpty());
    }
}

// Production varies, emission stays at its initial value: the emission curve is a spike.
void tst_pdfProcess::emissionFreePlantsGiveFiniteCurve()
{
    // A third number of 0 keeps a plant from adding emission, however much it produces.
    park p({PowerPlant(10.0, 25.0, 0.0, "hydro"), PowerPlant(5.0, 35.0, 0.0, "wind")});
    const std::unique_ptr<kelvaraAbstractPDF> pdf = createPDF();
    p.setOn(*pdf);
    QCOMPARE(pdf->update(), 0);
    const QList<curve> c = curves(*pdf);
    verifySpike(c[1], 100.0, 10, 1000);
    QVERIFY(std::fabs(mass(c[2]) - 1.0) < 1e-9);
    // A spike has 0 in its first bin and 1000 in its inner ones, so a first density that is
    // neither shows that production is spread.
    QVERIFY(c[2].y->at(0) > 0.0 && c[2].y->at(0) != 1000.0);
    for (const curve &each : c)
        for (double y : *each.y)
            QVERIFY2(std::isfinite(y), qPrintable(each.name));
}

// A spot model without volatility: every outcome is the same on every path.
void tst_pdfProcess::constantOutcomesGiveSpikes()
{
    park p(twoPlants(), 10.0, 30.0, 0.0);
    const std::unique_ptr<kelvaraAbstractPDF> pdf = createPDF();
    p.setOn(*pdf);
    pdf->setNumberOfMonteCarloSimulationsPreStep(10);
    // Two paths remain after the pre-step batch of 10, matching the two messages expected below.
    pdf->setNumberOfMonteCarloSimulations(12);
    // The final spot is binned on a range of zero width: no bin can be computed.
    QTest::ignoreMessage(QtDebugMsg,
                         QString("Invalid index_histo %1 in kelvaraPDF plugin").arg(INT_MIN).toLatin1());
    QTest::ignoreMessage(QtDebugMsg,
                         QString("Invalid index_histo %1 in kelvaraPDF plugin").arg(INT_MIN).toLatin1());
    QCOMPARE(pdf->update(), 0);
    const QList<curve> c = curves(*pdf);
    // The first edge lies 5 widths of 1/96 below the centre, so adding them recovers the value. As
    // the value is taken from the curve itself, this checks the shape and not where the spike
    // sits.
    for (int i : {0, 3, 4})
        verifySpike(c[i], c[i].x->at(0) + 10 * (1.0 / (8 * 12.0)) / 2.0, 10, 12);
    // Pins the centre of the spot spike to the starting price.
    QCOMPARE(c[0].x->at(0) + 10 * (1.0 / (8 * 12.0)) / 2.0, 30.0);
}

void tst_pdfProcess::spikeNeedsThreeBins()
{
    park p(twoPlants(), 0.0);
    const std::unique_ptr<kelvaraAbstractPDF> pdf = createPDF();
    p.setOn(*pdf);
    // The zero tax rate leaves the penalty without spread, and the spike's width of 1 / ((B - 2) *
    // S) does not exist for B = 2.
    pdf->setNumberOfBins(2);
    pdf->setNumberOfMonteCarloSimulations(20);
    pdf->setNumberOfMonteCarloSimulationsPreStep(10);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^kelvaraPDF: an outcome without spread .* not 2$"));
    QVERIFY(pdf->update() != 0);
    // Whether an outcome has spread is known from its samples, so this failure comes after paths
    // have run.
    QCOMPARE(p.spot.record->paths, 20);
    for (const curve &c : curves(*pdf))
        QVERIFY(c.x->isEmpty() && c.y->isEmpty());

    // Outcomes that all vary need no spike: two bins are enough.
    park varying;
    const std::unique_ptr<kelvaraAbstractPDF> other = createPDF();
    varying.setOn(*other);
    // One bin takes the whole mass, so its density is 1 / width at both edges.
    other->setNumberOfBins(1);
    QCOMPARE(other->update(), 0);
    for (const curve &c : curves(*other))
        QCOMPARE(*c.y, QVector<double>({1.0 / (c.x->at(1) - c.x->at(0)), 1.0 / (c.x->at(1) - c.x->at(0))}));
}

// Each row names one change to an otherwise valid setup. The name has to match a string compared
// in refusedInputs(), or the inputs stay valid and the row fails. The message is matched as the
// beginning of the log text.
void tst_pdfProcess::refusedInputs_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("pre-step 0") << "preStep0"
                                << "the number of simulations per pre-step must be 1 or more";
    QTest::newRow("no simulation") << "simulations0"
                                   << "the number of Monte Carlo simulations must be 1 or more";
    QTest::newRow("no bin") << "bins0"
                            << "the number of bins must be 1 or more";
    QTest::newRow("dt 0") << "dt0"
                          << "the simulation time step must be a positive number of hours";
    QTest::newRow("dt -1") << "dt-1"
                           << "the simulation time step must be a positive number of hours";
    // Comparisons with a not-a-number are false, so a check for dt <= 0 alone would let this value
    // through.
    QTest::newRow("dt not a number") << "dtNaN"
                                     << "the simulation time step must be a positive number of hours";
    QTest::newRow("period ending before its start") << "backwards"
                                                    << "the reference period ends before it starts";
    // 10 h in steps of 1e-9 h makes 1e10 steps, beyond the 2147483647 that a 32-bit int step count
    // can hold.
    QTest::newRow("too many steps") << "tooLong"
                                    << "the reference period holds too many time steps";
    QTest::newRow("no bundle") << "noData"
                               << "the model bundle is not set";
    // The model is taken out after the process was given the bundle, so this row also shows that
    // update() looks at the bundle's current contents.
    QTest::newRow("no spot model") << "noSpot"
                                   << "the model bundle lacks one of";
    QTest::newRow("no plants") << "noPower"
                               << "the model bundle lacks one of";
}

void tst_pdfProcess::refusedInputs()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    park p;
    const std::unique_ptr<kelvaraAbstractPDF> pdf = createPDF();
    p.setOn(*pdf);
    if (change == "preStep0")
        pdf->setNumberOfMonteCarloSimulationsPreStep(0);
    else if (change == "simulations0")
        pdf->setNumberOfMonteCarloSimulations(0);
    else if (change == "bins0")
        pdf->setNumberOfBins(0);
    else if (change == "dt0")
        pdf->setSimulationTimeStep(0.0);
    else if (change == "dt-1")
        pdf->setSimulationTimeStep(-1.0);
    else if (change == "dtNaN")
        pdf->setSimulationTimeStep(std::nan(""));
    else if (change == "backwards") {
        // Start 12:00 now lies after the end at 10:00. The period is handed over again because
        // setOn() already had it read.
        p.period.setStartHour("12:00:00");
        pdf->setReferencePeriod(&p.period);
    } else if (change == "tooLong")
        pdf->setSimulationTimeStep(1e-9);
    else if (change == "noData")
        pdf->setData(nullptr);
    else if (change == "noSpot")
        p.data.setSpot(nullptr);
    else if (change == "noPower")
        p.data.setPowerArray(nullptr);
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression("^kelvaraPDF: " + QRegularExpression::escape(message)));
    QVERIFY(pdf->update() != 0);
    // Zero paths and null results show that the refusal comes before any path is simulated and
    // before the result vectors are created.
    QCOMPARE(p.spot.record->paths, 0);
    QVERIFY(allNull(*pdf));
}

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_pdfProcess)

#include "tst_pdfProcess.moc"
