// The HJB composition run through the evaluator on small grids: the surfaces drawn, the value-function
// file complete, values the tab leaves unchecked ending without a crash, a Cancel restoring the
// earlier file.

#include "../../../kelvaraHJB/tests/kelvaraHJBLogCapture.h"
#include "../criticalBoxCatcher.h"
#include "../generatorFixture.h"
#include "../hjbDriverComparison.h"

#include <kelvaraCore/kelvaraValueFunctionFile>
#include <moxComposer/moxComposerGraph>
#include <moxCore/moxPluginManager>
#include <moxLog/moxLogger>

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace generatorFixture;

namespace {

// The small run of the console solver's tests (5 x 4 grid, one day in steps of 3 hours), with Jacobi
// and three policy passes.
void fillSmall(world &w)
{
    hjbDriverComparison::fillTabs(w.spot, w.portfolio, w.hjb, {3, QStringLiteral("Jacobi"), 0.0, 3});
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_kelvaraHJBRuns : public QObject
{
    Q_OBJECT

    // Answers the boxes a run shows (unconverged solves, a recovered file) and keeps their texts.
    std::unique_ptr<criticalBoxCatcher> boxes;

private slots:
    void initTestCase();
    void init() { boxes.reset(new criticalBoxCatcher); }
    void cleanup() { boxes.reset(); }
    void solve();
    void priceAndIsolines();
    void uncheckedValues_data();
    void uncheckedValues();
    void cancelRestoresEarlierFile();
    void unconvergedSolvesReported();
};

void tst_kelvaraHJBRuns::initTestCase()
{
    moxComposerReader::setHeadless(true);
    if (qEnvironmentVariableIsSet("KELVARA_LOG_CONSOLE"))
        moxLogger::instance()->attachConsole();
    const QString directory = qEnvironmentVariable("KELVARA_PLUGIN_DIR");
    QVERIFY(!directory.isEmpty());
    moxPluginManager::instance()->setPath(directory);
    moxPluginManager::instance()->initialize();
}

void tst_kelvaraHJBRuns::solve()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("value.vf");
    // The user's own files beside it: an earlier solution and one named as a copy would be.
    for (const QString &name : {path, path + ".previous"}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's " + name.toUtf8());
    }
    world w;
    fillSmall(w);
    w.hjb->setWriteValueFunctionHJBFile(0);
    w.hjb->setValueFunctionHJBFileName(path);
    long long pointsX = 0, initialX = 0;
    connect(w.generator, &kelvaraComposerTab::updatePlotTitles, this, [&] {
        pointsX = w.view<kelvaraPlot3DView>("HJBValueFunctionSurface")->numberOfPointsX();
        initialX = w.view<kelvaraPlot3DView>("HJBInitialValueFunctionSurface")->numberOfPointsX();
    });
    w.generator->onHJBClicked();
    QVERIFY(w.generator->composer()->scene()->root()->nodes().isEmpty());
    QCOMPARE(initialX, 5LL);
    QCOMPARE(pointsX, 5LL);
    // Eight steps of 3 hours: the initial block and one per step.
    const QByteArray bytes = readFile(path);
    QCOMPARE(bytes.size(), int(kelvaraValueFunctionFile::fileSize(5, 4, 9)));
    QCOMPARE(readFile(path + ".previous"), "the user's " + (path + ".previous").toUtf8());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"value.vf", "value.vf.previous"}));
}

// After a solve, the indifference price from the surface shown and the isolines of it.
void tst_kelvaraHJBRuns::priceAndIsolines()
{
    world w;
    fillSmall(w);
    w.hjb->setWriteValueFunctionHJBFile(1);
    w.generator->onHJBClicked();
    QVERIFY(w.view<kelvaraPlot3DView>("HJBValueFunctionSurface")->numberOfPointsX() == 5);

    long long pricePoints = 0;
    auto stopped = connect(w.generator, &kelvaraComposerTab::updatePlotTitles, this, [&] {
        pricePoints = w.view<kelvaraPlot3DView>("HJBIndifferencePriceSurface")->numberOfPointsX();
    });
    w.generator->onHJBIndifferencePriceClicked();
    disconnect(stopped);
    QVERIFY(pricePoints > 0);
    QVERIFY(w.generator->composer()->scene()->root()->nodes().isEmpty());

    const kelvaraPlot3DView *surface = w.view<kelvaraPlot3DView>("HJBValueFunctionSurface");
    double low = 1e300, high = -1e300;
    const moxContainerVector<double> *z = surface->dataZ();
    QVERIFY(z && z->count() == 20);
    for (long long i = 0; i < z->count(); ++i) {
        low = qMin(low, z->at(i));
        high = qMax(high, z->at(i));
    }
    w.hjb->setIsolinesGraph("Value function");
    w.hjb->setIsolinesXaxis(0);
    w.hjb->setIsolinesYaxis(1);
    w.hjb->setIsolinesZvalues(QString::number(low + 0.3 * (high - low), 'g', 6) + "  " +
                              QString::number(low + 0.7 * (high - low), 'g', 6));
    int curves = 0;
    stopped = connect(w.generator, &kelvaraComposerTab::updatePlotTitles, this,
                      [&] { curves = w.view<kelvaraPlotView>("HJBIsolines")->plotCurveList().size(); });
    w.generator->onHJBIsolinesClicked();
    disconnect(stopped);
    QVERIFY(curves > 0);
    QCOMPARE(w.view<kelvaraPlotView>("HJBIsolines")->axisTitleX(), QString("Emission"));
}

