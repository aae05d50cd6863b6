// bench_composerhjb: the HJB time loop built from the application nodes (run node by node in the
// composition's order) against the console solver's driver, on 100 x 100 and 400 x 400 grids of
// examples/hjb2d.xml's models: a few steps, tolerance 0 (every step runs all its passes), the same
// solver and thread count, no file. Prints per step the composed and the driver's time, their ratio,
// the composed step's split and the bytes the loop ports copy per pass.
//
// Then the same problem as whole compositions, with the value-function file written: the hand-written
// composition data/hjb2d.xml and the HJB composition the generator builds from the tabs, each run on
// the composer's worker, against the driver's setUp and run writing its file. The generated one draws
// its three surfaces, so the program needs an X server (xvfb-run -a).
//
// Usage: bench_composerhjb [steps (5)] [passes per step (2)] [solver (the example's)]

#include <hjbCompositionFixture.h>
#include <hjbNodeChain.h>

#include <kelvaraComposer/kelvaraComposer>
#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraGui/kelvaraComposerTab>
#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraHJBView>
#include <kelvaraGui/kelvaraPDFTab>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraSpotTab>
#include <moxComposer/moxComposerEvaluator>
#include <moxCore/moxAbstractViewFactory>

#include <KelvaraParams.h>
#include <kelvaraHJB2DSolver.h>
#include <moxCore/moxPluginManager>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>

