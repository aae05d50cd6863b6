/*
 * Tests the shared Calibration behaviour through its concrete models: the log variable, bounds,
 * residuals, statistics, the day and night split, and the output tables. Small hand-made price
 * series, newest first, are loaded with initParametersFromSpot(), and the results are compared
 * with values worked out by hand. Cases that need a fitted model call setBestModelParam() instead
 * of running an optimizer. One case restarts this executable, because the call under test ends the
 * process.
 */
#include <kelvaraCalibrationModelSpot/CalibrationEXP_CIR>
#include <kelvaraCalibrationModelSpot/CalibrationEXP_OU2>
#include <kelvaraCalibrationModelSpot/CalibrationEXP_OU>
#include <kelvaraCalibrationModelSpot/CalibrationEXP_OU_VG>
#include <kelvaraModelSpot/SpotExponentialOU>
#include <kelvaraModelSpot/SpotExponentialOUVG>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <memory>

namespace {
// Newest first, so the initial price is the last entry, 10. The sum is 113.5, which gives the mean
// 11.35 expected in spotScale_data().
const std::vector<double> tenPrices = {12.0, 11.5, 10.0, 10.5, 11.0, 13.0, 12.5, 12.0, 11.0, 10.0};

std::unique_ptr<Calibration> makeCalibration(const QString &name)
{
    if (name == "OU")
        return std::unique_ptr<Calibration>(new CalibrationEXP_OU);
    if (name == "OU2")
        return std::unique_ptr<Calibration>(new CalibrationEXP_OU2);
    if (name == "CIR")
        return std::unique_ptr<Calibration>(new CalibrationEXP_CIR);
    // Any name not matched above, including "OU_VG", ends here.
    return std::unique_ptr<Calibration>(new CalibrationEXP_OU_VG);
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringList();
    // Skipping empty parts drops the piece after a final newline, so the list size equals the
    // number of data lines. A file that cannot be opened gives an empty list and fails the size
    // checks.
    return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
}
} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the slot of the same name. Each test builds its own calibration, so none depends on an
// earlier one.
class CalibrationBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void observedLogVariable();
    void bounds_data();
    void bounds();
    void residualCounts_data();
    void residualCounts();
    void spotScale_data();
    void spotScale();
    void invalidSpotScaleEndsProcess();
    void statistics();
    void normalFunctions_data();
    void normalFunctions();
    void dayNightSplit();
    void dayNightRefusesBadHours();
    void dayNightSeries();
    void empiricalDistribution();
    void trajectoryData();
    void dataFiles();
};

void CalibrationBaseTest::observedLogVariable()
{
    SpotExponentialOU spot(2.0, 0.4, 0.1, 10.0);
    CalibrationEXP_OU2 calibration;
    calibration.initParametersFromSpot(&spot, {}, {12.0, 11.0, 10.0}, 0.5, 10.0);
    const std::vector<double> x = calibration.get_rentability_obs();
    QCOMPARE(x.size(), std::size_t(3));
    // The log variable runs oldest first, the reverse of the prices. The oldest price gives 10 /
    // 10 + 1 = 2, where the 1 is the shift of the OU2 model, and the newest gives 12 / 10 + 1 =
    // 2.2.
    QCOMPARE(x[0], std::log(2.0));
    QCOMPARE(x[1], std::log(2.1));
    QCOMPARE(x[2], std::log(2.2));
    // Parameter order is mean reversion, mean, volatility, while the spot constructor takes
    // volatility before the mean.
    QCOMPARE(calibration.get_model_param(), std::vector<double>({2.0, 0.1, 0.4}));
    QCOMPARE(calibration.get_dt(), 0.5);
    // Loading a spot does not count as a fit, so no best parameters exist yet.
    QVERIFY(calibration.get_best_model_param().empty());
    // A scale passed in replaces the one given at loading: the newest price becomes log(3.4).
    QCOMPARE(calibration.compute_rentability_obs(5.0)[2], std::log(12.0 / 5.0 + 1.0));
}

