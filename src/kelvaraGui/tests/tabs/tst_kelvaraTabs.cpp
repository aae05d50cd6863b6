// The analysis tabs' getters and setters: conversions, the setter record, the plant sections.

#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraHJBView>
#include <kelvaraGui/kelvaraPDFTab>
#include <kelvaraGui/kelvaraPDFView>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraPortfolioView>
#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraGui/kelvaraSpotView>
#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraMultipleViews>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxCore/moxAbstractViewFactory>

#include <QDate>
#include <QTest>

// Each test builds its own tabs on the stack, so they are gone before cleanup() runs. The setter
// record, read through setterCalls(), serves several tests as proof of which calls a tab received
// and with what arguments.
class tst_kelvaraTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void panelsMade();
    void spotInitialState();
    void spotSetters();
    void spotModel_data();
    void spotModel();
    void spotDayNightPrice_data();
    void spotDayNightPrice();
    void spotTimeStep_data();
    void spotTimeStep();
    void portfolioPlants();
    void numberConversions();
    void hjbSetters();
    void setterRecordInOrder();
    void setterRecordStaysBounded();
};

// Runs once before the other tests. The four view types are checked here first, because a failure
// in this function makes Qt Test skip the tests that follow.
void tst_kelvaraTabs::initTestCase()
{
    QVERIFY(kelvaraPlotView::registered());
    QVERIFY(kelvaraChartView::registered());
    QVERIFY(kelvaraMultipleViews::registered());
    QVERIFY(kelvaraPlot3DView::registered());
}

// Runs after each test and after each data row. The view factory is a singleton that outlives the
// tabs, so names left in it would still be there when the next test makes its own.
void tst_kelvaraTabs::cleanup()
{
    for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
        moxAbstractViewFactory::instance()->remove(name);
}

void tst_kelvaraTabs::panelsMade()
{
    kelvaraSpotTab spot;
    kelvaraPortfolioTab portfolio;
    kelvaraPDFTab pdf;
    kelvaraHJBTab hjb;
    // The pointer is tested first in the same expression, so a tab without a view fails the check
    // instead of crashing.
    QVERIFY(spot.spotView() && spot.spotView()->views().contains("ElectricityMarketSpotPrice"));
    QVERIFY(portfolio.portfolioView() && !portfolio.portfolioView()->views().isEmpty());
    QVERIFY(pdf.pdfView() && !pdf.pdfView()->views().isEmpty());
    QVERIFY(hjb.hjbView() && hjb.hjbView()->views().contains("HJBValueFunctionSurface"));
    // A spot tab made on its own has no composer tab, so code that uses composerTab() must expect
    // null.
    QVERIFY(!spot.composerTab());
}

void tst_kelvaraTabs::spotInitialState()
{
    kelvaraSpotTab tab;
    // The default period is the previous calendar year, so the expected dates are worked out from
    // today's date instead of being written down.
    const int year = QDate::currentDate().year() - 1;
    QCOMPARE(tab.startDate(), QDate(year, 1, 1).toString(Qt::TextDate));
    QCOMPARE(tab.endDate(), QDate(year, 12, 31).toString(Qt::TextDate));
    QCOMPARE(tab.startHour(), QString("00:00:00"));
    QCOMPARE(tab.endHour(), QString("23:00:00"));
    QCOMPARE(tab.unitOfTime(), QString("Year"));
    QCOMPARE(tab.spotModel(), 4);
    QCOMPARE(tab.spotType(), kelvaraSpotTab::Simple);
    QCOMPARE(tab.calibrationState(), 1);
    QCOMPARE(tab.optimizerType(), 1);
    QCOMPARE(tab.calibrationMinVolatility(), 1e-16);
    QCOMPARE(tab.calibrationMaxMeanReversion(), 1e6);
    QCOMPARE(tab.optimizerMaxNumberOfIte(), 2000);
    QCOMPARE(tab.optimizerTolerance(), 1e-6);
    // The parameter fields start empty, which reads as 0.
    QCOMPARE(tab.volatility(), 0.0);
    QCOMPARE(tab.spotScale(), 0.0);
    // Filling in the defaults above must not count as setter calls: a new tab starts with an empty
    // record.
    QVERIFY(tab.setterCalls().isEmpty());
}

