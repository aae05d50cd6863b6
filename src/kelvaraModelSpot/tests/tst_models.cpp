/*
 * Tests the concrete spot models, mostly through the factory, by model number from 0 to 7 and
 * seven parameters in the factory's order. Several tests with randomness set a seed, draw the
 * numbers themselves, set the same seed again and let the model draw, which fixes the formula as
 * well as the order of the draws. Others compare the path form with repeated single steps, or
 * check coefficients, copies and printed text. Cases that end the process run in a child, which
 * main sends to runExitCase.
 */
#include <kelvaraModelSpot/SpotExponentialOU>
#include <kelvaraModelSpot/SpotExponentialOUVG>
#include <kelvaraModelSpot/SpotFactory>
#include <kelvaraModelSpot/SpotOU>
#include <kelvaraRandomStuff/kelvaraRandom>

#include <QtTest>

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>

// Parameters in the factory's order: volatility, mean, reversion, scale, m, theta, kappa.
struct Params
{
    // The order differs from the constructors': OU is built as SpotOU(p[2], p[0], p[1]), with mean
    // reversion first.
    double p[7];
};
// Lets QtTest carry the struct in a data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Params)

namespace {

// The factory hands over ownership, which the unique_ptr takes at once. The model is a plain int
// here, so tests can loop over the numbers or put them in a data column.
std::unique_ptr<Spot> create(int model, const Params &q)
{
    return std::unique_ptr<Spot>(SpotFactory::spotCreate(static_cast<Spot::Model>(model), q.p[0], q.p[1],
                                                         q.p[2], q.p[3], q.p[4], q.p[5], q.p[6]));
}

// The case a child process runs; each ends the process.
int runExitCase(const QString &name)
{
    // 8 and -1 lie just outside the valid range on either side. The other cases pass a scale of -1
    // with otherwise ordinary values, so the scale is what the constructor rejects.
    if (name == "factory8")
        SpotFactory::spotCreate(static_cast<Spot::Model>(8), 0, 0, 0, 0, 0, 0, 0);
    else if (name == "factoryNegative")
        SpotFactory::spotCreate(static_cast<Spot::Model>(-1), 0, 0, 0, 0, 0, 0, 0);
    else if (name == "expOU")
        SpotFactory::spotCreate(Spot::ExponentialOU, 0.3, 1, 2, -1, 0, 0, 0);
    else if (name == "expOU2")
        SpotFactory::spotCreate(Spot::ExponentialOU2, 0.3, 1, 2, -1, 0, 0, 0);
    else if (name == "expOUVG")
        SpotFactory::spotCreate(Spot::ExponentialOUVG, 0.3, 1, 2, -1, 0, 0, 1);
    return 0;
}

} // namespace

class ModelsTest : public QObject
{
    Q_OBJECT

private slots:
    void identity_data();
    void identity();
    void factoryParameters();
    void driftAndDiffusion_data();
    void driftAndDiffusion();
    void exponentialOU2TwoComponentState();
    void deterministicStep_data();
    void deterministicStep();
    void exponentialOUVarianceThreshold_data();
    void exponentialOUVarianceThreshold();
    void ouZeroStepAndZeroReversion();
    void cirStaysNonNegative();
    void ouvgDrawsGammaThenNormal();
    void pathIsOneStepAfterAnother_data();
    void pathIsOneStepAfterAnother();
    void copiesKeepParametersDropState();
    void printModelParam_data();
    void printModelParam();
    void processExits_data();
    void processExits();
};

// The index into the names is the model number, so their order must follow the enumeration.
void ModelsTest::identity_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("name");
    const char *names[] = {"SpotBM",
                           "SpotBlackScholes",
                           "SpotOU",
                           "SpotModifiedOU",
                           "SpotExponentialOU",
                           "SpotExponentialOU2",
                           "SpotExponentialCIR",
                           "SpotExponentialOUVG"};
    for (int m = 0; m < 8; ++m)
        QTest::newRow(names[m]) << m << QString(names[m]);
}

