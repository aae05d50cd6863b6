// Surface Plot View and Surface Plot Isolines nodes on an X server: the surface from vectors, grid
// coordinates, content text and a surface file; the readers under mutations; the isolines of a value
// function composed from the HJB nodes, through Curves into a Plot View; screenshots.

#include "hjbNodeChain.h"

#include <KelvaraParams.h>
#include <kelvaraComposer/kelvaraComposer>
#include <kelvaraComposer/kelvaraComposerNodePlot3DIsolines>
#include <kelvaraComposer/kelvaraComposerNodePlot3DView>
#include <kelvaraComposer/kelvaraComposerNodePlotCurves>
#include <kelvaraComposer/kelvaraComposerNodePlotView>
#include <kelvaraPlot/kelvaraPlot3DView.h>
#include <kelvaraPlot/kelvaraPlotView.h>
#include <moxCore/moxAbstractViewFactory>
#include <moxCore/moxPluginManager>

#include <QGLWidget>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Copies the elements one by one into a container of the same size; an empty list gives an empty
// container.
moxContainerVector<double> vec(const QVector<double> &v)
{
    moxContainerVector<double> r(v.size());
    for (int i = 0; i < v.size(); ++i)
        r.data()[i] = v[i];
    return r;
}

// A null pointer gives an empty list, so a view without data fails the comparison with a readable
// message instead of crashing the test.
QVector<double> toVector(const moxContainerVector<double> *v)
{
    QVector<double> r;
    for (long long i = 0; v && i < v->count(); ++i)
        r << v->at(i);
    return r;
}

void shot(QWidget *widget, const QString &name)
{
    widget->resize(640, 480);
    widget->show();
    // Runs the event loop for 200 ms so that the widget is laid out and painted before it is
    // grabbed. A failing check below leaves only this helper, not the calling test.
    QTest::qWait(200);
    QVERIFY(QDir().mkpath(QStringLiteral(KELVARA_SHOTS_DIR)));
    QVERIFY(widget->grab().save(QStringLiteral(KELVARA_SHOTS_DIR "/") + name));
}

} // namespace

// All slots work on one surface view named "Surface", which initTestCase() creates. Each test
// therefore starts with the data the previous one left there and has to draw its own before
// checking.
class tst_surfaceNodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameSurfaceFromEverySource();
    void timeAndFileRules();
    void readersSurviveMutations();
    void isolineLegends_data();
    void isolineLegends();
    void composedValueFunctionIsolines();

private:
    // Kept for the whole run: making a composer registers the view types that the view factory
    // creates by name.
    std::unique_ptr<kelvaraComposer> m_registrations;
    // Not owned here. The view factory holds it under its name, and cleanupTestCase() removes it
    // from there.
    kelvaraPlot3DView *m_view = nullptr;
};

void tst_surfaceNodes::initTestCase()
{
    // Skipping in initTestCase() skips all tests of the class. It comes before anything is
    // created, because the surface view draws with OpenGL.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("the surface view needs an X server (the _xvfb run of this test)");
    m_registrations.reset(new kelvaraComposer);
    m_view = qobject_cast<kelvaraPlot3DView *>(moxAbstractViewFactory::instance()->create(
        QStringLiteral("kelvaraPlot3DView"), QStringLiteral("Surface")));
    // Null when the type name is not registered or belongs to another class. The other tests use
    // m_view without checking it again.
    QVERIFY(m_view);
    // The path has to be set before initialize(), which looks for the plugins there.
    moxPluginManager::instance()->setPath(QStringLiteral(KELVARA_PLUGIN_DIR));
    moxPluginManager::instance()->initialize();
}

void tst_surfaceNodes::cleanupTestCase()
{
    // The views go first, while the composer that registered their types still exists.
    for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
        moxAbstractViewFactory::instance()->remove(name);
    m_registrations.reset();
}

