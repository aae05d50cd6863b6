// Analysis process benchmark, one thread (the processes share the models' one random stream).
// Usage: analysisprocesses_bench [pdf|calibration]   (default: both)
// The plugins are loaded from the program directory followed by /../plugins.

#include <kelvaraCalibrationModelSpot/tests/syntheticSeries.h>
#include <kelvaraCore/kelvaraAbstractCalibration>
#include <kelvaraCore/kelvaraAbstractPDF>
#include <kelvaraCore/kelvaraData>
#include <kelvaraCore/kelvaraReferencePeriod>
#include <kelvaraModelProductElec/Control>
#include <kelvaraModelProductElec/Emission>
#include <kelvaraModelProductElec/Tax>
#include <kelvaraModelProductElec/Utility>
#include <kelvaraModelProductElec/Wealth>
#include <kelvaraModelSpot/SpotFactory>
#include <kelvaraOptimizer/OptimizerFactory>
#include <kelvaraPlants/PowerArray>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPluginManager>

#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// Times two plugin processes, a Monte Carlo PDF and a calibration, and prints one table row for
// each configuration. The main function fixes the time zone, loads the plugins, and creates each
// process once as a test before it starts the selected parts. The PDF part builds a park and a
// period for each case and times a single update; the calibration part fits four spot models to
// one synthetic series, with and without a day and night split, and averages several updates. A
// failed update marks its row and the run continues. Processes receive raw pointers, so their
// inputs are declared first and destroyed last.
typedef std::chrono::steady_clock Clock;

// Wall time since start. The steady clock is not moved by changes to the system time, so the
// result cannot be negative.
double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Peak resident memory of the process in MiB (VmHWM).
double peakMemory()
{
    // The kernel gives this value in kB, so 204800 becomes 200 MiB. It is a high-water mark for
    // the whole process and never falls: in benchPDF the short case after the 10000-path one
    // cannot show less than that case did. The result is 0 when the file or the entry is not
    // found.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0.0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0.0;
}

// Returns null, without a message, when the factory gives nothing or an object of another class;
// the wrong object is deleted here. The benchmark functions use the result unchecked and rely on
// the test in main.
template <class Interface> std::unique_ptr<Interface> create(const QString &type)
{
    moxAbstractProcess *process = moxAbstractProcessFactory::instance()->create(type);
    auto *result = qobject_cast<Interface *>(process);
    if (!result)
        delete process;
    return std::unique_ptr<Interface>(result);
}

// A park of `count` plants with costs spread around the spot level, under a tax.
struct park
{
    // The order of these members matters: they are constructed as declared, whatever the
    // initializer list says, and power, emission, wealth and control take the addresses of earlier
    // ones. The data member comes last, so it is destroyed before the objects it points to. A park
    // must not be moved, as the addresses would still refer to the old object.
    std::vector<PowerPlant> plants;
    PowerArray power;
    Tax tax{500.0, 10.0};
    Utility utility{1e-5};
    Emission emission;
    Wealth wealth;
    Control control;
    std::unique_ptr<Spot> spot;
    kelvaraData data;

    explicit park(int count)
        : plants(makePlants(count)), power(&plants), emission(&power, 0.0), wealth(&power, 2.0, 30.0, 0.0),
          control(&power, &utility, &tax),
          spot(SpotFactory::spotCreate(Spot::ExponentialOU, 0.05, 0.0, 0.05, 30.0, 0.0, 0.0, 0.0))
    {
        // The data object gets the bare pointer, while the park keeps ownership of the spot model.
        data.setSpot(spot.get());
        data.setEmission(&emission);
        data.setWealth(&wealth);
        data.setControl(&control);
        data.setTax(&tax);
        data.setUtility(&utility);
        data.setPowerArray(&power);
    }
    // Static because it runs in the initializer list, before the other members exist.
    static std::vector<PowerPlant> makePlants(int count)
    {
        std::vector<PowerPlant> list;
        // The first value cycles through 1, 2, 3, and the others are spread over the count. Two
        // plants get 15 and 30 with 0.2 and 0.6; ten plants run from 15 to 42 and from 0.2 to
        // 0.92. The products start with a double, so the division is not truncated.
        for (int k = 0; k < count; ++k)
            list.emplace_back(1.0 + k % 3, 15.0 + 30.0 * k / count, 0.2 + 0.8 * k / count, "plant");
        return list;
    }
};