void ModelsTest::identity()
{
    QFETCH(int, model);
    QFETCH(QString, name);
    auto spot = create(model, Params{{0.2, 1, 2, 0, 0, 0, 1}});
    QCOMPARE(QString::fromStdString(spot->identifier()), name);
    QCOMPARE(int(spot->get_model()), model);
    std::unique_ptr<Spot> copy(spot->clone());
    QCOMPARE(QString::fromStdString(copy->identifier()), name);
    QCOMPARE(int(copy->get_model()), model);
}

// The seven values differ from one another, so a swapped argument in the factory shows up in a
// getter. The getters tried here for parameters a model does not have return 0, even where the
// factory was given a value for them.
void ModelsTest::factoryParameters()
{
    auto ou = create(Spot::OU, Params{{0.3, 50, 4, 7, 8, 9, 10}});
    QCOMPARE(ou->get_volatility(), 0.3);
    QCOMPARE(ou->get_meanParameter(), 50.0);
    QCOMPARE(ou->get_meanReversion(), 4.0);
    QCOMPARE(ou->get_spot_scale(), 0.0);
    QCOMPARE(ou->get_vgGammaShape_kappa(), 0.0);

    auto bm = create(Spot::BM, Params{{0.3, 0.05, 4, 7, 8, 9, 10}});
    QCOMPARE(bm->get_volatility(), 0.3);
    QCOMPARE(bm->get_coeffDrift(), 0.05);
    QCOMPARE(bm->get_meanReversion(), 0.0);

    auto bs = create(Spot::BlackScholes, Params{{0.3, 0.05, 4, 7, 8, 9, 10}});
    QCOMPARE(bs->get_rentability(), 0.05);
    QCOMPARE(bs->get_coeffDrift(), 0.0);

    auto vg = create(Spot::ExponentialOUVG, Params{{0.3, 50, 4, 7, 8, 9, 10}});
    QCOMPARE(vg->get_spot_scale(), 7.0);
    QCOMPARE(vg->get_vgAdditionalDrift_m(), 8.0);
    QCOMPARE(vg->get_vgBrownianDriftCoef_theta(), 9.0);
    QCOMPARE(vg->get_vgGammaShape_kappa(), 10.0);
    vg->set_vgGammaShape_kappa(3.0);
    vg->set_coeffDrift(5.0); // not a parameter of this model: ignored
    QCOMPARE(vg->get_vgGammaShape_kappa(), 3.0);
    QCOMPARE(vg->get_coeffDrift(), 0.0);

    // The CIR model takes the scale but not m, although 8 was passed for it.
    auto cir = create(Spot::ExponentialCIR, Params{{0.3, 50, 4, 7, 8, 9, 10}});
    QCOMPARE(cir->get_spot_scale(), 7.0);
    QCOMPARE(cir->get_vgAdditionalDrift_m(), 0.0);

    // A scale of exactly 0 passes the tests.
    auto zero = create(Spot::ExponentialOU, Params{{0.3, 50, 4, 0, 0, 0, 0}});
    QCOMPARE(zero->get_spot_scale(), 0.0);
}

