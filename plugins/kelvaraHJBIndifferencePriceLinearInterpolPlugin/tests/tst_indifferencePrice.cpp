/*
 * Checks the indifference price process from outside: the plugin is loaded at run time, the
 * process comes from the factory by name, and its abstract interface is used. initTestCase() must
 * succeed first, since createPrice() relies on the type that the plugin registers. The numerical
 * tests build a valueSurface, hand its view to a fresh process, call update() and compare the
 * vectors with closed-form values or an earlier run. Where warnings or errors matter, a logLines
 * object collects them meanwhile.
 */
#include <QtTest>

#include <kelvaraHJB/kelvaraHJBAbstractIndifferencePrice>
#include <kelvaraHJB/kelvaraHJBParallel>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPlugin>
#include <moxCore/moxPluginManager>
#include <moxLog/moxLog>

#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {

const QString type = QStringLiteral("kelvaraHJBIndifferencePriceLinearInterpol");

// Returns null when the factory gives nothing or an object of another class; such an object is
// deleted here, as the returned pointer cannot carry it. Otherwise the caller owns the process.
std::unique_ptr<kelvaraHJBAbstractIndifferencePrice> createPrice()
{
    moxAbstractProcess *process = moxAbstractProcessFactory::instance()->create(type);
    kelvaraHJBAbstractIndifferencePrice *price = qobject_cast<kelvaraHJBAbstractIndifferencePrice *>(process);
    if (!price)
        delete process;
    return std::unique_ptr<kelvaraHJBAbstractIndifferencePrice>(price);
}

moxContainerVector<double> values(const QVector<double> &v)
{
    moxContainerVector<double> result;
    for (double d : v)
        result.append(d);
    return result;
}

// A value function u(e, S) on an emission and a spot axis, shown by a 3D view.
struct valueSurface
{
    moxContainerVector<double> emission;
    moxContainerVector<double> spot;
    moxContainerVector<double> u;
    kelvaraPlot3DView view;

    valueSurface(const QVector<double> &e, const QVector<double> &s, const std::function<double(double, double)> &f)
        : emission(values(e)), spot(values(s))
    {
        // Emission runs fastest, so emission i and spot j land at index i + n j for n emissions:
        // with the axes below, u(1, 20) is entry 1 + 5 * 1 = 6. Swapping the loops would transpose
        // the surface.
        for (double sv : s)
            for (double ev : e)
                u.append(f(ev, sv));
        view.setData(&emission, &spot, &u);
    }
};

// Lines logged while it lives, read back from a file destination.
class logLines
{
public:
    logLines() : path(dir.path() + "/log.txt") { moxLogger::instance()->attachFile(path); }
    ~logLines() { moxLogger::instance()->detachFile(path); }
    int count(const QString &level) { return lines(level).size(); }
    // Reads the file anew at each call and keeps the lines that begin with the level. A file that
    // cannot be opened counts as no lines.
    QStringList lines(const QString &level)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split('\n').filter(QRegularExpression("^" + level));
    }

private:
    // Must stay declared before path, which is built from dir.path(): members are initialised in
    // declaration order. The destructor detaches the log file before the directory is removed.
    QTemporaryDir dir;
    QString path;
};

const QVector<double> emissionAxis = {0, 1, 2, 3, 4};
const QVector<double> spotAxis = {10, 20, 35};

} // namespace

class tst_indifferencePrice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pluginShell();
    void pricesOfExponential_data();
    void pricesOfExponential();
    void layoutAndInterpolation();
    void constantPriceOfScaledExponential();
    void secondUpdateReusesVectors();
    void sameOnAnyThreadCount();
    void refusedInputs_data();
    void refusedInputs();
};