void CalibrationBaseTest::bounds_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QVector<double>>("theta");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<bool>("inside");
    const QStringList all = {"minMeanReversion", "maxMeanReversion", "minMeanParameter",
                             "maxMeanParameter", "minVolatility",    "maxVolatility"};
    // Bound values: min 1, max 2 for every key.
    QTest::newRow("all inside") << all << QVector<double>{1.0, 2.0, 1.5} << 3 << 3 << true;
    QTest::newRow("all, last below") << all << QVector<double>{1.0, 2.0, 0.5} << 3 << 3 << false;
    QTest::newRow("all, first above") << all << QVector<double>{2.5, 1.0, 1.0} << 3 << 3 << false;
    // Bounds are stored by position, not by key name. The only pair given lands on theta[0], so
    // 3.0 exceeds the maximum 2 although the keys speak of volatility.
    QTest::newRow("volatility pair bounds the first")
        << QStringList{"minVolatility", "maxVolatility"} << QVector<double>{3.0, 1.5, 1.5} << 1 << 1 << false;
    // The same pair leaves positions 1 and 2 unbounded, so the values of 9 pass.
    QTest::newRow("volatility pair, free volatility")
        << QStringList{"minVolatility", "maxVolatility"} << QVector<double>{1.5, 9.0, 9.0} << 1 << 1 << true;
    // Lower bounds without matching upper bounds are counted but not enforced, so -9 passes a
    // minimum of 1.
    QTest::newRow("three min keys") << QStringList{"minMeanReversion", "minMeanParameter", "minVolatility"}
                                    << QVector<double>{-9.0, -9.0, -9.0} << 3 << 0 << true;
}

void CalibrationBaseTest::bounds()
{
    QFETCH(QStringList, keys);
    QFETCH(QVector<double>, theta);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(bool, inside);
    std::map<std::string, double> map;
    for (const QString &key : keys)
        map[key.toStdString()] = key.startsWith("min") ? 1.0 : 2.0;
    SpotExponentialOU spot(1.5, 1.5, 1.5, 1.0);
    CalibrationEXP_OU calibration;
    calibration.initParametersFromSpot(&spot, map, {1.0, 2.0, 3.0}, 1.0, 1.0);
    QCOMPARE(int(calibration.get_lower_bounds().size()), lower);
    QCOMPARE(int(calibration.get_upper_bounds().size()), upper);
    const std::vector<double> t(theta.begin(), theta.end());
    QCOMPARE(calibration.check_point(t), inside);
    // A rejected point must give the penalty instead of a likelihood. Accepted points are not
    // compared, because their value depends on the data.
    if (!inside)
        QCOMPARE(calibration.f(t), std::vector<double>(1, 1e30));
}

void CalibrationBaseTest::residualCounts_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("observations");
    QTest::addColumn<int>("residuals");
    // Ten observations make nine transitions, and OU and OU_VG keep a residual for each one.
    QTest::newRow("OU") << "OU" << 10 << 9;
    QTest::newRow("OU_VG") << "OU_VG" << 10 << 9;
    // OU2 and CIR return two fewer residuals than there are transitions: 9 - 2 = 7.
    QTest::newRow("OU2") << "OU2" << 10 << 7;
    QTest::newRow("CIR") << "CIR" << 10 << 7;
    // Two transitions less two leave none; with two observations the count must stop at zero and
    // not go negative.
    QTest::newRow("CIR, 3 observations") << "CIR" << 3 << 0;
    QTest::newRow("CIR, 2 observations") << "CIR" << 2 << 0;
    QTest::newRow("OU, 1 observation") << "OU" << 1 << 0;
    QTest::newRow("OU, none") << "OU" << 0 << 0;
}

void CalibrationBaseTest::residualCounts()
{
    QFETCH(QString, model);
    QFETCH(int, observations);
    QFETCH(int, residuals);
    std::unique_ptr<Calibration> calibration = makeCalibration(model);
    // This spot carries the variance-gamma parameters as well, so one object can load all four
    // models.
    SpotExponentialOUVG spot(1.0, 0.5, 0.0, 10.0, 0.0, 0.1, 2.0);
    const std::vector<double> prices(tenPrices.begin(), tenPrices.begin() + observations);
    calibration->initParametersFromSpot(&spot, {}, prices, 1.0, 10.0);
    // Six values satisfy OU_VG, while OU and OU2 read only the first three as mean reversion 1,
    // mean 0.5 and volatility 0.8.
    calibration->setBestModelParam({1.0, 0.5, 0.8, 0.0, 1.0, 0.5});
    const std::vector<double> r = calibration->delta_rentability_obs();
    QCOMPARE(int(r.size()), residuals);
    // Residuals come back in ascending order, not in time order.
    QVERIFY(std::is_sorted(r.begin(), r.end()));
    // The simulated path includes its starting value, so it has one value per observation, not one
    // per transition.
    QCOMPARE(calibration->rentability_model().size(), std::size_t(observations));
}