void benchPDF()
{
    std::printf("kelvaraPDF: hourly steps, pre-step 100, 10 bins\n");
    std::printf("%8s %7s %7s %10s %12s %18s %14s\n", "steps", "plants", "paths", "time [s]", "paths/s",
                "ns/(path step plant)", "peak RSS [MiB]");
    struct Case
    {
        int days;
        int plants;
        int paths;
    };
    const Case cases[] = {{91, 2, 1000},  {365, 2, 1000},  {365, 2, 10000},
                          {91, 10, 1000}, {365, 10, 1000}, {365, 10, 10000}};
    for (const Case &c : cases) {
        park p(c.plants);
        kelvaraReferencePeriod period;
        // Periods run from midnight to midnight, so 91 days are 2184 hours. This holds because
        // main sets the time zone to UTC.
        const QDate first(2013, 1, 1);
        period.setStartDate(first.toString(Qt::TextDate));
        period.setEndDate(first.addDays(c.days).toString(Qt::TextDate));
        period.setStartHour(QStringLiteral("00:00:00"));
        period.setEndHour(QStringLiteral("00:00:00"));
        const std::unique_ptr<kelvaraAbstractPDF> pdf =
            create<kelvaraAbstractPDF>(QStringLiteral("kelvaraPDF"));
        pdf->setData(&p.data);
        pdf->setReferencePeriod(&period);
        pdf->setInitialSpotPrice(30.0);
        pdf->setNumberOfMonteCarloSimulations(c.paths);
        pdf->setNumberOfMonteCarloSimulationsPreStep(100);
        // The clock starts after the setup, so only update is measured.
        const Clock::time_point start = Clock::now();
        const int result = pdf->update();
        const double elapsed = seconds(start);
        // The paths run: one pre-step batch of 100 (no sample fails here), then the rest.
        const double paths = std::max(c.paths, 100);
        // Dividing by paths, steps and plants makes cases of different size comparable. For 1000
        // paths, 2184 steps and 2 plants, one second is 1e9 / 4368000, about 229 ns.
        std::printf("%8.0f %7d %7d %10.3f %12.1f %18.2f %14.1f%s\n", period.duration(), c.plants, c.paths,
                    elapsed, paths / elapsed, 1e9 * elapsed / (paths * period.duration() * c.plants),
                    peakMemory(), result == 0 ? "" : "  (update failed)");
    }
}

