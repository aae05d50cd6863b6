// The producer-portfolio, density and HJB tabs as a user drives them: fields typed, buttons clicked,
// the generator running the compositions with the plugins. With KELVARA_SCREENSHOTS set to a folder,
// each tab is grabbed there as PNG after its run.

#include "../criticalBoxCatcher.h"
#include "../generatorFixture.h"
#include "../inspectorFields.h"

#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraHJBView>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraPDFView>
#include <kelvaraGui/kelvaraPortfolioView>
#include <kelvaraGui/kelvaraPushButton>
#include <kelvaraGui/kelvaraSpotView>
#include <kelvaraGui/kelvaraTab>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraRandomStuff/kelvaraRandom>
#include <moxComposer/moxComposerReader>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxAbstractViewFactory>
#include <moxCore/moxPluginManager>

#include <QCheckBox>
#include <QScrollArea>
#include <QGLWidget>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Finds the field by its section title and row label and types key by key, so validators and edit
// signals act as they do for a user. The old text is cleared first, as typed keys would be added
// to it. A failed check here leaves this helper only: the test is marked as failed, but its next
// lines still run.
void type(QWidget *tab, const QString &title, const QString &label, const QString &text)
{
    QLineEdit *edit = qobject_cast<QLineEdit *>(section(tab, title)->fieldFromTag(label));
    QVERIFY2(edit, qPrintable(title + " / " + label));
    edit->clear();
    QTest::keyClicks(edit, text);
}

// A disabled button ignores click(), so a rule that wrongly disables one shows up as a missing
// result in the test. The slots connected to the button have run when this returns, so callers can
// check results on the next line.
void click(QWidget *tab, const QString &title, const QString &label)
{
    QPushButton *button = qobject_cast<QPushButton *>(section(tab, title)->fieldFromTag(label));
    QVERIFY2(button, qPrintable(title + " / " + label));
    button->click();
}

// Adds up the points of all curves in the named plot view. A name that is unknown or belongs to
// another kind of view gives -1, which tells it apart from a plot with no points, 0; callers that
// want drawn data test for more than 0. Because it is a sum, a second set of curves in the same
// plot raises it.
int points(const QString &viewName)
{
    kelvaraPlotView *view = qobject_cast<kelvaraPlotView *>(moxAbstractViewFactory::instance()->view(viewName));
    if (!view)
        return -1;
    int total = 0;
    for (const kelvaraPlotCurve *curve : view->plotCurveList())
        total += curve->dataSize();
    return total;
}

void screenshot(QWidget *tab, const char *name)
{
    // Without the variable the helper does nothing, so a normal run neither shows nor resizes the
    // tab.
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    tab->resize(1200, 750);
    tab->show();
    // Lets the event loop run, so that the layout and the first paint are done before the grab.
    QTest::qWait(300);
    QImage image = tab->grab().toImage();
    // A widget grab leaves OpenGL views black: their frame buffers are painted in.
    QPainter painter(&image);
    for (QGLWidget *gl : tab->findChildren<QGLWidget *>()) {
        if (!gl->isVisible())
            continue;
        // Draws the scene now, so that the frame buffer read on the next line is current. mapTo()
        // turns the view's corner into the tab's coordinates, where the picture belongs.
        gl->updateGL();
        painter.drawImage(gl->mapTo(tab, QPoint(0, 0)), gl->grabFrameBuffer(false));
    }
    // The painter has to let go of the image before it is saved.
    painter.end();
    QVERIFY(image.save(folder + QLatin1Char('/') + QLatin1String(name)));
}

// Section by section, the enabled state of every field and the text of every button.
QStringList fieldStates(QWidget *tab)
{
    // Only direct children are listed, for the column as well as for each box, so a group box
    // nested in a section appears as one entry with its class name and state. A button gives its
    // text with 1 or 0 behind it, such as "Simulate1" when enabled. Order and length of the list
    // matter, since two lists are compared entry by entry.
    QStringList out;
    QWidget *column = tab->findChild<QScrollArea *>()->widget();
    for (kelvaraGroupBox *box : column->findChildren<kelvaraGroupBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        out << box->title();
        for (QWidget *w : box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                out << b->text() + QString::number(b->isEnabled());
            else
                out << QString("%1 %2").arg(w->metaObject()->className()).arg(w->isEnabled());
        }
    }
    return out;
}

