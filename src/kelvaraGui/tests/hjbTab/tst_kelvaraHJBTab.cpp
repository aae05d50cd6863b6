// The HJB tab: start values, the default maximum number of time steps from the market tab's period,
// the scheme, time-steps, grid and file rules, the suffix rule, and the checks of the three runs.

#include "../criticalBoxCatcher.h"
#include "../inspectorFields.h"

#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraHJBView>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraPushButton>
#include <kelvaraGui/kelvaraScrollArea>
#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraMultipleViews>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractViewFactory>

#include <QCheckBox>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The C locale keeps day and month names English on any machine: day(2012, 1, 2) gives "Mon Jan 2
// 2012", the form passed to the spot tab's date setters.
QString day(int y, int m, int d)
{
    return QLocale::c().toString(QDate(y, m, d), QStringLiteral("ddd MMM d yyyy"));
}

// The id is taken as the position among the group's check boxes in the order findChildren()
// returns them. In the Yes/No groups used here 0 is "Yes" and 1 is "No". click() goes through the
// same signals as a user's click, unlike a call of the tab's setter.
void clickId(kelvaraCheckBoxGroup *group, int id)
{
    group->findChildren<QCheckBox *>().at(id)->click();
}

// Intervals and counts that pass the checks.
void validGrid(kelvaraHJBTab &tab)
{
    tab.setEmissionMinValue(0);
    tab.setEmissionMaxValue(10);
    tab.setEmissionNumberOfValues(3);
    tab.setSpotMinValue(0);
    tab.setSpotMaxValue(100);
    tab.setSpotNumberOfValues(3);
}

// A surface of 3 x 2 points, so z needs 3 * 2 = 6 values. setData() is given the addresses of
// these vectors, and the tests clear the surface before their mesh goes out of scope.
struct Mesh
{
    moxContainerVector<double> x, y, z;
    Mesh()
    {
        for (int j = 0; j < 3; ++j)
            x.append(j);
        for (int i = 0; i < 2; ++i)
            y.append(i);
        for (int k = 0; k < 6; ++k)
            z.append(k);
    }
};

} // namespace

