// Speed of the analysis path processes, created by type name from the build's plugins, on one thread:
// - the spot path process for 8760 hourly steps against the model's own path simulation;
// - the three control path processes with 2 and 10 plants over 2190, 4380 and 8760 steps (the time
//   per step stays flat when the time grows linearly with the steps);
// - the optimal-HJB value-function lookups on 50 x 50 and 100 x 100 grids over 2000 steps, with the
//   file reopened and a whole block read per step, and with the file kept open and four values read.
//
// Usage: analysispaths_bench [repeats (20)]

#include <kelvaraCore/kelvaraAbstractSimulateControlPath>
#include <kelvaraCore/kelvaraAbstractSimulateSpot>
#include <kelvaraCore/kelvaraData>
#include <kelvaraCore/kelvaraReferencePeriod>
#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraCore/kelvaraValueFunctionLookup>
#include <kelvaraModelProductElec/Control>
#include <kelvaraModelProductElec/Emission>
#include <kelvaraModelProductElec/Tax>
#include <kelvaraModelProductElec/Utility>
#include <kelvaraModelProductElec/Wealth>
#include <kelvaraModelSpot/SpotExponentialOU>
#include <kelvaraPlants/PowerArray>
#include <kelvaraPlants/PowerPlant>
#include <kelvaraRandomStuff/kelvaraRandom>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPluginManager>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Times plugin processes and prints the results as Markdown tables on standard output. The main
// function loads the plugins, makes a temporary directory and runs the three figure functions in
// turn. Each of them prepares its inputs, passes their addresses to a process made by create, and
// times repeated update calls with best. The control and lookup parts first write synthetic
// value-function files into the directory, and the lookup part then replays the emissions of an
// update through the lookup class alone. Inputs are declared before the process that points to
// them, so they outlive it. Messages above debug level go to standard error, apart from the
// tables.
void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Bytes the process has read through read system calls so far (Linux), -1 when unknown.
long long bytesReadFromSystem()
{
    // The rchar counter grows over the life of the process and includes reads served from the page
    // cache, so callers subtract two calls. The difference also contains the first call's own read
    // of this small file.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// Asks the factory for an object by type name and casts it to the wanted interface. A null or an
// object of another class both give a null cast; the object is then deleted, which does nothing
// for null, and the program ends with code 1. Callers can therefore use the result unchecked and
// own it.
template <typename T> std::unique_ptr<T> create(const char *type)
{
    moxAbstractProcess *process = moxAbstractProcessFactory::instance()->create(QLatin1String(type));
    T *typed = qobject_cast<T *>(process);
    if (!typed) {
        delete process;
        std::fprintf(stderr, "No plugin registered %s\n", type);
        std::exit(1);
    }
    return std::unique_ptr<T>(typed);
}

// Builds a period of count hours from 2 January 2012, passing dates and times as text. Because
// 2012 is a leap year, 8760 hours (365 days) end on 1 January 2013 at midnight. The caller owns
// the period and must keep it alive while a process holds its address.
std::unique_ptr<kelvaraReferencePeriod> hours(int count, const char *unit)
{
    const QDateTime start(QDate(2012, 1, 2), QTime(0, 0), Qt::LocalTime);
    const QDateTime end = start.addSecs(3600LL * count);
    std::unique_ptr<kelvaraReferencePeriod> period(new kelvaraReferencePeriod);
    period->setStartDate(start.date().toString(Qt::TextDate));
    period->setStartHour(start.time().toString(Qt::TextDate));
    period->setEndDate(end.date().toString(Qt::TextDate));
    period->setEndHour(end.time().toString(Qt::TextDate));
    period->setUnitOfTime(QLatin1String(unit));
    return period;
}

// Owns one complete set of model objects and ties them together through kelvaraData. The members
// are given each other's addresses, so a Producer must stay where it was constructed: a copy or a
// move would leave pointers to the old object.
struct Producer
{
    explicit Producer(int plantCount) : tax(50.0, 12.0), utility(0.001)
    {
        // Plant k gets 20 + 4k and 0.2 + 0.05k, so with 10 plants these values run from 20 to 56
        // and from 0.2 to 0.65.
        for (int k = 0; k < plantCount; ++k)
            plants.push_back(PowerPlant(1.0, 20.0 + 4.0 * k, 0.2 + 0.05 * k, "PowerPlant"));
        // The vector is filled before the array is built from it, and the array is in place before
        // emission, wealth and control take its address.
        power = PowerArray(&plants);
        emission = Emission(&power, 0.0);
        wealth = Wealth(&power, 0.5, 45.0, 0.0);
        control = Control(&power, &utility, &tax);
        data.setEmission(&emission);
        data.setWealth(&wealth);
        data.setControl(&control);
        data.setUtility(&utility);
        data.setTax(&tax);
        data.setPowerArray(&power);
    }
    std::vector<PowerPlant> plants;
    PowerArray power;
    Tax tax;
    Utility utility;
    Emission emission;
    Wealth wealth;
    Control control;
    kelvaraData data;
};

// Spot prices spread over 5 .. 110, deterministic.
moxContainerVector<double> spotPath(int n)
{
    moxContainerVector<double> path;
    // The fixed start value makes every call repeat the same sequence, so the path of 2190 prices
    // is the beginning of the one of 8760.
    unsigned state = 12345u;
    for (int i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on; a signed type
        // would overflow.
        state = state * 1103515245u + 12345u;
        // Drops the low 8 bits, which repeat with short periods, and scales the next 16 to the
        // price range. The first state is 3554416254, whose 16 bits are 56342, giving 5 + 105 *
        // 56342 / 65535, about 95.27.
        path.append(5.0 + 105.0 * double((state >> 8) & 0xFFFF) / 65535.0);
    }
    return path;
}

// A value function on an n x n grid (emission 0 .. 400, spot 10 .. 100) with count blocks.
bool writeFile(const QString &path, int n, int count)
{
    std::vector<double> emission(n), spot(n), block(std::size_t(n) * n);
    // Both axes include their end points, so n must be at least 2. With n = 50 the emission step
    // is 400 / 49, about 8.16.
    for (int i = 0; i < n; ++i) {
        emission[i] = 400.0 * i / (n - 1);
        spot[i] = 10.0 + 90.0 * i / (n - 1);
    }
    kelvaraValueFunctionFile file;
    if (!file.create(path, emission.data(), n, spot.data(), n, count))
        return false;
    // Emission varies fastest within a block, so the value for emission i and spot j is at j * n +
    // i. The function is linear in both: block 0 holds 1000 - 200 + 20 = 820 at emission 400 and
    // spot 10.
    for (int k = 0; k < count; ++k) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                block[std::size_t(j) * n + i] = 1000.0 - 0.5 * emission[i] + 2.0 * spot[j] + 0.01 * k;
        if (!file.writeBlock(block.data(), static_cast<long long>(block.size())))
            return false;
    }
    return file.finish();
}