void tst_surfaceNodes::sameSurfaceFromEverySource()
{
    // Three x and two y coordinates need 3 * 2 = 6 z values.
    const QVector<double> x{0, 1, 2}, y{10, 20}, z{1, 2, 3, 4, 5, 6};
    // From vectors.
    QString content;
    {
        // Ports 2, 3 and 4 take x, y and z, and port 11 takes the name by which the node finds the
        // view. The node lives in a block of its own so that the checks after it run without it.
        kelvaraComposerNodePlot3DView node;
        tstFeeder feed(&node);
        feed.feedVector(2, vec(x));
        feed.feedVector(3, vec(y));
        feed.feedVector(4, vec(z));
        feed.feed(11, QStringLiteral("Surface"));
        node.run();
        QCOMPARE(output<moxAbstractView>(&node, 0), m_view);
        QCOMPARE(m_view->numberOfPointsX(), 3LL);
        QCOMPARE(toVector(m_view->dataZ()), z);
        // Kept as an input for the last part, where the exported text has to bring back the same
        // surface.
        content = m_view->content();
    }
    // The node and its sources are gone: the view still holds and exports what it drew.
    QCOMPARE(toVector(m_view->dataZ()), z);
    QCOMPARE(m_view->content(), content);
    // From grid coordinates.
    {
        kelvaraStructuredGrid grid;
        grid.setNumberOfDimensions(2);
        grid.setNumberOfPoints(0, 3);
        grid.setCoordinates(0, vec(x));
        grid.setNumberOfPoints(1, 2);
        grid.setCoordinates(1, vec(y));
        kelvaraComposerNodePlot3DView node;
        tstFeeder feed(&node);
        feed.feedPointer(1, &grid);
        // The z values run backwards here, so the check can't pass on what the previous part left
        // in the view.
        feed.feedVector(4, vec({6, 5, 4, 3, 2, 1}));
        feed.feed(11, QStringLiteral("Surface"));
        node.run();
        QCOMPARE(toVector(m_view->dataX()), x);
        QCOMPARE(toVector(m_view->dataZ()), (QVector<double>{6, 5, 4, 3, 2, 1}));
    }
    // From the view's content text, then from a surface text file (count lines of three words).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("surface.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The first line is a heading. The count is the second word of each count line, and the words
    // after it are ignored. Values may spread over lines: "0 1" and then "2" complete the three x
    // values, after which "rest skipped" is dropped.
    f.write("surface\nnx 3 points\n0 1\n2 rest skipped\nny 2 x\n10\n20\nnz 6\n1 2 3\n4 5 6\n");
    f.close();
    // Port 0 accepts either the content itself or the path of a file. The first pass has to
    // replace the descending z values left by the grid part.
    for (const QString &text : {content, path}) {
        kelvaraComposerNodePlot3DView node;
        tstFeeder feed(&node);
        feed.feed(0, text);
        feed.feed(11, QStringLiteral("Surface"));
        node.run();
        QCOMPARE(m_view->numberOfPointsX(), 3LL);
        QCOMPARE(toVector(m_view->dataY()), y);
        QCOMPARE(toVector(m_view->dataZ()), z);
    }
}

