// The electricity-market tab as a user drives it: fields typed, the model picked, "Yes" checked, the
// run buttons pressed; the generator runs the compositions with the plugins.

#include "../criticalBoxCatcher.h"
#include "../generatorFixture.h"

#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraComposerTab>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraScrollArea>
#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraGui/kelvaraSpotView>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>
#include <kelvaraRandomStuff/kelvaraRandom>
#include <moxComposer/moxComposerReader>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxAbstractViewFactory>
#include <moxCore/moxPluginManager>

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns the first group box of the tab whose title equals the given text, or null when there is
// none. Callers in this test use the result at once, so a title passed here must be one the tab
// really shows.
kelvaraGroupBox *section(kelvaraSpotTab *tab, const QString &title)
{
    for (kelvaraGroupBox *box : tab->findChildren<kelvaraGroupBox *>())
        if (box->title() == title)
            return box;
    return nullptr;
}

// Looks the view up by name in the shared view factory. The result is null when the factory has no
// such view or when the view is of another type.
kelvaraPlotView *view(const QString &viewName)
{
    return qobject_cast<kelvaraPlotView *>(moxAbstractViewFactory::instance()->view(viewName));
}

// Adds up the points of every curve on the named plot. It returns -1 when there is no such plot
// view, so a missing plot can be told from a plot that is there but empty, which gives 0.
int points(const QString &viewName)
{
    kelvaraPlotView *view = ::view(viewName);
    if (!view)
        return -1;
    int total = 0;
    for (const kelvaraPlotCurve *curve : view->plotCurveList())
        total += curve->dataSize();
    return total;
}

