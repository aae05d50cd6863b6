// Paths per second of each spot model for 1000 paths of 8760 hourly steps, on one thread.
#include <kelvaraModelSpot/SpotDayNight>
#include <kelvaraModelSpot/SpotFactory>
#include <kelvaraRandomStuff/kelvaraRandom>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Case
{
    const char *name;
    Spot::Model model;
    // Passed to the factory by position in this order; entries a case does not use are zero.
    double p[7]; // volatility, mean, reversion, scale, m, theta, kappa
    double x0;
};

const int pathCount = 1000;
const int stepCount = 8760;
const double dt = 1.0 / 8760.0; // one hour in years

struct Result
{
    double seconds;
    double checksum;
};

// Times the simulation alone: seeding and the path buffer come before the clock starts. The fixed
// seed puts the generator in the same state for each repeat and each model.
Result runOnce(const Spot &spot, double x0)
{
    kelvaraRandom::set_seed(12345);
    // 8760 steps need 8761 points, the start value included; one buffer serves all paths.
    std::vector<double> path(stepCount + 1, 0.0);
    double checksum = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (int p = 0; p < pathCount; ++p) {
        // simulate gets its start value through the buffer, so it is set again for each path.
        path[0] = x0;
        spot.simulate(dt, path);
        // Adding up the end values gives the mean in the report and makes each simulation's result
        // count, so the work cannot be dropped as unused.
        checksum += path[stepCount];
    }
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), checksum};
}

// Best of three runs: the machine may be shared.
Result run(const Spot &spot, double x0)
{
    Result best = runOnce(spot, x0);
    for (int repeat = 1; repeat < 3; ++repeat) {
        const Result r = runOnce(spot, x0);
        // The whole result is replaced, so time and checksum belong to the same run.
        if (r.seconds < best.seconds)
            best = r;
    }
    return best;
}

void printRow(const char *name, const Result &r)
{
    // Converting first keeps the product in floating point: 1000 * 8760 = 8.76e6 steps, so a run
    // of 0.5 s shows 2000 paths/s and 17.52 Msteps/s.
    const double steps = double(pathCount) * stepCount;
    std::printf("| %-20s | %12.1f | %14.2f | %9.3f | %14.6g |\n", name, pathCount / r.seconds,
                steps / r.seconds / 1e6, r.seconds, r.checksum / pathCount);
}

} // namespace

int main()
{
    const Case cases[] = {
        {"SpotBM", Spot::BM, {10.0, 1.0, 0, 0, 0, 0, 0}, 50.0},
        {"SpotBlackScholes", Spot::BlackScholes, {0.5, 0.05, 0, 0, 0, 0, 0}, 50.0},
        {"SpotOU", Spot::OU, {100.0, 50.0, 50.0, 0, 0, 0, 0}, 50.0},
        {"SpotModifiedOU", Spot::ModifiedOU, {100.0, 50.0, 50.0, 0, 0, 0, 0}, 50.0},
        {"SpotExponentialOU", Spot::ExponentialOU, {2.0, std::log(50.0), 50.0, 1.0, 0, 0, 0}, 50.0},
        {"SpotExponentialOU2",
         Spot::ExponentialOU2,
         {0.5, std::sqrt(std::log(6.0)), 50.0, 10.0, 0, 0, 0},
         50.0},
        {"SpotExponentialCIR", Spot::ExponentialCIR, {1.0, std::log(6.0), 50.0, 10.0, 0, 0, 0}, 50.0},
        {"SpotExponentialOUVG",
         Spot::ExponentialOUVG,
         {1.0, std::log(50.0), 50.0, 1.0, 0.0, 0.0, 100.0},
         50.0},
    };

    std::printf("%d paths of %d steps (dt = 1/8760), single thread, best of 3 runs\n\n", pathCount,
                stepCount);
    std::printf("| %-20s | %12s | %14s | %9s | %14s |\n", "model", "paths/s", "Msteps/s", "time (s)",
                "mean S(T)");
    std::printf("|----------------------|--------------|----------------|-----------|----------------|\n");
    for (const Case &c : cases) {
        std::unique_ptr<Spot> spot(
            SpotFactory::spotCreate(c.model, c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6]));
        printRow(c.name, run(*spot, c.x0));
    }

    // Day/night composite of two OU models: the period is found at every step.
    std::unique_ptr<Spot> day(SpotFactory::spotCreate(Spot::OU, 100.0, 60.0, 50.0, 0, 0, 0, 0));
    std::unique_ptr<Spot> night(SpotFactory::spotCreate(Spot::OU, 80.0, 35.0, 50.0, 0, 0, 0, 0));
    // The composite gets plain pointers; day and night are declared before it and so are destroyed
    // after it.
    SpotDayNight composite(day.get(), night.get(), 6, 22);
    // The same step that runOnce passes to simulate, set before the run so that both work with one
    // length of an hour.
    composite.set_scale_hour(dt);
    printRow("SpotDayNight (2 OU)", run(composite, 50.0));
    return 0;
}