void tst_surfaceNodes::timeAndFileRules()
{
    kelvaraComposerNodePlot3DView node;
    tstFeeder feed(&node);
    feed.feedVector(2, vec({0, 1}));
    feed.feedVector(3, vec({0, 1}));
    feed.feedVector(4, vec({1, 2, 3, 4}));
    feed.feed(11, QStringLiteral("Surface"));
    // feed() returns the address of the stored value, so the time can be changed between runs
    // without a new connection.
    long long *time = feed.feed(10, -1LL);
    tstLogCapture log;
    node.run();
    // A negative time is no error: the run draws nothing, publishes nothing and logs nothing.
    QVERIFY(log.messages().isEmpty());
    QVERIFY(!output<moxAbstractView>(&node, 0));
    *time = 0;
    node.run();
    QCOMPARE(toVector(m_view->dataZ()), (QVector<double>{1, 2, 3, 4}));
    // File wins over the vectors; two data sets show the second.
    feed.feed(0, QStringLiteral("2\n1\n5\n1\n6\n1\n7\n2\n0\n1\n1\n9\n2\n8\n9\n"));
    // The text starts with 2 data sets. The first has one value each, x 5, y 6 and z 7. The second
    // has x 0 and 1, y 9, and z 8 and 9, which is what must be shown.
    node.run();
    QCOMPARE(toVector(m_view->dataZ()), (QVector<double>{8, 9}));
    QCOMPARE(toVector(m_view->dataX()), (QVector<double>{0, 1}));
    // A wrong size: the message names the product and the count.
    kelvaraComposerNodePlot3DView wrong;
    tstFeeder w(&wrong);
    w.feedVector(2, vec({0, 1}));
    w.feedVector(3, vec({0, 1}));
    // Two x and two y coordinates need four z values but only three are given, hence the "4 3" at
    // the end of the message.
    w.feedVector(4, vec({1, 2, 3}));
    w.feed(11, QStringLiteral("Surface"));
    wrong.run();
    QVERIFY(log.contains(QStringLiteral("vector z have a wrong size in SurfacePlot node! 4 3")));
}

void tst_surfaceNodes::readersSurviveMutations()
{
    const QString content = QStringLiteral("1\n3\n0\n1\n2\n2\n10\n20\n6\n1\n2\n3\n4\n5\n6\n");
    const QString file = QStringLiteral("h\nnx 3\n0 1 2\nny 2\n10 20\nnz 6\n1 2 3 4 5 6\n");
    QTemporaryDir dir;
    // The fixed seed gives the same mutations in each run, so a failing round can be repeated.
    QRandomGenerator random(11);
    // The parity of the round picks the format and its remainder by 3 the mutation. Six rounds
    // cover every pairing, so 300 rounds give 50 of each: round 0 truncates the file form, round 1
    // drops a line of the content form, round 2 replaces a line of the file form.
    for (int round = 0; round < 300; ++round) {
        QStringList lines = (round % 2 ? content : file).split(QLatin1Char('\n'));
        QString text;
        switch (round % 3) {
        case 0:
            text = lines.join(QLatin1Char('\n'));
            // bounded(n) gives 0 to n - 1, so at least one character is lost and the text may end
            // up empty.
            text.truncate(int(random.bounded(text.size())));
            break;
        case 1:
            lines.removeAt(int(random.bounded(lines.size())));
            text = lines.join(QLatin1Char('\n'));
            break;
        default:
            // When it lands on a count line, 99 announces far more values than the text holds, so
            // the reader has to stop at the end of the data.
            lines[int(random.bounded(lines.size()))] =
                round % 2 ? QStringLiteral("99") : QStringLiteral("n 99");
            text = lines.join(QLatin1Char('\n'));
        }
        kelvaraComposerNodePlot3DView node;
        tstLogCapture log;
        if (round % 2) {
            node.open(text);
        } else {
            const QString path = dir.filePath(QStringLiteral("m%1.txt").arg(round));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
            f.close();
            node.open(path);
        }
        // What matters most is that open() returns for any damaged text. Beyond that it may log
        // one message at most, not one for each bad line.
        QVERIFY(log.messages().size() <= 1);
    }
}

void tst_surfaceNodes::isolineLegends_data()
{
    QTest::addColumn<long long>("first");
    QTest::addColumn<long long>("second");
    QTest::addColumn<QString>("prefix");
    // The value -1 stands for ports left unconnected, which must act like the pair 0 and 1. The
    // prefix names the axis outside the pair: the value for 0 and 1, axis 1 for 0 and 2, axis 0
    // for 1 and 2. A pair of equal axes falls back to the value function.
    QTest::newRow("defaults") << -1LL << -1LL << QStringLiteral("Value function = ");
    QTest::newRow("0 and 2") << 0LL << 2LL << QStringLiteral("Spot = ");
    QTest::newRow("1 and 2") << 1LL << 2LL << QStringLiteral("Emission = ");
    QTest::newRow("0 and 0") << 0LL << 0LL << QStringLiteral("Value function = ");
}