void tst_indifferencePrice::initTestCase()
{
    // The test must be started with KELVARA_PLUGIN_DIR set; when a check here fails, Qt Test skips
    // the test functions.
    const QString directory = qEnvironmentVariable("KELVARA_PLUGIN_DIR");
    QVERIFY(!directory.isEmpty());
    moxPluginManager::instance()->setPath(directory);
    moxPluginManager::instance()->load(QStringLiteral("libkelvaraHJBIndifferencePriceLinearInterpolPlugin"));
    QVERIFY(moxPluginManager::instance()->plugin(type + "Plugin"));
}

void tst_indifferencePrice::pluginShell()
{
    moxPlugin *plugin = moxPluginManager::instance()->plugin(type + "Plugin");
    QVERIFY(plugin);
    QCOMPARE(plugin->name(), type + "Plugin");
    QCOMPARE(plugin->types(), QStringList({type}));
    QVERIFY(plugin->description().isEmpty());
    QVERIFY(plugin->tags().isEmpty());
    // The type is listed before the explicit initialize() below, so loading the plugin has already
    // registered it.
    QCOMPARE(moxAbstractProcessFactory::instance()->implementations("kelvaraHJBAbstractIndifferencePrice"),
             QStringList({type}));

    logLines log;
    // Initialising again must still succeed, with exactly one warning.
    QVERIFY(plugin->initialize());
    QCOMPARE(log.count("WARN"), 1);

    std::unique_ptr<kelvaraHJBAbstractIndifferencePrice> price = createPrice();
    QVERIFY(price);
    QCOMPARE(price->identifier(), type);
    QVERIFY(!price->emissionVector() && !price->spotVector() && !price->indifferencePrice());
}

void tst_indifferencePrice::pricesOfExponential_data()
{
    QTest::addColumn<double>("quota");
    QTest::addColumn<QVector<double>>("emissions");
    QTest::addColumn<double>("price");
    const double gamma = 1e-5;
    // For u = e^x the log of the ratio is the quota itself, so the price is 1 / gamma = 100000.
    // Emission 0 drops out because 0 - 1 lies below the axis.
    QTest::newRow("quota 1") << 1.0 << QVector<double>({1, 2, 3, 4}) << 1.0 / gamma;
    // The reduced emission falls midway between two grid points, so u there is e^(x-2) (1 + M_E) /
    // 2. The log of the ratio is 2 - ln(1.859) = 1.380, and dividing by 1.5e-5 gives about 91993;
    // without interpolation it would be 100000.
    QTest::newRow("quota 1.5") << 1.5 << QVector<double>({2, 3, 4})
                               << (2.0 - std::log((1.0 + M_E) / 2.0)) / (1.5 * gamma);
    QTest::newRow("quota of the whole span") << 4.0 << QVector<double>({4}) << 1.0 / gamma;
    // No emission is left to price, yet this is no error: update() returns 0 and the vectors are
    // empty.
    QTest::newRow("quota beyond the span") << 4.5 << QVector<double>() << 0.0;
}

void tst_indifferencePrice::pricesOfExponential()
{
    // u = e^x with emission spacing 1 and the default elasticity 1e-5.
    QFETCH(double, quota);
    QFETCH(QVector<double>, emissions);
    QFETCH(double, price);
    valueSurface surface(emissionAxis, spotAxis, [](double e, double) { return std::exp(e); });
    std::unique_ptr<kelvaraHJBAbstractIndifferencePrice> process = createPrice();
    QVERIFY(process);
    process->setView(&surface.view);
    process->setQuota(quota);
    QCOMPARE(process->update(), 0);

    QCOMPARE(process->emissionVector()->count(), (long long)emissions.size());
    for (int i = 0; i < emissions.size(); ++i)
        QCOMPARE(process->emissionVector()->at(i), emissions[i]);
    // The spot axis as the view drew it (the view keeps its own copy of the data).
    QVERIFY(process->spotVector() && *process->spotVector() == surface.spot);
    const moxContainerVector<double> &prices = *process->indifferencePrice();
    QCOMPARE(prices.count(), (long long)(emissions.size() * spotAxis.size()));
    for (long long k = 0; k < prices.count(); ++k)
        QVERIFY2(std::fabs(prices.at(k) - price) <= 1e-9 * price,
                 qPrintable(QString("price %1 is %2, not %3").arg(k).arg(prices.at(k), 0, 'g', 15).arg(price)));
    if (quota == 1.5)
        QVERIFY(std::fabs(prices.at(0) - 91993.0) < 1.0);
}