// Seconds per call, the best of three rounds of repeats calls.
template <typename F> double best(int repeats, F &&f)
{
    // The smallest round is kept because interruptions can only lengthen a round. The function
    // runs 3 * repeats times in total, and repeats must be at least 1 for the division.
    double bestSeconds = 1e300;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int r = 0; r < repeats; ++r)
            f();
        bestSeconds = std::min(bestSeconds, timer.nsecsElapsed() * 1e-9 / repeats);
    }
    return bestSeconds;
}

void spotFigures(int repeats)
{
    std::printf("## Spot path process (kelvaraSimulateSpot), exponential OU, unit of time Year\n\n");
    std::printf("| steps | paths/s, process | paths/s, Spot::simulate | process / model time |\n");
    std::printf("|---|---|---|---|\n");
    SpotExponentialOU model(50.0, 2.0, std::log(50.0), 1.0);
    for (int steps : {2190, 4380, 8760}) {
        const auto period = hours(steps, "Year");
        auto process = create<kelvaraAbstractSimulateSpot>("kelvaraSimulateSpot");
        process->setSpot(&model);
        process->setReferencePeriod(period.get());
        process->setInitialSpotPrice(50.0);
        // The generator is set to the same seed before each of the two measurements, so both start
        // from the same state.
        kelvaraRandom::set_seed(7);
        const double processSeconds = best(repeats * 10, [&] { process->update(); });
        // One entry for the start price and one for each step.
        std::vector<double> path(std::size_t(steps) + 1, 50.0);
        const double dt = period->scaleHour();
        kelvaraRandom::set_seed(7);
        const double modelSeconds = best(repeats * 10, [&] {
            path[0] = 50.0;
            model.simulate(dt, path);
        });
        // A ratio of 1.2 means that the process takes 20 percent longer than the bare simulation.
        std::printf("| %d | %.0f | %.0f | %.3f |\n", steps, 1.0 / processSeconds, 1.0 / modelSeconds,
                    processSeconds / modelSeconds);
    }
    std::printf("\n");
}

