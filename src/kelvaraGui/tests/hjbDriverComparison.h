#ifndef HJBDRIVERCOMPARISON_H
#define HJBDRIVERCOMPARISON_H

// The value-function file of the generated HJB composition against that of the console solver's driver
// on the same small grid. The composition stores the initial condition as its first block, the driver
// only the time levels it solves: the driver's block k is the composition's block k + 1, and the two
// headers differ in their block count alone.

#include <KelvaraParams.h>
#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB2DSolver.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hjbDriverComparison {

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

// The console solver's small run (5 x 4 grid, one day in steps of 3 hours) in the tabs.
inline void fillTabs(kelvaraSpotTab *s, kelvaraPortfolioTab *p, kelvaraHJBTab *h, const Case &c)
{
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
    p->setUtility(0.001);
    p->setEmission(0);
    p->setAllocation(20);
    p->setTaxRate(10);
    p->setOtcElectricityProduction(1);
    p->setOtcPrice(45);
    p->setWealth(0);
    const double plants[2][3] = {{1, 30, 0.9}, {0.8, 50, 0.4}};
    // The program's tab starts with one plant, the generator's tests with none.
    while (p->numberOfPowerPlants() < 2)
        p->powerAdded();
    for (int i = 0; i < 2; ++i) {
        p->setPowerPlantName(i, QString("plant%1").arg(i + 1));
        p->setPowerPlantCapacity(i, plants[i][0]);
        p->setPowerPlantCost(i, plants[i][1]);
        p->setPowerPlantEmission(i, plants[i][2]);
    }
    h->setLinearSolver(c.tabSolver);
    h->setCFL(0.5);
    h->setTheta(c.theta);
    h->setTolerance(1e-6);
    h->setNumberOfPolicyIterations(c.passes);
    h->setNumberOfTimeStepsImposed(1);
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
inline QByteArray parameters(const Case &c)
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

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The driver's file for the case, written in the folder dir (the HJB plugins loaded), or an empty array
// with the reason in why.
inline QByteArray runDriver(const QString &dir, const Case &c, QString *why)
{
    const QString path = QDir(dir).filePath("driver.xml");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(parameters(c)) < 0) {
        *why = "parameter file not written";
        return QByteArray();
    }
    out.close();
    KelvaraParams params;
    if (!readFile(path, params, why) || !checkParams(params, why))
        return QByteArray();
    params.valueFunctionFileName = QDir(dir).filePath("driver.vf");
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

inline double valueAt(const QByteArray &bytes, long long offset)
{
    double v = 0;
    std::memcpy(&v, bytes.constData() + offset, 8); // little-endian machines only, as the tests run
    return v;
}

// What is wrong with the shape of the two files (sizes, axes, no value), or an empty text; the driver's
// block count goes to steps.
inline QString shapeDifference(const QByteArray &generated, const QByteArray &driven, int *steps)
{
    const long long header = kelvaraValueFunctionFile::headerSize(nE, nS);
    *steps = 0;
    if (driven.size() < header)
        return QStringLiteral("the driver's file has no header (%1 bytes)").arg(driven.size());
    qint32 count = 0;
    std::memcpy(&count, driven.constData() + header - 4, 4);
    *steps = count;
    if (count <= 0)
        return QStringLiteral("the driver's file holds %1 blocks").arg(count);
    if (driven.size() != kelvaraValueFunctionFile::fileSize(nE, nS, count))
        return QStringLiteral("the driver's file has %1 bytes for %2 blocks").arg(driven.size()).arg(count);
    // The composition holds one block more.
    if (generated.size() != kelvaraValueFunctionFile::fileSize(nE, nS, count + 1))
        return QStringLiteral("the composition's file has %1 bytes, %2 expected")
            .arg(generated.size())
            .arg(kelvaraValueFunctionFile::fileSize(nE, nS, count + 1));
    if (generated.left(header - 4) != driven.left(header - 4))
        return QStringLiteral("the axes differ");
    double uMax = 0;
    for (long long at = header; at < driven.size(); at += 8)
        uMax = std::max(uMax, std::fabs(valueAt(driven, at)));
    if (!(uMax > 0))
        return QStringLiteral("the driver's values are all 0");
    return QString();
}

// The first value that differs, composition block k + 1 against driver block k: bit for bit with
// theta 0, to 1e-12 of the largest value otherwise. Empty when all agree.
inline QString firstValueDifference(const QByteArray &generated, const QByteArray &driven, int steps,
                                    double theta)
{
    const long long header = kelvaraValueFunctionFile::headerSize(nE, nS);
    const long long block = 8LL * nE * nS;
    double uMax = 0;
    for (long long at = header; at < driven.size(); at += 8)
        uMax = std::max(uMax, std::fabs(valueAt(driven, at)));
    for (int k = 0; k < steps; ++k)
        for (int i = 0; i < nE * nS; ++i) {
            const long long at = header + k * block + 8LL * i;
            const double a = valueAt(generated, at + block);
            const double b = valueAt(driven, at);
            const bool same =
                theta == 0 ? std::memcmp(generated.constData() + at + block, driven.constData() + at, 8) == 0
                           : std::fabs(a - b) <= 1e-12 * uMax;
            if (!same)
                return QStringLiteral("driver block %1 (composition block %2), value %3: "
                                      "composition %4, driver %5")
                    .arg(k)
                    .arg(k + 1)
                    .arg(i)
                    .arg(a, 0, 'g', 17)
                    .arg(b, 0, 'g', 17);
        }
    return QString();
}

} // namespace hjbDriverComparison

#endif