void ModelsTest::driftAndDiffusion_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<Params>("params");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("drift");
    QTest::addColumn<double>("diffusion");
    const double ln2 = std::log(2.0);
    // The BM coefficients are those of its established (geometric) form.
    QTest::newRow("BM") << 0 << Params{{0.2, 0.05, 0, 0, 0, 0, 0}} << 50.0 << 2.5 << 50.0;
    QTest::newRow("BlackScholes") << 1 << Params{{0.2, 0.05, 0, 0, 0, 0, 0}} << 50.0 << 2.5 << 50.0;
    QTest::newRow("OU") << 2 << Params{{0.3, 50, 4, 0, 0, 0, 0}} << 40.0 << 40.0 << 0.045;
    QTest::newRow("OU above mean") << 2 << Params{{0.3, 50, 4, 0, 0, 0, 0}} << 60.0 << -40.0 << 0.045;
    QTest::newRow("ModifiedOU") << 3 << Params{{0.3, 50, 4, 0, 0, 0, 0}} << 40.0 << 0.0 << 0.0;
    QTest::newRow("ExponentialOU") << 4 << Params{{0.5, 3, 2, 10, 0, 0, 0}} << 50.0
                                   << 50.0 * (2.0 * (3.0 - std::log(5.0)) + 0.125) << 312.5;
    // Here S + 10 = 20 is the scale times exp(X), so X = ln 2, and the diffusion 0.5 * 0.25 * 20 *
    // 20 * X is 50 ln 2.
    QTest::newRow("ExponentialCIR") << 6 << Params{{0.5, 1.5, 2, 10, 0, 0, 0}} << 10.0
                                    << 20.0 * (3.0 + (0.125 - 2.0) * ln2) << 50.0 * ln2;
    QTest::newRow("ExponentialOUVG") << 7 << Params{{0.5, 3, 2, 10, 0.1, 0.2, 5}} << 50.0 << 0.0 << 0.0;
}

void ModelsTest::driftAndDiffusion()
{
    QFETCH(int, model);
    QFETCH(Params, params);
    QFETCH(double, s);
    QFETCH(double, drift);
    QFETCH(double, diffusion);
    auto spot = create(model, params);
    spot->setState({s});
    QCOMPARE(spot->drift()[0], drift);
    // QCOMPARE compares doubles relatively, which leaves no tolerance around 0. Adding 1 to both
    // sides gives an absolute one for the rows that expect 0.
    QCOMPARE(spot->diffusion()[0][0] + 1.0, diffusion + 1.0);
    QCOMPARE(spot->drift().size(), std::size_t(1));
}

// The state is S and X. With scale c = 1 and S = e - 1, c + S equals e and X is 1, so the slope of
// S in X is 2 (c + S) X = 2e. That gives the diffusion entries 0.5 * 4e^2, 0.5 * 2e and 0.5.
void ModelsTest::exponentialOU2TwoComponentState()
{
    const double e = std::exp(1.0);
    auto spot = create(Spot::ExponentialOU2, Params{{1, 0, 1, 1, 0, 0, 0}});
    spot->setState({e - 1.0, 1.0});
    const std::vector<double> &drift = spot->drift();
    QCOMPARE(drift.size(), std::size_t(2));
    QCOMPARE(drift[0], e);
    QCOMPARE(drift[1], -1.0);
    const std::vector<std::vector<double>> &d = spot->diffusion();
    QCOMPARE(d[0][0], 2.0 * e * e);
    QCOMPARE(d[0][1], e);
    QCOMPARE(d[1][0], e);
    QCOMPARE(d[1][1], 0.5);

    // Away from X = 1 the first drift term keeps its linear X: 2 (c + S) (0.5 s^2 + k t X + (s^2 - k) X).
    auto other = create(Spot::ExponentialOU2, Params{{0.5, 0.3, 2, 4, 0, 0, 0}});
    // With c + S = 10 the two drifts come to 20 * (-0.45) = -9 and 2 * (-0.2) = -0.4.
    other->setState({6.0, 0.5});
    QCOMPARE(other->drift()[0], 2.0 * 10.0 * (0.125 + 2.0 * 0.3 * 0.5 + (0.25 - 2.0) * 0.5));
    QCOMPARE(other->drift()[1], 2.0 * (0.3 - 0.5));
}