void CalibrationBaseTest::spotScale_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("expected");
    QTest::newRow("initial price") << 0 << 10.0;
    QTest::newRow("mean") << 1 << 11.35;
    // Type 2 is accepted and gives 0, unlike type 5, which ends the process.
    QTest::newRow("none") << 2 << 0.0;
}

void CalibrationBaseTest::spotScale()
{
    QFETCH(int, type);
    QFETCH(double, expected);
    // The mean is a rounded sum and quotient, so it is compared with a tolerance.
    QVERIFY(std::fabs(Calibration::compute_spot_scale(tenPrices, type) - expected) < 1e-12);
    // An empty series gives 0 for these types, so there is neither a read past the end nor a
    // division by zero.
    QCOMPARE(Calibration::compute_spot_scale({}, type), 0.0);
}

void CalibrationBaseTest::invalidSpotScaleEndsProcess()
{
    QProcess process;
    // The call under test exits, which would end the whole test run, so it happens in a child
    // process. main() recognizes the argument and makes the call.
    process.start(QCoreApplication::applicationFilePath(), QStringList() << "--spot-scale-5");
    QVERIFY(process.waitForFinished(30000));
    // NormalExit tells a deliberate exit with code 1 from a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY(process.exitCode() != 0);
    QCOMPARE(process.exitCode(), 1);
    // The message goes to standard output, not to the error stream, and ends with a newline.
    QCOMPARE(QString::fromLatin1(process.readAllStandardOutput()),
             QString("Wrong choice for the spot scale: 0 (S0), 1(mean of S_t).\n"));
}

void CalibrationBaseTest::statistics()
{
    CalibrationEXP_OU c;
    QCOMPARE(c.Cnp(4, 2), 6.0);
    // Choosing more than n items, or from a negative n, gives 0 instead of an error.
    QCOMPARE(c.Cnp(3, 4), 0.0);
    QCOMPARE(c.Cnp(5, 0), 1.0);
    QCOMPARE(c.Cnp(-1, 0), 0.0);
    QCOMPARE(c.Cnp(10, 3), 120.0);
    QCOMPARE(c.moment_normal(0), 1.0);
    QCOMPARE(c.moment_normal(2), 1.0);
    QCOMPARE(c.moment_normal(3), 0.0);
    QCOMPARE(c.moment_normal(4), 3.0);
    // Even normal moments are products of odd numbers, 5 * 3 * 1 = 15 for order 6; odd orders
    // vanish by symmetry.
    QCOMPARE(c.moment_normal(6), 15.0);
    QCOMPARE(c.gamma_fct(5.0), 24.0);
    QCOMPARE(c.gamma_fct(1.0), 1.0);
    QCOMPARE(c.gamma_fct(2.0), 1.0);
    // Zero is a pole of the gamma function, and gamma(200) = 199! overflows a double. Both give
    // the large finite value 1e308 instead of infinity.
    QCOMPARE(c.gamma_fct(0.0), 1e308);
    QCOMPARE(c.gamma_fct(200.0), 1e308);
    QVERIFY(std::fabs(c.gamma_fct(0.5) - 1.7724539) < 1e-7);
    // gamma(4.5) is about 11.6, so the tolerance is scaled to the value.
    QVERIFY(std::fabs(c.gamma_fct(4.5) - std::tgamma(4.5)) < 1e-10 * std::tgamma(4.5));
    // Negative non-integers are valid arguments; gamma(-1.5) is positive and gamma(-0.5) negative,
    // so the sign is tested too.
    QVERIFY(std::fabs(c.gamma_fct(-1.5) - std::tgamma(-1.5)) < 1e-10);
    QVERIFY(std::fabs(c.gamma_fct(-0.5) - std::tgamma(-0.5)) < 1e-10);
    // Gamma moments: E[G] = shape * scale, E[G^2] = shape (shape + 1) scale^2.
    QVERIFY(std::fabs(c.moment_gamma(2.5, 0.4, 1.0) - 1.0) < 1e-12);
    // Shape 2.5 and scale 0.4 give a mean of 1 and a second moment of 2.5 * 3.5 * 0.16 = 1.4.
    QVERIFY(std::fabs(c.moment_gamma(2.5, 0.4, 2.0) - 2.5 * 3.5 * 0.16) < 1e-12);
    QCOMPARE(c.moment_gamma(2.5, 0.4, 0.0), 1.0);
}

