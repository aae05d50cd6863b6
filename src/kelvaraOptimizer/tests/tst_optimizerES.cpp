/*
 * Tests the plain evolution strategy through its public ask/tell cycle: parent selection, step
 * size, the reordering of the population, the stop rules and the handling of the best vector. The
 * small objectives below are chosen for the order they impose on the candidates, not for having a
 * minimum to find.
 */
#include <kelvaraOptimizer/Optimizer_ES>

#include <QtTest>

#include "quadratic.h"

#include <algorithm>
#include <cmath>

namespace {
// The fitness is simply the first coordinate, so a test can read the expected order straight from
// the population.
double firstComponent(const std::vector<double> &x)
{
    return x[0];
}
double constant(const std::vector<double> &)
{
    return 2.0;
}
// Larger than the initial best fitness of 1e15, so these candidates cannot become the best.
double large(const std::vector<double> &)
{
    return 1e20;
}
} // namespace

class OptimizerESTest : public QObject
{
    Q_OBJECT

private slots:
    void parentNumber_data();
    void parentNumber();
    void stepSizeAndRate();
    void askDraws();
    void sortPermutesPopulation();
    void equalValuesKeepOrder();
    void stopRules_data();
    void stopRules();
    void worseGenerationKeepsBest();
};

void OptimizerESTest::parentNumber_data()
{
    QTest::addColumn<int>("lambda");
    QTest::addColumn<int>("expectedLambda");
    QTest::addColumn<int>("mu");
    QTest::newRow("30") << 30 << 30 << 15;
    // Half the population become parents, rounded down: 7 / 2 gives 3.
    QTest::newRow("7") << 7 << 7 << 3;
    QTest::newRow("5") << 5 << 5 << 2;
    QTest::newRow("2") << 2 << 2 << 1;
    // A population of 1 would leave 1 / 2 = 0 parents, so sizes below 2 are raised.
    QTest::newRow("1 raised to 2") << 1 << 2 << 1;
    QTest::newRow("0 raised to 2") << 0 << 2 << 1;
}

void OptimizerESTest::parentNumber()
{
    QFETCH(int, lambda);
    QFETCH(int, expectedLambda);
    QFETCH(int, mu);
    Optimizer_ES es(10.0, 0.0, 3, lambda);
    QCOMPARE(es.getPopulationSize(), expectedLambda);
    QCOMPARE(es.getParentNumber(), mu);
    es.init();
    es.setStartPoint({1.0});
    Optimizer::Matrix population = es.ask();
    QCOMPARE(int(population.size()), expectedLambda);
    Optimizer::Matrix fitness = evaluate(population, firstComponent);
    es.tell(population, fitness);
    // The new mean is an average over the parents, so having none would show up here as a value
    // that is not finite.
    QVERIFY(std::isfinite(es.getMean()[0]));
}

void OptimizerESTest::stepSizeAndRate()
{
    Optimizer_ES es(10.0, 0.0, 3, 30);
    es.init();
    es.setStartPoint({1.0, 2.0, 3.0, 4.0});
    // The initial step size is a third of the step, and the learning rate is 1 / sqrt(2n), with n
    // = 4 here.
    QCOMPARE(es.getSigma(), 10.0 / 3.0);
    QCOMPARE(es.getTau(), 1.0 / std::sqrt(8.0));
    QCOMPARE(es.getMean(), std::vector<double>({1.0, 2.0, 3.0, 4.0}));
    QCOMPARE(es.getCandidateSigmas().size(), std::size_t(30));
    QCOMPARE(es.getBestFitness()[0], 1e15);
}

void OptimizerESTest::askDraws()
{
    Optimizer_ES es(3.0, 0.0, 3, 4);
    es.init();
    es.setStartPoint({0.0, 0.0});
    const Optimizer::Matrix population = es.ask();
    QCOMPARE(es.getEvalNumber(), 4);
    QCOMPARE(es.getTotalEvaluations(), 4);
    // The evaluation number covers a single generation, while the total grows with each ask(),
    // even without a tell() in between.
    es.ask();
    QCOMPARE(es.getTotalEvaluations(), 8);
    QCOMPARE(population.size(), std::size_t(4));
    for (const std::vector<double> &x : population)
        QCOMPARE(x.size(), std::size_t(2));
    for (double s : es.getCandidateSigmas())
        QVERIFY(s > 0.0);
}