void tst_kelvaraTabs::spotSetters()
{
    kelvaraSpotTab tab;
    tab.setVolatility(0.123456789);
    QCOMPARE(tab.volatility(), 0.123456789);
    tab.setStartDate("Sun Jan 2 2011");
    QCOMPARE(tab.startDate(), QString("Sun Jan 2 2011"));
    // Text that is no date is ignored and the earlier date stays.
    tab.setStartDate("no date");
    QCOMPARE(tab.startDate(), QString("Sun Jan 2 2011"));
    // Units are matched with their case, and unlike a bad date, an unknown unit does not keep the
    // old value: "day" leaves the unit empty.
    tab.setUnitOfTime("day");
    QCOMPARE(tab.unitOfTime(), QString());
    tab.setUnitOfTime("Day");
    QCOMPARE(tab.unitOfTime(), QString("Day"));
    tab.setCalibrationState(0);
    // 7 is not a valid state, so the 0 set just before stays.
    tab.setCalibrationState(7);
    QCOMPARE(tab.calibrationState(), 0);
    tab.setStartHourDay(6);
    tab.setStartHourNight(22);
    // The end hours are not free values: the day ends where the night starts, and the night ends
    // where the day starts. The 3 and 4 given here have no effect, and 22 and 6 are read back.
    tab.setEndHourDay(3);
    tab.setEndHourNight(4);
    QCOMPARE(tab.endHourDay(), 22);
    QCOMPARE(tab.endHourNight(), 6);
    tab.setEpexSpotFileName("/data/prices.2011.csv");
    QCOMPARE(tab.epexSpotFileName(), QString("/data/prices.2011.csv"));
    tab.setSpotType(kelvaraSpotTab::DayNight);
    QCOMPARE(tab.spotType(), kelvaraSpotTab::DayNight);
}

void tst_kelvaraTabs::spotModel_data()
{
    // A code can be refused in two ways. Code 2 reads back as 0, while 9 and 0 read back as 4,
    // which is also the model of a new tab.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("result");
    QTest::newRow("offered") << 5 << 5;
    QTest::newRow("V-G") << 7 << 7;
    QTest::newRow("not offered") << 2 << 0;
    QTest::newRow("unknown") << 9 << 4;
    QTest::newRow("zero") << 0 << 4;
}

void tst_kelvaraTabs::spotModel()
{
    QFETCH(int, code);
    QFETCH(int, result);
    kelvaraSpotTab tab;
    tab.setSpotModel(code);
    QCOMPARE(tab.spotModel(), result);
}

void tst_kelvaraTabs::spotDayNightPrice_data()
{
    // The day runs from its start hour up to, but not including, the start of the night. With 6
    // and 22, hour 6 and hour 21 cost 10, and hours 5 and 22 cost 20. With 12 and 0 the day lasts
    // until midnight, so hour 23 is still a day hour.
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("night");
    QTest::addColumn<int>("hour");
    QTest::addColumn<double>("price");
    // Day price 10, night price 20.
    QTest::newRow("default 0") << 12 << 0 << 0 << 20.0;
    QTest::newRow("default 11") << 12 << 0 << 11 << 20.0;
    QTest::newRow("default 12") << 12 << 0 << 12 << 10.0;
    QTest::newRow("default 23") << 12 << 0 << 23 << 10.0;
    QTest::newRow("6-22 at 5") << 6 << 22 << 5 << 20.0;
    QTest::newRow("6-22 at 6") << 6 << 22 << 6 << 10.0;
    QTest::newRow("6-22 at 21") << 6 << 22 << 21 << 10.0;
    QTest::newRow("6-22 at 22") << 6 << 22 << 22 << 20.0;
    // With equal start hours there is no night, so hour 3 gets the day price although it lies
    // before 8.
    QTest::newRow("equal") << 8 << 8 << 3 << 10.0;
}