void CalibrationBaseTest::normalFunctions_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("cdf");
    QTest::addColumn<double>("pdf");
    QTest::newRow("0") << 0.0 << 0.5 << 0.3989422804014327;
    QTest::newRow("1.96") << 1.96 << 0.9750021048517795 << 0.05844094433345147;
    QTest::newRow("-1") << -1.0 << 0.15865525393145707 << 0.24197072451914337;
    QTest::newRow("-6") << -6.0 << 9.865876450376946e-10 << 6.075882849823286e-09;
}

void CalibrationBaseTest::normalFunctions()
{
    QFETCH(double, x);
    QFETCH(double, cdf);
    QFETCH(double, pdf);
    CalibrationEXP_OU c;
    // The polynomial approximation is good to 7.5e-8.
    QVERIFY(std::fabs(c.cdf_nor(x) - cdf) < 1e-7);
    QVERIFY(std::fabs(c.pdf_normal(x, 0.0, 1.0) - pdf) < 1e-15);
    // 2x + 1 lies x standard deviations from mean 1 when the deviation is 2, so the density is the
    // standard one halved: at x = 0, 0.3989 / 2 = 0.1995.
    QVERIFY(std::fabs(c.pdf_normal(2.0 * x + 1.0, 1.0, 2.0) - pdf / 2.0) < 1e-15);
}

void CalibrationBaseTest::dayNightSplit()
{
    // With the newest price at hour 23 and one hour per step back, these prices fall at hours 23,
    // 22, 21, 20 and 19.
    const std::vector<double> prices = {50.0, 40.0, 30.0, 20.0, 10.0};
    std::vector<double> day, night;
    Calibration::Periods periods;
    double mean = 0.0;
    // Night 20 to 7 (wrapping), day 8 to 19, newest observation at hour 23.
    Calibration::set_spot_obs_day_night(prices, {20, 7, 8, 19}, 23, day, night, periods, mean);
    QCOMPARE(night, std::vector<double>({50.0, 40.0, 30.0, 20.0}));
    QCOMPARE(day, std::vector<double>({10.0}));
    // Keys count observations from 1, newest first. Observation 4 at hour 20 is night but the
    // older one before it is day, so its transition belongs to neither regime and key 4 is absent.
    const Calibration::Periods expected = {{1, "night"}, {2, "night"}, {3, "night"}, {5, "day"}};
    QCOMPARE(periods, expected);
    // The mean covers only the observations with a period entry. The price 20 of observation 4 is
    // left out, giving 130 / 4 = 32.5.
    QCOMPARE(mean, (50.0 + 40.0 + 30.0 + 10.0) / 4.0);

    // Overlapping windows: hours 6 and 7 are "daynight" and join both lists; a "daynight"
    // observation takes the label of its neighbour.
    day.clear();
    night.clear();
    // The hours are 7, 6 and 5. The first two lie in both windows and hour 5 only in the night, so
    // observation 2 is labelled night after its older neighbour, while observation 1 keeps
    // "daynight".
    Calibration::set_spot_obs_day_night({1.0, 2.0, 3.0}, {20, 7, 6, 19}, 7, day, night, periods, mean);
    QCOMPARE(day, std::vector<double>({1.0, 2.0}));
    QCOMPARE(night, std::vector<double>({1.0, 2.0, 3.0}));
    const Calibration::Periods overlap = {{1, "daynight"}, {2, "night"}, {3, "night"}};
    QCOMPARE(periods, overlap);
    QCOMPARE(mean, 2.0);
}

