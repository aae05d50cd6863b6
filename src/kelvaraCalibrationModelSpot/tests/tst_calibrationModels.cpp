/*
 * Checks the spot-model calibrations against values recomputed inside the tests: transition
 * densities, residuals, simulation steps, moments and distribution functions. The model cases
 * build a spot, hand it with newest-first prices to initParametersFromSpot, and then evaluate the
 * calibration at chosen parameters; f is the objective to minimise. Other cases run an optimizer
 * through kelvara_solver_ES or compute and follow the best parameters into another spot, or check
 * what the calibration returns while it has none. An exact comparison with a random step needs the
 * same seed set before both draws.
 */
#include <kelvaraCalibrationModelSpot/CalibrationEXP_CIR>
#include <kelvaraCalibrationModelSpot/CalibrationEXP_OU2>
#include <kelvaraCalibrationModelSpot/CalibrationEXP_OU>
#include <kelvaraCalibrationModelSpot/CalibrationEXP_OU_VG>
#include <kelvaraCalibrationModelSpot/CalibrationFactory>
#include <kelvaraCalibrationModelSpot/kelvara_solver_ES>
#include <kelvaraModelSpot/SpotExponentialOU>
#include <kelvaraModelSpot/SpotExponentialOUVG>
#include <kelvaraOptimizer/OptimizerFactory>
#include <kelvaraRandomStuff/kelvaraRandom>

#include <QtTest>

#include <cmath>
#include <cstring>
#include <memory>

class CalibrationModelsTest : public QObject
{
    Q_OBJECT

private slots:
    void factory_data();
    void factory();
    void factoryThrowsForOtherModels_data();
    void factoryThrowsForOtherModels();
    void outOfBounds_data();
    void outOfBounds();
    void ouWorkedExample();
    void ouResidualAndStep();
    void ou2Objective();
    void cirZeroTransition();
    void vgMoments();
    void solverOptimisesLeadingParameters();
    void vgComputeKeepsMeanReversion();
    void vgDistribution();
    void dataWithoutParameters_data();
    void dataWithoutParameters();
};

void CalibrationModelsTest::factory_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("name");
    // The offset is added to price / scale before the logarithm. With offset 1 and scale 10, a
    // price of 10 gives ln 2 and a price of 0 gives ln 1 = 0; with offset 0 prices have to be
    // positive.
    QTest::addColumn<double>("offset");
    QTest::newRow("ExponentialOU") << int(Spot::ExponentialOU) << "OU" << 0.0;
    QTest::newRow("ExponentialOU2") << int(Spot::ExponentialOU2) << "OU2" << 1.0;
    QTest::newRow("ExponentialCIR") << int(Spot::ExponentialCIR) << "CIR" << 1.0;
    QTest::newRow("ExponentialOUVG") << int(Spot::ExponentialOUVG) << "OU_VG" << 0.0;
}

void CalibrationModelsTest::factory()
{
    QFETCH(int, model);
    QFETCH(QString, name);
    QFETCH(double, offset);
    QVERIFY(CalibrationFactory::canCalibrate(Spot::Model(model)));
    std::unique_ptr<Calibration> calibration(CalibrationFactory::createCalibration(Spot::Model(model)));
    QVERIFY(calibration);
    QCOMPARE(QString::fromStdString(calibration->name_of_model()), name);
    QCOMPARE(calibration->get_offset(), offset);
}

void CalibrationModelsTest::factoryThrowsForOtherModels_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("BM") << int(Spot::BM);
    QTest::newRow("OU") << int(Spot::OU);
    QTest::newRow("ModifiedOU") << int(Spot::ModifiedOU);
}

void CalibrationModelsTest::factoryThrowsForOtherModels()
{
    QFETCH(int, model);
    QVERIFY(!CalibrationFactory::canCalibrate(Spot::Model(model)));
    bool thrown = false;
    try {
        // The delete matters when nothing is thrown: the object is then freed, thrown stays false
        // and the check after the handler fails. The handler takes a C string because that is what
        // the factory throws, not a std::exception.
        delete CalibrationFactory::createCalibration(Spot::Model(model));
    } catch (const char *message) {
        thrown = true;
        QCOMPARE(QString(message), QString("Invalid spot model"));
    }
    QVERIFY(thrown);
}

