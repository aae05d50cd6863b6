/*
 * Fits an exponential Ornstein-Uhlenbeck model to a synthetic price series with two optimizers,
 * then checks the estimate against the closed-form likelihood maximum and against the parameters
 * of the series. A table row picks the optimizer and its limits; the test initialises the
 * calibration from a spot and bounds, runs compute, and finally copies the estimate back into that
 * spot. Initialisation has to precede compute, and compute has to precede reading the best
 * parameters.
 */
#include <kelvaraCalibrationModelSpot/CalibrationEXP_OU>
#include <kelvaraModelSpot/SpotExponentialOU>
#include <kelvaraOptimizer/OptimizerFactory>

#include <QtTest>

#include <cmath>
#include <map>
#include <memory>

#include "syntheticSeries.h"

class CalibrationFitTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs these slots by name: the _data slot supplies the rows and the other runs once
    // per row.
    void recoversOrnsteinUhlenbeck_data();
    void recoversOrnsteinUhlenbeck();
};

void CalibrationFitTest::recoversOrnsteinUhlenbeck_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("generations");
    QTest::addColumn<int>("populationSize");
    QTest::newRow("ES") << int(Optimizer::ES) << 1e-7 << 3000 << 30;
    QTest::newRow("ES_CMA") << int(Optimizer::ES_CMA) << 0.0 << 400 << 0;
}

void CalibrationFitTest::recoversOrnsteinUhlenbeck()
{
    QFETCH(int, type);
    QFETCH(double, tolerance);
    QFETCH(int, generations);
    QFETCH(int, populationSize);

    const SyntheticSeries series;
    const std::vector<double> prices = series.prices();
    QCOMPARE(int(prices.size()), series.points);

    // The fit starts away from the truth.
    SpotExponentialOU spot(1.0, 0.5, 0.0, series.scale);
    // The lower bounds of 0.01 keep mean reversion and volatility positive; the transition
    // variance divides by the first and the likelihood by the second.
    const std::map<std::string, double> bounds = {{"minMeanReversion", 0.01}, {"maxMeanReversion", 10.0},
                                                  {"minMeanParameter", -5.0}, {"maxMeanParameter", 5.0},
                                                  {"minVolatility", 0.01},    {"maxVolatility", 5.0}};
    CalibrationEXP_OU calibration;
    calibration.initParametersFromSpot(&spot, bounds, prices, series.dt, series.scale);

    std::unique_ptr<Optimizer> optimizer(OptimizerFactory::optimizerCreate(Optimizer::Type(type), tolerance,
                                                                           generations, 0.5, populationSize));
    calibration.compute(optimizer.get());
    const std::vector<double> best = calibration.get_best_model_param();
    QCOMPARE(best.size(), std::size_t(3));

    // The optimum is the closed-form likelihood maximum, to 1e-3 relative.
    const std::vector<double> mle = ouMaximumLikelihood(calibration.get_rentability_obs(), series.dt);
    // Both estimates use the same observations, so sampling noise does not separate them and this
    // bound can be much tighter than those against the truth.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(
            std::fabs(best[i] - mle[i]) <= 1e-3 * std::fabs(mle[i]),
            qPrintable(QString("parameter %1: %2, likelihood maximum %3").arg(i).arg(best[i]).arg(mle[i])));
    // f is minimised: the fit may beat the closed form but may not lose to it by more than 1e-6.
    QVERIFY(calibration.f(best)[0] <= calibration.f(mle)[0] + 1e-6);

    // 2000 points pin the truth down to about: kappa 6 %, m 0.014, sigma 1.6 % (one deviation).
    QVERIFY2(std::fabs(best[0] - series.kappa) < 0.2 * series.kappa, qPrintable(QString::number(best[0])));
    // In those deviations the margins are about 3.3 for kappa (20 / 6), 4.3 for m (0.06 / 0.014)
    // and 3.75 for sigma (6 / 1.6).
    QVERIFY2(std::fabs(best[1] - series.mean) < 0.06, qPrintable(QString::number(best[1])));
    QVERIFY2(std::fabs(best[2] - series.sigma) < 0.06 * series.sigma, qPrintable(QString::number(best[2])));

    calibration.initSpotFromParameters(&spot);
    QCOMPARE(spot.get_meanReversion(), best[0]);
    QCOMPARE(spot.get_meanParameter(), best[1]);
    QCOMPARE(spot.get_volatility(), best[2]);
}

QTEST_APPLESS_MAIN(CalibrationFitTest)

#include "tst_calibrationFit.moc"