namespace {

void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Peak resident memory of the process so far, in MB (VmHWM).
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

// The tabs' index of a solver name of the parameter file.
int tabSolver(const QString &name)
{
    const QStringList tab = {"BGSTAB", "GMRES", "CG", "Jacobi", "GaussSeidel"};
    const int index = tab.indexOf(name);
    return index < 0 ? 1 : index;
}

// The generator and the four tabs, wired as the tab container wires them, filled from the record.
struct generatedRun
{
    explicit generatedRun(const KelvaraParams &p, const QString &valueFunctionPath)
    {
        generator.setSpotTab(&spot);
        generator.setPortfolioTab(&portfolio);
        generator.setPDFTab(&pdf);
        generator.setHJBTab(&hjb);
        spot.setComposerTab(&generator);
        portfolio.setComposerTab(&generator);
        pdf.setComposerTab(&generator);
        hjb.setComposerTab(&generator);
        spot.setStartDate(p.startDate);
        spot.setStartHour(p.startHour);
        spot.setEndDate(p.endDate);
        spot.setEndHour(p.endHour);
        spot.setUnitOfTime(p.unitOfTime);
        spot.setSimulationTimeStep(p.timeStep);
        spot.setSpotModel(p.spotModel);
        spot.setSpotScale(p.spotScale);
        spot.setVolatility(p.volatility);
        spot.setMeanParameter(p.meanParameter);
        spot.setMeanReversion(p.meanReversion);
        portfolio.clean();
        portfolio.setTaxState(1);
        portfolio.setUtility(p.elasticityOfTheUtilityFunction);
        portfolio.setEmission(p.initialEmission);
        portfolio.setAllocation(p.initialAllocation);
        portfolio.setTaxRate(p.taxRate);
        portfolio.setOtcElectricityProduction(p.q_otc);
        portfolio.setOtcPrice(p.p_otc);
        portfolio.setWealth(p.initialWealth);
        for (int i = 0; i < p.capacity.size(); ++i) {
            portfolio.powerAdded();
            portfolio.setPowerPlantName(i, QStringLiteral("plant%1").arg(i + 1));
            portfolio.setPowerPlantCapacity(i, p.capacity[i]);
            portfolio.setPowerPlantCost(i, p.cost[i]);
            portfolio.setPowerPlantEmission(i, p.emissionRate[i]);
        }
        hjb.setLinearSolver(tabSolver(p.linearSolver));
        hjb.setCFL(p.CFL);
        hjb.setTheta(p.theta);
        hjb.setTolerance(p.tolerance);
        hjb.setNumberOfPolicyIterations(p.numberOfPolicyIterations);
        hjb.setMaximumNumberOfTimeSteps(p.maximumNumberOfTimeSteps);
        hjb.setEmissionMinValue(p.emissionMin);
        hjb.setEmissionMaxValue(p.emissionMax);
        hjb.setEmissionNumberOfValues(p.Nx);
        hjb.setSpotMinValue(p.spotMin);
        hjb.setSpotMaxValue(p.spotMax);
        hjb.setSpotNumberOfValues(p.Ny);
        // Above the step count: the surfaces are drawn at the last step only.
        hjb.setViewRefreshTimeStep(p.maximumNumberOfTimeSteps + 1);
        hjb.setAllowedSize(1);
        hjb.setWriteValueFunctionHJBFile(0);
        hjb.setValueFunctionHJBFileName(valueFunctionPath);
    }
    ~generatedRun()
    {
        for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
            moxAbstractViewFactory::instance()->remove(name);
    }
    kelvaraComposerTab generator; // first: its node factory registers the view types the panels create
    kelvaraSpotTab spot;
    kelvaraPortfolioTab portfolio;
    kelvaraPDFTab pdf;
    kelvaraHJBTab hjb;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int steps = argc > 1 ? std::atoi(argv[1]) : 5;
    const int passes = argc > 2 ? std::atoi(argv[2]) : 2;
    if (steps < 1 || passes < 1) {
        std::fprintf(stderr, "steps and passes must be positive\n");
        return 2;
    }
    KelvaraParams base;
    QString error;
    const QString parameterFile = QStringLiteral(KELVARA_SOURCE_DIR "/examples/hjb2d.xml");
    if (!readFile(parameterFile, base, &error) || !checkParams(base, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(parameterFile), qPrintable(error));
        return 2;
    }
    if (argc > 3)
        base.linearSolver = QString::fromLocal8Bit(argv[3]);
    moxPluginManager::instance()->setPath(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/../plugins"));
    moxPluginManager::instance()->initialize();
    qInstallMessageHandler(quietDebug);

    std::printf(
        "HJB time loop, composed from the nodes vs the driver: %d steps, %d passes per step, tolerance 0,"
        " solver %s, theta %g, %d threads\n",
        steps, passes, qPrintable(linearSolverType(base.linearSolver)), base.theta,
        kelvaraHJB2DSolver::threadCount());
    std::printf(
        "times in ms per step; split of the composed step: process nodes' run() (setters and update()),"
        " computing nodes' run(), the rest (loop ports, stopping rule)\n");
    std::printf("%5s %9s %10s %10s %7s %10s %10s %8s %14s\n", "n", "points", "composed", "driver", "ratio",
                "processes", "computing", "rest", "port bytes/pass");
    // The example on an n x n grid, with the steps and passes asked for and every pass run.
    auto onGrid = [&](int n) {
        KelvaraParams params = base;
        params.Nx = n;
        params.Ny = n;
        params.maximumNumberOfTimeSteps = steps;
        params.tolerance = 0.0;
        params.numberOfPolicyIterations = passes;
        return params;
    };
    for (int n : {100, 400}) {
        const KelvaraParams params = onGrid(n);
        QElapsedTimer clock;
        clock.start();

        kelvaraHJB2DSolver driver;
        driver.setStepLines(false);
        if (!driver.setUp(params, clock)) {
            std::fprintf(stderr, "%s\n", qPrintable(driver.errorString()));
            return 1;
        }
        const int stepsRun = driver.numberOfTimeSteps();
        QElapsedTimer timer;
        timer.start();
        if (!driver.run(nullptr)) {
            std::fprintf(stderr, "%s\n", qPrintable(driver.errorString()));
            return 1;
        }
        const double driverMs = timer.nsecsElapsed() / 1e6 / stepsRun;

        kelvaraHJB2DSolver models; // the same models, grid and time step, untouched by a run
        models.setStepLines(false);
        models.setUp(params, clock);
        hjbNodeChain chain(models, params.theta, 0.0, passes, linearSolverType(params.linearSolver));
        if (!chain.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(chain.error()));
            return 1;
        }
        chain.start();
        timer.start();
        for (int k = 0; k < stepsRun; ++k)
            chain.step(k);
        const double composedMs = timer.nsecsElapsed() / 1e6 / stepsRun;
        const hjbNodeChain::Split &split = chain.split();
        const long long points = models.grid().totalNumberOfPoints();
        // The policy loop carries U (a copy of the solution) per pass, the time loop E per step.
        const double portBytes = 8.0 * points * (1.0 + 1.0 / passes);
        std::printf("%5d %9lld %10.2f %10.2f %7.3f %10.2f %10.2f %8.2f %14.0f\n", n, points, composedMs,
                    driverMs, composedMs / driverMs, split.processes / 1e6 / stepsRun,
                    split.computing / 1e6 / stepsRun, split.rest / 1e6 / stepsRun, portBytes);
        std::fflush(stdout);
    }

