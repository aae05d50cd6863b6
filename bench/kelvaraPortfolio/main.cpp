// kelvaraPortfolio_bench [plant counts (10 100 1000)] [isoline count (3000)]: through the GUI program's
// window, as a user works: for each count a project of that many plants is built and saved, then opened
// in a fresh window (File > Open's operation) and the market and the control path are run. Then a small
// HJB solve and its isolines at that many values. Wall and CPU time of each step, per plant, and the
// ratio of the per-plant times to those of the first count. Run it on an X server (the HJB tab's views).

#include <kelvaraMainWindow.h>

#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraGui/kelvaraTab>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>
#include <kelvaraRandomStuff/kelvaraRandom>
#include <moxComposer/moxComposerReader>
#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractViewFactory>
#include <moxCore/moxPluginManager>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

struct Times
{
    double wall = 0; // s
    double cpu = 0;  // s, every thread of the process
};

Times measure(const std::function<void()> &work)
{
    QElapsedTimer clock;
    const std::clock_t cpu = std::clock();
    clock.start();
    work();
    return {clock.nsecsElapsed() / 1e9, double(std::clock() - cpu) / CLOCKS_PER_SEC};
}

// A box that opens during a step is answered, and said, so that the run goes on.
void answerBoxes()
{
    QTimer *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (QMessageBox *box = qobject_cast<QMessageBox *>(widget))
                if (box->isVisible()) {
                    std::fprintf(stderr, "box: %s\n", qPrintable(box->text()));
                    box->done(QMessageBox::Ok);
                }
    });
    timer->start(50);
}

std::unique_ptr<kelvaraMainWindow> newWindow()
{
    std::unique_ptr<kelvaraMainWindow> window(new kelvaraMainWindow);
    window->resize(1200, 750);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        std::fprintf(stderr, "the window was not exposed\n");
    return window;
}

// One day of hourly prices, the parameters of the console solver's small example.
void fillMarket(kelvaraSpotTab *s)
{
    s->setStartDate("Mon Jan 2 2012");
    s->setStartHour("00:00:00");
    s->setEndDate("Tue Jan 3 2012");
    s->setEndHour("00:00:00");
    s->setUnitOfTime("Hour");
    s->setSimulationTimeStep(3);
    s->setSpotModel(4);
    s->setSpotScale(40);
    s->setVolatility(0.05);
    s->setMeanParameter(0.2);
    s->setMeanReversion(0.05);
}

void fillPortfolio(kelvaraPortfolioTab *p, int plants)
{
    p->setUtility(0.001);
    p->setEmission(0);
    p->setAllocation(20);
    p->setTaxRate(10);
    p->setOtcElectricityProduction(1);
    p->setOtcPrice(45);
    p->setWealth(0);
    while (p->numberOfPowerPlants() < plants)
        p->powerAdded();
    for (int i = 0; i < plants; ++i) {
        p->setPowerPlantName(i, QString("plant%1").arg(i + 1));
        p->setPowerPlantCapacity(i, 1 + i % 3);
        p->setPowerPlantCost(i, 30 + i % 40);
        p->setPowerPlantEmission(i, 0.4 + 0.1 * (i % 5));
    }
}