// The tests drive the tab as a user would, through clicks and typed text, or as a loaded file
// would, through its setters, and compare fields, getters and signals. Tabs are local to their
// test, but the views live in the moxAbstractViewFactory singleton and the temporary folder serves
// all rows, so both have to be reset between rows.
class tst_kelvaraHJBTab : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // The tests fetch the tab's views from the factory by name, so the view types have to be
    // registered before the first tab is built.
    void initTestCase()
    {
        QVERIFY(kelvaraPlotView::registered());
        QVERIFY(kelvaraChartView::registered());
        QVERIFY(kelvaraMultipleViews::registered());
        QVERIFY(kelvaraPlot3DView::registered());
    }
    // QTest calls this after each data row. The factory outlives the tab, so a view left in it,
    // with its curves or surface, would be met by the next row's tab.
    void cleanup()
    {
        for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
            moxAbstractViewFactory::instance()->remove(name);
    }

    void sections()
    {
        kelvaraHJBTab tab;
        QStringList titles;
        for (kelvaraGroupBox *box : sectionsOf(&tab))
            titles << box->title();
        QCOMPARE(titles, QStringList({"Reference period for the simulation", "Parameters", "Emission interval",
                                      "Spot price interval", "Solver", "Indifference price", "Isolines", "Graphs"}));
        QCOMPARE(tab.findChildren<QPushButton *>("run").size(), 3);
        // Fields are looked up by their tag, which may differ from the text shown: the button
        // tagged "Update" reads "Apply".
        QCOMPARE(field<kelvaraPushButton>(&tab, "Indifference price", "Update")->text(), QString("Apply"));
        QCOMPARE(field<kelvaraComboBox>(&tab, "Parameters", "Linear solver")->count(), 5);
        // Building the tab with its start values must not be recorded as setter calls. The later
        // tests compare the whole list and rely on it starting empty.
        QVERIFY(tab.setterCalls().isEmpty());
    }

    // The disabled rows follow from other start values: theta is locked by the implicit scheme,
    // and the file button because no value function is saved. The maximum is empty and open
    // because no spot tab is connected yet.
    void defaults_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("scheme") << "Parameters" << "Scheme" << "Implicit" << true;
        QTest::newRow("theta") << "Parameters" << "Theta" << "0" << false;
        QTest::newRow("cfl") << "Parameters" << "CFL number" << "0.7" << true;
        QTest::newRow("maximum") << "Parameters" << "Maximum number of time steps" << "" << true;
        QTest::newRow("tolerance") << "Parameters" << "Tolerance" << "1e-05" << true;
        QTest::newRow("iterations") << "Parameters" << "Number of policy iterations" << "15" << true;
        QTest::newRow("solver") << "Parameters" << "Linear solver" << "BGSTAB" << true;
        QTest::newRow("refresh") << "Solver" << "View refresh time step" << "10" << true;
        QTest::newRow("file") << "Solver" << "Value function file name" << "File name" << false;
        QTest::newRow("allowed size") << "Indifference price" << "Allowed size" << "1" << true;
        QTest::newRow("surface") << "Isolines" << "Surface plot" << "Indifference price" << true;
        QTest::newRow("x-axis") << "Isolines" << "X-axis" << "X-axis of surface plot" << true;
        QTest::newRow("y-axis") << "Isolines" << "Y-axis" << "Z-axis of surface plot" << true;
        QTest::newRow("values") << "Isolines" << "Values" << "" << true;
    }

    // The field's text is read according to its Qt base class: line edit, combo box or button.
    void defaults()
    {
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QFETCH(bool, enabled);
        kelvaraHJBTab tab;
        QWidget *w = section(&tab, title)->fieldFromTag(label);
        QVERIFY(w);
        QString text;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            text = e->text();
        else if (auto *c = qobject_cast<QComboBox *>(w))
            text = c->currentText();
        else if (auto *b = qobject_cast<QPushButton *>(w))
            text = b->text();
        QCOMPARE(text, shown);
        QCOMPARE(w->isEnabled(), enabled);
        // These getters return the position of the checked box, so 0 means "Yes" for the imposed
        // number of steps and 1 means "No" for saving the file.
        QCOMPARE(tab.numberOfTimeStepsImposed(), 0);
        QCOMPARE(tab.writeValueFunctionHJBFile(), 1);
        QCOMPARE(tab.gridDimension(), 1);
    }

    // The period runs from 00:00 on the first day to 23:00 on the last. For 365 days that is 364 *
    // 24 + 23 = 8759 hours; a step of 3 gives 8759 / 3, cut to 2919. The hours column keeps the
    // undivided count for the second half of the test. The 1965 row covers dates that lie before
    // the epoch and count as negative times.
    void defaultMaximum_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("step");
        QTest::addColumn<qlonglong>("maximum");
        QTest::addColumn<qlonglong>("hours");
        QTest::newRow("365 days, 1 h") << day(2011, 1, 1) << day(2011, 12, 31) << 1 << 8759LL << 8759LL;
        QTest::newRow("365 days, 3 h") << day(2011, 1, 1) << day(2011, 12, 31) << 3 << 2919LL << 8759LL;
        QTest::newRow("leap year") << day(2012, 1, 1) << day(2012, 12, 31) << 1 << 8783LL << 8783LL;
        QTest::newRow("one day") << day(2012, 1, 2) << day(2012, 1, 2) << 1 << 23LL << 23LL;
        QTest::newRow("before 1970") << day(1965, 1, 1) << day(1965, 12, 31) << 1 << 8759LL << 8759LL;
    }

    void defaultMaximum()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, step);
        QFETCH(qlonglong, maximum);
        QFETCH(qlonglong, hours);
        kelvaraSpotTab spot;
        kelvaraHJBTab tab;
        // Connecting the spot tab alone switches the group from "Yes" to "No" and locks the field,
        // as the default can now be computed. The dates are set afterwards on purpose: the maximum
        // has to follow each change of the spot tab.
        tab.setSpotTab(&spot);
        QCOMPARE(tab.numberOfTimeStepsImposed(), 1);
        auto *field = ::field<kelvaraLineEdit>(&tab, "Parameters", "Maximum number of time steps");
        QVERIFY(!field->isEnabled());
        spot.setStartDate(start);
        spot.setEndDate(end);
        spot.setStartHour("00:00:00");
        spot.setEndHour("23:00:00");
        spot.setSimulationTimeStep(step);
        QCOMPARE(tab.maximumNumberOfTimeSteps(), maximum);
        QCOMPARE(field->text(), QString::number(maximum));
        // "Yes" keeps a typed value while the period changes; "No" shows the default again.
        auto *imposed = ::field<kelvaraCheckBoxGroup>(&tab, "Parameters", "Number of time steps imposed");
        clickId(imposed, 0);
        QVERIFY(field->isEnabled());
        // Key presses emit textEdited(), which setText() does not, so this stands for a value the
        // user typed.
        field->clear();
        QTest::keyClicks(field, "500");
        spot.setEndHour("22:00:00");
        QCOMPARE(tab.maximumNumberOfTimeSteps(), 500LL);
        clickId(imposed, 1);
        // The end moved back from 23:00 to 22:00 while "Yes" was checked, so the default must be
        // computed from the new period: 8759 hours become 8758 with a step of 1. With a step of 3
        // both periods give 2919, and there the check only shows that the typed 500 is gone.
        QCOMPARE(tab.maximumNumberOfTimeSteps(), (hours - 1) / step);
        QVERIFY(!field->isEnabled());
        // Clicks, typing and changes that come from the spot tab are not recorded; only calls of
        // the tab's own setters are.
        QVERIFY(tab.setterCalls().isEmpty());
    }

    // The text is read as a floating-point number and then cut: "12.9" gives 12 and "1e3" gives
    // 1000, where an integer conversion would reject both. Without a spot tab there is no default
    // to compute, so 42 stays in the field although "No" locks it.
    void maximumText()
    {
        kelvaraHJBTab tab;
        auto *field = ::field<kelvaraLineEdit>(&tab, "Parameters", "Maximum number of time steps");
        field->setText("12.9");
        QCOMPARE(tab.maximumNumberOfTimeSteps(), 12LL);
        field->setText("1e3");
        QCOMPARE(tab.maximumNumberOfTimeSteps(), 1000LL);
        tab.setNumberOfTimeStepsImposed(1);
        tab.setMaximumNumberOfTimeSteps(42);
        QCOMPARE(field->text(), QString("42"));
        QVERIFY(!field->isEnabled());
    }

    // Scheme and theta are tied both ways. Index 0, "Implicit", forces theta to 0 and locks it,
    // which discards the 0.3 typed before; index 1, "Explicit", opens the field. In the other
    // direction setTheta() picks the scheme, "Implicit" for 0 and "Explicit" for 0.5.
    void schemeAndTheta()
    {
        kelvaraHJBTab tab;
        auto *scheme = field<kelvaraComboBox>(&tab, "Parameters", "Scheme");
        auto *theta = field<kelvaraLineEdit>(&tab, "Parameters", "Theta");
        scheme->setCurrentIndex(1);
        QVERIFY(theta->isEnabled());
        QCOMPARE(theta->text(), QString("0"));
        theta->setText("0.3");
        scheme->setCurrentIndex(0);
        QCOMPARE(theta->text(), QString("0"));
        QVERIFY(!theta->isEnabled());
        tab.setTheta(0.5);
        QCOMPARE(scheme->currentText(), QString("Explicit"));
        QVERIFY(theta->isEnabled());
        QCOMPARE(tab.theta(), 0.5);
        tab.setTheta(0);
        QCOMPARE(scheme->currentText(), QString("Implicit"));
        QVERIFY(!theta->isEnabled());
        // The scheme change made inside setTheta() adds no entry of its own, nor do the earlier
        // changes made on the widgets.
        QCOMPARE(tab.setterCalls(), QStringList({"setTheta(0.5)", "setTheta(0)"}));
    }

    // The grid dimension stays 1 whatever is set, 0 and 2 alike. The surface name is matched with
    // its case, and an unknown name empties the choice instead of keeping the previous one.
    void gridAndSurface()
    {
        kelvaraHJBTab tab;
        tab.setGridDimension(0);
        QCOMPARE(tab.gridDimension(), 1);
        tab.setGridDimension(2);
        QCOMPARE(tab.gridDimension(), 1);
        tab.setIsolinesGraph("Value function");
        QCOMPARE(tab.isolinesGraph(), QString("Value function"));
        tab.setIsolinesGraph("value function");
        QCOMPARE(tab.isolinesGraph(), QString());
    }

    void fileButton()
    {
        kelvaraHJBTab tab;
        auto *button = field<kelvaraPushButton>(&tab, "Solver", "Value function file name");
        clickId(field<kelvaraCheckBoxGroup>(&tab, "Solver", "Save value function"), 0);
        QVERIFY(button->isEnabled());
        // The button shows only the part of the file name before its first dot, "prices", while
        // the getter returns the full path.
        tab.setValueFunctionHJBFileName("/data/prices.old.txt");
        QCOMPARE(button->text(), QString("prices"));
        // Switching the saving off locks the button but keeps the name, so it is still there when
        // saving is switched on again.
        tab.setWriteValueFunctionHJBFile(1);
        QVERIFY(!button->isEnabled());
        QCOMPARE(tab.valueFunctionHJBFileName(), QString("/data/prices.old.txt"));
    }

    // A suffix is taken from the filter only when the name has none, so "prices.old.txt" stays as
    // it is. The pattern may stand in brackets or alone, and a filter without a definite suffix,
    // "All (*)" or an empty one, adds nothing.
    void suffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no suffix") << "/d/result" << "TXT file (*.txt)" << "/d/result.txt";
        QTest::newRow("two dots") << "/d/prices.old.txt" << "TXT file (*.txt)" << "/d/prices.old.txt";
        QTest::newRow("bare pattern") << "/d/result" << "*.vf" << "/d/result.vf";
        QTest::newRow("no filter") << "/d/result" << "" << "/d/result";
        QTest::newRow("any file") << "/d/result" << "All (*)" << "/d/result";
    }

    void suffix()
    {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, stored);
        QCOMPARE(kelvaraHJBTab::withFilterSuffix(name, filter), stored);
    }

    // The setup text is a small code read by checks(): a single word names the value to spoil,
    // "text:section:label:value" types into a field, "grid:n:m" sets the two numbers of values,
    // and "save" with an optional file name switches the saving on. An empty message means that
    // the run must start.
    void checks_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid, no file") << "" << "";
        QTest::newRow("policy iterations") << "iterations" << "Number of policy iterations must be greater than 0";
        QTest::newRow("refresh") << "refresh" << "View refresh time step must be greater than 0";
        QTest::newRow("cfl") << "cfl" << "CFL number must be greater than 0";
        QTest::newRow("theta") << "theta" << "Theta must lie between 0 and 1";
        QTest::newRow("values") << "values" << "Number of values of an interval must be at least 2";
        QTest::newRow("min max") << "minmax" << "Minimum value of an interval must be below its maximum value";
        const QString finite = "Numbers must be finite (a number too large to hold reads as infinite)";
        // A double ends near 1.8e308, so 1e400 reads as infinity. It would pass a plain "greater
        // than 0" check, which is why finiteness needs a message of its own.
        QTest::newRow("cfl 1e400") << "text:Parameters:CFL number:1e400" << finite;
        QTest::newRow("tolerance inf") << "text:Parameters:Tolerance:inf" << finite;
        QTest::newRow("minimum -1e400") << "text:Emission interval:Minimum value:-1e400" << finite;
        QTest::newRow("maximum 1e999") << "text:Spot price interval:Maximum value:1e999" << finite;
        // The count is five coefficients per point less the neighbours missing along the borders:
        // 5 * 10000 * 5400 - 2 * 10000 - 2 * 5400 = 269969200, above the limit of 268435452.
        QTest::newRow("grid past the solver's limit")
            << "grid:10000:5400"
            << "The grid of 10000 x 5400 points is too large: its sparse matrix would hold 269969200 "
               "coefficients, at most 268435452 fit (about 53.6 million points).";
        // Just below the limit: 5 * 10000 * 5300 - 2 * 10000 - 2 * 5300 = 264969400 coefficients.
        QTest::newRow("grid at 53 million points") << "grid:10000:5300" << "";
        QTest::newRow("no file") << "save" << "Value function file name must be specified.";
        QTest::newRow("missing folder") << "save:nofolder/vf.txt" << "Wrong value function file name";
        QTest::newRow("new file") << "save:new.txt" << "";
        QTest::newRow("existing file") << "save:existing.txt" << "";
        QTest::newRow("plants after") << "plants" << "Names of power plants must differ.";
    }

    // Starts from values that pass, spoils the one named by the row, presses the run button and
    // compares the message, the signal, the views and the file on disk.
    void checks()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        kelvaraPortfolioTab portfolio;
        kelvaraHJBTab tab;
        tab.setPortfolioTab(&portfolio);
        validGrid(tab);
        // Everything after the first colon, so "save:nofolder/vf.txt" points into a folder that is
        // never created. Only the "save" rows use the path.
        const QString path = dir.filePath(setup.section(':', 1));
        const QByteArray kept("last solution");
        if (setup == "iterations")
            tab.setNumberOfPolicyIterations(0);
        if (setup == "refresh")
            tab.setViewRefreshTimeStep(-1);
        if (setup == "cfl")
            tab.setCFL(0);
        if (setup == "theta")
            tab.setTheta(1.5);
        if (setup == "values")
            tab.setSpotNumberOfValues(1);
        if (setup == "minmax")
            tab.setEmissionMaxValue(0);
        portfolio.setPowerPlantName(0, "coal");
        if (setup == "plants") {
            portfolio.powerAdded();
            portfolio.setPowerPlantName(1, "coal");
        }
        if (setup.startsWith("text:")) {
            auto *edit = field<kelvaraLineEdit>(&tab, setup.section(':', 1, 1), setup.section(':', 2, 2));
            QVERIFY(edit);
            edit->setText(setup.section(':', 3));
        }
        if (setup.startsWith("grid:")) {
            tab.setEmissionNumberOfValues(setup.section(':', 1, 1).toInt());
            tab.setSpotNumberOfValues(setup.section(':', 2, 2).toInt());
        }
        if (setup.startsWith("save")) {
            tab.setWriteValueFunctionHJBFile(0);
            if (setup.contains(':'))
                tab.setValueFunctionHJBFileName(path);
            // The folder is shared by the rows, so a file left by an earlier one has to go before
            // this row decides whether it exists.
            QFile::remove(path);
            if (setup.endsWith("existing.txt")) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(kept);
            }
        }
        // The isolines get a curve and the surface gets points, so that a clearing by the run can
        // be seen in both.
        auto *isolines = qobject_cast<kelvaraPlotView *>(moxAbstractViewFactory::instance()->view("HJBIsolines"));
        QVERIFY(isolines);
        std::unique_ptr<kelvaraPlotCurve> curve(new kelvaraPlotCurve("level"));
        curve->setData({QPointF(0, 0), QPointF(1, 1)});
        *isolines << curve.get();
        Mesh mesh;
        auto *surface =
            qobject_cast<kelvaraPlot3DView *>(moxAbstractViewFactory::instance()->view("HJBValueFunctionSurface"));
        surface->setData(&mesh.x, &mesh.y, &mesh.z);
        QSignalSpy runs(&tab, &kelvaraHJBTab::hjbClicked);
        // Must exist before the click: a message box is modal and would otherwise hold the test
        // until somebody closed it.
        criticalBoxCatcher boxes;
        qobject_cast<QPushButton *>(section(&tab, "Solver")->fieldFromTag("Simulate"))->click();
        // Joining the texts also catches a second box, since the result would then hold more than
        // the one message.
        QCOMPARE(boxes.texts.join("|"), message);
        QCOMPARE(runs.size(), message.isEmpty() ? 1 : 0);
        // A run clears the isolines only; a refused one clears nothing.
        QCOMPARE(isolines->plotCurveList().size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(surface->numberOfPointsX(), 3LL);
        // Checking that the name can be written must not truncate an earlier solution, as the run
        // itself has not written anything yet.
        if (setup.endsWith("existing.txt")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), kept);
        }
        // QFileInfo::size() is 0 for a missing file as well as for an empty one, so the check may
        // or may not leave the file behind.
        if (setup.endsWith("new.txt"))
            QCOMPARE(QFileInfo(path).size(), 0LL);
        // The mesh is destroyed when this function returns, before cleanup() removes the view.
        surface->clear();
    }

    // The surface column names the view that is filled, which need not be the one the run reads.
    // The message is empty where the run must start.
    void viewChecks_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("surface");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("message");
        QTest::newRow("price, empty") << "price" << "" << "" << "Surface plot is empty!";
        QTest::newRow("price, size 0") << "price" << "HJBValueFunctionSurface" << "size0" << "Allowed size must be defined!";
        QTest::newRow("price passes") << "price" << "HJBValueFunctionSurface" << "" << "";
        // The isolines start with "Indifference price" as their surface, so a filled value
        // function does not help.
        QTest::newRow("isolines, chosen surface empty")
            << "isolines" << "HJBValueFunctionSurface" << "1 2" << "Surface plot is empty!";
        QTest::newRow("isolines, blanks only")
            << "isolines" << "HJBIndifferencePriceSurface" << "   " << "One value at least must be defined!";
        QTest::newRow("isolines, not a number") << "isolines" << "HJBIndifferencePriceSurface" << "1 x"
                                                << "Isoline values must be numbers separated by blanks.";
        QTest::newRow("isolines pass") << "isolines" << "HJBIndifferencePriceSurface" << " 1  2.5 " << "";
    }

    void viewChecks()
    {
        QFETCH(QString, run);
        QFETCH(QString, surface);
        QFETCH(QString, values);
        QFETCH(QString, message);
        kelvaraHJBTab tab;
        Mesh mesh;
        if (!surface.isEmpty())
            qobject_cast<kelvaraPlot3DView *>(moxAbstractViewFactory::instance()->view(surface))
                ->setData(&mesh.x, &mesh.y, &mesh.z);
        // "size0" is a marker for the allowed size and is not typed; other texts go into the
        // isoline values key by key.
        if (values == "size0")
            tab.setAllowedSize(0);
        else
            QTest::keyClicks(field<kelvaraLineEdit>(&tab, "Isolines", "Values"), values);
        QSignalSpy price(&tab, &kelvaraHJBTab::hjbIndifferencePriceClicked);
        QSignalSpy isolines(&tab, &kelvaraHJBTab::hjbIsolinesClicked);
        criticalBoxCatcher boxes;
        if (run == "price")
            qobject_cast<QPushButton *>(section(&tab, "Indifference price")->fieldFromTag("Update"))->click();
        else
            qobject_cast<QPushButton *>(section(&tab, "Isolines")->fieldFromTag("Simulate"))->click();
        QCOMPARE(boxes.texts.join("|"), message);
        // Both operands are lvalues of one type, so the conditional yields a reference and copies
        // no spy, which QSignalSpy would not allow.
        QCOMPARE((run == "price" ? price : isolines).size(), message.isEmpty() ? 1 : 0);
        if (!surface.isEmpty())
            qobject_cast<kelvaraPlot3DView *>(moxAbstractViewFactory::instance()->view(surface))->clear();
    }
};

QTEST_MAIN(tst_kelvaraHJBTab)
#include "tst_kelvaraHJBTab.moc"