void CalibrationModelsTest::outOfBounds_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("component");
    // The numbers are cast to Spot::Model, so the rows depend on enum values 4 to 7 being the
    // models the factory accepts. Four models times three components give 12 rows.
    for (int model = 4; model <= 7; ++model)
        for (int component = 0; component < 3; ++component)
            QTest::addRow("model %d, component %d", model, component) << model << component;
}

void CalibrationModelsTest::outOfBounds()
{
    QFETCH(int, model);
    QFETCH(int, component);
    std::unique_ptr<Calibration> calibration(CalibrationFactory::createCalibration(Spot::Model(model)));
    SpotExponentialOUVG spot(1.0, 0.5, 0.2, 10.0, 0.1, 0.1, 2.0);
    std::map<std::string, double> bounds;
    // The component order depends on the model: VG starts with drift coefficient, volatility and
    // gamma shape, the others with mean reversion, mean and volatility. Either map therefore
    // bounds components 0 to 2, the ones the rows move.
    if (model == 7)
        bounds = {{"minVgBrownianDriftCoefTheta", -1.0},
                  {"maxVgBrownianDriftCoefTheta", 1.0},
                  {"minVolatility", 0.01},
                  {"maxVolatility", 2.0},
                  {"minVgGammaShapeKappa", 0.1},
                  {"maxVgGammaShapeKappa", 10.0}};
    else
        bounds = {{"minMeanReversion", 0.01}, {"maxMeanReversion", 10.0}, {"minMeanParameter", -5.0},
                  {"maxMeanParameter", 5.0},  {"minVolatility", 0.01},    {"maxVolatility", 2.0}};
    calibration->initParametersFromSpot(&spot, bounds, {12.0, 11.0, 10.0, 11.5}, 1.0, 10.0);
    std::vector<double> theta = calibration->get_model_param();
    // The start lies inside the bounds, so the objective has to stay below the 1e30 that marks a
    // rejected point; otherwise the next check would prove nothing.
    QVERIFY(calibration->f(theta)[0] < 1e30);
    // A step of 1e-9 below the bound is enough to be rejected: the bound is sharp, with no penalty
    // that grows with distance. The result keeps its one-element shape.
    theta[component] = calibration->get_lower_bounds()[component] - 1e-9;
    QCOMPARE(calibration->f(theta), std::vector<double>(1, 1e30));
}

void CalibrationModelsTest::ouWorkedExample()
{
    SpotExponentialOU spot(1.0, 1.0, 0.0, 1.0);
    CalibrationEXP_OU calibration;
    calibration.initParametersFromSpot(&spot, {}, {1.0, 1.0}, 1.0, 1.0);
    QCOMPARE(calibration.get_rentability_obs(), std::vector<double>({0.0, 0.0}));
    // Two equal prices at scale 1 give X = [0, 0], hence one transition with residual 0. What
    // remains of the negative log-likelihood is 0.5 ln v + 0.5 ln(2 pi), about -0.41928 + 0.91894
    // = 0.49966.
    const double v = (1.0 - std::exp(-2.0)) / 2.0;
    QVERIFY(std::fabs(v - 0.432332) < 1e-6);
    const double f = calibration.f({1.0, 0.0, 1.0})[0];
    QCOMPARE(f, 0.5 * std::log(v) + 0.9189385332046727);
    QVERIFY2(std::fabs(f - 0.4996582139902705) < 1e-13, qPrintable(QString::number(f, 'g', 17)));
}

void CalibrationModelsTest::ouResidualAndStep()
{
    SpotExponentialOU spot(1.0, 1.0, 0.0, 1.0);
    CalibrationEXP_OU calibration;
    calibration.initParametersFromSpot(&spot, {}, {1.0, 1.0}, 0.5, 1.0);
    const std::vector<double> theta = {2.0, 0.3, 0.4};
    // Mean reversion 2 times dt 0.5 makes the decay exponent 1, which tells the product apart from
    // either factor alone.
    const double e = std::exp(-1.0);
    // The variance is sigma^2 (1 - exp(-2 kappa dt)) / (2 kappa), so the divisor is 4 here and s
    // is about 0.186. The residual checked below is then about 0.2736 / 0.186 = 1.47.
    const double s = 0.4 * std::sqrt((1.0 - std::exp(-2.0)) / 4.0);
    QVERIFY(std::fabs(calibration.delta_rentability_obs(0.1, 0.5, theta) -
                      (0.5 - 0.1 * e - 0.3 * (1.0 - e)) / s) < 1e-12);
    kelvaraRandom::set_seed(7);
    const double z = kelvaraRandom::normal_distribution_by_rejection(0.0, s);
    // Drawing z advanced the generator, so it is reseeded to make rentability_model receive the
    // same normal draw. The step then has to equal that draw plus the conditional mean, 0.3 + e
    // (0.1 - 0.3).
    kelvaraRandom::set_seed(7);
    QCOMPARE(calibration.rentability_model(0.1, theta), z + 0.3 + e * (0.1 - 0.3));
}