void tst_kelvaraTabs::spotDayNightPrice()
{
    QFETCH(int, day);
    QFETCH(int, night);
    QFETCH(int, hour);
    QFETCH(double, price);
    kelvaraSpotTab tab;
    tab.setInitialSpotPrice(10);
    tab.setInitialSpotPriceNight(20);
    tab.setStartHourDay(day);
    tab.setStartHourNight(night);
    // The hour is padded to two digits, so 5 becomes "05:00:00", the form startHour() also
    // returns.
    tab.setStartHour(QString("%1:00:00").arg(hour, 2, 10, QChar('0')));
    QCOMPARE(tab.initialSpotPriceDayNight(), price);
}

void tst_kelvaraTabs::spotTimeStep_data()
{
    // The step is cut to a whole number and kept between 1 and 24: 2.9 gives 2, 30 gives 24 and 0
    // gives 1. The record keeps the argument as it was passed, before this correction.
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("result");
    QTest::addColumn<QString>("recorded");
    QTest::newRow("fraction") << 2.9 << 2.0 << "setSimulationTimeStep(2.9)";
    QTest::newRow("above") << 30.0 << 24.0 << "setSimulationTimeStep(30)";
    QTest::newRow("below") << 0.0 << 1.0 << "setSimulationTimeStep(0)";
}

void tst_kelvaraTabs::spotTimeStep()
{
    QFETCH(double, step);
    QFETCH(double, result);
    QFETCH(QString, recorded);
    kelvaraSpotTab tab;
    tab.setSimulationTimeStep(step);
    QCOMPARE(tab.simulationTimeStep(), result);
    QCOMPARE(tab.setterCalls(), QStringList{recorded});
}

void tst_kelvaraTabs::portfolioPlants()
{
    kelvaraPortfolioTab tab;
    // The tab starts with one empty plant.
    QCOMPARE(tab.numberOfPowerPlants(), 1);
    // clean() also removes the plant the tab started with, so the two added below get the indexes
    // 0 and 1.
    tab.clean();
    QCOMPARE(tab.numberOfPowerPlants(), 0);
    QCOMPARE(tab.spotFileName(), QString("spotFile.txt"));
    tab.powerAdded();
    tab.powerAdded();
    tab.setPowerPlantName(1, "coal");
    tab.setPowerPlantCapacity(1, 450.25);
    tab.setPowerPlantCost(0, 30);
    tab.setPowerPlantEmission(1, 0.9);
    // Outside the sections: nothing changes, nothing breaks.
    tab.setPowerPlantName(2, "gas");
    // A negative index is ignored just like one past the end; plant 0 keeps its cost of 30.
    tab.setPowerPlantCost(-1, 5);
    QCOMPARE(tab.numberOfPowerPlants(), 2);
    QCOMPARE(tab.powerPlantName(0), QString());
    QCOMPARE(tab.powerPlantName(1), QString("coal"));
    QCOMPARE(tab.powerPlantCapacity(1), 450.25);
    QCOMPARE(tab.powerPlantCost(0), 30.0);
    QCOMPARE(tab.powerPlantEmission(1), 0.9);
    // Getters are as tolerant as setters: outside the sections a name reads as empty and a number
    // as 0.
    QCOMPARE(tab.powerPlantName(2), QString());
    QCOMPARE(tab.powerPlantCost(5), 0.0);
    tab.clean();
    QCOMPARE(tab.numberOfPowerPlants(), 0);
}