void ModelsTest::deterministicStep_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<Params>("params");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    const double ln2 = std::log(2.0), ln5 = std::log(5.0);
    // The simulated step adds 0.05 * 0.5 to the value, whereas the drift coefficient of the same
    // model multiplies by S.
    QTest::newRow("BM") << 0 << Params{{0, 0.05, 0, 0, 0, 0, 0}} << 0.5 << 50.0 << 50.025;
    QTest::newRow("BlackScholes") << 1 << Params{{0, 0.05, 0, 0, 0, 0, 0}} << 0.5 << 50.0
                                  << 50.0 * std::exp(0.025);
    QTest::newRow("OU") << 2 << Params{{0, 50, 4, 0, 0, 0, 0}} << 0.25 << 40.0
                        << 50.0 - 10.0 * std::exp(-1.0);
    QTest::newRow("ModifiedOU below mean") << 3 << Params{{0, 50, 4, 0, 0, 0, 0}} << 0.25 << 40.0 << 50.0;
    // The pull would be 4 * 60 = 240 but is capped at 4 * 50 = 200, so -10 moves by 50 to 40.
    QTest::newRow("ModifiedOU capped pull") << 3 << Params{{0, 50, 4, 0, 0, 0, 0}} << 0.25 << -10.0 << 40.0;
    QTest::newRow("ExponentialOU") << 4 << Params{{0, 3, 2, 10, 0, 0, 0}} << 0.1 << 50.0
                                   << 10.0 * std::exp(3.0 + std::exp(-0.2) * (ln5 - 3.0));
    // X starts at 1 and decays to exp(-0.5), so X squared is exp(-1), and the scale of 1 is
    // subtracted at the end.
    QTest::newRow("ExponentialOU2") << 5 << Params{{0, 0, 1, 1, 0, 0, 0}} << 0.5 << std::exp(1.0) - 1.0
                                    << std::exp(std::exp(-1.0)) - 1.0;
    QTest::newRow("ExponentialCIR") << 6 << Params{{0, 1.5, 2, 10, 0, 0, 0}} << 0.1 << 10.0
                                    << 10.0 * (std::exp(ln2 + 2.0 * (1.5 - ln2) * 0.1) - 1.0);
    // Zero volatility and zero Brownian drift coefficient: the gamma draw does not enter.
    QTest::newRow("ExponentialOUVG") << 7 << Params{{0, 3, 2, 10, 0.1, 0, 5}} << 0.1 << 50.0
                                     << 10.0 * std::exp(ln5 + 2.0 * (3.0 - ln5) * 0.1 + 0.01);
}

void ModelsTest::deterministicStep()
{
    QFETCH(int, model);
    QFETCH(Params, params);
    QFETCH(double, dt);
    QFETCH(double, x);
    QFETCH(double, expected);
    kelvaraRandom::set_seed(1);
    auto spot = create(model, params);
    QCOMPARE(spot->simulate(dt, x), expected);
    // The path form gives the same values, step after step.
    std::vector<double> path(3, x);
    // Element 0 is the input; the other two are overwritten.
    spot->simulate(dt, path);
    QCOMPARE(path[0], x);
    QCOMPARE(path[1], expected);
    QCOMPARE(path[2], spot->simulate(dt, expected));
}

// The rows sit on both sides of the switch at 2 kappa dt = 0.001. The limit itself still uses dt,
// since the comparison is strict. At 0.0008 the two variances differ by about 0.04 percent, well
// above the tolerance of QCOMPARE.
void ModelsTest::exponentialOUVarianceThreshold_data()
{
    QTest::addColumn<double>("kappa");
    QTest::addColumn<double>("dt");
    QTest::addColumn<bool>("usesDt");
    QTest::newRow("2 kappa dt 0.0008") << 0.4 << 0.001 << true;
    QTest::newRow("2 kappa dt exactly 0.001") << 0.5 << 0.001 << true;
    QTest::newRow("kappa dt 0.001") << 1.0 << 0.001 << false;
    QTest::newRow("large step") << 4.0 << 0.5 << false;
}

void ModelsTest::exponentialOUVarianceThreshold()
{
    QFETCH(double, kappa);
    QFETCH(double, dt);
    QFETCH(bool, usesDt);
    const double sigma = 2.0, theta = 1.0, c = 3.0, x = 6.0;
    // Draws the value the model is going to use; setting the same seed again below makes the model
    // repeat this draw.
    kelvaraRandom::set_seed(17);
    const double z = kelvaraRandom::normal_distribution_by_rejection(0.0, 1.0);
    const double v = usesDt ? dt : (1.0 - std::exp(-2.0 * kappa * dt)) / (2.0 * kappa);
    const double expected =
        c * std::exp(theta + std::exp(-kappa * dt) * (std::log(x / c) - theta) + sigma * z * std::sqrt(v));
    kelvaraRandom::set_seed(17);
    SpotExponentialOU spot(kappa, sigma, theta, c);
    QCOMPARE(spot.simulate(dt, x), expected);
}