void CalibrationModelsTest::ou2Objective()
{
    // X = [ln 2, ln 2.1, ln 2.2]: two transitions of Y = sqrt(X).
    SpotExponentialOU spot(1.0, 1.0, 0.0, 1.0);
    CalibrationEXP_OU2 calibration;
    calibration.initParametersFromSpot(&spot, {}, {12.0, 11.0, 10.0}, 1.0, 10.0);
    const std::vector<double> theta = {1.0, 0.8, 0.5};
    const std::vector<double> &x = calibration.get_rentability_obs();
    const double e = std::exp(-1.0);
    const double s = 0.5 * std::sqrt((1.0 - std::exp(-2.0)) / 2.0);
    double expected = 0.0;
    for (int i = 1; i < 3; ++i) {
        const double y = std::sqrt(x[i]);
        const double mu = 0.8 + e * (std::sqrt(x[i - 1]) - 0.8);
        // X is the square of Y, so both y and -y lead to the same observation. phi1 and phi2 are
        // the normal densities at these two roots.
        const double phi1 = std::exp(-0.5 * std::pow((y - mu) / s, 2)) / std::sqrt(2 * M_PI);
        const double phi2 = std::exp(-0.5 * std::pow((-mu - y) / s, 2)) / std::sqrt(2 * M_PI);
        // The factor 2 y comes from dx = 2 y dy when the density of Y is turned into one of X, and
        // s from standardising. It requires y > 0, which holds since the observations here are at
        // least ln 2.
        expected -= std::log((phi1 + phi2) / (2.0 * s * y));
    }
    QVERIFY(std::fabs(calibration.f(theta)[0] - expected) < 1e-12);
    // Impossible transitions are floored at 1e-16 per transition.
    QVERIFY(std::fabs(calibration.f({1.0, 0.8, 1e-6})[0] - 2.0 * -std::log(1e-16)) < 1e-9);
}

void CalibrationModelsTest::cirZeroTransition()
{
    SpotExponentialOU spot(1.0, 1.0, 0.0, 1.0);
    CalibrationEXP_CIR calibration;
    // Newest first: the time-ordered prices are 2, 0, 0.5 with scale 1, so X = [ln 3, 0, ln 1.5].
    calibration.initParametersFromSpot(&spot, {}, {0.5, 0.0, 2.0}, 1.0, 1.0);
    const std::vector<double> &x = calibration.get_rentability_obs();
    // Offset 1 is what makes a zero price usable: ln(0 + 1) is exactly 0.
    QCOMPARE(x[1], 0.0);
    const std::vector<double> theta = {1.0, 0.5, 0.4};
    // The first transition (to 0) contributes ln 1 = 0; the second starts from 0, where the
    // Euler density has no spread, and is floored at 1e-16.
    QVERIFY(std::fabs(calibration.f(theta)[0] - -std::log(1e-16)) < 1e-9);

    // Initialising the same object again has to replace the earlier series: the expected value
    // below covers a single transition, from ln 3 to ln 2.
    calibration.initParametersFromSpot(&spot, {}, {1.0, 2.0}, 1.0, 1.0);
    const double p = std::log(3.0);
    const double q = std::log(2.0);
    // The Euler step takes its spread from the starting value p, about 0.4 * 1.048 = 0.419. With
    // mean reversion 1 and dt 1 the mean lands on 0.5, so the density at q = 0.693 is about 0.856.
    const double sd = 0.4 * std::sqrt(p);
    const double density =
        std::exp(-0.5 * std::pow((q - (p + (0.5 - p))) / sd, 2)) / std::sqrt(2 * M_PI) / sd;
    QVERIFY(std::fabs(calibration.f(theta)[0] + std::log(density)) < 1e-12);
    QVERIFY(std::fabs(calibration.delta_rentability_obs(p, q, theta) -
                      (q - p - (0.5 - p)) / (0.4 * std::sqrt(p))) < 1e-12);
}