void tst_indifferencePrice::layoutAndInterpolation()
{
    // u depends on spot too: price[i + n j] belongs to emission i and spot j.
    const double gamma = 0.5;
    auto u = [](double e, double s) { return 1.0 + e * e + s; };
    valueSurface surface(emissionAxis, spotAxis, u);
    std::unique_ptr<kelvaraHJBAbstractIndifferencePrice> process = createPrice();
    process->setView(&surface.view);
    process->setQuota(1.5);
    process->setElasticityOfTheUtilityFunction(gamma);
    QCOMPARE(process->update(), 0);
    // With quota 1.5 the first emission whose reduced value is on the axis is 2, so three remain
    // and price index i stands for axis index i + 2.
    const long long n = 3;
    for (long long j = 0; j < spotAxis.size(); ++j) {
        const double s = spotAxis[int(j)];
        for (long long i = 0; i < n; ++i) {
            const double e = emissionAxis[int(i + 2)];
            // Equal weights, as e - 1.5 is midway between e - 2 and e - 1. For i = j = 0, u(2, 10)
            // = 15 and reduced = (11 + 12) / 2 = 11.5, so the price is ln(15 / 11.5) / 0.75, about
            // 0.354.
            const double reduced = (u(e - 2, s) + u(e - 1, s)) / 2;
            QVERIFY(qFuzzyCompare(process->indifferencePrice()->at(i + n * j), std::log(u(e, s) / reduced) / (gamma * 1.5)));
        }
    }
}

void tst_indifferencePrice::constantPriceOfScaledExponential()
{
    // u = exp(gamma k e) with a quota of two spacings gives k everywhere.
    const double gamma = 2e-3;
    const double k = 37.5;
    // The reduced emission hits a grid point, so interpolation adds no error: the log of the ratio
    // is gamma k q, and dividing by gamma q leaves k. Four of the six emissions remain, at two
    // spots, hence 8 prices.
    valueSurface surface({0, 0.5, 1, 1.5, 2, 2.5}, {1, 2}, [&](double e, double) { return std::exp(gamma * k * e); });
    std::unique_ptr<kelvaraHJBAbstractIndifferencePrice> process = createPrice();
    process->setView(&surface.view);
    process->setQuota(1.0);
    process->setElasticityOfTheUtilityFunction(gamma);
    QCOMPARE(process->update(), 0);
    QCOMPARE(process->indifferencePrice()->count(), 8LL);
    for (long long i = 0; i < 8; ++i)
        QVERIFY(std::fabs(process->indifferencePrice()->at(i) - k) < 1e-9);
}

void tst_indifferencePrice::secondUpdateReusesVectors()
{
    valueSurface surface(emissionAxis, spotAxis, [](double e, double) { return std::exp(e); });
    std::unique_ptr<kelvaraHJBAbstractIndifferencePrice> process = createPrice();
    process->setView(&surface.view);
    QCOMPARE(process->update(), 0);
    moxContainerVector<double> *emission = process->emissionVector();
    moxContainerVector<double> *price = process->indifferencePrice();
    // A copy, because the next update writes into the same vector; comparing through the pointer
    // alone would compare the vector with itself.
    const moxContainerVector<double> before = *price;
    QCOMPARE(process->update(), 0);
    QCOMPARE(process->emissionVector(), emission);
    QCOMPARE(process->indifferencePrice(), price);
    QCOMPARE(*price, before);

    // A larger quota shrinks the same vectors.
    process->setQuota(3.0);
    QCOMPARE(process->update(), 0);
    QCOMPARE(process->indifferencePrice(), price);
    // Quota 3 leaves emissions 3 and 4, so 2 * 3 = 6 prices instead of 4 * 3 = 12.
    QCOMPARE(price->count(), 2LL * spotAxis.size());
}