void controlFigures(int repeats, const QString &directory)
{
    std::printf("## Control path processes (optimal-HJB member on a 10 x 10 file of one block per step)\n\n");
    std::printf("| process | plants | steps | paths/s | ns per step |\n");
    std::printf("|---|---|---|---|---|\n");
    const char *types[3] = {"kelvaraSimulateMarginalCostPath", "kelvaraSimulateConditionalMarginalCostPath",
                            "kelvaraSimulateOptimalHJBPath"};
    for (const char *type : types) {
        for (int plants : {2, 10}) {
            Producer producer(plants);
            for (int steps : {2190, 4380, 8760}) {
                const moxContainerVector<double> spot = spotPath(steps);
                auto process = create<kelvaraAbstractSimulateControlPath>(type);
                process->setData(&producer.data);
                process->setSpotData(&spot);
                const QString file = directory + QStringLiteral("/control-%1.vf").arg(steps);
                // The file depends only on the number of steps, so it is written for the first
                // process type and plant count and reused by the others: three files serve all 18
                // rows.
                if (!QFile::exists(file) && !writeFile(file, 10, steps))
                    std::exit(2);
                process->setValueFunctionHJBFile(file);
                // An untimed first run checks the setup, since the results of the timed calls are
                // ignored.
                if (process->update() != 0)
                    std::exit(3);
                const double seconds = best(repeats, [&] { process->update(); });
                // A path of n prices has n - 1 steps between them, hence the divisor.
                std::printf("| %s | %d | %d | %.0f | %.1f |\n", type, plants, steps, 1.0 / seconds,
                            seconds * 1e9 / (steps - 1));
            }
        }
    }
    std::printf("\n");
}

void lookupFigures(const QString &directory)
{
    const int steps = 2000;
    std::printf("## Optimal-HJB lookups, %d steps, 2 plants\n\n", steps);
    std::printf("| grid | access | us per step, lookups | value bytes per step | bytes read from the system "
                "per step | us per step, whole update |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (int n : {50, 100}) {
        const QString file = directory + QStringLiteral("/grid-%1.vf").arg(n);
        if (!writeFile(file, n, steps))
            std::exit(2);
        Producer producer(2);
        const moxContainerVector<double> spot = spotPath(steps);
        auto process = create<kelvaraAbstractSimulateControlPath>("kelvaraSimulateOptimalHJBPath");
        process->setData(&producer.data);
        process->setSpotData(&spot);
        process->setValueFunctionHJBFile(file);
        if (process->update() != 0)
            std::exit(3);
        const double updateSeconds = best(3, [&] { process->update(); });
        // A copy of the emissions, so that the replay below does not depend on what the process
        // holds later.
        const QVector<double> emission = *process->cumulatedTotalEmission();

        // The same lookups as the update's, in both forms.
        for (auto access : {kelvaraValueFunctionLookup::Access::ReopenedBlock,
                            kelvaraValueFunctionLookup::Access::KeptOpenCell}) {
            const bool kept = access == kelvaraValueFunctionLookup::Access::KeptOpenCell;
            long long valueBytes = 0;
            long long systemBytes = 0;
            const double seconds = best(1, [&] {
                kelvaraValueFunctionLookup lookup(access);
                const long long before = bytesReadFromSystem();
                if (!lookup.open(file))
                    std::exit(4);
                double dUdE = 0.0, U0 = 0.0;
                // Goes forward in time but backward through the blocks: step 0 reads block 1999
                // and the last step, 1998, reads block 1. Block 0 is not used.
                for (int s = 0; s + 1 < steps; ++s)
                    if (!lookup.evaluate(steps - 1 - s, emission[s], spot[s], &dUdE, &U0))
                        std::exit(5);
                lookup.close();
                // These are overwritten in each round, so the table shows the last round's byte
                // counts beside the best round's time. The system count also covers opening the
                // file.
                valueBytes = lookup.bytesRead();
                systemBytes = bytesReadFromSystem() - before;
            });
            const double perStep = seconds * 1e6 / (steps - 1);
            // The whole-update time belongs to the process, not to an access form, so it appears
            // in one row only. The temporary string behind qPrintable lives until printf returns,
            // which is why it is built inside the call.
            std::printf("| %d x %d | %s | %.2f | %lld | %lld | %s |\n", n, n,
                        kept ? "kept open, four values (after)" : "reopened, whole block (before)", perStep,
                        valueBytes / (steps - 1), systemBytes / (steps - 1),
                        kept ? qPrintable(QString::number(updateSeconds * 1e6 / (steps - 1), 'f', 2)) : "-");
        }
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Installed before the plugins are loaded, so that their debug messages are dropped too.
    qInstallMessageHandler(quietDebug);
    // Text that is not a number gives 0 from atoi and is raised to 1, as best divides by this
    // count.
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    moxPluginManager::instance()->setPath(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/../plugins"));
    moxPluginManager::instance()->load(QStringLiteral("libkelvaraSimulate"));
    // Deleted with its contents when main returns, so the value-function files last for both
    // groups that need them.
    QTemporaryDir directory;
    if (!directory.isValid())
        return 1;
    spotFigures(repeats);
    controlFigures(repeats, directory.path());
    lookupFigures(directory.path());
    return 0;
}