void benchCalibration()
{
    // The series and the bounds are shared by all calibrations below, which get their addresses,
    // so they are declared outside the loops.
    const SyntheticSeries series;
    const std::vector<double> prices = series.prices();
    moxContainerVector<double> data;
    for (double v : prices)
        data.append(v);
    // One map serves the four models, and the entries with Vg in their names are passed to the
    // other three as well.
    const std::map<std::string, double> bounds = {{"minMeanReversion", 0.01},
                                                  {"maxMeanReversion", 10.0},
                                                  {"minMeanParameter", -5.0},
                                                  {"maxMeanParameter", 5.0},
                                                  {"minVolatility", 0.01},
                                                  {"maxVolatility", 5.0},
                                                  {"minVgBrownianDriftCoefTheta", -1.0},
                                                  {"maxVgBrownianDriftCoefTheta", 1.0},
                                                  {"minVgGammaShapeKappa", 0.1},
                                                  {"maxVgGammaShapeKappa", 50.0},
                                                  {"minVgAdditionalDriftM", -1.0},
                                                  {"maxVgAdditionalDriftM", 1.0}};

    std::printf("\nkelvaraCalibration: synthetic exponential OU series of %d hourly prices, CMA-ES of 400 "
                "generations\n",
                series.points);
    std::printf("%-6s %-22s %8s %14s %14s\n", "model", "split", "runs", "time/run [s]", "fitted kappa");
    const Spot::Model models[] = {Spot::ExponentialOU, Spot::ExponentialOU2, Spot::ExponentialCIR,
                                  Spot::ExponentialOUVG};
    for (Spot::Model model : models) {
        // One spot object is the input for both split settings, whereas the optimizer and the
        // calibration are new for each row.
        const std::unique_ptr<Spot> spot(
            SpotFactory::spotCreate(model, 0.5, 0.0, 1.0, 40.0, 0.0, -0.05, 5.0));
        for (bool split : {false, true}) {
            const std::unique_ptr<Optimizer> optimizer(
                OptimizerFactory::optimizerCreate(Optimizer::ES_CMA, 0.0, 400, 0.5, 0));
            const std::unique_ptr<kelvaraAbstractCalibration> calibration =
                create<kelvaraAbstractCalibration>(QStringLiteral("kelvaraCalibration"));
            calibration->setSpot(spot.get());
            calibration->setSpotData(&data);
            calibration->setSpotParametersBoundaries(&bounds);
            calibration->setOptimizer(optimizer.get());
            calibration->setUnitOfTime(QStringLiteral("Hour"));
            // The night range wraps past midnight. Counted with both ends, 8 to 19 and 20 to 7 are
            // 12 hours each and together cover the day. Without a split the process keeps its own
            // defaults.
            if (split) {
                calibration->setStartHourDay(8);
                calibration->setEndHourDay(19);
                calibration->setStartHourNight(20);
                calibration->setEndHourNight(7);
                calibration->setInitialHour(23);
            }
            // The variance gamma model runs once and the others three times, so the time below is
            // a mean over runs, not a best value.
            const int runs = model == Spot::ExponentialOUVG ? 1 : 3;
            int failures = 0;
            const Clock::time_point start = Clock::now();
            // Each comparison adds 0 or 1, so one failed run is enough to mark the row. The same
            // calibration and optimizer objects serve all runs of a row.
            for (int r = 0; r < runs; ++r)
                failures += calibration->update() != 0;
            const double elapsed = seconds(start) / runs;
            // The fitted value comes from the process's own spot after the last run, or is 0 when
            // it has none.
            std::printf("%-6d %-22s %8d %14.3f %14.5f%s\n", int(model),
                        split ? "day 8-19, night 20-7" : "none", runs, elapsed,
                        calibration->spot() ? calibration->spot()->get_meanReversion() : 0.0,
                        failures ? "  (update failed)" : "");
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The reference period is in local time: UTC keeps its hours free of daylight saving.
    qputenv("TZ", "UTC");
    // Makes the C library read the changed variable. Both lines come before the first date is
    // built, since the periods depend on local time.
    tzset();
    QCoreApplication application(argc, argv);
    moxPluginManager::instance()->setPath(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/../plugins"));
    moxPluginManager::instance()->load(QStringLiteral("libkelvaraPDFPlugin"));
    moxPluginManager::instance()->load(QStringLiteral("libkelvaraCalibrationPlugin"));
    // Without an argument the string is empty, which selects both parts.
    const QString only = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    // The two objects created here only show that the types are registered and are destroyed at
    // once. The check spares the benchmark functions a null test.
    if (!create<kelvaraAbstractPDF>(QStringLiteral("kelvaraPDF")) ||
        !create<kelvaraAbstractCalibration>(QStringLiteral("kelvaraCalibration"))) {
        std::fprintf(stderr, "The kelvaraPDF and kelvaraCalibration plugins are not in %s/../plugins\n",
                     qPrintable(QCoreApplication::applicationDirPath()));
        return 1;
    }
    if (only.isEmpty() || only == QLatin1String("pdf"))
        benchPDF();
    if (only.isEmpty() || only == QLatin1String("calibration"))
        benchCalibration();
    return 0;
}
