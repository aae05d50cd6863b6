// The value-function file of the generated HJB composition against that of the console solver's driver
// on the same small grid. The composition stores the initial condition as its first block, the driver
// only the time levels it solves: the driver's block k is the composition's block k + 1, and the two
// headers differ in their block count alone.

#include "../generatorFixture.h"

#include <KelvaraParams.h>
#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB2DSolver.h>
#include <moxCore/moxPluginManager>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>

using namespace generatorFixture;

namespace {

const int nE = 5;
const int nS = 4;

// One case: the tab's index of the solver, its name in the parameter file, theta, policy passes.
struct Case
{
    int tabSolver;
    QString solver;
    double theta;
    int passes;
};

void fillTabs(world &w, const Case &c)
{
    kelvaraSpotTab *s = w.spot;
    s->setStartDate("Mon Jan 2 2012");
    s->setStartHour("00:00:00");
    s->setEndDate("Tue Jan 3 2012");
    s->setEndHour("00:00:00");
    s->setUnitOfTime("Hour");
    s->setSimulationTimeStep(3);
    s->setSpotModel(4);
    s->setSpotScale(40);
    s->setVolatility(0.05);
    s->setMeanParameter(0.2);
    s->setMeanReversion(0.05);
    kelvaraPortfolioTab *p = w.portfolio;
    p->setUtility(0.001);
    p->setEmission(0);
    p->setAllocation(20);
    p->setTaxRate(10);
    p->setOtcElectricityProduction(1);
    p->setOtcPrice(45);
    p->setWealth(0);
    const double plants[2][3] = {{1, 30, 0.9}, {0.8, 50, 0.4}};
    for (int i = 0; i < 2; ++i) {
        p->powerAdded();
        p->setPowerPlantName(i, QString("plant%1").arg(i + 1));
        p->setPowerPlantCapacity(i, plants[i][0]);
        p->setPowerPlantCost(i, plants[i][1]);
        p->setPowerPlantEmission(i, plants[i][2]);
    }
    kelvaraHJBTab *h = w.hjb;
    h->setLinearSolver(c.tabSolver);
    h->setCFL(0.5);
    h->setTheta(c.theta);
    h->setTolerance(1e-6);
    h->setNumberOfPolicyIterations(c.passes);
    h->setMaximumNumberOfTimeSteps(0);
    h->setEmissionMinValue(0);
    h->setEmissionMaxValue(40);
    h->setEmissionNumberOfValues(nE);
    h->setSpotMinValue(10);
    h->setSpotMaxValue(100);
    h->setSpotNumberOfValues(nS);
    h->setViewRefreshTimeStep(2);
    h->setAllowedSize(1);
}

// The driver's parameter file for the same problem.
QByteArray parameters(const Case &c)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kelvaraHJB2D>\n"
               "<referencePeriod><startDate>Mon Jan 2 2012</startDate><startHour>00:00:00</startHour>"
               "<endDate>Tue Jan 3 2012</endDate><endHour>00:00:00</endHour><unitOfTime>Hour</unitOfTime>"
               "</referencePeriod>\n"
               "<spot><spotModel>EXP_OU</spotModel><spotScale>40</spotScale><volatility>0.05</volatility>"
               "<meanParameter>0.2</meanParameter><meanReversion>0.05</meanReversion></spot>\n"
               "<utility><elasticityOfTheUtilityFunction>0.001</elasticityOfTheUtilityFunction></utility>\n"
               "<emission><initialEmission>0</initialEmission></emission>\n"
               "<tax><initialAllocation>20</initialAllocation><taxRate>10</taxRate></tax>\n"
               "<wealth><q_otc>1</q_otc><p_otc>45</p_otc><initialWealth>0</initialWealth></wealth>\n"
               "<powerArray><powerPlant><capacity>1</capacity><cost>30</cost><emissionRate>0.9</emissionRate>"
               "</powerPlant><powerPlant><capacity>0.8</capacity><cost>50</cost>"
               "<emissionRate>0.4</emissionRate></powerPlant></powerArray>\n"
               "<solver><linearSolver>%1</linearSolver><CFL>0.5</CFL><theta>%2</theta>"
               "<tolerance>1e-6</tolerance><numberOfPolicyIterations>%3</numberOfPolicyIterations>"
               "<maximumNumberOfTimeSteps>0</maximumNumberOfTimeSteps><timeStep>3</timeStep></solver>\n"
               "<grid><emissionMin>0</emissionMin><emissionMax>40</emissionMax><Nx>%4</Nx>"
               "<spotMin>10</spotMin><spotMax>100</spotMax><Ny>%5</Ny></grid>\n"
               "<simulation><valueFunctionFileName>driver.vf</valueFunctionFileName></simulation>\n"
               "</kelvaraHJB2D>\n")
        .arg(c.solver)
        .arg(c.theta)
        .arg(c.passes)
        .arg(nE)
        .arg(nS)
        .toUtf8();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The driver's file for the case in dir, or an empty array with the reason in why.
