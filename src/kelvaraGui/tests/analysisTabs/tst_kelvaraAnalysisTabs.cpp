// The producer-portfolio and density tabs: start state, CO2 and control-path rules, plant boxes, the
// checks of a run with crafted files, and the density checks.

#include "../criticalBoxCatcher.h"
#include "../generatorFixture.h"
#include "../inspectorFields.h"

#include <kelvaraCore/kelvaraValueFunctionFile.h>
#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraPDFView>
#include <kelvaraGui/kelvaraPortfolioView>
#include <kelvaraGui/kelvaraPushButton>
#include <kelvaraGui/kelvaraScrollArea>
#include <kelvaraGui/kelvaraSpotView>

#include <QCheckBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns the text the box shows beside the field f. A label that is missing or is not a button
// gives an empty string, because qobject_cast yields null for both, so a failed comparison reports
// text instead of crashing.
QString labelText(kelvaraGroupBox *box, QWidget *f)
{
    QAbstractButton *label = qobject_cast<QAbstractButton *>(box->labelFromWidget(f));
    return label ? label->text() : QString();
}

// The id is a position in the order findChildren() returns the check boxes, so this relies on the
// group creating them in id order. click() acts as the user would, signals included, where setting
// the state directly would skip the click handling under test.
void clickId(kelvaraCheckBoxGroup *group, int id)
{
    group->findChildren<QCheckBox *>().at(id)->click();
}

// A value-function file: two axes and count blocks of nE x nS values.
QByteArray valueFunction(qint32 nE, qint32 nS, qint32 count, int blocks)
{
    // Layout: a 4-byte nE, nE doubles, a 4-byte nS, nS doubles, a 4-byte count, then the blocks,
    // with raw values in the machine's own byte order and no padding. With nE = 3 and nS = 2 the
    // header takes 4 + 24 + 4 + 16 + 4 = 52 bytes and one block 6 * 8 = 48, so a file with one
    // block has 100 bytes.
    QByteArray bytes;
    auto put = [&bytes](const void *p, int n) { bytes.append(static_cast<const char *>(p), n); };
    const double zero = 0;
    put(&nE, 4);
    for (int i = 0; i < nE; ++i)
        put(&zero, 8);
    put(&nS, 4);
    for (int i = 0; i < nS; ++i)
        put(&zero, 8);
    // count is only what the file claims; blocks decides how much data follows. Keeping them apart
    // lets a caller build a file whose length contradicts its header.
    put(&count, 4);
    for (int i = 0; i < blocks * nE * nS; ++i)
        put(&zero, 8);
    return bytes;
}