void ModelsTest::ouZeroStepAndZeroReversion()
{
    kelvaraRandom::set_seed(5);
    // Skipped so that the next draw is the second of the sequence. The step with dt 0 must use up
    // the first one even though it returns x unchanged, otherwise the comparison after it fails.
    kelvaraRandom::normal_distribution_by_rejection(0.0, 1.0);
    const double second = kelvaraRandom::normal_distribution_by_rejection(0.0, 1.0);

    kelvaraRandom::set_seed(5);
    SpotOU ou(4.0, 0.3, 50.0);
    QCOMPARE(ou.simulate(0.0, 42.0), 42.0);
    QCOMPARE(kelvaraRandom::normal_distribution_by_rejection(0.0, 1.0), second);

    // Without mean reversion the step is a Brownian increment of variance dt.
    kelvaraRandom::set_seed(5);
    const double z = kelvaraRandom::normal_distribution_by_rejection(0.0, 1.0);
    kelvaraRandom::set_seed(5);
    // With decay 1 the mean of 50 cancels out: 50 + (42 - 50) = 42. The square root of 0.25
    // supplies the factor 0.5.
    SpotOU free(0.0, 0.3, 50.0);
    const double next = free.simulate(0.25, 42.0);
    QVERIFY(std::isfinite(next));
    QCOMPARE(next, 42.0 + 0.3 * z * 0.5);
}

void ModelsTest::cirStaysNonNegative()
{
    kelvaraRandom::set_seed(9);
    // A high volatility and a mean near 0 drive X towards 0, where a plain Euler step could go
    // negative and take S below 0.
    auto cir = create(Spot::ExponentialCIR, Params{{2.0, 0.01, 0.5, 10, 0, 0, 0}});
    for (int i = 0; i < 2000; ++i) {
        // Odd rounds start on the boundary 0, even ones climb from 0 to 19.98.
        const double x = (i % 2) ? 0.0 : 0.01 * i;
        const double next = cir->simulate(0.1, x);
        QVERIFY2(next >= 0.0, qPrintable(QString::number(next)));
    }
}

void ModelsTest::ouvgDrawsGammaThenNormal()
{
    const double kappa = 2, sigma = 0.4, theta = 3, c = 10, m = 0.1, thetaB = -0.2, shape = 5, dt = 0.1,
                 x = 50;
    kelvaraRandom::set_seed(21);
    // The gamma value takes the place of time in the Brownian part: thetaB multiplies g, and the
    // noise is scaled by sqrt(g). With shape 5 and dt 0.1 the call gets 0.5 and 0.2.
    const double g = kelvaraRandom::gamma_distribution_unknown(shape * dt, 1.0 / shape);
    // Drawing the normal value before the gamma value would take different numbers from the
    // generator, so this order must match the model's.
    const double z = kelvaraRandom::normal_distribution_by_rejection(0.0, 1.0);
    const double l = std::log(x / c);
    const double expected =
        c * std::exp(l + kappa * (theta - l) * dt + m * dt + thetaB * g + sigma * std::sqrt(g) * z);

    kelvaraRandom::set_seed(21);
    SpotExponentialOUVG spot(kappa, sigma, theta, c, m, thetaB, shape);
    QCOMPARE(spot.simulate(dt, x), expected);

    // Same seed, two identical models: identical paths.
    SpotExponentialOUVG twin(spot);
    std::vector<double> a(200, x), b(200, x);
    kelvaraRandom::set_seed(22);
    spot.simulate(dt, a);
    kelvaraRandom::set_seed(22);
    twin.simulate(dt, b);
    QCOMPARE(a, b);
}