void tst_kelvaraHJBRuns::uncheckedValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("no policy iteration") << "policy";
    QTest::newRow("refresh step 0") << "refresh";
    QTest::newRow("axis of one point") << "axis";
}

void tst_kelvaraHJBRuns::uncheckedValues()
{
    QFETCH(QString, value);
    world w;
    fillSmall(w);
    w.hjb->setWriteValueFunctionHJBFile(1);
    if (value == "policy")
        w.hjb->setNumberOfPolicyIterations(0);
    else if (value == "refresh")
        w.hjb->setViewRefreshTimeStep(0);
    else
        w.hjb->setEmissionNumberOfValues(1);
    w.generator->onHJBClicked();
    // The run ends, the program lives on and the composer is empty.
    QVERIFY(w.generator->composer()->scene()->root()->nodes().isEmpty());
    QVERIFY(w.generator->composer()->graph()->items().isEmpty());
}

void tst_kelvaraHJBRuns::cancelRestoresEarlierFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("value.vf");
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("the user's earlier file");
        QFile own(path + ".previous");
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("the user's own file");
    }
    world w;
    fillSmall(w);
    // A year of hourly steps: long enough to be cancelled on its way.
    w.spot->setEndDate("Mon Dec 31 2012");
    w.spot->setSimulationTimeStep(1);
    w.hjb->setWriteValueFunctionHJBFile(0);
    w.hjb->setValueFunctionHJBFileName(path);
    QTimer cancel;
    cancel.setInterval(20);
    int ticks = 0;
    connect(&cancel, &QTimer::timeout, this, [&ticks] {
        ++ticks;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QProgressDialog *>(widget)) {
                if (dialog->isVisible()) {
                    // The dialog of a run under way, for a person to look at.
                    const QString dir = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR", QDir::tempPath());
                    dialog->grab().save(dir + "/generator_progress_dialog.png");
                    if (auto *button = dialog->findChild<QPushButton *>())
                        button->click();
                }
            }
    });
    cancel.start();
    w.generator->onHJBClicked();
    cancel.stop();
    QVERIFY(ticks > 0);
    QCOMPARE(readFile(path), QByteArray("the user's earlier file"));
    QCOMPARE(readFile(path + ".previous"), QByteArray("the user's own file"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"value.vf", "value.vf.previous"}));
    // The next run goes to its end.
    w.spot->setEndDate("Tue Jan 3 2012");
    w.spot->setSimulationTimeStep(3);
    w.generator->onHJBClicked();
    QCOMPARE(readFile(path).size(), int(kelvaraValueFunctionFile::fileSize(5, 4, 9)));
}

QTEST_MAIN(tst_kelvaraHJBRuns)
// The end of a run says how many solves stopped on their limit; a run whose solves converged gives no
// Warn line.
void tst_kelvaraHJBRuns::unconvergedSolvesReported()
{
    QTemporaryDir dir;
    for (const double volatility : {0.05, 3.0}) {
        world w;
        hjbDriverComparison::fillTabs(w.spot, w.portfolio, w.hjb, {3, QStringLiteral("Jacobi"), 0.0, 2});
        w.spot->setVolatility(volatility);
        w.hjb->setValueFunctionHJBFileName(dir.filePath("value.vf"));
        const kelvaraHJBLogCapture capture(moxLog::Warn);
        w.generator->onHJBClicked();
        const QStringList warnings = capture.messages("WARN");
        const QStringList summaries = warnings.filter(QRegularExpression("^Solves not converged: "));
        const int stopped = warnings.filter("stopped without converging").size();
        if (volatility < 1.0) {
            QVERIFY2(summaries.isEmpty() && stopped == 0, qPrintable(warnings.join('\n')));
            QVERIFY2(boxes->texts.isEmpty(), qPrintable(boxes->texts.join('|')));
            continue;
        }
        // Said in the window too, so that the run does not look like a good one.
        QTRY_COMPARE(boxes->texts, QStringList({summaries.first()}));
        QCOMPARE(boxes->icons, QList<QMessageBox::Icon>({QMessageBox::Warning}));
        QVERIFY(stopped > 0);
        QCOMPARE(summaries.size(), 1);
        const QRegularExpressionMatch match =
            QRegularExpression("^Solves not converged: (\\d+) of (\\d+) \\(largest final residual ")
                .match(summaries.first());
        QVERIFY2(match.hasMatch(), qPrintable(summaries.first()));
        QCOMPARE(match.captured(1).toInt(), stopped);
        QVERIFY(match.captured(2).toInt() >= stopped);
    }
}

#include "tst_kelvaraHJBRuns.moc"