    // Whole compositions with the file written, against the driver writing its file.
    std::printf("\nwhole runs with the value-function file, ms: the driver's setUp and run; the hand-written"
                " composition's read and run; the generated composition's generation (updateComposition"
                " with the read) and run (progress dialog to the end, surfaces drawn at the last step);"
                " peak resident MB after each\n");
    std::printf("%5s %10s %10s %7s %10s %10s %7s %9s %9s %9s\n", "n", "driver", "written", "ratio",
                "generate", "generated", "ratio", "MB drv", "MB wrt", "MB gen");
    QTemporaryDir dir;
    for (int n : {100, 400}) {
        const KelvaraParams params = onGrid(n);
        QElapsedTimer timer;
        timer.start();
        kelvaraHJB2DSolver driver;
        driver.setStepLines(false);
        const QString driverPath = dir.filePath(QStringLiteral("driver.vf"));
        kelvaraValueFunctionFile file;
        if (!driver.setUp(params, timer) ||
            !file.create(driverPath, driver.grid().coordinates(0).constData(), driver.grid().numberOfPoints(0),
                         driver.grid().coordinates(1).constData(), driver.grid().numberOfPoints(1),
                         driver.numberOfTimeSteps()) ||
            !driver.run(&file) || !file.finish()) {
            std::fprintf(stderr, "%s%s\n", qPrintable(driver.errorString()), qPrintable(file.errorString()));
            return 1;
        }
        const double driverMs = timer.nsecsElapsed() / 1e6;
        const double driverPeak = peakMegabytes();

        timer.start();
        double writtenMs = 0.0;
        {
            const QString text = hjbCompositionText(params, dir.filePath(QStringLiteral("written.vf")), &error);
            kelvaraComposer composer;
            if (text.isEmpty() || !composer.read(text)) {
                std::fprintf(stderr, "hand-written composition: %s\n", qPrintable(error));
                return 1;
            }
            composer.run().waitForFinished();
            writtenMs = timer.nsecsElapsed() / 1e6;
        }
        const double writtenPeak = peakMegabytes();

        double generateMs = 0.0;
        double generatedMs = 0.0;
        QMap<QString, qint64> profile;
        {
            generatedRun run(params, dir.filePath(QStringLiteral("generated.vf")));
            timer.start();
            if (!run.generator.updateComposition(kelvaraComposerTab::HJB)) {
                std::fprintf(stderr, "the generated composition was refused\n");
                return 1;
            }
            generateMs = timer.nsecsElapsed() / 1e6;
            // The panel on screen, as in the program: its surfaces are drawn when the run hands them over.
            kelvaraHJBView *panel = run.hjb.hjbView();
            panel->resize(1200, 800);
            panel->show();
            QCoreApplication::processEvents();
            run.generator.composer()->evaluator()->setProfiling(true);
            timer.start();
            run.generator.runProcess(kelvaraComposerTab::HJB, QStringLiteral("HJB"));
            generatedMs = timer.nsecsElapsed() / 1e6;
            profile = run.generator.composer()->evaluator()->profile();
            run.generator.composer()->evaluator()->setProfiling(false);
        }
        const double generatedPeak = peakMegabytes();
        std::printf("%5d %10.1f %10.1f %7.3f %10.1f %10.1f %7.3f %9.0f %9.0f %9.0f\n", n, driverMs,
                    writtenMs, writtenMs / driverMs, generateMs, generatedMs, (generateMs + generatedMs) / driverMs,
                    driverPeak, writtenPeak, generatedPeak);
        // Where the generated run's time goes: its leaf nodes by type, the largest first.
        QList<QPair<qint64, QString>> byTime;
        qint64 inLeaves = 0;
        for (auto it = profile.cbegin(); it != profile.cend(); ++it) {
            byTime << qMakePair(it.value(), it.key());
            inLeaves += it.value();
        }
        std::sort(byTime.begin(), byTime.end(), [](const QPair<qint64, QString> &a, const QPair<qint64, QString> &b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        std::printf("      generated run by node type, ms:");
        for (int i = 0; i < byTime.size() && i < 8; ++i)
            std::printf(" %s %.1f;", qPrintable(byTime.at(i).second), byTime.at(i).first / 1e6);
        std::printf(" other nodes %.1f; evaluator and GUI %.1f\n",
                    std::accumulate(byTime.begin() + std::min(8, int(byTime.size())), byTime.end(), 0.0,
                                    [](double sum, const QPair<qint64, QString> &p) { return sum + p.first; }) /
                        1e6,
                    generatedMs - inLeaves / 1e6);
        std::fflush(stdout);
    }
    return 0;
}