void OptimizerESTest::sortPermutesPopulation()
{
    Optimizer_ES es(3.0, 0.0, 0, 10);
    es.init();
    es.setStartPoint({0.0, 0.0, 0.0});
    Optimizer::Matrix population = es.ask();
    // tell() sorts its arguments in place, so the drawn order is saved for comparison.
    const Optimizer::Matrix asked = population;
    Optimizer::Matrix fitness = evaluate(population, firstComponent);
    es.tell(population, fitness);
    for (std::size_t j = 1; j < fitness.size(); ++j)
        QVERIFY(fitness[j - 1][0] <= fitness[j][0]);
    for (std::size_t j = 0; j < population.size(); ++j)
        QCOMPARE(fitness[j][0], population[j][0]);
    Optimizer::Matrix a = asked;
    Optimizer::Matrix b = population;
    // Once both are sorted the same way, equality shows that the candidates were permuted and not
    // changed.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    QCOMPARE(a, b);
    // New mean: average of the five best.
    double sum = 0.0;
    for (int j = 0; j < 5; ++j)
        sum += population[j][1];
    // Ten candidates give five parents with equal weight, and they are the first five rows after
    // the sort.
    QCOMPARE(es.getMean()[1], sum / 5.0);
    QCOMPARE(es.getBestVect(), population[0]);
    QCOMPARE(es.getBestFitness()[0], population[0][0]);
}

void OptimizerESTest::equalValuesKeepOrder()
{
    Optimizer_ES es(3.0, 0.0, 0, 6);
    es.init();
    es.setStartPoint({0.0, 0.0});
    Optimizer::Matrix population = es.ask();
    const Optimizer::Matrix asked = population;
    // With equal values the sort must be stable. The parents are then the first three of the six
    // as drawn, and the mean can be predicted from them.
    Optimizer::Matrix fitness = evaluate(population, constant);
    es.tell(population, fitness);
    QCOMPARE(population, asked);
    for (int k = 0; k < 2; ++k)
        QCOMPARE(es.getMean()[k], (asked[0][k] + asked[1][k] + asked[2][k]) / 3.0);
}

void OptimizerESTest::stopRules_data()
{
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("stopsAfter");
    QTest::newRow("maximum 2") << 0.0 << 2 << 2;
    QTest::newRow("maximum 1") << 0.0 << 1 << 1;
    // The step size is certain to lie below such a tolerance, so the run ends with its first
    // generation.
    QTest::newRow("tolerance above any step") << 1e9 << 100 << 1;
    // A maximum of 0 disables the generation limit, and -1 marks a run that is expected to go on.
    QTest::newRow("maximum 0 never stops by count") << 0.0 << 0 << -1;
}

void OptimizerESTest::stopRules()
{
    QFETCH(double, tolerance);
    QFETCH(int, maximum);
    QFETCH(int, stopsAfter);
    Optimizer_ES es(1.0, tolerance, maximum, 4);
    es.init();
    es.setStartPoint({0.0});
    int generations = 0;
    // The cap of 20 ends the loop for the row whose optimiser does not stop by itself.
    while (es.getOptContinue() && generations < 20) {
        Optimizer::Matrix population = es.ask();
        Optimizer::Matrix fitness = evaluate(population, firstComponent);
        es.tell(population, fitness);
        ++generations;
    }
    if (stopsAfter < 0) {
        QVERIFY(es.getOptContinue());
    } else {
        QVERIFY(!es.getOptContinue());
        QCOMPARE(generations, stopsAfter);
    }
}

void OptimizerESTest::worseGenerationKeepsBest()
{
    Optimizer_ES es(1.0, 0.0, 0, 4);
    es.init();
    es.setStartPoint({5.0, 5.0});
    // Sets a best of 1.0 for the start point, which the values of 1e20 below cannot beat.
    es.updateBestFit({1.0});
    Optimizer::Matrix population = es.ask();
    Optimizer::Matrix fitness = evaluate(population, large);
    es.tell(population, fitness);
    QCOMPARE(es.getBestVect(), std::vector<double>({5.0, 5.0}));
    QCOMPARE(es.getBestFitness()[0], 1.0);
    // The mean follows the selected parents even when none of them improves on the best, so the
    // search moves on while the best vector stays.
    QVERIFY(es.getMean() != std::vector<double>({5.0, 5.0}));
}

QTEST_APPLESS_MAIN(OptimizerESTest)

#include "tst_optimizerES.moc"