void CalibrationModelsTest::vgMoments()
{
    SpotExponentialOUVG spot(0.5, 0.3, 0.1, 10.0, 0.05, -0.2, 4.0);
    CalibrationEXP_OU_VG calibration;
    const std::vector<double> prices = {12.0, 11.0, 10.0, 10.5, 11.0};
    calibration.initParametersFromSpot(&spot, {}, prices, 0.5, 10.0);
    // The parameters are not in constructor order: drift coefficient, volatility, gamma shape and
    // additional drift come first because they are the fitted ones, followed by mean reversion and
    // mean.
    QCOMPARE(calibration.get_model_param(), std::vector<double>({-0.2, 0.3, 4.0, 0.05, 0.5, 0.1}));

    // Observed moments of the increments with the mean reversion removed.
    const std::vector<double> &x = calibration.get_rentability_obs();
    std::vector<double> expected(5, 0.0);
    for (int i = 0; i + 1 < int(x.size()); ++i) {
        // Subtracts kappa (m - x) dt with the spot's own kappa 0.5 and m 0.1. For the oldest step,
        // from ln 1.1 to ln 1.05, r is about -0.04652 - 0.00117 = -0.04769.
        const double r = x[i + 1] - x[i] - 0.5 * (0.1 - x[i]) * 0.5;
        // Index p is the power, so slot 0 is left unused. These are raw moments, not central ones,
        // averaged over the four transitions of five prices.
        for (int p = 1; p <= 4; ++p)
            expected[p] += std::pow(r, p) / 4.0;
    }
    for (int p = 1; p <= 4; ++p)
        QVERIFY(std::fabs(calibration.get_moments_obs()[p] - expected[p]) < 1e-15);
    QCOMPARE(calibration.get_Cnp_mat()[4], std::vector<double>({1.0, 4.0, 6.0, 4.0, 1.0}));

    // Model moments of a + theta G + sigma sqrt(G) Z (a = mu dt, G gamma of shape s = gamma dt and
    // scale 1/gamma), in closed form for sigma = 0 and for theta = mu = 0.
    const double dt = 0.5, theta = -0.2, sigma = 0.3, gamma = 4.0, mu = 0.05;
    const double sh = gamma * dt;
    double eg[5] = {1.0, 0.0, 0.0, 0.0, 0.0};
    // Raw gamma moments follow from E[G^p] = E[G^(p-1)] (s + p - 1) / gamma. With s = 4 * 0.5 = 2
    // they are 0.5, 0.375, 0.375 and 0.46875.
    for (int p = 1; p <= 4; ++p)
        eg[p] = eg[p - 1] * (sh + p - 1) / gamma;
    const double a = mu * dt;
    // Binomial expansion of E[(a + theta G)^p]; for p = 1 it gives 0.025 - 0.2 * 0.5 = -0.075.
    const double noNoise[5] = {
        1.0, a + theta * eg[1], a * a + 2 * a * theta * eg[1] + theta * theta * eg[2],
        a * a * a + 3 * a * a * theta * eg[1] + 3 * a * theta * theta * eg[2] + theta * theta * theta * eg[3],
        std::pow(a, 4) + 4 * std::pow(a, 3) * theta * eg[1] + 6 * a * a * theta * theta * eg[2] +
            4 * a * std::pow(theta, 3) * eg[3] + std::pow(theta, 4) * eg[4]};
    // Odd moments vanish because Z is symmetric, and E[Z^4] = 3 gives the factor in the fourth.
    // The second moment is 0.09 * 0.5 = 0.045.
    const double noDrift[5] = {1.0, 0.0, sigma * sigma * eg[1], 0.0, 3.0 * std::pow(sigma, 4) * eg[2]};
    double fNoNoise = 0.0;
    double fNoDrift = 0.0;
    // The objective is the mean absolute gap between the four model moments and the observed ones,
    // without weights.
    for (int p = 1; p <= 4; ++p) {
        fNoNoise += std::fabs(noNoise[p] - expected[p]) / 4.0;
        fNoDrift += std::fabs(noDrift[p] - expected[p]) / 4.0;
    }
    // Four parameters are enough for f here; the mean reversion is already inside the observed
    // moments.
    QVERIFY(std::fabs(calibration.f({theta, 0.0, gamma, mu})[0] - fNoNoise) < 1e-13);
    QVERIFY(std::fabs(calibration.f({0.0, sigma, gamma, 0.0})[0] - fNoDrift) < 1e-13);
    QVERIFY(std::isfinite(calibration.f({theta, sigma, gamma, mu})[0]));
}