// The columns of prices are split over the threads: the same bits and the same count of undefined
// prices (where u is not positive) on one thread and on several.
void tst_indifferencePrice::sameOnAnyThreadCount()
{
    QVector<double> emission;
    for (int i = 0; i < 300; ++i)
        emission << 0.25 * i;
    // The surface dips to about -2 at spot 10 and -1 at spot 20 but stays at 0.5 or more at 35, so
    // undefined prices arise in some columns only.
    valueSurface surface(emission, spotAxis, [](double e, double s) { return std::sin(e) * 3.0 + s / 10.0; });
    QVector<moxContainerVector<double>> prices;
    QStringList warnings;
    for (int threads : {1, 5}) {
        kelvaraHJBParallel::setThreadCount(threads);
        logLines log;
        std::unique_ptr<kelvaraHJBAbstractIndifferencePrice> process = createPrice();
        process->setView(&surface.view);
        process->setQuota(2.0);
        QCOMPARE(process->update(), 0);
        prices << *process->indifferencePrice();
        const QStringList lines = log.lines("WARN");
        QCOMPARE(lines.size(), 1);
        // The line without its time stamp.
        warnings << lines[0].mid(lines[0].indexOf("kelvaraHJBIndifferencePriceLinearInterpol"));
    }
    QCOMPARE(warnings[1], warnings[0]);
    kelvaraHJBParallel::setThreadCount(0);
    // A quota of 2 spans 8 steps of 0.25, which leaves 300 - 8 = 292 emissions.
    QCOMPARE(prices[0].count(), 292LL * spotAxis.size());
    // Compares bytes, since a NaN is not equal to itself and a comparison by value would fail on
    // one even for identical results.
    QVERIFY(std::memcmp(prices[0].constData(), prices[1].constData(),
                        size_t(prices[0].count()) * sizeof(double)) == 0);
}

void tst_indifferencePrice::refusedInputs_data()
{
    QTest::addColumn<int>("input");
    QTest::newRow("no view") << 0;
    QTest::newRow("view without data") << 1;
    QTest::newRow("one emission point") << 2;
    QTest::newRow("decreasing emission") << 3;
    QTest::newRow("quota 0") << 4;
    QTest::newRow("negative quota") << 5;
    QTest::newRow("elasticity 0") << 6;
}

void tst_indifferencePrice::refusedInputs()
{
    QFETCH(int, input);
    logLines log;
    kelvaraPlot3DView empty;
    valueSurface single({2}, spotAxis, [](double, double) { return 1.0; });
    valueSurface decreasing({3, 2, 1}, spotAxis, [](double, double) { return 1.0; });
    valueSurface good(emissionAxis, spotAxis, [](double e, double) { return std::exp(e); });
    std::unique_ptr<kelvaraHJBAbstractIndifferencePrice> process = createPrice();
    // Indexed by the input column: 0 to 3 pick an unusable view, 4 to 6 a good one, so that there
    // only the quota or the elasticity causes the refusal.
    const moxAbstractView *views[] = {nullptr, &empty, &single.view, &decreasing.view, &good.view, &good.view, &good.view};
    process->setView(views[input]);
    if (input == 4)
        process->setQuota(0.0);
    if (input == 5)
        process->setQuota(-1.0);
    if (input == 6)
        process->setElasticityOfTheUtilityFunction(0.0);
    QCOMPARE(process->update(), 1);
    QCOMPARE(log.count("ERROR"), 1);
    // This process has never updated successfully, so a refusal must leave it without a price
    // vector.
    QVERIFY(!process->indifferencePrice());
}

QTEST_MAIN(tst_indifferencePrice)
#include "tst_indifferencePrice.moc"