void CalibrationBaseTest::dayNightRefusesBadHours()
{
    std::vector<double> day, night;
    // Filled beforehand so that the test can see a refused call clear it.
    Calibration::Periods periods = {{1, "day"}};
    double mean = 0.0;
    // Four hours are required: night start and end, then day start and end. With three, the
    // periods are cleared and the mean becomes NaN.
    Calibration::set_spot_obs_day_night({1.0, 2.0}, {20, 7, 8}, 23, day, night, periods, mean);
    QVERIFY(periods.empty());
    QVERIFY(std::isnan(mean));
    // Hour 24 is out of range, since hours run from 0 to 23; the next call tests the same for a
    // negative newest hour.
    Calibration::set_spot_obs_day_night({1.0, 2.0}, {20, 7, 8, 24}, 23, day, night, periods, mean);
    Calibration::set_spot_obs_day_night({1.0, 2.0}, {20, 7, 8, 19}, -1, day, night, periods, mean);
    QVERIFY(periods.empty());
    QVERIFY(day.empty() && night.empty());
}

void CalibrationBaseTest::dayNightSeries()
{
    SpotExponentialOU spot(1.0, 0.5, 0.0, 10.0);
    CalibrationEXP_OU calibration;
    const std::vector<double> prices = {50.0, 40.0, 30.0, 20.0, 10.0};
    calibration.initParametersFromSpot(&spot, {}, prices, 1.0, 10.0);
    // Key 4 is missing, as in the split with a day-to-night change there.
    const Calibration::Periods periods = {{1, "night"}, {2, "night"}, {3, "night"}, {5, "day"}};
    const std::vector<double> xp = calibration.compute_rentability_obs(10.0);
    const std::vector<double> day = {1.0, 0.0, 1e-9};
    // Night reverts faster (2 against 1) and towards 1 instead of 0, so a step made with the wrong
    // regime would miss the expected value.
    const std::vector<double> night = {2.0, 1.0, 1e-9};

    // Model path: first the oldest period observation, then one step each (volatility almost 0).
    const std::vector<double> m = calibration.rentability_model_day_night(xp, day, night, periods);
    QCOMPARE(m.size(), std::size_t(4));
    QCOMPARE(m[0], xp[0]);
    // From m[0] = log(10 / 10) = 0, the night step gives 1 - exp(-2), about 0.865.
    QVERIFY(std::fabs(m[1] - (1.0 + std::exp(-2.0) * (m[0] - 1.0))) < 1e-6);

    // Residuals: the oldest observation (key 5) has no previous value and gives none.
    const std::vector<double> r = calibration.delta_rentability_obs_day_night(xp, day, night, periods);
    QCOMPARE(r.size(), std::size_t(3));
    QVERIFY(std::is_sorted(r.begin(), r.end()));

    const Calibration::Columns path = calibration.trajectory_data(day, night, periods, 10.0);
    QCOMPARE(path.size(), std::size_t(5));
    QCOMPARE(path[0].size(), std::size_t(5));
    QCOMPARE(path[1][0], xp[0]);
    // Rows follow the period entries from the oldest on, keys 5, 3, 2, 1. Row 1 is therefore key
    // 3, which is xp[2], with price 30.
    QCOMPARE(path[1][1], xp[2]);
    QVERIFY(std::fabs(path[3][1] - 30.0) < 1e-9);
    QCOMPARE(path[0][3], 3.0);
    // Columns have one row per observation, but only four periods exist, so the fifth row stays 0.
    QCOMPARE(path[1][4], 0.0);

    // With the volatility near 0, the residuals would be huge and lie outside the grid. A
    // volatility of 50 keeps them close to 0, so the observed distribution reaches 1 at the last
    // grid point.
    const std::vector<double> wide = {1.0, 0.0, 50.0};
    const Calibration::Columns cdf = calibration.cdf_data(wide, wide, periods, 10.0);
    QCOMPARE(cdf.size(), std::size_t(3));
    QCOMPARE(cdf[0].size(), std::size_t(1000));
    QCOMPARE(cdf[1].back(), 1.0);
}

void CalibrationBaseTest::empiricalDistribution()
{
    CalibrationEXP_OU c;
    const std::vector<double> r = {-1.0, 0.0, 0.0, 2.0};
    // The grid is -2, -1, 0, 1, 2, and a point counts the residuals less than or equal to it: 0,
    // 1, 3, 3 and 4 of 4.
    QCOMPARE(c.cdf_obs(-2.0, 2.0, 5, r), std::vector<double>({0.0, 0.25, 0.75, 0.75, 1.0}));
    const std::vector<double> none = c.cdf_obs(-2.0, 2.0, 3, {});
    QCOMPARE(none.size(), std::size_t(3));
    // No residuals means no distribution: the grid size is kept and the values are NaN, not 0.
    QVERIFY(std::isnan(none[0]));
    const std::vector<double> model = c.cdf_model(-6.0, 6.0, 1000);
    QCOMPARE(model.size(), std::size_t(1000));
    QVERIFY(std::fabs(model.back() - 1.0) < 1e-8);
    // Standardized residuals have the same normal distribution in both regimes, so the base
    // version gives the same result whatever the parameters.
    QCOMPARE(c.cdf_model_day_night(-6.0, 6.0, 1000, {1.0}, {2.0}), model);
}

