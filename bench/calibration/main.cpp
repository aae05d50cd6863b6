// Calibration benchmark: prints objective evaluations per second for each calibration model on a
// synthetic series, and the time each optimizer takes to calibrate the exponential OU model on it.
// Usage: calibration_bench [points]   (default 2000)

#include <kelvaraCalibrationModelSpot/CalibrationEXP_CIR>
#include <kelvaraCalibrationModelSpot/CalibrationEXP_OU2>
#include <kelvaraCalibrationModelSpot/CalibrationEXP_OU>
#include <kelvaraCalibrationModelSpot/CalibrationEXP_OU_VG>
#include <kelvaraModelSpot/SpotExponentialOU>
#include <kelvaraModelSpot/SpotExponentialOUVG>
#include <kelvaraOptimizer/OptimizerFactory>
#include <kelvaraRandomStuff/kelvaraRandom>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// Measures the spot calibration classes directly, without plugins, on prices simulated from known
// parameters. The main function makes the series once, initializes four calibrations with it and
// times their objective near the starting parameters. It then runs a complete exponential OU
// calibration with each of two optimizers and prints the fitted parameters, which can be compared
// with the true ones. Initialization has to come before evaluating or computing, and it stays
// outside the measured time.
typedef std::chrono::steady_clock Clock;

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Exponential OU prices, newest first: kappa 0.5, mean 0.2, sigma 0.3, scale 40, dt 1.
std::vector<double> syntheticSeries(int points)
{
    // A fixed seed gives the same series for the same number of points, so results from different
    // runs can be compared.
    kelvaraRandom::set_seed(20240601);
    SpotExponentialOU spot(0.5, 0.3, 0.2, 40.0);
    // The path starts at the mean level, 40 * exp(0.2), about 48.86, so it has no initial drift
    // toward the mean.
    std::vector<double> path(points, 40.0 * std::exp(0.2));
    spot.simulate(1.0, path);
    // The simulation fills the path forward in time, and reversing it puts the newest price first.
    std::reverse(path.begin(), path.end());
    return path;
}

// Evaluations per second of f around the start point, measured for at least 0.5 s.
double evaluationsPerSecond(const Calibration &calibration, std::vector<double> theta)
{
    long count = 0;
    double sink = 0.0;
    const Clock::time_point start = Clock::now();
    double elapsed = 0.0;
    do {
        // The first parameter is multiplied by 1.0001 and then divided by it, so successive calls
        // differ while the point stays beside the start. The vector is a copy, so the caller's is
        // unchanged. Reading the clock once per 100 calls keeps its cost out of the rate.
        for (int i = 0; i < 100; ++i) {
            theta[0] *= (i % 2 == 0) ? 1.0001 : 1.0 / 1.0001;
            sink += calibration.f(theta)[0];
        }
        count += 100;
        elapsed = seconds(start);
    } while (elapsed < 0.5);
    // Using the sum here stops the compiler from dropping the evaluations as unused work.
    if (sink == 42.0)
        std::printf(" ");
    return count / elapsed;
}
} // namespace

int main(int argc, char **argv)
{
    const int points = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
    const std::vector<double> prices = syntheticSeries(points);

    // Starts from kappa 1, sigma 0.5 and mean 0, away from the true 0.5, 0.3 and 0.2, so the
    // optimizers have a distance to cover.
    SpotExponentialOU ouSpot(1.0, 0.5, 0.0, 40.0);
    SpotExponentialOUVG vgSpot(0.5, 0.3, 0.2, 40.0, 0.0, -0.05, 5.0);
    const std::map<std::string, double> bounds = {{"minMeanReversion", 0.01}, {"maxMeanReversion", 10.0},
                                                  {"minMeanParameter", -5.0}, {"maxMeanParameter", 5.0},
                                                  {"minVolatility", 0.01},    {"maxVolatility", 5.0}};

    std::printf("Calibration benchmark, synthetic exponential OU series of %d points\n\n", points);
    std::printf("%-8s %20s %18s\n", "model", "evaluations/s", "us/evaluation");
    {
        CalibrationEXP_OU ou;
        ou.initParametersFromSpot(&ouSpot, bounds, prices, 1.0, 40.0);
        CalibrationEXP_OU2 ou2;
        ou2.initParametersFromSpot(&ouSpot, bounds, prices, 1.0, 40.0);
        CalibrationEXP_CIR cir;
        cir.initParametersFromSpot(&ouSpot, bounds, prices, 1.0, 40.0);
        CalibrationEXP_OU_VG vg;
        vg.initParametersFromSpot(&vgSpot, {}, prices, 1.0, 40.0);
        const std::pair<const char *, const Calibration *> models[] = {
            {"OU", &ou}, {"OU2", &ou2}, {"CIR", &cir}, {"OU_VG", &vg}};
        for (const auto &model : models) {
            std::vector<double> start = model.second->get_model_param();
            // Comparing as std::string compares the text; comparing the two pointers would not.
            // The VG objective is then timed with a vector of exactly four parameters.
            if (std::string(model.first) == "OU_VG")
                start.resize(4);
            const double rate = evaluationsPerSecond(*model.second, start);
            // Microseconds per call are the inverse of the rate: 50000 evaluations per second are
            // 20 us each.
            std::printf("%-8s %20.0f %18.3f\n", model.first, rate, 1e6 / rate);
        }
    }

    std::printf("\nTime to calibrate the exponential OU model (truth: kappa 0.5, m 0.2, sigma 0.3)\n");
    std::printf("%-8s %10s %12s %12s %10s %10s %10s %14s\n", "optimizer", "time [s]", "generations",
                "evaluations", "kappa", "m", "sigma", "objective");
    struct Run
    {
        const char *name;
        Optimizer::Type type;
        double tolerance;
        int generations;
        int populationSize;
    };
    const Run runs[] = {{"ES", Optimizer::ES, 1e-7, 3000, 30}, {"ES_CMA", Optimizer::ES_CMA, 0.0, 400, 0}};
    for (const Run &run : runs) {
        // Each run gets a new calibration and a new optimizer, so the second does not start from
        // the first one's result.
        CalibrationEXP_OU calibration;
        calibration.initParametersFromSpot(&ouSpot, bounds, prices, 1.0, 40.0);
        std::unique_ptr<Optimizer> optimizer(OptimizerFactory::optimizerCreate(
            run.type, run.tolerance, run.generations, 0.5, run.populationSize));
        const Clock::time_point start = Clock::now();
        calibration.compute(optimizer.get());
        const double elapsed = seconds(start);
        const std::vector<double> best = calibration.get_best_model_param();
        // The first three parameters are printed as kappa, m and sigma, so the vector must hold at
        // least three values in that order.
        std::printf("%-8s %10.4f %12d %12d %10.5f %10.5f %10.5f %14.6f\n", run.name, elapsed,
                    optimizer->getGeneration(), optimizer->getTotalEvaluations(), best[0], best[1], best[2],
                    optimizer->getBestFitness()[0]);
    }
    return 0;
}