void ModelsTest::pathIsOneStepAfterAnother_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<Params>("params");
    QTest::addColumn<double>("x0");
    QTest::newRow("BM") << 0 << Params{{2.0, 0.5, 0, 0, 0, 0, 0}} << 50.0;
    QTest::newRow("BlackScholes") << 1 << Params{{0.4, 0.05, 0, 0, 0, 0, 0}} << 50.0;
    QTest::newRow("OU") << 2 << Params{{3.0, 50, 4, 0, 0, 0, 0}} << 40.0;
    QTest::newRow("ModifiedOU") << 3 << Params{{3.0, 50, 4, 0, 0, 0, 0}} << 40.0;
    QTest::newRow("ExponentialOU") << 4 << Params{{0.5, 3, 2, 10, 0, 0, 0}} << 50.0;
    QTest::newRow("ExponentialOU2") << 5 << Params{{0.3, 1, 2, 10, 0, 0, 0}} << 50.0;
    QTest::newRow("ExponentialCIR") << 6 << Params{{0.5, 1.5, 2, 10, 0, 0, 0}} << 10.0;
    QTest::newRow("ExponentialOUVG") << 7 << Params{{0.5, 3, 2, 10, 0.1, 0.2, 50}} << 50.0;
}

// The path form (with its factors computed once) gives bit for bit the one-step values.
void ModelsTest::pathIsOneStepAfterAnother()
{
    QFETCH(int, model);
    QFETCH(Params, params);
    QFETCH(double, x0);
    auto spot = create(model, params);
    const double dt = 1.0 / 8760.0 * 24.0;
    // 1000 values need 999 steps. A model that draws through simulatePathInBlocks, in blocks of
    // 256, fills three whole blocks and one of 231, so the test crosses block borders and ends in
    // a partial block.
    std::vector<double> path(1000, 0.0);
    path[0] = x0;
    kelvaraRandom::set_seed(31);
    spot->simulate(dt, path);
    kelvaraRandom::set_seed(31);
    double x = x0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        x = spot->simulate(dt, x);
        // Compared with == because QCOMPARE would accept tiny differences. The message prints 17
        // digits, enough to tell any two doubles apart.
        if (!(path[i] == x))
            QFAIL(
                qPrintable(QString("step %1: %2 != %3").arg(i).arg(path[i], 0, 'g', 17).arg(x, 0, 'g', 17)));
    }
    // Two infinities compare equal in the loop, so finiteness needs its own check.
    QVERIFY(std::isfinite(x));
    std::vector<double> single(1, x0);
    spot->simulate(dt, single);
    QCOMPARE(single[0], x0);
}

void ModelsTest::copiesKeepParametersDropState()
{
    SpotOU ou(4.0, 0.3, 50.0);
    ou.setState({45.0});
    // Fills the source's drift, so an empty drift in the clone shows that the state was dropped.
    ou.drift();
    std::unique_ptr<Spot> clone(static_cast<const Spot &>(ou).clone());
    QCOMPARE(int(clone->get_model()), 2);
    QCOMPARE(clone->get_meanReversion(), 4.0);
    QCOMPARE(clone->get_volatility(), 0.3);
    QCOMPARE(clone->get_meanParameter(), 50.0);
    QVERIFY(clone->drift().empty());

    SpotExponentialOU e(1.0, 2.0, 3.0, 4.0);
    SpotExponentialOU assigned;
    // Assignment differs from copying: the target already has a state, takes over the parameters,
    // and keeps a drift of one element although the source has no state.
    assigned.setState({7.0});
    assigned = e;
    QCOMPARE(assigned.get_spot_scale(), 4.0);
    QCOMPARE(assigned.get_volatility(), 2.0);
    QCOMPARE(assigned.drift().size(), std::size_t(1)); // the target keeps its own storage
}