void tst_kelvaraTabs::numberConversions()
{
    kelvaraPDFTab pdf;
    // Unlike the simulation time step, the number of bins is not limited to a range: -40 comes
    // back as it was given.
    pdf.setNumberOfBins(-40);
    QCOMPARE(pdf.numberOfBins(), -40);
    kelvaraPortfolioTab portfolio;
    // Nine significant digits must survive. Writing the field with Qt's default of six would give
    // 1.23457e+06 and read back as 1234570.
    portfolio.setTaxRate(1234567.89);
    QCOMPARE(portfolio.taxRate(), 1234567.89);
    portfolio.setOtcPrice(std::numeric_limits<double>::quiet_NaN());
    // NaN is not equal to itself, so the result is tested with qIsNaN() instead of an ordinary
    // comparison.
    QVERIFY(qIsNaN(portfolio.otcPrice()));
}

void tst_kelvaraTabs::hjbSetters()
{
    kelvaraHJBTab tab;
    // 2 to the power of 33 plus 7 is 8589934599. Cut to 32 bits just the 7 would be left, so a
    // narrowing anywhere between setter and getter is visible.
    const long long big = (1LL << 33) + 7;
    tab.setMaximumNumberOfTimeSteps(big);
    QCOMPARE(tab.maximumNumberOfTimeSteps(), big);
    tab.setCFL(0.5);
    QCOMPARE(tab.cfl(), 0.5);
    // The text is kept character for character: the double space, the tab and the trailing space
    // come back and also appear in the record.
    tab.setIsolinesZvalues("1  2\t3 ");
    QCOMPARE(tab.isolinesZvalues(), QString("1  2\t3 "));
    tab.setViewRefreshTimeStep(3);
    QCOMPARE(tab.viewRefreshTimeStep(), 3);
    QCOMPARE(tab.isolinesGraph(), QString("Indifference price"));
    // The getters called in between leave no entry, and the entries stand in the order of the
    // calls.
    QCOMPARE(tab.setterCalls(), QStringList({"setMaximumNumberOfTimeSteps(8589934599)", "setCFL(0.5)",
                                             "setIsolinesZvalues(1  2\t3 )", "setViewRefreshTimeStep(3)"}));
}

void tst_kelvaraTabs::setterRecordInOrder()
{
    kelvaraSpotTab tab;
    tab.setSpotType(kelvaraSpotTab::DayNight);
    tab.setCalibrationState(0);
    tab.setMeanReversion(2.5);
    // clean() is recorded like a setter and does not empty the record; clearSetterCalls() does
    // that. An enum argument is recorded by its number, so DayNight appears as 1.
    tab.clean();
    tab.readComposerSpotParameters();
    QCOMPARE(tab.setterCalls(),
             QStringList({"setSpotType(1)", "setCalibrationState(0)", "setMeanReversion(2.5)", "clean()",
                          "readComposerSpotParameters()"}));
    tab.clearSetterCalls();
    QVERIFY(tab.setterCalls().isEmpty());
}

// Every opening records its setters: the record keeps the latest calls and stays bounded.
void tst_kelvaraTabs::setterRecordStaysBounded()
{
    kelvaraSpotTab tab;
    // 5000 calls are more than the limit of 4096, so the oldest entries must have been dropped by
    // the end.
    for (int i = 0; i < 5000; ++i)
        tab.setMeanReversion(i);
    const QStringList calls = tab.setterCalls();
    QVERIFY(calls.size() <= 4096);
    // The lower bound leaves room for dropping old entries in blocks, as long as at least 2048 of
    // the latest calls remain.
    QVERIFY(calls.size() >= 2048);
    QCOMPARE(calls.last(), QString("setMeanReversion(4999)"));
    // The last two entries are 4998 and 4999, so the newest calls survive the trimming in their
    // order.
    QCOMPARE(calls.at(calls.size() - 2), QString("setMeanReversion(4998)"));
}

// The tabs are widgets and need the application object that this main() creates before any test
// runs.
QTEST_MAIN(tst_kelvaraTabs)
#include "tst_kelvaraTabs.moc"
