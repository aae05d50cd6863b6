// The electricity-market tab through its widgets: sections and defaults, the rules, the setters and
// their signals, the market price conversion, the read-back of fitted models.

#include "../criticalBoxCatcher.h"

#include <kelvaraCore/kelvaraAbstractCalibration>
#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraDateEdit>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraReferencePeriodMirror>
#include <kelvaraGui/kelvaraScrollArea>
#include <kelvaraGui/kelvaraSpinBox>
#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraGui/kelvaraSpotView>
#include <kelvaraModelSpot/SpotDayNight.h>
#include <kelvaraModelSpot/SpotExponentialOU.h>
#include <kelvaraModelSpot/SpotExponentialOUVG.h>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxAbstractViewFactory>

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace {

// Drives a new kelvaraSpotTab in each test: widgets are found by section title and row label, then
// edited or clicked, and the outcome is read from getters, signal spies, caught message boxes and
// files on disk. The helpers below do the lookups, and a fake calibration process stands in for a
// real fit in readBackOfFits. Tests share the process and view factories, two static model
// pointers and the current directory, a temporary folder set up in initTestCase. The factory's
// view names are therefore dropped after each test, and the directory is restored at the end.
const QString squared = QString::fromUtf8("Exponential O-U\u00B2/2");

// A calibration whose fitted models the test sets.
class FittedCalibration : public kelvaraAbstractCalibration
{
public:
    // Static because the factory builds the process through create(), which takes no arguments, so
    // a test has no other way to hand over a fit. The pointers own nothing: readBackOfFits points
    // them at models on its own stack and sets them back to null before those go out of scope.
    static Spot *simple;
    static Spot *dayNight;
    static moxAbstractProcess *create() { return new FittedCalibration; }
    void setSpot(const Spot *) override {}
    void setSpotData(const moxContainerVector<double> *) override {}
    void setSpotParametersBoundaries(const std::map<std::string, double> *) override {}
    void setOptimizer(Optimizer *) override {}
    void setSpotScaleType(const int &) override {}
    void setUnitOfTime(const QString &) override {}
    void setStartHourDay(const int &) override {}
    void setEndHourDay(const int &) override {}
    void setStartHourNight(const int &) override {}
    void setEndHourNight(const int &) override {}
    void setInitialHour(const int &) override {}
    // The static is read at the time of the call, so a test can swap the fitted model after the
    // node has been built and the same node then reports the new one.
    Spot *spot() override { return simple; }
    Spot *spotDayNight() override { return dayNight; }
    // The series and distribution getters give null because readBackOfFits checks nothing but the
    // parameters of the two fitted models.
    QVector<double> *time() const override { return nullptr; }
    QList<QVector<double>> *rentabilityPath() const override { return nullptr; }
    QList<QVector<double>> *pricePath() const override { return nullptr; }
    QVector<double> *timeCDF() const override { return nullptr; }
    QList<QVector<double>> *CDF() const override { return nullptr; }
};
Spot *FittedCalibration::simple = nullptr;
Spot *FittedCalibration::dayNight = nullptr;

// A valid process that does not derive from kelvaraAbstractCalibration. It lets readBackOfFits
// check that having a process is not enough for readCalibration().
class OtherProcess : public moxAbstractProcess
{
public:
    static moxAbstractProcess *create() { return new OtherProcess; }
    int update() override { return 0; }
};

// The leaf names the calibration interface whatever implementation is created in it, so a node
// holding an OtherProcess announces the same abstract type as a real calibration. Only the process
// object itself tells the two apart.
class ProcessLeaf : public moxComposerNodeLeafProcess
{
public:
    QString type() override { return QStringLiteral("calibration"); }
    bool isAbstractProcess() const override { return true; }
    QString abstractProcessType() const override { return QStringLiteral("kelvaraAbstractCalibration"); }
};

// The scene node of a process leaf made by the factory under that implementation name.
struct CalibrationNode
{
    // The process is created before the leaf is wrapped, so the scene node is complete once the
    // constructor returns. The name must be one registered in initTestCase.
    explicit CalibrationNode(const QString &implementation)
    {
        leaf.createProcess(implementation);
        node.wrap(&leaf);
    }
    // Declared before the node on purpose: members are destroyed in reverse order, so the node
    // that wraps this leaf goes first and never outlives it.
    ProcessLeaf leaf;
    moxComposerSceneNodeLeaf node;
};

// Gives null both when the section has no such row and when the row's widget is not a
// kelvaraLineEdit. Most callers use the result directly, so a renamed label crashes the test;
// defaults() checks the eight labels for null first.
kelvaraLineEdit *field(kelvaraGroupBox *section, const QString &label)
{
    return qobject_cast<kelvaraLineEdit *>(section->fieldFromTag(label));
}

// Looks at direct children of the column's widget only, which leaves out group boxes nested in a
// section and the two calibration boxes that are never placed. Hidden sections are still returned,
// since findChildren() ignores visibility. The order is that in which the children were added,
// which sectionsInOrder() relies on.
QList<kelvaraGroupBox *> placedSections(const kelvaraSpotTab &tab)
{
    return tab.findChild<kelvaraScrollArea *>()->widget()->findChildren<kelvaraGroupBox *>(
        QString(), Qt::FindDirectChildrenOnly);
}

// The title must match exactly and null means no such section. Titles can change at run time: with
// the day/night type "Spot parameters" becomes "Spot parameters (day)", so the old title then
// finds nothing.
kelvaraGroupBox *section(const kelvaraSpotTab &tab, const QString &title)
{
    for (kelvaraGroupBox *box : placedSections(tab))
        if (box->title() == title)
            return box;
    return nullptr;
}

// A file that cannot be opened gives an empty list, so a missing result fails the caller's
// comparison. Empty parts are skipped to keep the final newline from adding a line: "1\n99\n"
// gives two entries, not three.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringList();
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The order carries meaning: defaults() takes the first five as the rows shown and enabled for the
// starting model and the last three, from index 5, as the V-G rows that start hidden. A new label
// has to go on the right side of that split.
const char *const parameterLabels[8] = {
    "Initial spot price", "Spot scale",       "Volatility",  "Mean parameter",
    "Mean reversion",     "Additional drift", "Gamma shape", "Brownian drift coefficient"};

} // namespace