// Every getter of the three tabs, with the enabled state and text of the fields the rules drive.
QStringList state(kelvaraTab &t)
{
    // Numbers are turned into text with QString::number(), which keeps six significant digits for
    // a double, so the comparison is no finer than that. The spot tab is reached but not read
    // here: its values are not part of the list.
    QStringList out;
    kelvaraPortfolioTab *p = t.portfolioTab();
    out << QString::number(p->wealth()) << QString::number(p->utility()) << QString::number(p->emission())
        << QString::number(p->taxState()) << QString::number(p->taxType()) << QString::number(p->taxRate())
        << QString::number(p->allocation()) << QString::number(p->otcElectricityProduction())
        << QString::number(p->otcPrice()) << QString::number(p->controlPathType()) << p->valueFunctionHJBFileName()
        << QString::number(p->resetGraphsBeforeSimulation()) << QString::number(p->numberOfPowerPlants());
    // Each plant adds four entries, so a project that comes back with another number of plants
    // changes the length of the list as well as its content.
    for (int i = 0; i < p->numberOfPowerPlants(); ++i)
        out << p->powerPlantName(i) << QString::number(p->powerPlantEmission(i))
            << QString::number(p->powerPlantCost(i)) << QString::number(p->powerPlantCapacity(i));
    out << fieldStates(p);
    kelvaraPDFTab *d = t.pdfTab();
    out << QString::number(d->numberOfBins()) << QString::number(d->numberOfMonteCarloSimulations())
        << QString::number(d->numberOfMonteCarloSimulationsPreStep())
        << QString::number(d->resetGraphsBeforeSimulation());
    kelvaraHJBTab *h = t.hjbTab();
    out << QString::number(h->theta()) << QString::number(h->cfl()) << QString::number(h->tolerance())
        << QString::number(h->numberOfTimeStepsImposed()) << QString::number(h->maximumNumberOfTimeSteps())
        << QString::number(h->numberOfPolicyIterations()) << QString::number(h->linearSolver())
        << QString::number(h->gridDimension()) << QString::number(h->emissionMinValue())
        << QString::number(h->emissionMaxValue()) << QString::number(h->emissionNumberOfValues())
        << QString::number(h->spotMinValue()) << QString::number(h->spotMaxValue())
        << QString::number(h->spotNumberOfValues()) << QString::number(h->viewRefreshTimeStep())
        << QString::number(h->writeValueFunctionHJBFile()) << h->valueFunctionHJBFileName()
        << QString::number(h->allowedSize()) << h->isolinesGraph() << QString::number(h->isolinesXaxis())
        << QString::number(h->isolinesYaxis()) << h->isolinesZvalues();
    out << fieldStates(h);
    return out;
}

} // namespace