// Replaces any file at path. The QFile closes when it goes out of scope, so the bytes are flushed
// before the caller lets the tab open the file. A failed open or a short write gives false.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Most tests build their own tabs, act on them through widgets found by section title and label,
// and compare message boxes and run signals with what is expected. Two things outlive a test: the
// working directory, where the tabs write spotFile.txt by relative name, and the view factory's
// registrations. A new test must remove leftovers of the first itself; cleanup() deals with the
// second.
class tst_kelvaraAnalysisTabs : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Working directory from before the tests, restored at the end so that the temporary folder is
    // no longer the current one when its destructor removes it.
    QString startDirectory;

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase() stops the run before any test function starts, so a
        // view type that is not registered shows up here and not as odd failures later.
        QVERIFY(kelvaraPlotView::registered());
        QVERIFY(kelvaraChartView::registered());
        QVERIFY(kelvaraMultipleViews::registered());
        // The generator loads compositions without asking about missing plugins.
        moxComposerReader::setHeadless(true);
        // Must be read before the next line changes the directory. From then on, relative names
        // such as spotFile.txt land in the temporary folder.
        startDirectory = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void cleanupTestCase() { QDir::setCurrent(startDirectory); }
    void cleanup()
    {
        // Runs after each test function and each data row. The factory is a single shared
        // instance, so view names left by one row would still be there for the next.
        for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
            moxAbstractViewFactory::instance()->remove(name);
    }

    // Checks the tab exactly as constructed, before any setter or click. Titles and labels are
    // compared as literal text, and the other tests find their widgets by the same strings, so
    // renaming one in the tab means changing it throughout this class.
    void portfolioStartState()
    {
        kelvaraPortfolioTab tab;
        QStringList titles;
        for (kelvaraGroupBox *box : sectionsOf(&tab))
            titles << box->title();
        QCOMPARE(titles, QStringList({"Reference period for the simulation", "Financial managment",
                                      "CO2 regulation rules", "Contractual share", "Control path simulation",
                                      "Graphs", "Power plants", "Power plant"}));
        QVERIFY(field<kelvaraLineEdit>(&tab, "Financial managment", "Elasticity of the utility function "));
        // A new tab already holds one plant. The density tests depend on this: they name plant 0
        // without adding it first.
        QCOMPARE(tab.numberOfPowerPlants(), 1);
        kelvaraGroupBox *plant = section(&tab, "Power plant");
        QCOMPARE(plant->objectName(), QString("powerPlant"));
        for (const char *tag : {"name", "emission", "cost", "capacity"})
            QVERIFY(qobject_cast<kelvaraLineEdit *>(plant->fieldFromTag(tag)));
        QCOMPARE(labelText(plant, plant->fieldFromTag("cost")), QString::fromUtf8("Marginal production cost (€/MWh)"));
        QCOMPARE(qobject_cast<QPushButton *>(plant->fieldFromTag("Delete"))->text(), QString("Apply"));
        QCOMPARE(tab.taxState(), 0);
        QCOMPARE(tab.taxType(), 0);
        kelvaraGroupBox *co2 = section(&tab, "CO2 regulation rules");
        auto *allocation = field<kelvaraLineEdit>(&tab, "CO2 regulation rules", "Initial allocation");
        QCOMPARE(allocation->text(), QString("0"));
        QVERIFY(!allocation->isEnabled());
        QStringList labels;
        // The labels in the box are push buttons with the object name "label", so their text is
        // collected from buttons and not from QLabel.
        for (QPushButton *b : co2->findChildren<QPushButton *>("label"))
            labels << b->text();
        QVERIFY(labels.contains("Tax rate"));
        auto *browse = field<kelvaraPushButton>(&tab, "Control path simulation", "Value function file");
        QCOMPARE(browse->text(), QString("Browse..."));
        QVERIFY(!browse->isEnabled());
        QCOMPARE(tab.controlPathType(), 0);
        QCOMPARE(tab.resetGraphsBeforeSimulation(), 0);
        QCOMPARE(field<kelvaraPushButton>(&tab, "Control path simulation", "Simulate")->objectName(), QString("run"));
        // Building the tab must not itself be recorded as setter calls; noThenQuota() compares the
        // whole list and would otherwise see extra entries.
        QVERIFY(tab.setterCalls().isEmpty());
    }

    // State 0 is yes and 1 is no; type 0 is tax and 1 is quota. The rate and allocation columns
    // hold the text expected after "12" and "5" were entered. Yes with quota keeps both, yes with
    // tax resets the allocation to "0", and no resets both and disables the type as well.
    void co2Rules_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("typeOn");
        QTest::addColumn<QString>("rateLabel");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("rateOn");
        QTest::addColumn<QString>("allocation");
        QTest::addColumn<bool>("allocationOn");
        QTest::newRow("yes tax") << 0 << 0 << true << "Tax rate" << "12" << true << "0" << false;
        QTest::newRow("yes quota") << 0 << 1 << true << "Penality" << "12" << true << "5" << true;
        QTest::newRow("no tax") << 1 << 0 << false << "Tax rate" << "0" << false << "0" << false;
        QTest::newRow("no quota") << 1 << 1 << false << "Penality" << "0" << false << "0" << false;
    }

    void co2Rules()
    {
        QFETCH(int, state);
        QFETCH(int, type);
        QFETCH(bool, typeOn);
        QFETCH(QString, rateLabel);
        QFETCH(QString, rate);
        QFETCH(bool, rateOn);
        QFETCH(QString, allocation);
        QFETCH(bool, allocationOn);
        kelvaraPortfolioTab tab;
        kelvaraGroupBox *co2 = section(&tab, "CO2 regulation rules");
        auto *combo = field<kelvaraComboBox>(&tab, "CO2 regulation rules", "Type");
        auto *alloc = field<kelvaraLineEdit>(&tab, "CO2 regulation rules", "Initial allocation");
        // The type and both numbers are set before the state is clicked, so that there are values
        // for the rule to keep or reset. setText() also works on a disabled field, which is how
        // "5" gets into the allocation while tax is chosen.
        combo->setCurrentIndex(type);
        alloc->setText("5");
        // The label of the rate field changes between "Tax rate" and "Penality", so the field is
        // found as the line edit that is not the allocation. This holds only while the box has
        // exactly two line edits; with a third, the loop would keep the last one found.
        QLineEdit *rateField = nullptr;
        for (kelvaraLineEdit *e : co2->findChildren<kelvaraLineEdit *>())
            if (e != alloc)
                rateField = e;
        rateField->setText("12");
        clickId(field<kelvaraCheckBoxGroup>(&tab, "CO2 regulation rules", "State"), state);
        QCOMPARE(tab.taxState(), state);
        QCOMPARE(combo->isEnabled(), typeOn);
        QCOMPARE(labelText(co2, rateField), rateLabel);
        QCOMPARE(rateField->text(), rate);
        QCOMPARE(rateField->isEnabled(), rateOn);
        QCOMPARE(alloc->text(), allocation);
        QCOMPARE(alloc->isEnabled(), allocationOn);
    }

    // Quota is chosen while regulation is off, then regulation is turned on. The allocation field
    // must become editable at that point, although the type itself did not change in the last
    // step.
    void noThenQuota()
    {
        kelvaraPortfolioTab tab;
        tab.setTaxState(1);
        tab.setTaxType(1);
        tab.setTaxState(0);
        QCOMPARE(tab.allocation(), 0.0);
        QVERIFY(field<kelvaraLineEdit>(&tab, "CO2 regulation rules", "Initial allocation")->isEnabled());
        // An index out of range leaves the state at 0, yet the call is still recorded: the list
        // holds what was asked for, not what took effect.
        tab.setTaxState(5);
        QCOMPARE(tab.taxState(), 0);
        QCOMPARE(tab.setterCalls(), QStringList({"setTaxState(1)", "setTaxType(1)", "setTaxState(0)", "setTaxState(5)"}));
    }

    void controlPathRule()
    {
        kelvaraPortfolioTab tab;
        auto *browse = field<kelvaraPushButton>(&tab, "Control path simulation", "Value function file");
        auto *combo = field<kelvaraComboBox>(&tab, "Control path simulation", "Type");
        combo->setCurrentIndex(combo->findText("Optimal HJB"));
        QVERIFY(browse->isEnabled());
        // The button shows the name up to its first dot, so "/data/vf.final.txt" reads "vf", while
        // the getter further down still returns the full path.
        tab.setValueFunctionHJBFileName("/data/vf.final.txt");
        QCOMPARE(browse->text(), QString("vf"));
        // Leaving the HJB type disables the button but keeps the chosen file, so going back does
        // not require picking it again.
        combo->setCurrentIndex(combo->findText("Marginal cost"));
        QVERIFY(!browse->isEnabled());
        QCOMPARE(browse->text(), QString("vf"));
        QCOMPARE(tab.valueFunctionHJBFileName(), QString("/data/vf.final.txt"));
        // Seven significant digits: the default six of Qt's number formatting would show 0.123457
        // and lose the last one.
        tab.setWealth(0.1234567);
        QCOMPARE(field<kelvaraLineEdit>(&tab, "Financial managment", "Initial wealth")->text(), QString("0.1234567"));
        // Text that is not a number reads as 0.
        field<kelvaraLineEdit>(&tab, "Financial managment", "Initial wealth")->setText("abc");
        QCOMPARE(tab.wealth(), 0.0);
    }

    void plants()
    {
        kelvaraPortfolioTab tab;
        // Taken before plants are added, because the scroll area must not become narrower as boxes
        // are inserted.
        const int width = tab.findChild<kelvaraScrollArea *>()->width();
        auto *add = field<kelvaraPushButton>(&tab, "Power plants", "New");
        QCOMPARE(add->text(), QString("Add"));
        add->click();
        add->click();
        QCOMPARE(tab.numberOfPowerPlants(), 3);
        QVERIFY(tab.findChild<kelvaraScrollArea *>()->width() >= width);
        for (int i = 0; i < 3; ++i)
            tab.setPowerPlantName(i, QString("plant%1").arg(i));
        tab.setPowerPlantCapacity(1, 450.25);
        // The distinct names and the capacity on plant 1 make the shift visible: after the first
        // box is deleted, plant1 must be at index 0 together with its 450.25, and plant2 at index
        // 1.
        QList<kelvaraGroupBox *> boxes = tab.findChildren<kelvaraGroupBox *>("powerPlant");
        qobject_cast<QPushButton *>(boxes.at(0)->fieldFromTag("Delete"))->click();
        QCOMPARE(tab.numberOfPowerPlants(), 2);
        QCOMPARE(tab.powerPlantName(0), QString("plant1"));
        QCOMPARE(tab.powerPlantCapacity(0), 450.25);
        QCOMPARE(tab.powerPlantName(1), QString("plant2"));
        // A widget given to deleteLater() goes away only when its DeferredDelete event is handled,
        // and no event loop runs here. Sending the event by hand lets the next line prove that the
        // box is really gone and not merely uncounted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(tab.findChildren<kelvaraGroupBox *>("powerPlant").size(), 2);
        tab.clean();
        QCOMPARE(tab.numberOfPowerPlants(), 0);
    }

    // A setup reads "kind:argument", and an empty message means the run must start. Some rows also
    // fix the order of the checks: two empty names report the duplicate, not the missing name.
    void checks_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("no spot prices") << "noPrices" << "Electric market must be updated";
        QTest::newRow("no plant") << "noPlant" << "One power plant at least must be added";
        QTest::newRow("blank") << "name:Plant A" << "Name of power plants must not have a space character.";
        QTest::newRow("quote") << "name:a\"b" << "Name of power plants must not hold the characters \" < > &.";
        QTest::newRow("markup") << "name:a<b>" << "Name of power plants must not hold the characters \" < > &.";
        QTest::newRow("ampersand") << "name:a&b" << "Name of power plants must not hold the characters \" < > &.";
        QTest::newRow("duplicate") << "twice:coal" << "Names of power plants must differ.";
        QTest::newRow("two empty") << "twice:" << "Names of power plants must differ.";
        QTest::newRow("reserved") << "name:wealth" << "Name of power plant wealth is reserved.";
        QTest::newRow("empty name") << "name:" << "Name of power plant 1 must not be empty.";
        QTest::newRow("second empty") << "second:" << "Name of power plant 2 must not be empty.";
        // Only the space character counts as blank, so a tab is accepted.
        QTest::newRow("tab in a name passes") << "name:a\tb" << "";
        QTest::newRow("HJB without file") << "hjb:" << "Value function file name must be specified.";
        QTest::newRow("missing file") << "hjb:missing" << "Wrong value function file name";
        QTest::newRow("shorter than header") << "hjb:short" << "Wrong value function file name";
        QTest::newRow("negative count") << "hjb:negative" << "Wrong value function file name";
        QTest::newRow("length mismatch") << "hjb:length" << "Wrong value function file name";
        // Steps are one fewer than levels: 9 levels make 8 steps and 25 prices make 24. The next
        // row has 25 of each, so 24 equals 24 and it passes.
        QTest::newRow("9 levels, 25 prices")
            << "hjb:nine" << "Number of time steps of HJB file (8) is not the same than the spot (24)";
        QTest::newRow("25 levels passes") << "hjb:match" << "";
        QTest::newRow("marginal cost opens no file") << "marginal:missing" << "";
    }

    // Starts from a setup that passes, with a plant named coal and 25 prices, and then spoils the
    // one thing its row names. The message can therefore come from that change alone.
    void checks()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        generatorFixture::world w(false);
        w.portfolio->setSpotTab(w.spot);
        w.portfolio->powerAdded();
        w.portfolio->setPowerPlantName(0, "coal");
        // The rows share one working directory, so a file written by an earlier row would make the
        // existence check at the end meaningless.
        QFile::remove("spotFile.txt");
        if (setup != "noPrices") {
            QVector<QPointF> samples;
            for (int i = 0; i < 25; ++i)
                samples << QPointF(i, 30 + i);
            QVERIFY(w.addCurve("ElectricityMarketSpotPrice", "spot", Qt::red, samples));
        }
        // The split is at the first colon only. "name:wealth" gives "name" and "wealth";
        // "noPrices" has no colon, so it is all kind with an empty argument.
        const QString kind = setup.section(':', 0, 0);
        const QString arg = setup.section(':', 1);
        if (kind == "noPlant")
            w.portfolio->clean();
        if (kind == "name")
            w.portfolio->setPowerPlantName(0, arg);
        if (kind == "second") {
            w.portfolio->powerAdded();
            w.portfolio->setPowerPlantName(1, arg);
        }
        if (kind == "twice") {
            w.portfolio->setPowerPlantName(0, arg);
            w.portfolio->powerAdded();
            w.portfolio->setPowerPlantName(1, arg);
        }
        if (kind == "hjb" || kind == "marginal") {
            // Type 2 is the path that reads the value-function file. Type 1 is marginal cost,
            // which must pass even though the named file does not exist.
            w.portfolio->setControlPathType(kind == "hjb" ? 2 : 1);
            const QString path = dir.filePath(arg + ".vf");
            // Each argument breaks one property. "short" keeps 20 of 100 bytes and ends inside the
            // first axis; "negative" is a complete 52-byte header with count -1; "length" claims
            // two blocks, 96 bytes, but holds 48. "nine" and "match" are well formed and differ
            // only in their number of levels.
            QByteArray bytes;
            if (arg == "short")
                bytes = valueFunction(3, 2, 1, 1).left(20);
            else if (arg == "negative")
                bytes = valueFunction(3, 2, -1, 0);
            else if (arg == "length")
                bytes = valueFunction(3, 2, 2, 1);
            else if (arg == "nine")
                bytes = valueFunction(3, 2, 9, 9);
            else if (arg == "match")
                bytes = valueFunction(3, 2, 25, 25);
            // For "missing" no bytes were made, so the path is set below but nothing exists there.
            // With an empty argument the path is not set at all, which is the case of no file
            // chosen.
            if (!bytes.isEmpty())
                QVERIFY(writeBytes(path, bytes));
            if (!arg.isEmpty())
                w.portfolio->setValueFunctionHJBFileName(path);
        }
        // The spy and the box catcher must both exist before the click, since the checks and the
        // signal happen during it.
        QSignalSpy runs(w.portfolio, &kelvaraPortfolioTab::controlPathClicked);
        criticalBoxCatcher boxes;
        field<kelvaraPushButton>(w.portfolio, "Control path simulation", "Simulate")->click();
        // Joining the texts also checks how many boxes appeared: a second one would add "|" and
        // fail the comparison.
        QCOMPARE(boxes.texts.join("|"), message);
        if (!message.isEmpty())
            QCOMPARE(boxes.titles.first(), QString("Kel Vara"));
        QCOMPARE(runs.size(), message.isEmpty() ? 1 : 0);
        // The spot price file is written whenever prices exist, whatever a later check finds.
        QCOMPARE(QFile::exists("spotFile.txt"), setup != "noPrices");
        w.generator->composer()->clear();
    }

    void resetGraphs()
    {
        generatorFixture::world w(false);
        w.portfolio->setSpotTab(w.spot);
        w.portfolio->powerAdded();
        w.portfolio->setPowerPlantName(0, "coal");
        QVERIFY(w.addCurve("ElectricityMarketSpotPrice", "spot", Qt::red, {QPointF(0, 1), QPointF(1, 2)}));
        const QString name = w.portfolio->portfolioView()->views().firstKey();
        // Looks the view up again on each call instead of keeping a pointer across runs. -1 means
        // there is no such view, so it cannot be mistaken for an emptied plot, which gives 0.
        auto curves = [&] {
            auto *plot = w.view<kelvaraPlotView>(name);
            return plot ? plot->plotCurveList().size() : -1;
        };
        QVERIFY(w.addCurve(name, "kept", Qt::blue, {QPointF(0, 1)}));
        // Index 1 keeps the old curves and 0 clears them, as the counts after each run show.
        w.portfolio->setResetGraphsBeforeSimulation(1);
        criticalBoxCatcher boxes;
        auto *run = field<kelvaraPushButton>(w.portfolio, "Control path simulation", "Simulate");
        run->click();
        QCOMPARE(curves(), 1);
        w.portfolio->setResetGraphsBeforeSimulation(0);
        // A failed check leaves the curves.
        w.portfolio->setPowerPlantName(0, "a b");
        run->click();
        // Exactly one box also proves that the first run, with a good name, raised none.
        QTRY_COMPARE(boxes.texts.size(), 1);
        QCOMPARE(curves(), 1);
        w.portfolio->setPowerPlantName(0, "coal");
        // With the name valid again, the same setting now clears the plot, so clearing depends on
        // the checks having passed.
        run->click();
        QCOMPARE(curves(), 0);
        w.generator->composer()->clear();
    }

    void unwritableSpotFile()
    {
        generatorFixture::world w(false);
        w.portfolio->setSpotTab(w.spot);
        QVERIFY(w.addCurve("ElectricityMarketSpotPrice", "spot", Qt::red, {QPointF(0, 1)}));
        // The leftover file has to go first, because mkdir() fails when the name is taken. The
        // folder then blocks the tab from writing its prices.
        QFile::remove("spotFile.txt");
        QVERIFY(QDir().mkdir("spotFile.txt"));
        criticalBoxCatcher boxes;
        QVERIFY(!w.portfolio->checkData());
        // Removed before the comparison, because a failing QCOMPARE returns at once and would
        // leave the folder in the way of later tests.
        QDir().rmdir("spotFile.txt");
        QCOMPARE(boxes.texts, QStringList({"Unable to write file spotFile.txt: a folder of that name exists"}));
    }

    void densityStart()
    {
        kelvaraPDFTab tab;
        QStringList titles;
        for (kelvaraGroupBox *box : sectionsOf(&tab))
            titles << box->title();
        QCOMPARE(titles, QStringList({"Reference period for the simulation", "Parameters", "Monte-Carlo parameters",
                                      "Simulation", "Graphs"}));
        QCOMPARE(tab.resetGraphsBeforeSimulation(), 0);
        QCOMPARE(field<kelvaraPushButton>(&tab, "Simulation", "Simulate")->text(), QString("Run"));
        // The value must reach the field as text and come back from the getter as the same number.
        tab.setNumberOfBins(50);
        QCOMPARE(field<kelvaraLineEdit>(&tab, "Parameters", "Number of bins")->text(), QString("50"));
        QCOMPARE(tab.numberOfBins(), 50);
    }

    // The first three columns are typed text. The rows show that checking stops at the first
    // failure, in the order simulations, pre-step, bins, plants: with everything empty only the
    // first message appears. Bins must exceed 10, so 10 fails and 11 passes. Fractions are cut, so
    // 2.7 is accepted as 2 and 0.5 is refused as 0.
    void densityChecks_data()
    {
        QTest::addColumn<QString>("simulations");
        QTest::addColumn<QString>("preStep");
        QTest::addColumn<QString>("bins");
        QTest::addColumn<QString>("message");
        QTest::newRow("start state") << "" << "" << "" << "Number of Monte-Carlo simulations must be greater than 0";
        QTest::newRow("no pre-step") << "1000" << "" << "" << "Number of Monte-Carlo simulations pre-step must be greater than 0";
        QTest::newRow("bins 10") << "1000" << "100" << "10" << "Number of bins must be greater than 10";
        QTest::newRow("bins 11") << "1000" << "100" << "11" << "";
        QTest::newRow("negative") << "-5" << "100" << "11" << "Number of Monte-Carlo simulations must be greater than 0";
        QTest::newRow("2.7 reads 2") << "2.7" << "100" << "11" << "";
        QTest::newRow("0.5 reads 0") << "0.5" << "100" << "11" << "Number of Monte-Carlo simulations must be greater than 0";
        QTest::newRow("plants checked after") << "1000" << "100" << "11" << "Names of power plants must differ.";
    }

    // Range checks alone would not catch these: infinity is greater than any lower bound, and each
    // ordered comparison with NaN is false.
    void nonFiniteNumbersAreRefused_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<double>("value");
        QTest::newRow("wealth nan") << "wealth" << qQNaN();
        QTest::newRow("capacity inf") << "capacity" << qInf();
        QTest::newRow("cost -inf") << "cost" << -qInf();
    }

    // As in the HJB tab: a portfolio or plant number that is not finite gives a box, and neither the
    // control path nor the density runs.
    void nonFiniteNumbersAreRefused()
    {
        QFETCH(QString, where);
        QFETCH(double, value);
        kelvaraPortfolioTab portfolio;
        kelvaraPDFTab tab;
        // Links the two tabs, so that a density run also checks the plants and the portfolio
        // numbers.
        tab.setPortfolioTab(&portfolio);
        portfolio.setPowerPlantName(0, "inf");
        if (where == "wealth")
            portfolio.setWealth(value);
        else if (where == "capacity")
            portfolio.setPowerPlantCapacity(0, value);
        else
            portfolio.setPowerPlantCost(0, value);
        const QString message = "Numbers must be finite (a number too large to hold reads as infinite)";
        criticalBoxCatcher boxes;
        QVERIFY(!portfolio.checkPowerPlants());
        QSignalSpy runs(&tab, &kelvaraPDFTab::pdfClicked);
        // The density numbers are all valid, so only the portfolio can stop the run.
        QTest::keyClicks(field<kelvaraLineEdit>(&tab, "Monte-Carlo parameters", "Number of simulations"), "100");
        QTest::keyClicks(field<kelvaraLineEdit>(&tab, "Monte-Carlo parameters", "Number of simulations pre-step"), "100");
        QTest::keyClicks(field<kelvaraLineEdit>(&tab, "Parameters", "Number of bins"), "11");
        field<kelvaraPushButton>(&tab, "Simulation", "Simulate")->click();
        // One message comes from the direct checkPowerPlants() call and one from the click on
        // Simulate.
        QCOMPARE(boxes.texts, QStringList({message, message}));
        QCOMPARE(runs.size(), 0);
        // A plant named "inf" is a name, not a number.
        portfolio.setWealth(1000);
        // All three numbers are set again whichever one the row spoiled, so the final check passes
        // for each row with the plant still named "inf".
        portfolio.setPowerPlantCapacity(0, 1);
        portfolio.setPowerPlantCost(0, 30);
        QVERIFY(portfolio.checkPowerPlants());
    }

    void densityChecks()
    {
        QFETCH(QString, simulations);
        QFETCH(QString, preStep);
        QFETCH(QString, bins);
        QFETCH(QString, message);
        kelvaraPortfolioTab portfolio;
        kelvaraPDFTab tab;
        tab.setPortfolioTab(&portfolio);
        portfolio.setPowerPlantName(0, "coal");
        // This row needs a second plant with the same name. Its density numbers are valid, so the
        // plant message shows that the plants are checked too.
        if (QString(QTest::currentDataTag()) == "plants checked after") {
            portfolio.powerAdded();
            portfolio.setPowerPlantName(1, "coal");
        }
        // Typed as key events, so the input passes through the field's own editing rules, which
        // setText() would bypass. An empty string sends no keys and leaves the field in its start
        // state.
        QTest::keyClicks(field<kelvaraLineEdit>(&tab, "Monte-Carlo parameters", "Number of simulations"), simulations);
        QTest::keyClicks(field<kelvaraLineEdit>(&tab, "Monte-Carlo parameters", "Number of simulations pre-step"), preStep);
        QTest::keyClicks(field<kelvaraLineEdit>(&tab, "Parameters", "Number of bins"), bins);
        QSignalSpy runs(&tab, &kelvaraPDFTab::pdfClicked);
        criticalBoxCatcher boxes;
        field<kelvaraPushButton>(&tab, "Simulation", "Simulate")->click();
        QCOMPARE(boxes.texts.join("|"), message);
        QCOMPARE(runs.size(), message.isEmpty() ? 1 : 0);
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// below because a class with Q_OBJECT declared in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(tst_kelvaraAnalysisTabs)
#include "tst_kelvaraAnalysisTabs.moc"