// Qt Test runs initTestCase() first, then the slots in order of declaration, once per data row
// where a slot has a matching _data slot. cleanup() follows each run, and cleanupTestCase() comes
// last.
class tst_kelvaraSpotTab : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Kept so that cleanupTestCase() can leave the temporary folder before the destructor of dir
    // removes it.
    QString startDirectory;
    QString fixture;

private slots:
    // Registers the fake processes once for the whole run, then moves into the temporary folder.
    // The tab names its converted spot file without a folder, as in "prices.txt", so the current
    // directory decides where the file lands and where the tests look for it.
    void initTestCase()
    {
        QVERIFY(moxAbstractProcessFactory::instance()->registerProcessType("fittedCalibration",
                                                                           FittedCalibration::create));
        QVERIFY(
            moxAbstractProcessFactory::instance()->registerProcessType("otherProcess", OtherProcess::create));
        // spotViewPrices() casts the tab's price view to kelvaraPlotView, so this view type has to
        // be registered before a tab is built.
        QVERIFY(kelvaraPlotView::registered());
        // Made absolute before the directory changes below; a relative path would stop resolving
        // once the temporary folder is current.
        fixture = QFileInfo(QFINDTESTDATA("epex.csv")).absoluteFilePath();
        QVERIFY(QFile::exists(fixture));
        startDirectory = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }

    void cleanupTestCase() { QDir::setCurrent(startDirectory); }

    // The view factory is a singleton that outlives the tab of a test. Removing its names here,
    // after the tab has been destroyed, gives the next test or data row an empty list to start
    // from.
    void cleanup()
    {
        for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
            moxAbstractViewFactory::instance()->remove(name);
    }

    void sectionsInOrder()
    {
        kelvaraSpotTab tab;
        QStringList titles;
        for (kelvaraGroupBox *box : placedSections(tab))
            titles << box->title();
        // Eight titles are expected although the day/night section and the night parameters start
        // hidden, because placedSections() does not filter on visibility.
        QCOMPARE(titles, QStringList({"Reference period for the simulation", "Model", "Calibration",
                                      "Day/Night period definition", "Spot", "Spot parameters",
                                      "Spot parameters (night)", "Graphs"}));
        QVERIFY(
            section(tab, "Reference period for the simulation")->whatsThis().contains("Reference Period"));
        QVERIFY(section(tab, "Model")->whatsThis().isEmpty());
        kelvaraScrollArea *column = tab.findChild<kelvaraScrollArea *>();
        // The column is fixed to the width its content asks for: minimum and maximum agree, and
        // with the horizontal bar off a wider content would be cut rather than scrolled.
        QCOMPARE(column->width(), column->widget()->sizeHint().width());
        QCOMPARE(column->minimumWidth(), column->maximumWidth());
        QCOMPARE(column->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Widget sizes are settled only once the window has been laid out, so the tab is shown and
        // exposed before the field widths are measured.
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        // A widget counts as a field only if its section has a label for it, which skips the
        // labels themselves and the inner parts of composite editors. Hidden sections are measured
        // too.
        for (kelvaraGroupBox *box : placedSections(tab))
            for (QWidget *fieldWidget : box->findChildren<QWidget *>())
                if (box->labelFromWidget(fieldWidget))
                    QCOMPARE(fieldWidget->width(), 100);
        // The calibration bounds and the optimizer are never shown anywhere.
        int hidden = 0;
        // The search goes through the whole application because these boxes have no parent and
        // cannot be found from the tab. The opening parenthesis in the prefix keeps out the placed
        // section titled plain "Calibration".
        for (QWidget *widget : QApplication::allWidgets())
            if (kelvaraGroupBox *box = qobject_cast<kelvaraGroupBox *>(widget))
                if (box->title().startsWith("Calibration (")) {
                    QVERIFY(!box->isVisible());
                    ++hidden;
                }
        // The exact count shows that the loop did meet the boxes, since otherwise the visibility
        // check could pass without having run. It also needs no other tab to be alive at this
        // point.
        QCOMPARE(hidden, 2);
    }

    void defaults()
    {
        kelvaraSpotTab tab;
        // The default period is the whole previous calendar year, so the expected dates follow the
        // clock: a run in 2024 expects 1 January to 31 December 2023.
        const int year = QDate::currentDate().year() - 1;
        kelvaraGroupBox *reference = section(tab, "Reference period for the simulation");
        QCOMPARE(qobject_cast<kelvaraDateEdit *>(reference->fieldFromTag("Start date"))->date(),
                 QDate(year, 1, 1));
        QCOMPARE(qobject_cast<kelvaraDateEdit *>(reference->fieldFromTag("End date"))->date(),
                 QDate(year, 12, 31));
        QCOMPARE(qobject_cast<QTimeEdit *>(reference->fieldFromTag("Start hour"))->time(), QTime(0, 0));
        QCOMPARE(qobject_cast<QTimeEdit *>(reference->fieldFromTag("End hour"))->time(), QTime(23, 0));
        QCOMPARE(qobject_cast<kelvaraComboBox *>(reference->fieldFromTag("Unit of time"))->currentText(),
                 QString("Year"));
        // Dates travel as text with English day and month names, such as "Sun Jan 2 2011". The C
        // locale keeps the expected string the same on a machine set to another language.
        QCOMPARE(tab.startDate(), QLocale::c().toString(QDate(year, 1, 1), "ddd MMM d yyyy"));
        QCOMPARE(tab.startHour(), QString("00:00:00"));

        kelvaraComboBox *model =
            qobject_cast<kelvaraComboBox *>(section(tab, "Model")->fieldFromTag("Model"));
        QCOMPARE(model->count(), 4);
        QCOMPARE(model->itemText(1), squared);
        QCOMPARE(model->currentText(), QString("Exponential O-U"));
        QCOMPARE(model->whatsThis(), QString("Spot model"));
        QCOMPARE(qobject_cast<kelvaraComboBox *>(section(tab, "Model")->fieldFromTag("Type"))->currentText(),
                 QString("Simple"));

        kelvaraGroupBox *calibration = section(tab, "Calibration");
        // Id 1 is the "No" choice, so the tab starts without calibration. That is why the file
        // button, the scale type and the calibration run below are disabled.
        QCOMPARE(qobject_cast<kelvaraCheckBoxGroup *>(calibration->fieldFromTag("State"))->checkedId(), 1);
        QPushButton *browse = qobject_cast<QPushButton *>(calibration->fieldFromTag("Epex spot file"));
        QCOMPARE(browse->text(), QString("Browse..."));
        QVERIFY(!browse->isEnabled());
        QVERIFY(!calibration->fieldFromTag("Spot scale type")->isEnabled());
        QPushButton *run = qobject_cast<QPushButton *>(calibration->fieldFromTag("Simulate"));
        QVERIFY(!run->isEnabled());
        QCOMPARE(run->objectName(), QString("run"));

        // The spin box text includes its unit, and this full text is also what the tab's step
        // signal carries when the box changes; see timeStepSetterAndSpinBox().
        kelvaraSpinBox *step =
            qobject_cast<kelvaraSpinBox *>(section(tab, "Spot")->fieldFromTag("Simulation time step"));
        QCOMPARE(step->text(), QString("1 hour(s)"));
        QVERIFY(step->isEnabled());
        QCOMPARE(step->minimum(), 1);
        QCOMPARE(step->maximum(), 24);

        kelvaraGroupBox *dayNight = section(tab, "Day/Night period definition");
        QCOMPARE(qobject_cast<QTimeEdit *>(dayNight->fieldFromTag("Start day period"))->time(), QTime(12, 0));
        QCOMPARE(qobject_cast<QTimeEdit *>(dayNight->fieldFromTag("Start night period"))->time(),
                 QTime(0, 0));
        // The tab is never shown in this test, so isVisible() would be false for every widget.
        // isHidden() tells whether the section itself was hidden.
        QVERIFY(dayNight->isHidden());
        QVERIFY(section(tab, "Spot parameters (night)")->isHidden());

        for (const QString &title : {QString("Spot parameters"), QString("Spot parameters (night)")}) {
            kelvaraGroupBox *box = section(tab, title);
            // For i from 0 to 4 the row must be enabled and not hidden, for 5 to 7 disabled and
            // hidden. The night fields follow the same rule even though their section is hidden as
            // a whole.
            for (int i = 0; i < 8; ++i) {
                kelvaraLineEdit *edit = field(box, parameterLabels[i]);
                QVERIFY(edit);
                QVERIFY(edit->text().isEmpty());
                QCOMPARE(edit->isEnabled(), i < 5);
                QCOMPARE(edit->isHidden(), i >= 5);
            }
        }
        // These values belong to boxes that are not placed in the column, so they are read through
        // the getters rather than by looking up fields.
        QCOMPARE(tab.optimizerType(), 1);
        QCOMPARE(tab.optimizerTolerance(), 1e-6);
        QCOMPARE(tab.optimizerStep(), 10.0);
        QCOMPARE(tab.optimizerMaxNumberOfIte(), 2000);
        QCOMPARE(tab.optimizerPopulationSize(), 30);
        QCOMPARE(tab.calibrationInitialVolatility(), 1.0);
        QCOMPARE(tab.calibrationMinVgGammaShapeKappa(), 1e-8);
        QCOMPARE(tab.calibrationMaxVgGammaShapeKappa(), 3000.0);
        QCOMPARE(tab.calibrationMinVgBrownianDriftCoefTheta(), -500.0);
        QVERIFY(tab.spotFileName().isEmpty());
        QVERIFY(tab.epexSpotFileName().isEmpty());
    }

    // Crosses four models with calibration off and on, which gives eight rows. Calibration locks
    // the scale and the mean reversion in all of them; the model decides whether the V-G rows show
    // and where the mean starts.
    void modelRules_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("calibration");
        QTest::addColumn<bool>("scaleEnabled");
        QTest::addColumn<bool>("meanReversionEnabled");
        QTest::addColumn<bool>("vgShown");
        QTest::addColumn<bool>("vgEnabled");
        QTest::addColumn<QString>("initialMean");
        QTest::addColumn<QString>("minMean");
        for (bool on : {false, true}) {
            const QString state = on ? " calibrating" : "";
            // Start values "5" and "7" show which rule moved them.
            QTest::newRow(qPrintable("O-U" + state))
                << "Exponential O-U" << on << !on << !on << false << false << "0"
                << "-1000";
            // The squared model alone gets a start of 1 and a tiny positive lower bound in place
            // of 0 and -1000, which keeps its mean parameter above zero.
            QTest::newRow(qPrintable("O-U2/2" + state))
                << squared << on << !on << !on << false << false << "1"
                << "1e-16";
            QTest::newRow(qPrintable("CIR" + state))
                << "Exponential CIR" << on << !on << !on << false << false << "0"
                << "-1000";
            // The V-G rows show in both states but can be edited only while not calibrating, hence
            // two separate columns for shown and enabled.
            QTest::newRow(qPrintable("V-G" + state))
                << "Exponential O-U V-G" << on << !on << !on << true << !on << "0"
                << "-1000";
        }
    }

    // Puts the tab in the row's state, plants two marker values, selects the model and then
    // compares both parameter sections and the mean bounds with the row.
    void modelRules()
    {
        QFETCH(QString, model);
        QFETCH(bool, calibration);
        QFETCH(bool, scaleEnabled);
        QFETCH(bool, meanReversionEnabled);
        QFETCH(bool, vgShown);
        QFETCH(bool, vgEnabled);
        QFETCH(QString, initialMean);
        QFETCH(QString, minMean);

        kelvaraSpotTab tab;
        tab.setCalibrationState(calibration ? 0 : 1);
        // Set after the state on purpose: switching the state also resets the mean values, which
        // would wipe 5 and 7 before the model is chosen. Neither marker appears in the expected
        // columns, so one that survives fails the row.
        tab.setCalibrationInitialMeanParameter(5);
        tab.setCalibrationMinMeanParameter(7);
        kelvaraComboBox *combo =
            qobject_cast<kelvaraComboBox *>(section(tab, "Model")->fieldFromTag("Model"));
        // Through no selection, so that the rules run for the model even when it is the current one.
        combo->setCurrentIndex(-1);
        // findText() gives -1 for a text that is not in the list, which would leave the box
        // without a selection. The comparison after it catches a renamed model before the rules
        // are judged.
        combo->setCurrentIndex(combo->findText(model));
        QCOMPARE(combo->currentText(), model);

        // Both sections are checked although the type is still Simple, so the night fields must
        // already be in the right state when they are later revealed.
        for (const QString &title : {QString("Spot parameters"), QString("Spot parameters (night)")}) {
            kelvaraGroupBox *box = section(tab, title);
            QCOMPARE(field(box, "Initial spot price")->isEnabled(), !calibration);
            QCOMPARE(field(box, "Volatility")->isEnabled(), !calibration);
            QCOMPARE(field(box, "Mean parameter")->isEnabled(), !calibration);
            QCOMPARE(field(box, "Spot scale")->isEnabled(), scaleEnabled);
            QCOMPARE(field(box, "Mean reversion")->isEnabled(), meanReversionEnabled);
            for (const char *label : {"Additional drift", "Gamma shape", "Brownian drift coefficient"}) {
                QCOMPARE(field(box, label)->isHidden(), !vgShown);
                // The label is checked along with its field, because hiding only the field would
                // leave a caption standing alone in the form.
                QCOMPARE(box->labelFromWidget(field(box, label))->isHidden(), !vgShown);
                QCOMPARE(field(box, label)->isEnabled(), vgEnabled);
            }
        }
        QCOMPARE(section(tab, "Spot")->fieldFromTag("Simulation time step")->isEnabled(), !calibration);
        // Compared as text since QString::number() writes -1000 as "-1000" and 1e-16 as "1e-16",
        // which lets the data table hold the values as plain strings.
        QCOMPARE(QString::number(tab.calibrationInitialMeanParameter()), initialMean);
        QCOMPARE(QString::number(tab.calibrationMinMeanParameter()), minMean);
        QCOMPARE(tab.calibrationMaxMeanParameter(), 1000.0);
    }

    void squaredModelMeanStartValues()
    {
        kelvaraSpotTab tab;
        kelvaraComboBox *combo =
            qobject_cast<kelvaraComboBox *>(section(tab, "Model")->fieldFromTag("Model"));
        combo->setCurrentIndex(1);
        // The model id is not the row in the box: row 1 reads back as 5. Selections by index and
        // calls to setSpotModel() must not be mixed up.
        QCOMPARE(tab.spotModel(), 5);
        QCOMPARE(tab.calibrationInitialMeanParameter(), 1.0);
        QCOMPARE(tab.calibrationMinMeanParameter(), 1e-16);
        // Leaving the squared model has to undo its start values, otherwise a lower bound of 1e-16
        // would shut out negative means for the plain model.
        combo->setCurrentIndex(0);
        QCOMPARE(tab.calibrationInitialMeanParameter(), 0.0);
        QCOMPARE(tab.calibrationMinMeanParameter(), -1000.0);
        combo->setCurrentIndex(1);
        // The refill passes through "Exponential O-U" first; the state switch always ends at 1 and 1e-16.
        for (int id : {0, 1, 0, 1}) {
            // The tab starts in state 1, so each of the four calls is a real change. The squared
            // model must survive the refill of the list, and its mean values must not stay at
            // those of the entry selected on the way.
            tab.setCalibrationState(id);
            QCOMPARE(tab.spotModel(), 5);
            QCOMPARE(tab.calibrationInitialMeanParameter(), 1.0);
            QCOMPARE(tab.calibrationMinMeanParameter(), 1e-16);
            QCOMPARE(tab.calibrationMaxMeanParameter(), 1000.0);
        }
    }

    void calibrationStateByClick()
    {
        kelvaraSpotTab tab;
        // Any step other than 1 will do; it makes the reset to 1 by the click below visible.
        tab.setSimulationTimeStep(5);
        kelvaraCheckBoxGroup *state =
            qobject_cast<kelvaraCheckBoxGroup *>(section(tab, "Calibration")->fieldFromTag("State"));
        QSignalSpy steps(&tab, SIGNAL(onSimulationTimeStepChanged(QString)));
        // The check boxes come in the order they were added, so position 0 has id 0, which turns
        // calibration on, and position 1 has id 1, which turns it off.
        QList<QCheckBox *> boxes = state->findChildren<QCheckBox *>();
        boxes.at(0)->click();
        QCOMPARE(tab.calibrationState(), 0);
        QCOMPARE(tab.simulationTimeStep(), 1.0);
        // The reset must also reach listeners through the step signal, otherwise a view that
        // follows the tab would keep showing 5 hours.
        QVERIFY(!steps.isEmpty());
        QVERIFY(section(tab, "Calibration")->fieldFromTag("Epex spot file")->isEnabled());
        QVERIFY(section(tab, "Calibration")->fieldFromTag("Spot scale type")->isEnabled());
        QVERIFY(section(tab, "Calibration")->fieldFromTag("Simulate")->isEnabled());
        QVERIFY(!section(tab, "Spot")->fieldFromTag("Simulation time step")->isEnabled());
        boxes.at(1)->click();
        QCOMPARE(tab.calibrationState(), 1);
        // Turning calibration off unlocks the step but does not bring back the earlier 5.
        QCOMPARE(tab.simulationTimeStep(), 1.0);
        QVERIFY(section(tab, "Spot")->fieldFromTag("Simulation time step")->isEnabled());
        QVERIFY(!section(tab, "Calibration")->fieldFromTag("Simulate")->isEnabled());
        // An id outside the group keeps the choice and applies "No".
        tab.setCalibrationState(0);
        tab.setCalibrationState(7);
        // The getter still gives 0 while the fields are locked as they are for 1.
        QCOMPARE(tab.calibrationState(), 0);
        QVERIFY(!section(tab, "Calibration")->fieldFromTag("Simulate")->isEnabled());
        QVERIFY(!section(tab, "Calibration")->fieldFromTag("Epex spot file")->isEnabled());
    }

    void dayNightType()
    {
        kelvaraSpotTab tab;
        QSignalSpy simple(&tab, SIGNAL(spotClicked()));
        QSignalSpy dayNight(&tab, SIGNAL(spotDayNightClicked()));
        // The "Calibration" section has a row tagged "Simulate" as well, so the button must be
        // looked up in the right section.
        QPushButton *run = qobject_cast<QPushButton *>(section(tab, "Spot")->fieldFromTag("Simulate"));
        // The parameter fields are still empty here and the run is signalled all the same: empty
        // text does not block a run, unlike the non-finite text tested below.
        run->click();
        QCOMPARE(simple.count(), 1);
        QCOMPARE(dayNight.count(), 0);

        kelvaraComboBox *type = qobject_cast<kelvaraComboBox *>(section(tab, "Model")->fieldFromTag("Type"));
        type->setCurrentIndex(1);
        QCOMPARE(tab.spotType(), kelvaraSpotTab::DayNight);
        QVERIFY(!section(tab, "Day/Night period definition")->isHidden());
        QVERIFY(!section(tab, "Spot parameters (night)")->isHidden());
        // The title gains "(day)" so that the two parameter sections can be told apart, and from
        // then on the old title must find nothing.
        QVERIFY(section(tab, "Spot parameters (day)"));
        QVERIFY(!section(tab, "Spot parameters"));
        // The same button now emits the other signal. The first spy staying at 1 shows that one
        // click never starts both kinds of run.
        run->click();
        QCOMPARE(simple.count(), 1);
        QCOMPARE(dayNight.count(), 1);

        // Goes back through the setter rather than the box, which checks that both ways apply the
        // same hiding and retitling.
        tab.setSpotType(kelvaraSpotTab::Simple);
        QVERIFY(section(tab, "Day/Night period definition")->isHidden());
        QVERIFY(section(tab, "Spot parameters"));
    }

    void nonFiniteNumbersAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("nan") << "nan";
        QTest::newRow("inf") << "inf";
        QTest::newRow("-inf") << "-inf";
        // The largest double is about 1.8e308, so this text looks like an ordinary number but
        // reads as infinity. The message shown to the user mentions that case.
        QTest::newRow("too large") << "1e999";
    }

    // As in the HJB tab: a number that is not finite gives a box and no run (it gave empty plots).
    void nonFiniteNumbersAreRefused()
    {
        QFETCH(QString, text);
        kelvaraSpotTab tab;
        QSignalSpy simple(&tab, SIGNAL(spotClicked()));
        QLineEdit *volatility = qobject_cast<QLineEdit *>(section(tab, "Spot parameters")->fieldFromTag("Volatility"));
        QVERIFY(volatility);
        volatility->setText(text);
        // Has to exist before the click, because the box opens while the click is being handled
        // and its text is compared straight after.
        criticalBoxCatcher boxes;
        qobject_cast<QPushButton *>(section(tab, "Spot")->fieldFromTag("Simulate"))->click();
        QCOMPARE(boxes.texts, QStringList({"Numbers must be finite (a number too large to hold reads as infinite)"}));
        QCOMPARE(simple.count(), 0);
        // The same tab runs once the number is corrected, so a refusal leaves no lasting block
        // behind. The spy going from 0 to 1 belongs to this second click alone.
        volatility->setText("0.3");
        qobject_cast<QPushButton *>(section(tab, "Spot")->fieldFromTag("Simulate"))->click();
        QCOMPARE(simple.count(), 1);
    }

    // One period ends where the other starts, so with equal start hours nothing separates day from
    // night. Both run buttons must refuse, with one box per click.
    void equalDayNightHoursRefused()
    {
        kelvaraSpotTab tab;
        tab.setSpotType(kelvaraSpotTab::DayNight);
        tab.setStartHourDay(8);
        tab.setStartHourNight(8);
        // The file and the calibration state are set so that the calibration button is enabled and
        // has its input. The equal hours are then the only reason left to refuse.
        tab.setEpexSpotFileName(fixture);
        tab.setCalibrationState(0);
        QSignalSpy spot(&tab, SIGNAL(spotDayNightClicked()));
        QSignalSpy calibration(&tab, SIGNAL(calibrationDayNightClicked()));
        criticalBoxCatcher boxes;
        qobject_cast<QPushButton *>(section(tab, "Spot")->fieldFromTag("Simulate"))->click();
        qobject_cast<QPushButton *>(section(tab, "Calibration")->fieldFromTag("Simulate"))->click();
        QCOMPARE(boxes.texts, QStringList({"Start day period and start night period must differ.",
                                           "Start day period and start night period must differ."}));
        QCOMPARE(boxes.titles.first(), QString("Kel Vara"));
        QCOMPARE(boxes.icons.first(), QMessageBox::Critical);
        QCOMPARE(boxes.buttons.first(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(spot.count(), 0);
        QCOMPARE(calibration.count(), 0);
        // Still empty, so the hours are checked before the price conversion begins.
        QVERIFY(tab.spotFileName().isEmpty());
    }

    void timeStepSetterAndSpinBox()
    {
        kelvaraSpotTab tab;
        QSignalSpy spy(&tab, SIGNAL(onSimulationTimeStepChanged(QString)));
        // The step is cut to whole hours, not rounded: 2.9 gives 2, not 3. The setter's signal
        // still carries the number as it was passed.
        tab.setSimulationTimeStep(2.9);
        QCOMPARE(tab.simulationTimeStep(), 2.0);
        QCOMPARE(spy.last().at(0).toString(), QString("2.9"));
        QCOMPARE(spy.count(), 2); // the spin box's text, then the setter's number
        QCOMPARE(spy.first().at(0).toString(), QString("2 hour(s)"));
        spy.clear();
        // Values above the range stop at the maximum of 24, yet the signal says "30". A listener
        // that needs the step in force has to ask the tab.
        tab.setSimulationTimeStep(30);
        QCOMPARE(tab.simulationTimeStep(), 24.0);
        QCOMPARE(spy.last().at(0).toString(), QString("30"));
        spy.clear();
        tab.setSimulationTimeStep(24);
        QCOMPARE(spy.count(), 1); // already there: only the setter's
        spy.clear();
        kelvaraSpinBox *step =
            qobject_cast<kelvaraSpinBox *>(section(tab, "Spot")->fieldFromTag("Simulation time step"));
        // A change made in the box itself emits once, with the unit in the text. Listeners must
        // therefore cope with both "5 hour(s)" and a bare number.
        step->setValue(5);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(0).toString(), QString("5 hour(s)"));
    }

    void periodSettersAndSignals()
    {
        kelvaraSpotTab tab;
        QSignalSpy starts(&tab, SIGNAL(onStartDateChanged(QDate)));
        QSignalSpy hours(&tab, SIGNAL(onEndHourChanged(QTime)));
        QSignalSpy units(&tab, SIGNAL(onUnitOfTimeChanged(QString)));

        const QString own = tab.startDate();
        // Setting the date already shown leaves the editor unchanged, so only the setter's own
        // signal is emitted.
        tab.setStartDate(own);
        QCOMPARE(tab.startDate(), own);
        QCOMPARE(starts.count(), 1);
        tab.setStartDate("Sun Jan 2 2011");
        QCOMPARE(tab.startDate(), QString("Sun Jan 2 2011"));
        // One signal from before plus two for a real change, the editor's and the setter's, makes
        // three.
        QCOMPARE(starts.count(), 3);
        QCOMPARE(starts.last().at(0).toDate(), QDate(2011, 1, 2));
        // Not a date: the editor stays, the signal carries the invalid date.
        tab.setStartDate("no date");
        QCOMPARE(tab.startDate(), QString("Sun Jan 2 2011"));
        QVERIFY(!starts.last().at(0).toDate().isValid());

        // The default is 23:00, so this is a real change and is signalled twice as well.
        tab.setEndHour("17:00:00");
        QCOMPARE(tab.endHour(), QString("17:00:00"));
        QCOMPARE(hours.count(), 2);

        // Units are matched with their case. "day" is not an entry, so the box ends up with no
        // selection and reads back as empty, while the signal still carries the text that was
        // passed.
        tab.setUnitOfTime("day");
        QCOMPARE(tab.unitOfTime(), QString());
        QCOMPARE(units.last().at(0).toString(), QString("day"));
        tab.setUnitOfTime("Day");
        QCOMPARE(tab.unitOfTime(), QString("Day"));
        QCOMPARE(units.last().at(0).toString(), QString("Day"));
        kelvaraComboBox *unit = qobject_cast<kelvaraComboBox *>(
            section(tab, "Reference period for the simulation")->fieldFromTag("Unit of time"));
        // Selecting in the box directly must emit as well, without going through the setter.
        unit->setCurrentIndex(2);
        QCOMPARE(units.last().at(0).toString(), QString("Week"));
    }

    void mirrorFollowsEditsAndSetters()
    {
        kelvaraSpotTab tab;
        kelvaraReferencePeriodMirror mirror;
        // Connected before the edits, so the mirror has to take over each later change. Three
        // arrive through setters, one each for a date, an hour and the unit, and the last through
        // the editor itself.
        mirror.follow(&tab);
        tab.setEndDate("Mon Feb 7 2011");
        tab.setStartHour("06:00:00");
        tab.setUnitOfTime("Month");
        QCOMPARE(mirror.endDate()->date(), QDate(2011, 2, 7));
        QCOMPARE(mirror.startHour()->time(), QTime(6, 0));
        QCOMPARE(mirror.unitOfTime()->text(), QString("Month"));
        // Edits the widget without the setter, which shows that the mirror also hears what a user
        // types.
        qobject_cast<kelvaraDateEdit *>(
            section(tab, "Reference period for the simulation")->fieldFromTag("Start date"))
            ->setDate(QDate(2010, 4, 5));
        QCOMPARE(mirror.startDate()->date(), QDate(2010, 4, 5));
    }

    void choiceSetters()
    {
        kelvaraSpotTab tab;
        // Two ids that are not kept as given end differently: 9 leaves the tab on model 4, while 2
        // clears the selection and reads back as 0.
        tab.setSpotModel(9);
        QCOMPARE(tab.spotModel(), 4);
        tab.setSpotModel(2);
        QCOMPARE(tab.spotModel(), 0);
        // No selection: spot scale disabled, V-G rows hidden.
        QVERIFY(!field(section(tab, "Spot parameters"), "Spot scale")->isEnabled());
        QVERIFY(field(section(tab, "Spot parameters"), "Gamma shape")->isHidden());
        tab.setSpotModel(5);
        QCOMPARE(tab.spotModel(), 5);
        // Model 7 is the one that brings the V-G rows back after the cleared selection had hidden
        // them.
        tab.setSpotModel(7);
        QVERIFY(!field(section(tab, "Spot parameters"), "Gamma shape")->isHidden());

        tab.setOptimizerType(0);
        QCOMPARE(tab.optimizerType(), 0);
        tab.setOptimizerPopulationSize(12);
        QCOMPARE(tab.optimizerPopulationSize(), 12);
        tab.setSpotScaleType(1);
        QCOMPARE(tab.spotScaleType(), 1);

        tab.setStartHourDay(6);
        tab.setStartHourNight(22);
        // The end hours are not free: the day ends at the night's start and the night at the day's
        // start. The 3 and 4 passed here have no effect, and the getters give 22 and 6.
        tab.setEndHourDay(3);
        tab.setEndHourNight(4);
        QCOMPARE(tab.endHourDay(), 22);
        QCOMPARE(tab.endHourNight(), 6);

        // The path need not exist for the setter to keep it. The button shows the file name up to
        // its first dot, so "prices.2012.csv" becomes "prices"; the converted file is named by the
        // same rule.
        tab.setEpexSpotFileName("/data/prices.2012.csv");
        QCOMPARE(tab.epexSpotFileName(), QString("/data/prices.2012.csv"));
        QCOMPARE(
            qobject_cast<QPushButton *>(section(tab, "Calibration")->fieldFromTag("Epex spot file"))->text(),
            QString("prices"));
    }

    void integerFieldsOfTheMarketTab_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("population");
        // Text that is not a whole number counts as 0 and is not cut to 30. The empty row shows
        // that a cleared field gives the same 0.
        QTest::newRow("thirty and a half") << "30.5" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("whole") << "31" << 31;
    }

    void integerFieldsOfTheMarketTab()
    {
        QFETCH(QString, text);
        QFETCH(int, population);
        kelvaraSpotTab tab;
        // The optimizer section is never placed: find it among all widgets.
        kelvaraGroupBox *optimizer = nullptr;
        // With one tab alive there is one such box. If a box from another tab were still around,
        // the loop could end on that one and the edits below would not reach this tab.
        for (QWidget *widget : QApplication::allWidgets())
            if (kelvaraGroupBox *box = qobject_cast<kelvaraGroupBox *>(widget))
                if (box->title() == "Calibration (optimizer)")
                    optimizer = box;
        QVERIFY(optimizer);
        QVERIFY(!optimizer->parentWidget());
        QVERIFY(!optimizer->isVisible());
        QLineEdit *size = qobject_cast<QLineEdit *>(optimizer->fieldFromTag("Population size"));
        // The field opens only for optimizer type 0 and the default is 1. setText() still works on
        // a disabled field, so the text can be tested before the type is changed.
        QVERIFY(!size->isEnabled());
        size->setText(text);
        QCOMPARE(tab.optimizerPopulationSize(), population);
        qobject_cast<QLineEdit *>(optimizer->fieldFromTag("Tolerance"))->clear();
        QCOMPARE(tab.optimizerTolerance(), 0.0);
        tab.setOptimizerType(0);
        QVERIFY(size->isEnabled());
    }

    void epexFileDialog()
    {
        kelvaraSpotTab tab;
        // The caller owns the dialog although the tab is its parent. It is declared after the tab
        // and so deleted first, which also takes it off the tab's list of children and avoids a
        // second delete.
        std::unique_ptr<QFileDialog> dialog(tab.createEpexFileDialog());
        QCOMPARE(dialog->parentWidget(), (QWidget *)&tab);
        QCOMPARE(dialog->windowTitle(), QString("Choose Epex data file"));
        QCOMPARE(dialog->nameFilters(), QStringList({"CSV file (*.csv)"}));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        // With no file chosen yet the dialog opens in the current directory; once one is set, it
        // opens in that file's folder, as the end of this test checks.
        QCOMPARE(dialog->directory().absolutePath(), QDir::current().absolutePath());
        QCOMPARE(dialog->styleSheet(), QString("background-color: none ; color: none; background: none;"));
        // Style sheets have no effect on a native file dialog, so the sheet compared above needs
        // Qt's own.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        tab.setEpexSpotFileName(fixture);
        dialog.reset(tab.createEpexFileDialog());
        QCOMPARE(dialog->directory().absolutePath(), QFileInfo(fixture).absolutePath());
    }

    // Follows a calibration run from the click to the written file: the period is cut out of the
    // market file, the prices are written, the initial prices are taken over, and then the signal
    // goes out.
    void calibrationRunConverts()
    {
        kelvaraSpotTab tab;
        tab.setCalibrationState(0);
        tab.setStartDate("Mon Jan 3 2011");
        tab.setStartHour("06:00:00");
        tab.setEndDate("Tue Jan 4 2011");
        tab.setEndHour("23:00:00");
        // Two dots in the name show that the output keeps only the part before the first one,
        // giving "prices.txt" rather than "prices.2011.txt".
        const QString copy = dir.filePath("prices.2011.csv");
        // QFile::copy() does not overwrite, so a copy left by an earlier run of this test would
        // make it fail.
        QFile::remove(copy);
        QVERIFY(QFile::copy(fixture, copy));
        tab.setEpexSpotFileName(copy);
        QSignalSpy calibration(&tab, SIGNAL(calibrationClicked()));
        criticalBoxCatcher boxes;
        qobject_cast<QPushButton *>(section(tab, "Calibration")->fieldFromTag("Simulate"))->click();
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(calibration.count(), 1);
        QCOMPARE(tab.spotFileName(), QString("prices.txt"));
        const QStringList lines = readLines(dir.filePath("prices.txt"));
        // 4 January: 23 prices (Hour 5 empty); 3 January from hour 6: 16 (Hour 10 and 11 hold none).
        QCOMPARE(lines.first(), QString("39"));
        // 23 prices and 16 prices make 39, and the line that holds the count makes 40. The 16 come
        // from hours 6 to 23, which are 18, less the two without a price.
        QCOMPARE(lines.size(), 40);
        QCOMPARE(lines.at(1), QString("424"));
        QCOMPARE(lines.last(), QString("307"));
        // The initial price is the one on the last line of the file. The night price gets it too,
        // although the tab is in its simple type.
        QCOMPARE(tab.initialSpotPrice(), 307.0);
        QCOMPARE(tab.initialSpotPriceNight(), 307.0);
    }

    // Each row has a single reason to fail. "epex" is a marker that the test replaces with the
    // path of the fixture, and an empty file means the setter is not called.
    void failedConversionsChangeNothing_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("no file") << "Mon Jan 3 2011"
                                 << "Tue Jan 4 2011"
                                 << ""
                                 << "An Epex spot file must be choosen.";
        QTest::newRow("missing file") << "Mon Jan 3 2011"
                                      << "Tue Jan 4 2011"
                                      << "missing.csv"
                                      << "Unable to read file missing.csv: No such file or directory";
        QTest::newRow("outside")
            << "Sun Jan 1 2012"
            << "Mon Dec 31 2012"
            << "epex"
            << "Invalid reference period given. Reference period found in Epex spot file is "
               "between 02/01/2011 and 05/01/2011.";
        // Both dates lie within the fixture's data, so only their order can cause the refusal.
        QTest::newRow("reversed") << "Wed Jan 5 2011"
                                  << "Mon Jan 3 2011"
                                  << "epex"
                                  << "Invalid reference period given. The period ends before it starts.";
    }

    void failedConversionsChangeNothing()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, file);
        QFETCH(QString, message);
        kelvaraSpotTab tab;
        tab.setCalibrationState(0);
        // Two different values, so that a failed conversion that touched or swapped either price
        // would be noticed.
        tab.setInitialSpotPrice(42);
        tab.setInitialSpotPriceNight(43);
        tab.setStartDate(start);
        tab.setEndDate(end);
        if (!file.isEmpty())
            tab.setEpexSpotFileName(file == "epex" ? fixture : file);
        // A well-formed spot file from an earlier conversion: a count of one and one price. It
        // must come through a failed attempt byte for byte, so nothing may be opened for writing
        // before the input has been accepted.
        const QByteArray old("1\n99\n");
        {
            // The inner scope closes the file, and so flushes it, before the tab gets to work. The
            // name is what the fixture's own name turns into.
            QFile spot(dir.filePath("epex.txt"));
            QVERIFY(spot.open(QIODevice::WriteOnly));
            spot.write(old);
        }
        QSignalSpy calibration(&tab, SIGNAL(calibrationClicked()));
        criticalBoxCatcher boxes;
        QVERIFY(!tab.writeSpotFileFromEpexSpotFile());
        // Checked before the click below, which makes a second attempt and could add another box
        // to the list.
        QCOMPARE(boxes.texts, QStringList({message}));
        QCOMPARE(boxes.titles, QStringList({"Kel Vara"}));
        // The button goes through the same conversion, so after a failure it must not announce a
        // run on old data.
        qobject_cast<QPushButton *>(section(tab, "Calibration")->fieldFromTag("Simulate"))->click();
        QCOMPARE(calibration.count(), 0);
        QCOMPARE(tab.initialSpotPrice(), 42.0);
        QCOMPARE(tab.initialSpotPriceNight(), 43.0);
        QVERIFY(tab.spotFileName().isEmpty());
        QFile spot(dir.filePath("epex.txt"));
        QVERIFY(spot.open(QIODevice::ReadOnly));
        QCOMPARE(spot.readAll(), old);
    }

    void unwritableSpotFile()
    {
        kelvaraSpotTab tab;
        tab.setStartDate("Mon Jan 3 2011");
        tab.setEndDate("Tue Jan 4 2011");
        tab.setInitialSpotPrice(42);
        // A directory stands where the spot file would go.
        QVERIFY(QDir(dir.path()).mkpath("blocked.txt/inside"));
        // The name is chosen so that the output would be "blocked.txt", where the folder stands.
        // That folder has content, so it cannot simply be removed as an empty one could.
        const QString copy = dir.filePath("blocked.csv");
        QFile::remove(copy);
        QVERIFY(QFile::copy(fixture, copy));
        tab.setEpexSpotFileName(copy);
        criticalBoxCatcher boxes;
        QVERIFY(!tab.writeSpotFileFromEpexSpotFile());
        QCOMPARE(boxes.texts, QStringList({"Unable to write file blocked.txt: a folder of that name exists"}));
        // Reading the market file worked here and only the writing failed, so this shows that the
        // initial price is not taken over until the file has been written.
        QCOMPARE(tab.initialSpotPrice(), 42.0);
        QVERIFY(tab.spotFileName().isEmpty());
    }

    void spotViewPrices()
    {
        kelvaraSpotTab tab;
        const QString path = dir.filePath("spotFile.txt");
        QFile::remove(path);
        // Without a curve in the plot there is nothing to write, and no empty file may be left
        // behind.
        QVERIFY(!tab.writeSpotViewPrices(path));
        QVERIFY(!QFile::exists(path));
        // The view list hands out const pointers, hence the const_cast. The dynamic_cast gives
        // null if the name is missing or the view is of another class, which the next check
        // catches.
        kelvaraPlotView *plot = dynamic_cast<kelvaraPlotView *>(
            const_cast<moxAbstractView *>(tab.spotView()->views().value("ElectricityMarketSpotPrice")));
        QVERIFY(plot);
        kelvaraPlotCurve curve("Curve");
        // Only the y values reach the file, after a line with their count. 1e6 comes out as
        // "1e+06", the short general format, so readers of the file must accept exponents.
        curve.setData({QPointF(0, 45.5), QPointF(1, 1e6), QPointF(2, 12)});
        *plot << &curve;
        QVERIFY(tab.writeSpotViewPrices(path));
        QCOMPARE(readLines(path), QStringList({"3", "45.5", "1e+06", "12"}));
        // The curve is declared after the tab and so is destroyed before it; the tab is cleaned
        // while the curve still exists.
        tab.clean();
    }

    void columnHidesWithTheFullScreenPanel()
    {
        kelvaraSpotTab tab;
        kelvaraScrollArea *column = tab.findChild<kelvaraScrollArea *>();
        // Emitted from the test in place of the view, so no plot or full-screen window is needed
        // to see the column react.
        emit tab.spotView()->showAreaData(true);
        QVERIFY(column->isHidden());
        emit tab.spotView()->showAreaData(false);
        QVERIFY(!column->isHidden());
    }

    // Passes readCalibration() first a series of inputs it must reject and then two fits it must
    // accept, one per spot type, and checks which fields change.
    void readBackOfFits()
    {
        kelvaraSpotTab tab;
        tab.setInitialSpotPrice(55);
        // The 9 shows that rejected reads leave the fields alone. The 55 shows that accepted ones
        // fill in the model parameters but not the initial price.
        tab.setVgGammaShapeKappa(9);
        // No node, a node that is no process, a process that is no calibration, no fitted model.
        QVERIFY(!tab.readCalibration(nullptr));
        moxComposerSceneNodeLeaf bare;
        QVERIFY(!tab.readCalibration(&bare));
        CalibrationNode other("otherProcess");
        QVERIFY(!tab.readCalibration(&other.node));
        CalibrationNode node("fittedCalibration");
        FittedCalibration::simple = nullptr;
        QVERIFY(!tab.readCalibration(&node.node));
        QCOMPARE(tab.vgGammaShapeKappa(), 9.0);

        SpotExponentialOU simple(2.5, 0.75, 3.25, 1.5);
        FittedCalibration::simple = &simple;
        QVERIFY(tab.readCalibration(&node.node));
        QCOMPARE(tab.meanReversion(), 2.5);
        QCOMPARE(tab.volatility(), 0.75);
        QCOMPARE(tab.meanParameter(), 3.25);
        QCOMPARE(tab.spotScale(), 1.5);
        // This model has no V-G part, so its V-G fields are set to "0" and the earlier 9 does not
        // linger.
        QCOMPARE(field(section(tab, "Spot parameters"), "Gamma shape")->text(), QString("0"));
        QCOMPARE(field(section(tab, "Spot parameters"), "Additional drift")->text(), QString("0"));
        QCOMPARE(tab.initialSpotPrice(), 55.0);

        // Day and night use different model classes, so each side must be read by its own kind.
        // The numbers 1 to 11 are distinct, so a parameter that lands in the wrong field shows up
        // at once.
        SpotExponentialOU day(1, 2, 3, 4);
        SpotExponentialOUVG night(5, 6, 7, 8, 9, 10, 11);
        SpotDayNight both(&day, &night, 12, 0);
        // The simple fit is still set, so the tab's type alone decides which model is read: mean
        // reversion must become 1, not stay at 2.5.
        FittedCalibration::dayNight = &both;
        tab.setSpotType(kelvaraSpotTab::DayNight);
        QVERIFY(tab.readCalibration(&node.node));
        QCOMPARE(tab.meanReversion(), 1.0);
        QCOMPARE(tab.spotScale(), 4.0);
        QCOMPARE(tab.meanReversionNight(), 5.0);
        QCOMPARE(tab.volatilityNight(), 6.0);
        QCOMPARE(tab.spotScaleNight(), 8.0);
        QCOMPARE(tab.vgAdditionalDriftMNight(), 9.0);
        QCOMPARE(tab.vgBrownianDriftCoefThetaNight(), 10.0);
        QCOMPARE(tab.vgGammaShapeKappaNight(), 11.0);
        QCOMPARE(tab.initialSpotPrice(), 55.0);
        // The models live on this function's stack, so the statics must let go of them before it
        // returns.
        FittedCalibration::simple = nullptr;
        FittedCalibration::dayNight = nullptr;
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_kelvaraSpotTab)
#include "tst_kelvaraSpotTab.moc"