QByteArray runDriver(const QTemporaryDir &dir, const Case &c, QString *why)
{
    const QString path = dir.filePath("driver.xml");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(parameters(c)) < 0) {
        *why = "parameter file not written";
        return QByteArray();
    }
    out.close();
    KelvaraParams params;
    if (!readFile(path, params, why) || !checkParams(params, why))
        return QByteArray();
    params.valueFunctionFileName = dir.filePath("driver.vf");
    kelvaraHJB2DSolver solver;
    solver.setStepLines(false);
    QElapsedTimer clock;
    clock.start();
    if (!solver.setUp(params, clock)) {
        *why = solver.errorString();
        return QByteArray();
    }
    const kelvaraStructuredGrid &grid = solver.grid();
    kelvaraValueFunctionFile file;
    if (!file.create(params.valueFunctionFileName, grid.coordinates(0).constData(), grid.numberOfPoints(0),
                     grid.coordinates(1).constData(), grid.numberOfPoints(1), solver.numberOfTimeSteps()) ||
        !solver.run(&file) || !file.finish()) {
        *why = solver.errorString() + file.errorString();
        return QByteArray();
    }
    return readAll(params.valueFunctionFileName);
}

double valueAt(const QByteArray &bytes, long long offset)
{
    double v = 0;
    std::memcpy(&v, bytes.constData() + offset, 8); // little-endian machines only, as the tests run
    return v;
}

} // namespace

class tst_kelvaraHJBDriverCompare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameValueFunction_data();
    void sameValueFunction();
};

void tst_kelvaraHJBDriverCompare::initTestCase()
{
    moxComposerReader::setHeadless(true);
    const QString directory = qEnvironmentVariable("KELVARA_PLUGIN_DIR");
    QVERIFY(!directory.isEmpty());
    moxPluginManager::instance()->setPath(directory);
    moxPluginManager::instance()->initialize();
}

void tst_kelvaraHJBDriverCompare::sameValueFunction_data()
{
    QTest::addColumn<int>("tabSolver");
    QTest::addColumn<QString>("solver");
    QTest::addColumn<double>("theta");
    QTest::addColumn<int>("passes");
    // The tab's solver list: BGSTAB, GMRES, CG, Jacobi, GaussSeidel. Two passes are always both run;
    // with three, the fifth step of this grid needs its third.
    const QList<QPair<int, QString>> solvers = {
        {4, "GaussSeidel"}, {3, "Jacobi"}, {1, "GMRES"}, {0, "BGSTAB"}, {2, "CG"}};
    for (const auto &s : solvers)
        for (double theta : {0.0, 0.5})
            for (int passes : {2, 3})
                QTest::addRow("%s, theta %g, %d passes", qPrintable(s.second), theta, passes)
                    << s.first << s.second << theta << passes;
}

void tst_kelvaraHJBDriverCompare::sameValueFunction()
{
    QFETCH(int, tabSolver);
    QFETCH(QString, solver);
    QFETCH(double, theta);
    QFETCH(int, passes);
    const Case c{tabSolver, solver, theta, passes};
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const QString generatedPath = dir.filePath("generated.vf");
    {
        world w;
        fillTabs(w, c);
        w.hjb->setWriteValueFunctionHJBFile(0);
        w.hjb->setValueFunctionHJBFileName(generatedPath);
        w.generator->onHJBClicked();
    }
    const QByteArray generated = readAll(generatedPath);
    QString why;
    const QByteArray driven = runDriver(dir, c, &why);
    QVERIFY2(!driven.isEmpty(), qPrintable(why));

    const long long header = kelvaraValueFunctionFile::headerSize(nE, nS);
    const long long block = 8LL * nE * nS;
    // The driver's block count from its header; the composition holds one block more.
    qint32 steps = 0;
    std::memcpy(&steps, driven.constData() + header - 4, 4);
    QVERIFY(steps > 0);
    QCOMPARE(driven.size(), int(kelvaraValueFunctionFile::fileSize(nE, nS, steps)));
    QCOMPARE(generated.size(), int(kelvaraValueFunctionFile::fileSize(nE, nS, steps + 1)));
    // The axes alike.
    QCOMPARE(generated.left(header - 4), driven.left(header - 4));

    double uMax = 0;
    for (long long at = header; at < driven.size(); at += 8)
        uMax = std::max(uMax, std::fabs(valueAt(driven, at)));
    QVERIFY(uMax > 0);
    // The first value that differs.
    QString difference;
    for (int k = 0; k < steps && difference.isEmpty(); ++k)
        for (int i = 0; i < nE * nS && difference.isEmpty(); ++i) {
            const long long at = header + k * block + 8LL * i;
            const double a = valueAt(generated, at + block);
            const double b = valueAt(driven, at);
            const bool same =
                theta == 0 ? std::memcmp(generated.constData() + at + block, driven.constData() + at, 8) == 0
                           : std::fabs(a - b) <= 1e-12 * uMax;
            if (!same)
                difference = QStringLiteral("driver block %1 (composition block %2), value %3: "
                                            "composition %4, driver %5")
                                 .arg(k)
                                 .arg(k + 1)
                                 .arg(i)
                                 .arg(a, 0, 'g', 17)
                                 .arg(b, 0, 'g', 17);
        }
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(tst_kelvaraHJBDriverCompare)
#include "tst_kelvaraHJBDriverCompare.moc"