void tst_surfaceNodes::isolineLegends()
{
    QFETCH(long long, first);
    QFETCH(long long, second);
    QFETCH(QString, prefix);
    // z = x + y on a 3 x 3 grid.
    moxContainerVector<double> x = vec({0, 1, 2}), y = vec({0, 1, 2}), z = vec({0, 1, 2, 1, 2, 3, 2, 3, 4});
    m_view->setData(&x, &y, &z);
    kelvaraComposerNodePlot3DIsolines node;
    tstFeeder feed(&node);
    feed.feedPointer<moxAbstractView>(0, m_view);
    if (first >= 0) {
        feed.feed(1, first);
        feed.feed(2, second);
    }
    // The address of the levels is kept so that they can be emptied for the second run.
    moxContainerVector<double> *levels = feed.feedVector(3, vec({0.5, 2}));
    node.run();
    const int a = first >= 0 ? int(first) : 0, b = first >= 0 ? int(second) : 1;
    QList<QVector<double>> xs, ys, one, two;
    QStringList legends;
    for (double level : {0.5, 2.0}) {
        m_view->isolines(a, b, level, one, two);
        xs += one;
        ys += two;
        // One level can cut the surface in several separate lines, and each gets its own legend.
        // Six significant digits turn 0.5 into "0.5" and 2.0 into "2", for example "Spot = 0.5".
        for (int i = 0; i < one.size(); ++i)
            legends << prefix + QString::number(level, 'g', 6);
    }
    QCOMPARE(*output<QList<QVector<double>>>(&node, 0), xs);
    QCOMPARE(*output<QList<QVector<double>>>(&node, 1), ys);
    QCOMPARE(*output<QStringList>(&node, 2), legends);
    // An empty set of levels empties the lists.
    levels->clear();
    node.run();
    QVERIFY(output<QStringList>(&node, 2)->isEmpty());
}