void CalibrationModelsTest::solverOptimisesLeadingParameters()
{
    SpotExponentialOUVG spot(0.5, 0.3, 0.1, 10.0, 0.05, -0.2, 4.0);
    CalibrationEXP_OU_VG calibration;
    calibration.initParametersFromSpot(&spot, {}, {12.0, 11.0, 10.0, 10.5, 11.0, 12.5, 13.0}, 0.5, 10.0);
    std::unique_ptr<Optimizer> optimizer(
        OptimizerFactory::optimizerCreate(Optimizer::ES_CMA, 0.0, 5, 0.1, 0));
    // The last argument limits the search to the first four parameters, and the returned vector
    // has that length.
    const std::vector<double> best = kelvara_solver_ES(calibration, optimizer.get(), 4);
    QCOMPARE(best.size(), std::size_t(4));
    QCOMPARE(optimizer->getGeneration(), 5);
    // The first vector is the starting point, so five generations may fail to improve on it but
    // may not end up worse. The next check ties the reported fitness to the returned vector.
    QVERIFY(optimizer->getBestFitness()[0] <= calibration.f({-0.2, 0.3, 4.0, 0.05})[0]);
    QCOMPARE(optimizer->getBestFitness()[0], calibration.f(best)[0]);

    CalibrationEXP_OU ou;
    SpotExponentialOU ouSpot(1.0, 0.5, 0.0, 10.0);
    ou.initParametersFromSpot(&ouSpot, {}, {12.0, 11.0, 10.0, 10.5}, 1.0, 10.0);
    std::unique_ptr<Optimizer> es(OptimizerFactory::optimizerCreate(Optimizer::ES, 0.0, 3, 0.1, 6));
    // A count of 0 stands for the full parameter vector, three values for this model.
    QCOMPARE(kelvara_solver_ES(ou, es.get(), 0).size(), std::size_t(3));
    // Without an optimizer the starting values come back, cut to the requested count: mean
    // reversion 1.0 and mean 0.0.
    QCOMPARE(kelvara_solver_ES(ou, nullptr, 2), std::vector<double>({1.0, 0.0}));
}

void CalibrationModelsTest::vgComputeKeepsMeanReversion()
{
    SpotExponentialOUVG spot(0.5, 0.3, 0.1, 10.0, 0.05, -0.2, 4.0);
    CalibrationEXP_OU_VG calibration;
    calibration.initParametersFromSpot(&spot, {}, {12.0, 11.0, 10.0, 10.5, 11.0, 12.5, 13.0}, 0.5, 10.0);
    // A null optimizer is tolerated and leaves the best parameters empty instead of storing the
    // starting point.
    calibration.compute(nullptr);
    QVERIFY(calibration.get_best_model_param().empty());
    std::unique_ptr<Optimizer> optimizer(OptimizerFactory::optimizerCreate(Optimizer::ES, 0.0, 4, 0.1, 10));
    calibration.compute(optimizer.get());
    const std::vector<double> best = calibration.get_best_model_param();
    QCOMPARE(best.size(), std::size_t(6));
    // Mean reversion and mean are not fitted: compute appends the initial values to the four
    // fitted ones, giving six.
    QCOMPARE(best[4], 0.5);
    QCOMPARE(best[5], 0.1);

    // The target's model parameters start at zero, so the values read back below can only come
    // from the calibration.
    SpotExponentialOUVG target(0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 0.0);
    calibration.initSpotFromParameters(&target);
    QCOMPARE(target.get_vgBrownianDriftCoef_theta(), best[0]);
    QCOMPARE(target.get_volatility(), best[1]);
    QCOMPARE(target.get_vgGammaShape_kappa(), best[2]);
    QCOMPARE(target.get_vgAdditionalDrift_m(), best[3]);
    QCOMPARE(target.get_meanReversion(), 0.5);
    QCOMPARE(target.get_meanParameter(), 0.1);
}