void CalibrationBaseTest::trajectoryData()
{
    SpotExponentialOU spot(1.0, 0.5, 0.0, 10.0);
    CalibrationEXP_CIR calibration;
    calibration.initParametersFromSpot(&spot, {}, tenPrices, 0.25, 10.0);
    calibration.setBestModelParam({1.0, 0.5, 0.3});
    // With no periods, the whole series is used with the best parameters, and the scale given at
    // loading applies. The columns are time, observed and model log variable, observed and model
    // price.
    const Calibration::Columns path = calibration.trajectory_data({}, {}, {}, 0.0);
    QCOMPARE(path.size(), std::size_t(5));
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(path[0][i], i * 0.25);
        QCOMPARE(path[1][i], calibration.get_rentability_obs()[i]);
        // Rows run oldest first, so row i matches tenPrices[9 - i].
        QVERIFY(std::fabs(path[3][i] - tenPrices[9 - i]) < 1e-9);
        // The simulated square-root process must not go below zero.
        QVERIFY(path[2][i] >= 0.0);
    }
    // The simulation starts from the first observation, so both log variables and both prices
    // agree in row 0.
    QCOMPARE(path[2][0], path[1][0]);
    QCOMPARE(path[4][0], path[3][0]);
    const Calibration::Columns cdf = calibration.cdf_data({}, {}, {}, 0.0);
    // The distribution grid runs from -6 to 6.
    QCOMPARE(cdf[0].front(), -6.0);
    QVERIFY(std::fabs(cdf[0].back() - 6.0) < 1e-9);
    QCOMPARE(cdf[1].back(), 1.0);
}

void CalibrationBaseTest::dataFiles()
{
    QTemporaryDir dir;
    SpotExponentialOU spot(1.0, 0.5, 0.0, 10.0);
    CalibrationEXP_OU calibration;
    calibration.initParametersFromSpot(&spot, {}, tenPrices, 1.0, 10.0);
    calibration.setBestModelParam({1.0, 0.5, 0.3});
    // The prefix is joined to the model name and a suffix without a separator, giving
    // run_OU_path.txt and run_OU_cdf.txt. A prefix meant as a directory needs its own slash.
    const std::string prefix = QDir(dir.path()).filePath("run_").toStdString();
    QVERIFY(calibration.create_data(prefix, {}, {}, {}, 0.0));
    const QStringList path = readLines(dir.path() + "/run_OU_path.txt");
    // One line per observation; the header-free file starts at time 0.
    QCOMPARE(path.size(), 10);
    QCOMPARE(path[0].split(' ').size(), 5);
    QVERIFY(path[0].startsWith("0 "));
    // The fourth column is the observed price, and the first row holds the oldest one, 10.
    QCOMPARE(path[0].split(' ')[3], QString("10"));
    const QStringList cdf = readLines(dir.path() + "/run_OU_cdf.txt");
    QCOMPARE(cdf.size(), 1000);
    QCOMPARE(cdf[0].split(' ')[0], QString("-6"));
    // Missing directories are not created; the failure is reported through the return value.
    QVERIFY(!calibration.create_data(dir.path().toStdString() + "/missing/dir/", {}, {}, {}, 0.0));
}

int main(int argc, char **argv)
{
    // Handled before any Qt setup. Reaching return 0 means that the call came back, and the parent
    // test then fails on the exit code.
    if (argc > 1 && std::strcmp(argv[1], "--spot-scale-5") == 0) {
        Calibration::compute_spot_scale({1.0, 2.0}, 5);
        return 0;
    }
    QCoreApplication app(argc, argv);
    CalibrationBaseTest test;
    // The return value is the number of failed tests, so 0 means success.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calibrationBase.moc"