// Runs each test on tabs of its own, while the plugin manager, the view factory, the random seed
// and the working directory belong to the whole process. initTestCase() loads the plugins and
// moves into a temporary folder, cleanup() empties the view factory after each test, and
// cleanupTestCase() goes back. The tests do not depend on each other's results, but within one
// test the steps build on each other.
class tst_kelvaraAnalysisRuns : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // The working directory before the tests, kept so that cleanupTestCase() can leave the
    // temporary folder.
    QString startDirectory;

    // The market of one day, hourly, run once; the plants typed into the portfolio tab.
    void prepare(generatorFixture::world &w)
    {
        // The fixture's tabs are separate objects without a kelvaraTab around them, so the links
        // and connections that its constructor makes are made here, as far as the tests need them.
        // The HJB tab can be missing, hence the checks for null.
        connect(w.spot, &kelvaraSpotTab::spotClicked, w.generator, &kelvaraComposerTab::onSpotClicked);
        connect(w.portfolio, &kelvaraPortfolioTab::controlPathClicked, w.generator,
                &kelvaraComposerTab::onControlPathClicked);
        connect(w.pdf, &kelvaraPDFTab::pdfClicked, w.generator, &kelvaraComposerTab::onPDFClicked);
        if (w.hjb)
            connect(w.hjb, &kelvaraHJBTab::hjbClicked, w.generator, &kelvaraComposerTab::onHJBClicked);
        w.portfolio->setSpotTab(w.spot);
        w.pdf->setSpotTab(w.spot);
        w.pdf->setPortfolioTab(w.portfolio);
        if (w.hjb) {
            w.hjb->setSpotTab(w.spot);
            w.hjb->setPortfolioTab(w.portfolio);
        }
        // One day from the start to 23:00 in steps of one hour gives 24 prices, which
        // controlPathAndDensity() checks and from which hjbRun() expects 23 time steps.
        w.spot->setStartDate("Mon Jan 2 2012");
        w.spot->setEndDate("Mon Jan 2 2012");
        w.spot->setEndHour("23:00:00");
        w.spot->setUnitOfTime("Hour");
        kelvaraComboBox *model = qobject_cast<kelvaraComboBox *>(section(w.spot, "Model")->fieldFromTag("Model"));
        model->setCurrentIndex(model->findText("Exponential CIR"));
        type(w.spot, "Spot parameters", "Initial spot price", "40");
        type(w.spot, "Spot parameters", "Spot scale", "1");
        type(w.spot, "Spot parameters", "Volatility", "0.3");
        type(w.spot, "Spot parameters", "Mean parameter", "3.5");
        type(w.spot, "Spot parameters", "Mean reversion", "0.5");
        // Set right before the click, so that the simulated prices start from the same seed in
        // each test, whatever drew random numbers earlier.
        kelvaraRandom::set_seed(5);
        click(w.spot, "Spot", "Simulate");

        QWidget *p = w.portfolio;
        type(p, "Financial managment", "Initial wealth", "1000");
        type(p, "Financial managment", "Elasticity of the utility function ", "0.5");
        type(p, "Financial managment", "Initial emission", "0");
        // Which regulation fields are enabled is left to the tab: the same value goes into each
        // enabled one, and the disabled ones keep what they hold, as a user could not type there
        // either.
        QList<kelvaraLineEdit *> co2 = section(p, "CO2 regulation rules")->findChildren<kelvaraLineEdit *>();
        for (kelvaraLineEdit *e : co2)
            if (e->isEnabled()) {
                e->clear();
                QTest::keyClicks(e, "20");
            }
        type(p, "Contractual share", "OTC Electricity production", "0");
        type(p, "Contractual share", "OTC price", "0");
        // Clicks as often as needed instead of a fixed number, so the start count of the tab does
        // not matter as long as it is at most two.
        while (w.portfolio->numberOfPowerPlants() < 2)
            click(p, "Power plants", "New");
        // One row per plant, its texts in the order of the tags used below: name, emission, cost,
        // capacity.
        const char *plants[2][4] = {{"coal", "0.9", "30", "400"}, {"gas", "0.4", "50", "300"}};
        QList<kelvaraGroupBox *> boxes = p->findChildren<kelvaraGroupBox *>("powerPlant");
        QCOMPARE(boxes.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const char *tags[4] = {"name", "emission", "cost", "capacity"};
            for (int k = 0; k < 4; ++k) {
                QLineEdit *e = qobject_cast<QLineEdit *>(boxes.at(i)->fieldFromTag(tags[k]));
                // There is no clear() here: the keys go behind whatever the field holds, so this
                // relies on the fields of new plants being empty.
                QTest::keyClicks(e, plants[i][k]);
            }
        }
    }