// Enters a value through key events, as a keyboard would, instead of calling a setter on the tab.
// The field is found by the title of its section and the label of its row.
void type(kelvaraSpotTab *tab, const QString &sectionTitle, const QString &label, const QString &text)
{
    QLineEdit *edit = qobject_cast<QLineEdit *>(section(tab, sectionTitle)->fieldFromTag(label));
    QVERIFY(edit);
    // Key clicks insert into the text already there, so an old value left in the field would be
    // joined to the typed one.
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

class tst_kelvaraMarketRuns : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Holds the working directory from before the tests, so that cleanupTestCase can go back to
    // it.
    QString startDirectory;

private slots:
    void initTestCase()
    {
        moxComposerReader::setHeadless(true);
        const QString directory = qEnvironmentVariable("KELVARA_PLUGIN_DIR");
        // A failure in initTestCase makes Qt Test skip the test functions, so without the plugin
        // directory no run is attempted.
        QVERIFY(!directory.isEmpty());
        moxPluginManager::instance()->setPath(directory);
        for (const char *plugin : {"libkelvaraSimulateSpotPlugin", "libkelvaraCalibrationPlugin"})
            moxPluginManager::instance()->load(QString::fromLatin1(plugin));
        // The results of the load calls are not looked at. The proof that the simulation plugin
        // arrived is that its process is now listed in the factory.
        QVERIFY(moxAbstractProcessFactory::instance()->implementations().contains("kelvaraSimulateSpot"));
        // The old directory has to be read before the switch. From here on relative file names
        // resolve inside the temporary directory, which is deleted together with the test object.
        startDirectory = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }

    void cleanupTestCase()
    {
        // Leave the temporary directory before its owner removes it, as some platforms refuse to
        // delete a directory that is in use.
        QDir::setCurrent(startDirectory);
        moxPluginManager::instance()->uninitialize();
    }

    void spotRunAsAUser()
    {
        generatorFixture::world w(false);
        // The tab only emits the request. This connection is what makes the button press further
        // down start the run in the generator.
        connect(w.spot, &kelvaraSpotTab::spotClicked, w.generator, &kelvaraComposerTab::onSpotClicked);
        w.spot->setStartDate("Mon Jan 2 2012");
        w.spot->setEndDate("Mon Jan 2 2012");
        w.spot->setEndHour("23:00:00");
        w.spot->setUnitOfTime("Hour");
        kelvaraComboBox *model =
            qobject_cast<kelvaraComboBox *>(section(w.spot, "Model")->fieldFromTag("Model"));
        model->setCurrentIndex(model->findText("Exponential CIR"));
        type(w.spot, "Spot parameters", "Initial spot price", "40");
        type(w.spot, "Spot parameters", "Spot scale", "1");
        type(w.spot, "Spot parameters", "Volatility", "0.3");
        type(w.spot, "Spot parameters", "Mean parameter", "3.5");
        type(w.spot, "Spot parameters", "Mean reversion", "0.5");
        // Reading the model back ties the entry chosen by its text to the number the tab reports
        // for it, here 6 for "Exponential CIR".
        QCOMPARE(w.spot->spotModel(), 6);
        QCOMPARE(w.spot->volatility(), 0.3);

        // The value stays -1 if the generator does not emit updatePlotTitles, and the final check
        // then fails just as it does for an empty plot.
        int drawn = -1;
        connect(w.generator, &kelvaraComposerTab::updatePlotTitles, this,
                [&] { drawn = points("ElectricityMarketSpotPrice"); });
        // A fixed seed, set before the run, makes the random draws repeat from one execution to
        // the next.
        kelvaraRandom::set_seed(5);
        criticalBoxCatcher boxes;
        qobject_cast<QPushButton *>(section(w.spot, "Spot")->fieldFromTag("Simulate"))->click();
        // The results are read straight after click() with no waiting, so the run has to be
        // complete when click() returns. An empty list means that no error box came up.
        QCOMPARE(boxes.texts, QStringList());
        // One point per hourly step of the day, the start included.
        QVERIFY2(drawn >= 24, qPrintable(QString::number(drawn)));
    }

    void calibrationRunAsAUser()
    {
        generatorFixture::world w(false);
        connect(w.spot, &kelvaraSpotTab::calibrationClicked, w.generator,
                &kelvaraComposerTab::onCalibrationClicked);
        w.spot->setStartDate("Sun Jan 2 2011");
        w.spot->setEndDate("Wed Jan 5 2011");
        w.spot->setEndHour("23:00:00");
        w.spot->setUnitOfTime("Hour");
        w.spot->setEpexSpotFileName(
            QFileInfo(QStringLiteral(KELVARA_GUI_TESTS "/spotTab/epex.csv")).absoluteFilePath());
        kelvaraCheckBoxGroup *state =
            qobject_cast<kelvaraCheckBoxGroup *>(section(w.spot, "Calibration")->fieldFromTag("State"));
        // The first check box of the group stands for state 0, which the next check confirms.
        state->findChildren<QCheckBox *>().at(0)->click();
        QCOMPARE(w.spot->calibrationState(), 0);

        // Keyed by view name, so a signal that arrives more than once overwrites the counts and
        // the map still ends with three entries.
        QMap<QString, int> drawn;
        QImage shot;
        connect(w.generator, &kelvaraComposerTab::updatePlotTitles, this, [&] {
            for (const char *name : {"ElectricityMarketCalibrationRentability",
                                     "ElectricityMarketCalibrationPrice", "ElectricityMarketCalibrationCDF"})
                drawn.insert(name, points(name));
            // The picture is taken only on request through the environment. It is grabbed inside
            // the signal handler, where the wait lets the event loop lay out and paint the tab,
            // and it is saved at the end of the test.
            if (!qEnvironmentVariableIsEmpty("KELVARA_SCREENSHOTS")) {
                w.spot->resize(1200, 750);
                w.spot->show();
                QTest::qWait(200);
                shot = w.spot->grab().toImage();
            }
        });
        kelvaraRandom::set_seed(7);
        criticalBoxCatcher boxes;
        qobject_cast<QPushButton *>(section(w.spot, "Calibration")->fieldFromTag("Simulate"))->click();
        QCOMPARE(boxes.texts, QStringList());
        // The input was epex.csv, yet after the run the tab names epex.txt. It is a bare name, so
        // it resolves against the temporary directory.
        QCOMPARE(w.spot->spotFileName(), QString("epex.txt"));
        // The earliest price of the period: 2 January, Hour 1.
        QCOMPARE(w.spot->initialSpotPrice(), 201.0);
        QCOMPARE(w.spot->initialSpotPriceNight(), 201.0);
        for (const QString &name : drawn.keys())
            QVERIFY2(drawn.value(name) > 0, qPrintable(name));
        // Needed beside the loop above, because a loop over an empty map checks nothing and would
        // pass.
        QCOMPARE(drawn.size(), 3);
        // The run keeps the panel's axis titles.
        for (const char *name : {"ElectricityMarketCalibrationRentability", "ElectricityMarketCalibrationPrice"})
            QCOMPARE(view(name)->axisTitleX(), QString("Time"));
        QCOMPARE(view("ElectricityMarketCalibrationCDF")->axisTitleX(), QString("Residual"));
        // At 1200 x 750 every calibration plot, legend included, stays inside the tab.
        w.spot->resize(1200, 750);
        w.spot->show();
        // Positions are meaningful only once the window is up and its layout has been applied, so
        // wait before measuring.
        QVERIFY(QTest::qWaitForWindowExposed(w.spot));
        // The tab in its own coordinates. Each plot and each visible part of it is mapped into the
        // same coordinates before the test for containment.
        const QRect tab(QPoint(0, 0), w.spot->size());
        for (const char *name : {"ElectricityMarketCalibrationRentability", "ElectricityMarketCalibrationPrice",
                                 "ElectricityMarketCalibrationCDF"}) {
            QWidget *plot = view(name)->widget();
            QVERIFY2(tab.contains(QRect(plot->mapTo(w.spot, QPoint(0, 0)), plot->size())), name);
            for (QWidget *part : plot->findChildren<QWidget *>())
                if (part->isVisible())
                    QVERIFY2(tab.contains(QRect(part->mapTo(w.spot, QPoint(0, 0)), part->size())), name);
        }
        // The calibrated values are read back from the tab and must lie within the bounds the tab
        // itself reports, ends included.
        QVERIFY(w.spot->volatility() >= w.spot->calibrationMinVolatility());
        QVERIFY(w.spot->volatility() <= w.spot->calibrationMaxVolatility());
        QVERIFY(w.spot->meanReversion() >= w.spot->calibrationMinMeanReversion());
        QVERIFY(w.spot->meanReversion() <= w.spot->calibrationMaxMeanReversion());
        QVERIFY(w.spot->meanParameter() >= w.spot->calibrationMinMeanParameter());
        QVERIFY(w.spot->meanParameter() <= w.spot->calibrationMaxMeanParameter());
        // The range check alone would accept an untouched 0 if the lower bound were 0.
        QVERIFY(w.spot->volatility() != 0.0);
        // The image is null unless KELVARA_SCREENSHOTS was set, and that variable is then used as
        // the target directory.
        if (!shot.isNull())
            QVERIFY(
                shot.save(qEnvironmentVariable("KELVARA_SCREENSHOTS") + "/kelvara-market-calibration.png"));
    }
};

// Supplies main() with an application object, which widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_kelvaraMarketRuns)
#include "tst_kelvaraMarketRuns.moc"