void tst_surfaceNodes::composedValueFunctionIsolines()
{
    KelvaraParams params;
    QString error;
    QVERIFY2(readFile(QStringLiteral(KELVARA_SOURCE_DIR "/examples/hjb2d.xml"), params, &error),
             qPrintable(error));
    // A small grid and three time steps keep the solve short. They are set before checkParams(),
    // so the values actually used are the ones checked.
    params.Nx = 40;
    params.Ny = 30;
    params.maximumNumberOfTimeSteps = 3;
    QVERIFY2(checkParams(params, &error), qPrintable(error));
    kelvaraHJB2DSolver driver;
    driver.setStepLines(false);
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(driver.setUp(params, clock), qPrintable(driver.errorString()));
    hjbNodeChain chain(driver, params.theta, params.tolerance, params.numberOfPolicyIterations,
                       linearSolverType(params.linearSolver));
    QVERIFY2(chain.ok(), qPrintable(chain.error()));
    chain.start();
    // The steps run in ascending order, each continuing from the value function the previous one
    // left in the chain.
    for (int n = 0; n < driver.numberOfTimeSteps(); ++n)
        chain.step(n);
    // Value function -> Surface Plot View -> Isolines -> Curves -> Plot View.
    kelvaraComposerNodePlot3DView surface;
    tstFeeder s(&surface);
    // The feeder takes plain pointers, hence the casts. The driver and the chain are declared
    // before the nodes and so outlive them.
    s.feedPointer(1, const_cast<kelvaraStructuredGrid *>(&driver.grid()));
    s.feedVectorPointer(4, const_cast<moxContainerVector<double> *>(&chain.valueFunction()));
    s.feed(5, QStringLiteral("Value function"));
    s.feed(6, QStringLiteral("Emission"));
    s.feed(7, QStringLiteral("Spot"));
    s.feed(11, QStringLiteral("Surface"));
    surface.run();
    const moxContainerVector<double> &u = chain.valueFunction();
    const double low = *std::min_element(&u.at(0), &u.at(0) + u.count());
    const double high = *std::max_element(&u.at(0), &u.at(0) + u.count());
    kelvaraComposerNodePlot3DIsolines isolines;
    tstFeeder i(&isolines);
    connectPorts(static_cast<moxComposerNode &>(surface).emitters().value(0), isolines.receivers().value(0));
    // The levels lie at a quarter, a half and three quarters of the range: with 0 and 8 as
    // extremes they would be 2, 4 and 6. Each falls strictly inside the range unless the function
    // is constant.
    i.feedVector(3, vec({low + 0.25 * (high - low), low + 0.5 * (high - low), low + 0.75 * (high - low)}));
    isolines.run();
    QList<QVector<double>> xs, ys, a, b;
    // Uses the same expressions as the levels fed to the node, so both sides work with identical
    // numbers and the curves can be compared exactly.
    for (double level : {low + 0.25 * (high - low), low + 0.5 * (high - low), low + 0.75 * (high - low)}) {
        m_view->isolines(0, 1, level, a, b);
        xs += a;
        ys += b;
    }
    // Two empty lists would compare as equal, and the check of the first curve's title below needs
    // at least one curve.
    QVERIFY(!xs.isEmpty());
    QCOMPARE(*output<QList<QVector<double>>>(&isolines, 0), xs);
    QCOMPARE(*output<QList<QVector<double>>>(&isolines, 1), ys);
    kelvaraComposerNodePlotCurves curves;
    tstFeeder c(&curves);
    connectPorts(isolines.emitters().value(0), curves.receivers().value(3));
    connectPorts(isolines.emitters().value(1), curves.receivers().value(4));
    connectPorts(isolines.emitters().value(2), curves.receivers().value(5));
    curves.run();
    // The plot has to exist before the Plot View node runs, because the node finds it by the name
    // on port 5.
    auto *plot = qobject_cast<kelvaraPlotView *>(moxAbstractViewFactory::instance()->create(
        QStringLiteral("kelvaraPlotView"), QStringLiteral("Isolines")));
    kelvaraComposerNodePlotView view;
    tstFeeder v(&view);
    connectPorts(curves.emitters().value(0), static_cast<moxComposerNode &>(view).receivers().value(4));
    v.feed(5, QStringLiteral("Isolines"));
    v.feed(0, QStringLiteral("Isolines of the value function"));
    view.run();
    QCOMPARE(plot->plotCurveList().size(), xs.size());
    QVERIFY(plot->plotCurveList().at(0)->title().startsWith(QStringLiteral("Value function = ")));
    // A GL widget is read from its frame buffer, shown inside a window.
    auto *gl = qobject_cast<QGLWidget *>(m_view->widget());
    QVERIFY(gl);
    // Adding the widget to the layout makes this window its parent. The window is a local and
    // deletes its children when it goes.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(gl);
    window.resize(640, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    m_view->update();
    QTest::qWait(300);
    // The context has to be current for the drawing and for reading the frame buffer that follows.
    gl->makeCurrent();
    gl->updateGL();
    QVERIFY(gl->grabFrameBuffer(false).save(
        QStringLiteral(KELVARA_SHOTS_DIR "/composedValueFunctionSurface.png")));
    // Taken out of the layout and left without a parent before the window is destroyed, since the
    // window would otherwise delete the widget that belongs to m_view.
    layout->removeWidget(gl);
    gl->setParent(nullptr);
    shot(plot->widget(), QStringLiteral("composedValueFunctionIsolines.png"));
    // The view stays in the factory after this test while the nodes holding the curves end here,
    // so it has to let go of the curves first.
    plot->clear();
}

QTEST_MAIN(tst_surfaceNodes)
#include "tst_surfaceNodes.moc"