void ModelsTest::printModelParam_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("text");
    // Shared by three models; the variance-gamma model prints different labels, so its text is
    // written out in full.
    const QString ouLines = " scale         = 10\n"
                            " X_t parameter :\n"
                            " meanReversion = 2\n"
                            " meanParameter = 3\n"
                            " volatility    = 0.5\n";
    QTest::newRow("ExponentialOU") << 4
                                   << "Model exponential OU\n"
                                      " spot price : S_t = scale exp( X_t ) with X_t is an OU process\n" +
                                          ouLines + " d X_t = 2 ( 3 - X_t ) dt + 0.5 d W_t \n";
    QTest::newRow("ExponentialOU2")
        << 5
        << "Model exponential OU2\n"
           " spot price : S_t = scale exp( (X_t)^2 ) with X_t is an OU process\n" +
               ouLines + " d X_t = 2 ( 3 - X_t ) dt + 0.5 d W_t \n";
    QTest::newRow("ExponentialCIR") << 6
                                    << "Model exponential CIR\n"
                                       " spot price : S_t = scale exp( X_t  ) with X_t is a CIR process\n" +
                                           ouLines + " d X_t = 2 ( 3 - X_t ) dt + 0.5 sqrt(X_t) d W_t \n";
    QTest::newRow("ExponentialOUVG") << 7
                                     << "Model exponential OU-VG\n"
                                        " spot price : S_t = scale exp( X_t  ) with X_t is a OU-VG process\n"
                                        " scale         = 10\n"
                                        " X_t parameter                  :\n"
                                        " meanReversion = 2\n"
                                        " meanParameter = 3\n"
                                        " volatility    = 0.5\n"
                                        " vgBrownianDriftCoef_theta = -0.25\n"
                                        " vgGammaShape_kappa         = 8\n"
                                        " vgAdditionalDrift_m       = 0.125\n"
                                        "  X_t = 2 ( 3 - X_t ) dt + d Z_t \n"
                                        "  Z_t = 0.125 t + -0.25 G_t + 0.5  W_Gt \n";
    for (int m = 0; m < 4; ++m)
        QTest::newRow(qPrintable(QString("model %1 prints nothing").arg(m))) << m << QString();
}

void ModelsTest::printModelParam()
{
    QFETCH(int, model);
    QFETCH(QString, text);
    // These values have short exact decimal forms, so the default stream format prints them in
    // full.
    auto spot = create(model, Params{{0.5, 3, 2, 10, 0.125, -0.25, 8}});
    std::ostringstream out;
    std::streambuf *old = std::cout.rdbuf(out.rdbuf());
    spot->print_model_param();
    // Restored before the comparison: a failing QCOMPARE returns from the function, and std::cout
    // would be left with the buffer of a destroyed stream.
    std::cout.rdbuf(old);
    QCOMPARE(QString::fromStdString(out.str()), text);
}

// The texts are compared character for character, including the space at the front of some and the
// final newline.
void ModelsTest::processExits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("model 8") << "factory8"
                             << "this type of spot is not taken accoun\n";
    QTest::newRow("model -1") << "factoryNegative"
                              << "this type of spot is not taken accoun\n";
    QTest::newRow("ExponentialOU scale")
        << "expOU"
        << " error in parameter s_const of SpotExponentialOU. This parameter must be positif\n";
    QTest::newRow("ExponentialOU2 scale")
        << "expOU2"
        << " error in parameter s_const of SpotExponentialOU2. This parameter must be positif\n";
    QTest::newRow("ExponentialOUVG scale")
        << "expOUVG"
        << " error in parameter s_cal of SpotExponentialOUVG. This parameter must be positif\n";
}

void ModelsTest::processExits()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // The child is this test program itself, as a call that ends the process would take the
    // remaining tests with it.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--exit-case", name});
    QVERIFY(child.waitForFinished(30000));
    // A crash would not count as NormalExit, and an exit code of 0 would mean that the case
    // returned.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(child.readAllStandardError()), message);
}

int main(int argc, char **argv)
{
    // Branches off before QTest runs, so the child writes no test report.
    if (argc == 3 && QByteArray(argv[1]) == "--exit-case")
        return runExitCase(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    ModelsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_models.moc"