void CalibrationModelsTest::vgDistribution()
{
    SpotExponentialOUVG spot(0.5, 0.3, 0.1, 10.0, 0.05, -0.2, 4.0);
    CalibrationEXP_OU_VG calibration;
    calibration.initParametersFromSpot(&spot, {}, {12.0, 11.0, 10.0}, 0.5, 10.0);
    calibration.setBestModelParam({-0.2, 0.3, 4.0, 0.05, 0.5, 0.1});
    QCOMPARE(calibration.get_simulation_number(), 100000);

    // Far right of the grid every term is 1: the mixture sums 66666 + 33333 of them over 100000.
    const std::vector<double> right =
        calibration.cdf_model_day_night(50.0, 50.0, 1, {-0.2, 0.3, 4.0, 0.05}, {-0.2, 0.3, 4.0, 0.05});
    QCOMPARE(right.size(), std::size_t(1));
    // 66666 + 33333 = 99999 terms over 100000 give 0.99999, one draw short of 1; the 1e-12 absorbs
    // rounding in the sum.
    QVERIFY(right[0] <= 0.99999 + 1e-12);
    QVERIFY(right[0] > 0.9999);

    // Fewer draws shorten the run, and the tail limits of 0.01 and 0.99 leave room for the coarser
    // estimate.
    calibration.set_simulation_number(2000);
    const std::vector<double> cdf = calibration.cdf_model(-2.0, 2.0, 5);
    QCOMPARE(cdf.size(), std::size_t(5));
    QVERIFY(std::is_sorted(cdf.begin(), cdf.end()));
    QVERIFY(cdf.front() < 0.01);
    QVERIFY(cdf.back() > 0.99);
    // Only half the draws for half the count: the sum is still divided by the simulation number.
    const double half = calibration.cdf_model(2.0, 1000, calibration.get_best_model_param());
    // At 2.0 nearly every term is close to 1, so 1000 draws over a simulation number of 2000 give
    // about 0.5.
    QVERIFY(std::fabs(half - 0.5) < 0.01);
}

void CalibrationModelsTest::dataWithoutParameters_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("dayNight");
    for (int model = 4; model <= 7; ++model) {
        QTest::addRow("model %d, no compute", model) << model << false;
        QTest::addRow("model %d, short night vector", model) << model << true;
    }
}

// Without a successful compute (or with a too short day/night vector) the data are empty columns.
void CalibrationModelsTest::dataWithoutParameters()
{
    QFETCH(int, model);
    QFETCH(bool, dayNight);
    std::unique_ptr<Calibration> calibration(CalibrationFactory::createCalibration(Spot::Model(model)));
    SpotExponentialOUVG spot(1.0, 0.5, 0.2, 10.0, 0.1, 0.1, 2.0);
    calibration->initParametersFromSpot(&spot, {}, {12.0, 11.0, 10.0, 11.5, 12.5}, 1.0, 10.0);
    QVERIFY(calibration->get_best_model_param().empty());
    // Six values cover the longest parameter vector, that of VG, so in the day/night rows it is
    // the empty night vector that is too short. In the other rows both vectors are empty and no
    // best parameters exist to replace them.
    const std::vector<double> day(6, 0.5);
    const std::vector<double> thetaDay = dayNight ? day : std::vector<double>();
    const Calibration::Periods periods{{1, "day"}, {2, "night"}, {3, "night"}, {4, "day"}};
    const Calibration::Columns path = calibration->trajectory_data(thetaDay, {}, periods, 10.0);
    // The number of columns stays fixed, five here and three for the distribution, so a caller can
    // index them even when they hold no data.
    QCOMPARE(path.size(), std::size_t(5));
    for (const std::vector<double> &column : path)
        QVERIFY(column.empty());
    const Calibration::Columns cdf = calibration->cdf_data(thetaDay, {}, periods, 10.0);
    QCOMPARE(cdf.size(), std::size_t(3));
    for (const std::vector<double> &column : cdf)
        QVERIFY(column.empty());
}

QTEST_APPLESS_MAIN(CalibrationModelsTest)

#include "tst_calibrationModels.moc"
