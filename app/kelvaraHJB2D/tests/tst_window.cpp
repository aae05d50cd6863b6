// The result window built in-process from a short run of the small example.

#include "hjb2dTestTools.h"
#include "kelvaraHJB2DSolver.h"
#include "kelvaraHJB2DWindow.h"

#include "../../../src/kelvaraGui/tests/inspectorFields.h"

#include <kelvaraGui/kelvaraAbstractViewInspectorSettings>
#include <kelvaraGui/kelvaraGridView>
#include <kelvaraGui/kelvaraViewLayout>
#include <kelvaraGui/kelvaraViewSettings>
#include <kelvaraGui/kelvaraViewSidePane>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <moxCore/moxPluginManager>

#include <QAction>
#include <QElapsedTimer>
#include <QLayout>
#include <QLineEdit>
#include <QTest>

#include <vector>

// Runs the solver on a shortened example, puts its three result surfaces in one window and checks
// titles, icons, axis names, an inspector edit and the data shown. Qt Test calls initTestCase()
// first, and a failure there skips the window test.
class tst_window : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowOfTheThreeSurfaces();

private:
    // Holds the parameter file and is removed with its contents when the test object is destroyed.
    QTemporaryDir dir;
};

void tst_window::initTestCase()
{
    QVERIFY(dir.isValid());
    moxPluginManager::instance()->setPath(pluginDir());
    moxPluginManager::instance()->initialize();
    // Stops here when no plugin was loaded, rather than failing later in the middle of the window
    // checks.
    QVERIFY(!moxPluginManager::instance()->plugins().isEmpty());
}

void tst_window::windowOfTheThreeSurfaces()
{
    // Crank-Nicolson with policy passes: the loop changes the value function.
    const QString parameters = dir.filePath("small.xml");
    // Each pair is a text to find and its replacement. At most 3 time steps keep the run short,
    // while theta 0.5 and 2 policy passes make it do real work.
    QVERIFY(writeFile(parameters,
                      smallParameters({{"<theta>0<", "<theta>0.5<"},
                                       {"<numberOfPolicyIterations>0<", "<numberOfPolicyIterations>2<"},
                                       {"<maximumNumberOfTimeSteps>0<", "<maximumNumberOfTimeSteps>3<"}})));
    KelvaraParams params;
    QString error;
    QVERIFY2(readFile(parameters, params, &error) && checkParams(params, &error), qPrintable(error));
    // Declared before the views and so destroyed after them: the surfaces are given pointers to
    // its grid and its value functions.
    kelvaraHJB2DSolver solver;
    solver.setStepLines(false);
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(solver.setUp(params, clock), qPrintable(solver.errorString()));
    const kelvaraStructuredGrid &grid = solver.grid();
    const moxContainerVector<double> *x = &grid.coordinates(0);
    const moxContainerVector<double> *y = &grid.coordinates(1);

    // Copied by value before run() changes the value function; both the change check and the final
    // data check compare with this copy.
    std::vector<double> initialCondition;
    for (qint64 i = 0; i < solver.valueFunction().count(); ++i)
        initialCondition.push_back(solver.valueFunction()[i]);

    std::unique_ptr<kelvaraPlot3DView> initial =
        resultSurface("Initial Value Function", x, y, &solver.initialValueFunction());
    QVERIFY2(solver.run(nullptr), qPrintable(solver.errorString()));
    std::unique_ptr<kelvaraPlot3DView> value = resultSurface("Value Function", x, y, &solver.valueFunction());
    std::unique_ptr<kelvaraPlot3DView> price =
        resultSurface("Indifference Price", x, y, &solver.valueFunction());
    // One differing entry is enough. Without a change, the last check could not tell the initial
    // surface from the computed one.
    bool changed = false;
    for (qint64 i = 0; i < solver.valueFunction().count(); ++i)
        changed = changed || solver.valueFunction()[i] != initialCondition[size_t(i)];
    QVERIFY(changed);

    // The window gets plain pointers while the unique_ptrs keep the views, so the test can delete
    // either side first.
    std::unique_ptr<QWidget> window = resultWindow(initial.get(), value.get(), price.get());
    QCOMPARE(window->size(), QSize(1100, 550));
    QCOMPARE(window->layout()->contentsMargins(), QMargins());
    QVERIFY(window->isWindow());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    kelvaraGridView *gridView = window->findChild<kelvaraGridView *>();
    QVERIFY(gridView);
    const QList<kelvaraViewLayout *> cells = gridView->viewLayouts();
    QCOMPARE(cells.size(), 3);
    const QStringList titles = {"Initial Value Function", "Value Function", "Indifference Price"};
    for (int i = 0; i < 3; ++i) {
        // The cells must come in the order in which the views were passed to resultWindow(). The
        // cast is unchecked and relies on each cell holding a 3D plot.
        QCOMPARE(static_cast<kelvaraPlot3DView *>(cells[i]->view())->title(), titles[i]);
        // The console has none of the GUI program's full-screen pictures.
        QVERIFY(cells[i]->settings()->sidePane()->fullScreenAction()->icon().isNull());
        QVERIFY(!cells[i]->settings()->sidePane()->settingsAction()->icon().isNull());
        QWidget *inspector = cells[i]->settings()->currentViewInspector();
        QVERIFY(inspector);
        QCOMPARE(field<QLineEdit>(inspector, "Titles", "X-axis")->text(), QString("Emission"));
        QCOMPARE(field<QLineEdit>(inspector, "Titles", "Y-axis")->text(), QString("Spot"));
    }

    // An edit in the initial view's inspector writes every field back and redraws the view.
    QWidget *inspector = cells[0]->settings()->currentViewInspector();
    QLineEdit *main = field<QLineEdit>(inspector, "Titles", "Main");
    main->setText("Initial");
    // setText() does not emit returnPressed(), so the signal is emitted by hand in place of the
    // Enter key.
    emit main->returnPressed();
    QCOMPARE(initial->title(), QString("Initial"));
    QCOMPARE(initial->axisTitleX(), QString("Emission"));
    QCOMPARE(initial->axisTitleY(), QString("Spot"));
    cells[0]->updateView();

    // The initial surface must still show the values from before the run, not the solver's current
    // value function.
    const moxContainerVector<double> *shown = initial->dataZ();
    QVERIFY(shown != &solver.valueFunction());
    QCOMPARE(shown->count(), qint64(initialCondition.size()));
    for (qint64 i = 0; i < shown->count(); ++i)
        QCOMPARE((*shown)[i], initialCondition[size_t(i)]);

    // Views and window in either order.
    value.reset();
    // The value view goes before the window; the initial and price views go after it, at the end
    // of the function.
    window.reset();
}

QTEST_MAIN(tst_window)
#include "tst_window.moc"