private slots:
    void initTestCase()
    {
        moxComposerReader::setHeadless(true);
        // A missing folder fails this function, and Qt Test then runs none of the test functions,
        // instead of letting each one fail for want of a plugin.
        const QString directory = qEnvironmentVariable("KELVARA_PLUGIN_DIR");
        QVERIFY(!directory.isEmpty());
        moxPluginManager::instance()->setPath(directory);
        // The manager is given names without the ending: "libaPlugin.so" loses its last three
        // characters and becomes "libaPlugin".
        QDir plugins(directory);
        for (const QString &file : plugins.entryList(QStringList() << "lib*Plugin.so"))
            moxPluginManager::instance()->load(file.chopped(3));
        // One implementation that has to come from the plugins stands for the load as a whole, so
        // a folder without usable plugins is noticed here and not in the middle of a run.
        QVERIFY(moxAbstractProcessFactory::instance()->implementations().contains("kelvaraSimulateSpot"));
        startDirectory = QDir::currentPath();
        // Runs write files under relative names, such as the "spotFile.txt" that is checked later;
        // from here on these land in the temporary folder.
        QDir::setCurrent(dir.path());
    }

    // Each row runs projectRoundTrip() once. The storage type travels as an int, so the
    // enumeration needs no registration as a meta type, and is cast back at the save.
    void projectRoundTrip_data()
    {
        QTest::addColumn<int>("storage");
        QTest::newRow("plain") << int(moxComposerWriter::PlainText);
        QTest::newRow("compressed") << int(moxComposerWriter::Compressed);
    }

    // Fills the tabs with values that differ from one another, saves them, opens the file in a
    // second set of tabs and compares what both report. No simulation is started, so this covers
    // the storing of fields and not the runs.
    void projectRoundTrip()
    {
        QFETCH(int, storage);
        // The number of the storage type is part of the name, so the two rows do not share a file.
        const QString path = dir.filePath(QString("project%1.kvr").arg(storage));
        QStringList saved;
        {
            // The block ends the life of the first tabs before the second ones are made, so what
            // the second set shows has to come from the file and not from objects still alive.
            kelvaraTab t;
            QWidget *p = t.portfolioTab();
            t.spotTab()->setStartDate("Mon Jan 2 2012");
            t.spotTab()->setEndDate("Fri Jan 6 2012");
            type(p, "Financial managment", "Initial wealth", "1500");
            type(p, "Financial managment", "Elasticity of the utility function ", "0.25");
            auto *co2 = qobject_cast<kelvaraComboBox *>(section(p, "CO2 regulation rules")->fieldFromTag("Type"));
            co2->setCurrentIndex(co2->findText("Quota with market"));
            type(p, "CO2 regulation rules", "Initial allocation", "120");
            while (t.portfolioTab()->numberOfPowerPlants() < 3)
                click(p, "Power plants", "New");
            QList<kelvaraGroupBox *> boxes = p->findChildren<kelvaraGroupBox *>("powerPlant");
            const char *names[3] = {"coal", "gas", "nuclear"};
            // The capacities become 100, 200 and 300, so plants restored in the wrong order would
            // not match. Emission and cost are left as the tab made them.
            for (int i = 0; i < 3; ++i) {
                QTest::keyClicks(qobject_cast<QLineEdit *>(boxes.at(i)->fieldFromTag("name")), names[i]);
                QTest::keyClicks(qobject_cast<QLineEdit *>(boxes.at(i)->fieldFromTag("capacity")),
                                 QString::number(100 * (i + 1)));
            }
            auto *pathType = qobject_cast<kelvaraComboBox *>(section(p, "Control path simulation")->fieldFromTag("Type"));
            pathType->setCurrentIndex(pathType->findText("Optimal HJB"));
            // Set through the setter and not typed. The test does not create this file: only the
            // name has to survive the save, and its two dots must not shorten it.
            t.portfolioTab()->setValueFunctionHJBFileName(dir.filePath("solution.final.txt"));

            QWidget *d = t.pdfTab();
            type(d, "Parameters", "Number of bins", "30");
            type(d, "Monte-Carlo parameters", "Number of simulations", "500");
            type(d, "Monte-Carlo parameters", "Number of simulations pre-step", "50");
            // The second box of the pair is "No". Clicking it moves the setting away from "Yes",
            // so a project that failed to store it would show.
            section(d, "Simulation")->fieldFromTag("Reset graphs before")->findChildren<QCheckBox *>().at(1)->click();

            QWidget *h = t.hjbTab();
            auto *scheme = qobject_cast<kelvaraComboBox *>(section(h, "Parameters")->fieldFromTag("Scheme"));
            scheme->setCurrentIndex(1);
            type(h, "Parameters", "Theta", "0.5");
            section(h, "Parameters")->fieldFromTag("Number of time steps imposed")->findChildren<QCheckBox *>().at(0)->click();
            type(h, "Parameters", "Maximum number of time steps", "77");
            // Both intervals get the same numbers, from 1 to 9 with 5 values.
            for (const char *interval : {"Emission interval", "Spot price interval"}) {
                type(h, interval, "Minimum value", "1");
                type(h, interval, "Maximum value", "9");
                type(h, interval, "Number of values", "5");
            }
            section(h, "Solver")->fieldFromTag("Save value function")->findChildren<QCheckBox *>().at(0)->click();
            t.hjbTab()->setValueFunctionHJBFileName(dir.filePath("hjb.out.txt"));
            type(h, "Isolines", "Values", "0.1 0.2");
            // Widgets released with deleteLater() remain children until their delete event is
            // handled, and fieldStates() would still list them. Handling these events first, here
            // and again after the opening, keeps both lists to the widgets that are in use.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            saved = state(t);
            QVERIFY(t.compositionSave(path, moxComposerWriter::Type(storage)));
        }
        kelvaraTab fresh;
        QVERIFY(fresh.compositionOpen(path));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList got = state(fresh);
        // Entry by entry, so that a failure names the index and both values. The loop stops at the
        // shorter list; the comparison of the sizes after it catches entries that are missing or
        // left over.
        for (int i = 0; i < qMin(got.size(), saved.size()); ++i)
            QVERIFY2(got.at(i) == saved.at(i), qPrintable(QString("%1: %2 != %3").arg(i).arg(got.at(i), saved.at(i))));
        QCOMPARE(got.size(), saved.size());
    }

    // Runs after each test function and each data row. The view factory outlives the tabs, so
    // without this a later test could find views of an earlier one under the same names and count
    // their curves.
    void cleanup()
    {
        for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
            moxAbstractViewFactory::instance()->remove(name);
    }

    // Leaves the temporary folder before it is removed together with the test object, then lets
    // the plugins go once no test needs them.
    void cleanupTestCase()
    {
        QDir::setCurrent(startDirectory);
        moxPluginManager::instance()->uninitialize();
    }

    // Takes the simulated market through a control path and then through the density runs. The
    // boxes are collected only after prepare(), so the comparisons with an empty list cover the
    // runs started here, and a failure prints the text of the box.
    void controlPathAndDensity()
    {
        generatorFixture::world w(false);
        prepare(w);
        criticalBoxCatcher boxes;
        QVERIFY2(w.spot->spotView()->spotPlotViewPrices().size() >= 24,
                 qPrintable(QString::number(w.spot->spotView()->spotPlotViewPrices().size())));
        click(w.portfolio, "Control path simulation", "Simulate");
        QCOMPARE(boxes.texts, QStringList());
        QVERIFY(QFile::exists("spotFile.txt"));
        // Names of plots without data are gathered instead of stopping at the first one, so a
        // failure lists them all. The test for 0 or less takes in views that do not exist, for
        // which points() gives -1.
        QStringList empty;
        for (const char *name : {"ControlPathWealthUtility", "ControlPathWealth", "ControlPathCumulatedTotalEmission",
                                 "ControlPathCumulatedTotalProductionCapacity",
                                 "ControlPathPowerPlantsProductionCapacity"})
            if (points(name) <= 0)
                empty << name;
        QCOMPARE(empty, QStringList());
        screenshot(w.portfolio, "kelvara-portfolio-control-path.png");

        QWidget *pdf = w.pdf;
        // Small counts keep the run short: the test asks whether each density is drawn, not how
        // exact it is.
        type(pdf, "Parameters", "Number of bins", "12");
        type(pdf, "Monte-Carlo parameters", "Number of simulations", "40");
        type(pdf, "Monte-Carlo parameters", "Number of simulations pre-step", "10");
        click(pdf, "Simulation", "Simulate");
        QCOMPARE(boxes.texts, QStringList());
        // The point counts of the first run are kept because the end of the test compares the
        // second run with them.
        QMap<QString, int> drawn;
        for (const char *name : {"PDFElectricitySpotPrice", "PDFCumulatedCO2Emissions",
                                 "PDFCumulatedElectricityProduction", "PDFWealth", "PDFUtility", "PDFPenalityPaid"})
            drawn.insert(name, points(name));
        for (const QString &name : drawn.keys())
            QVERIFY2(drawn.value(name) > 0, qPrintable(name));
        screenshot(w.pdf, "kelvara-density.png");
        // With "No" a second run adds its curves to the first ones.
        section(pdf, "Simulation")->fieldFromTag("Reset graphs before")->findChildren<QCheckBox *>().at(1)->click();
        click(pdf, "Simulation", "Simulate");
        QCOMPARE(boxes.texts, QStringList());
        // A run that cleared the plot first would leave about as many points as before; more
        // points than in the first run show that the old curves stayed.
        QVERIFY(points("PDFWealth") > drawn.value("PDFWealth"));
    }

    // Follows one HJB solution through its uses: the run writes the value function to a file, the
    // indifference price and the isolines are then computed, and at the end the control path is
    // simulated from the same file. A later step needs the earlier ones, so their order cannot be
    // changed.
    void hjbRun()
    {
        generatorFixture::world w(true);
        prepare(w);
        QWidget *h = w.hjb;
        // The fixture starts from zeros: the tab's own start values typed back.
        type(h, "Parameters", "CFL number", "0.7");
        type(h, "Parameters", "Tolerance", "1e-05");
        type(h, "Parameters", "Number of policy iterations", "15");
        type(h, "Solver", "View refresh time step", "10");
        // Not typed in this test: 24 hourly prices have 23 steps between them, and the tab has to
        // have this from the market. The LL suffix is there because QCOMPARE wants both sides to
        // be of the same type.
        QCOMPARE(w.hjb->maximumNumberOfTimeSteps(), 23LL);
        // Four values on each axis make a very small grid, which is enough to see that a surface
        // and a file come out.
        type(h, "Emission interval", "Minimum value", "0");
        type(h, "Emission interval", "Maximum value", "100");
        type(h, "Emission interval", "Number of values", "4");
        type(h, "Spot price interval", "Minimum value", "0");
        type(h, "Spot price interval", "Maximum value", "200");
        type(h, "Spot price interval", "Number of values", "4");
        qobject_cast<kelvaraComboBox *>(section(h, "Parameters")->fieldFromTag("Linear solver"))->setCurrentIndex(3);
        const QString file = dir.filePath("value.vf");
        section(h, "Solver")->fieldFromTag("Save value function")->findChildren<QCheckBox *>().at(0)->click();
        // Uses the setter, so no file dialog opens during the test. The full path keeps the result
        // independent of the working directory.
        w.hjb->setValueFunctionHJBFileName(file);
        criticalBoxCatcher boxes;
        click(h, "Solver", "Simulate");
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join("|")));
        // Checked for null in the next line: the view may be missing if the run stopped early, and
        // reading its size would then crash the test instead of failing it.
        auto *surface = w.view<kelvaraPlot3DView>("HJBValueFunctionSurface");
        QVERIFY(surface && surface->numberOfPointsX() > 0);
        // A file that does not exist has size 0 as well, so this covers both a missing and an
        // empty result.
        QVERIFY(QFileInfo(file).size() > 0);

        // The indifference price, then two isolines of the value function.
        connect(w.hjb, &kelvaraHJBTab::hjbIndifferencePriceClicked, w.generator,
                &kelvaraComposerTab::onHJBIndifferencePriceClicked);
        // prepare() connects the main HJB run alone; without these two connections the clicks
        // below would not reach the generator.
        connect(w.hjb, &kelvaraHJBTab::hjbIsolinesClicked, w.generator, &kelvaraComposerTab::onHJBIsolinesClicked);
        type(h, "Indifference price", "Allowed size", "1");
        click(h, "Indifference price", "Update");
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join("|")));
        auto *price = w.view<kelvaraPlot3DView>("HJBIndifferencePriceSurface");
        QVERIFY(price && price->numberOfPointsX() > 0);
        auto *surfaces = qobject_cast<kelvaraComboBox *>(section(h, "Isolines")->fieldFromTag("Surface plot"));
        surfaces->setCurrentIndex(surfaces->findText("Value function"));
        qobject_cast<kelvaraComboBox *>(section(h, "Isolines")->fieldFromTag("Y-axis"))->setCurrentIndex(1);
        // Two levels in one field, separated by a space.
        type(h, "Isolines", "Values", "0.2 0.4");
        click(h, "Isolines", "Simulate");
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join("|")));
        QVERIFY(points("HJBIsolines") > 0);
        screenshot(w.hjb, "kelvara-hjb.png");

        // The control path of that solution: its time levels are the market's prices.
        w.portfolio->portfolioView()->clear();
        auto *pathType = qobject_cast<kelvaraComboBox *>(section(w.portfolio, "Control path simulation")->fieldFromTag("Type"));
        pathType->setCurrentIndex(pathType->findText("Optimal HJB"));
        // The file written by the run above is the input here, which is why saving was switched on
        // before that run.
        w.portfolio->setValueFunctionHJBFileName(file);
        click(w.portfolio, "Control path simulation", "Simulate");
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join("|")));
        QVERIFY(points("ControlPathWealth") > 0);
        screenshot(w.portfolio, "kelvara-portfolio-optimal-hjb.png");
    }
};

// Creates the QApplication that widgets need before the tests run. The include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_kelvaraAnalysisRuns)
#include "tst_kelvaraAnalysisRuns.moc"