void freeViews()
{
    for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
        moxAbstractViewFactory::instance()->remove(name);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName("Kelvara");
    QCoreApplication::setOrganizationName("orvane");
    moxComposerReader::setHeadless(true);
    QList<int> counts;
    int isolines = 3000;
    for (int i = 1; i < argc; ++i)
        counts << atoi(argv[i]);
    // The last of two or more numbers is the isoline count.
    if (counts.size() > 1)
        isolines = counts.takeLast();
    if (counts.isEmpty())
        counts = {10, 100, 1000};
    moxPluginManager::instance()->setPath(QCoreApplication::applicationDirPath() + "/../plugins");
    moxPluginManager::instance()->initialize();
    answerBoxes();
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());

    std::printf("kelvaraPortfolio: wall and CPU seconds, per plant in ms\n");
    std::printf("%7s %10s %10s %10s %10s %10s %10s %9s %9s\n", "plants", "build", "open", "open cpu",
                "run", "run cpu", "open+run", "per plant", "ratio");
    double firstPerPlant = 0;
    for (const int plants : counts) {
        const QString path = dir.filePath(QString("plants%1.kvr").arg(plants));
        Times build;
        {
            std::unique_ptr<kelvaraMainWindow> window = newWindow();
            build = measure([&] {
                fillMarket(window->tab()->spotTab());
                fillPortfolio(window->tab()->portfolioTab(), plants);
                if (!window->saveProjectAs(path))
                    std::fprintf(stderr, "the project of %d plants was not saved\n", plants);
            });
        }
        freeViews();
        std::unique_ptr<kelvaraMainWindow> window = newWindow();
        const Times open = measure([&] {
            if (!window->openProject(path))
                std::fprintf(stderr, "the project of %d plants did not open\n", plants);
        });
        kelvaraRandom::set_seed(5);
        const Times run = measure([&] {
            QMetaObject::invokeMethod(window->tab()->spotTab(), "onSpotRunClicked");
            QMetaObject::invokeMethod(window->tab()->portfolioTab(), "onControlPathRunClicked");
        });
        const double perPlant = (open.wall + run.wall) / plants * 1000;
        if (firstPerPlant == 0)
            firstPerPlant = perPlant;
        std::printf("%7d %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f %9.2f %9.2f\n", plants, build.wall, open.wall,
                    open.cpu, run.wall, run.cpu, open.wall + run.wall, perPlant, perPlant / firstPerPlant);
        std::fflush(stdout);
        window.reset();
        freeViews();
    }

    // A small solve (5 x 4 grid, one day), then its isolines at many values.
    {
        std::unique_ptr<kelvaraMainWindow> window = newWindow();
        fillMarket(window->tab()->spotTab());
        fillPortfolio(window->tab()->portfolioTab(), 2);
        kelvaraHJBTab *h = window->tab()->hjbTab();
        h->setLinearSolver(3); // Jacobi
        h->setCFL(0.5);
        h->setTheta(0);
        h->setTolerance(1e-6);
        h->setNumberOfPolicyIterations(2);
        h->setEmissionMinValue(0);
        h->setEmissionMaxValue(40);
        h->setEmissionNumberOfValues(5);
        h->setSpotMinValue(10);
        h->setSpotMaxValue(100);
        h->setSpotNumberOfValues(4);
        h->setNumberOfTimeStepsImposed(1);
        h->setMaximumNumberOfTimeSteps(0);
        h->setViewRefreshTimeStep(2);
        h->setAllowedSize(1);
        h->setWriteValueFunctionHJBFile(1);
        kelvaraRandom::set_seed(5);
        const Times solve = measure([&] { QMetaObject::invokeMethod(h, "onHJBRunClicked"); });
        // Levels spread over the values the surface holds.
        double low = -1, high = 1;
        if (const auto *surface = qobject_cast<kelvaraPlot3DView *>(
                moxAbstractViewFactory::instance()->view("HJBValueFunctionSurface")))
            if (const moxContainerVector<double> *z = surface->dataZ())
                if (z->count() > 0) {
                    low = high = (*z)[0];
                    for (long long i = 0; i < z->count(); ++i) {
                        low = std::min(low, (*z)[i]);
                        high = std::max(high, (*z)[i]);
                    }
                }
        std::printf("value function from %g to %g\n", low, high);
        QStringList values;
        for (int i = 0; i < isolines; ++i)
            values << QString::number(low + (high - low) * (i + 0.5) / isolines, 'g', 12);
        h->setIsolinesGraph("Value function");
        h->setIsolinesXaxis(0);
        h->setIsolinesYaxis(1);
        h->setIsolinesZvalues(values.join(' '));
        const Times lines = measure([&] { QMetaObject::invokeMethod(h, "onHJBIsolinesRunClicked"); });
        const kelvaraPlotView *view =
            qobject_cast<kelvaraPlotView *>(moxAbstractViewFactory::instance()->view("HJBIsolines"));
        std::printf("\nHJB solve 5 x 4: %.2f s (cpu %.2f s); %d isoline values: %.2f s (cpu %.2f s), %d curves\n",
                    solve.wall, solve.cpu, isolines, lines.wall, lines.cpu,
                    view ? int(view->plotCurveList().size()) : -1);
        window.reset();
    }
    freeViews();
    moxPluginManager::instance()->uninitialize();
    return 0;
}
