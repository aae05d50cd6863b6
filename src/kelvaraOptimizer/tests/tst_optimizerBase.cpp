/*
 * Tests the shared optimiser base, its trace files and the factory. Behaviour that depends on a
 * fresh process, console output or process exit is checked by starting this same executable again
 * with a switch, which main() answers before it sets up Qt Test. The trace files have relative
 * names, so their tests first move the current directory into a temporary one.
 */
#include <kelvaraOptimizer/Optimizer>
#include <kelvaraOptimizer/OptimizerFactory>
#include <kelvaraOptimizer/Optimizer_ES>
#include <kelvaraOptimizer/Optimizer_ES_CMA>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "quadratic.h"

namespace {
// Reference of the runtime generator: state 1, state * 214013 + 2531011 mod 2^32, bits 16 to 30.
std::vector<int> referenceDraws(int count)
{
    std::vector<int> out;
    quint32 state = 1;
    for (int i = 0; i < count; ++i) {
        // Unsigned 32-bit overflow supplies the modulus. The first state is 214013 + 2531011 =
        // 2745024, and shifting it right by 16 bits gives 41, the first expected draw.
        state = state * 214013u + 2531011u;
        out.push_back(int((state >> 16) & 0x7FFF));
    }
    return out;
}

// A file that cannot be opened gives an empty list, just like an empty file. Skipping empty parts
// drops the piece after the final newline, so size() counts the written lines.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringList();
    return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
}
} // namespace

class OptimizerBaseTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in declaration order, so this one has to stay first: a draw made by
    // an earlier slot would shift the sequence away from the reference.
    void freshProcessDraws();
    void firstNormalIsRepeatable();
    void initResetsCounters();
    void updateBestFit_data();
    void updateBestFit();
    void baseAskIsEmpty();
    void matrixOperations();
    void displayLayout();
    void traceFilesNeedInit();
    void traceFileFormats();
    void traceFileProblem();
    void factoryCreates();
    void factoryRejectsUnknownType();
    void factoryMinimisesQuadratic_data();
    void factoryMinimisesQuadratic();
};

void OptimizerBaseTest::freshProcessDraws()
{
    // Nothing has drawn before this first test function of the process.
    const std::vector<int> expected = referenceDraws(1000);
    QCOMPARE(expected[0], 41);
    for (int value : expected)
        QCOMPARE(Optimizer::rand_int(), value);
}

void OptimizerBaseTest::firstNormalIsRepeatable()
{
    // Each call starts a new process, so the generator begins at its initial state whatever the
    // tests in this process have drawn.
    auto run = []() {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), QStringList() << "--first-normal");
        process.waitForFinished(30000);
        return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
    };
    const QString first = run();
    // Guards the comparison below, since two failed starts would both yield an empty string and
    // compare equal.
    QVERIFY(!first.isEmpty());
    QCOMPARE(run(), first);
    const std::vector<int> draws = referenceDraws(2);
    // Box-Muller transform of the first two draws, each scaled by 32767 to the range 0 to 1; the
    // first gives the radius and the second the angle.
    const double expected =
        std::sqrt(-2.0 * std::log(draws[0] / 32767.0)) * std::cos(6.283185307179586 * (draws[1] / 32767.0));
    QCOMPARE(first.toDouble(), expected);
}

void OptimizerBaseTest::initResetsCounters()
{
    Optimizer_ES es(10.0, 1e-6, 100, 6);
    es.init();
    es.setStartPoint({1.0, 2.0, 3.0});
    es.updateBestFit({5.0});
    es.setOutputScreen(false);
    Optimizer::Matrix population = es.ask();
    // Candidate 2 alone beats the seeded best of 5.0, so the run has an improved best fitness and
    // nonzero counters for init() to reset.
    Optimizer::Matrix fitness(population.size(), std::vector<double>(1, 100.0));
    fitness[2][0] = 1.0;
    es.tell(population, fitness);
    QCOMPARE(es.getGeneration(), 1);
    QCOMPARE(es.getTotalEvaluations(), 6);

    es.init();
    // The second init() clears the dimension, the counters and the best fitness, but keeps the
    // population size and the old best vector. That is why dimension 0 stands beside a vector of
    // three components until the next setStartPoint().
    QCOMPARE(es.getDimension(), 0);
    QCOMPARE(es.getGeneration(), 0);
    QCOMPARE(es.getTotalEvaluations(), 0);
    QVERIFY(es.getOptContinue());
    // The initial best fitness is a large number, so that an ordinary first value replaces it.
    QCOMPARE(es.getBestFitness(), std::vector<double>(1, 1e15));
    QCOMPARE(es.getEvalNumber(), 6);
    QCOMPARE(es.getBestVect().size(), std::size_t(3));
    QVERIFY(!es.getOutputFiles());
    es.setStartPoint({7.0, 8.0});
    QCOMPARE(es.getBestVect(), std::vector<double>({7.0, 8.0}));
    QCOMPARE(es.getDimension(), 2);
}

void OptimizerBaseTest::updateBestFit_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // The best is already 5.0 when the value arrives, so the expected result is the smaller of the
    // two.
    QTest::newRow("equal") << 5.0 << 5.0;
    QTest::newRow("smaller") << 4.0 << 4.0;
    QTest::newRow("larger") << 6.0 << 5.0;
}

void OptimizerBaseTest::updateBestFit()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    Optimizer optimizer(1, 0.0, 10);
    optimizer.setStartPoint({1.0, 1.0});
    optimizer.updateBestFit({5.0});
    optimizer.updateBestFit({value});
    QCOMPARE(optimizer.getBestFitness()[0], expected);
    // updateBestFit() is given no candidate, so the best vector remains the start point even when
    // the fitness improves.
    QCOMPARE(optimizer.getBestVect(), std::vector<double>({1.0, 1.0}));
}

void OptimizerBaseTest::baseAskIsEmpty()
{
    Optimizer optimizer(1, 0.0, 10);
    optimizer.setStartPoint({1.0});
    // The base class proposes no candidates, and the evaluation counts accordingly stay at 0 after
    // ask().
    QVERIFY(optimizer.ask().empty());
    QCOMPARE(optimizer.getEvalNumber(), 0);
    QCOMPARE(optimizer.getTotalEvaluations(), 0);
    Optimizer copy(optimizer);
    QCOMPARE(copy.getBestVect(), optimizer.getBestVect());
}

void OptimizerBaseTest::matrixOperations()
{
    Optimizer optimizer(1, 0.0, 10);
    // The operations below take their size from the dimension, which this start point sets to 2.
    optimizer.setStartPoint({0.0, 0.0});
    const Optimizer::Matrix a = {{1.0, 2.0}, {3.0, 4.0}};
    const Optimizer::Matrix b = {{0.0, 1.0}, {1.0, 0.0}};
    // The third components lie beyond the dimension and must not count: 1 * 3 + 2 * 4 = 11.
    QCOMPARE(optimizer.scalar_product_vector({1.0, 2.0, 100.0}, {3.0, 4.0, 100.0}), 11.0);
    QCOMPARE(optimizer.product_matrix_vector(a, {1.0, 1.0}), std::vector<double>({3.0, 7.0}));
    // The operands are chosen so that their order shows: a times b swaps the columns of a, while b
    // times a would swap its rows and give {3, 4}, {1, 2}.
    QCOMPARE(optimizer.product_matrix(a, b), Optimizer::Matrix({{2.0, 1.0}, {4.0, 3.0}}));
    QCOMPARE(optimizer.transpose_matrix(a), Optimizer::Matrix({{1.0, 3.0}, {2.0, 4.0}}));
    QCOMPARE(optimizer.initialize_Id_matrix(), Optimizer::Matrix({{1.0, 0.0}, {0.0, 1.0}}));
    QCOMPARE(optimizer.initialize_zeros_matrix(), Optimizer::Matrix({{0.0, 0.0}, {0.0, 0.0}}));
}

// The display functions write to standard output, so they run in a child process whose output can
// be captured and compared exactly.
void OptimizerBaseTest::displayLayout()
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), QStringList() << "--display");
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(QString::fromLatin1(process.readAllStandardOutput()), QString("  ( 1 , 2.5 )\n"
                                                                           "  row  = 0 : ( 1 , 2 )\n"
                                                                           "  row  = 1 : ( 3 , 4 )\n"
                                                                           "  columns  = 0 : (1, 3)\n"
                                                                           "  columns  = 1 : (2, 4)\n"));
}

void OptimizerBaseTest::traceFilesNeedInit()
{
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    Optimizer_ES es(1.0, 0.0, 1, 4);
    // Deliberately set before init(), which switches file output off again; output has to be
    // enabled after init() to take effect.
    es.setOutputFiles(true);
    es.init();
    es.setStartPoint({0.0});
    Optimizer::Matrix population = es.ask();
    Optimizer::Matrix fitness(4, std::vector<double>(1, 1.0));
    es.tell(population, fitness);
    QVERIFY(!QFile::exists("database.dat"));
    QVERIFY(!QFile::exists("optimisation.dat"));
}

void OptimizerBaseTest::traceFileFormats()
{
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    // Both passes write into the same directory. The exact line counts below therefore also
    // require the second optimiser to start its files anew instead of appending to those of the
    // first.
    for (int type = 0; type < 2; ++type) {
        std::unique_ptr<Optimizer> optimizer(
            OptimizerFactory::optimizerCreate(Optimizer::Type(type), 0.0, 2, 1.0, 4));
        optimizer->init();
        optimizer->setOutputFiles(true);
        optimizer->setStartPoint({0.5, -0.25});
        for (int generation = 0; generation < 2; ++generation) {
            Optimizer::Matrix population = optimizer->ask();
            Optimizer::Matrix fitness(population.size());
            for (std::size_t j = 0; j < population.size(); ++j)
                fitness[j] = {shiftedQuadratic(population[j])};
            optimizer->tell(population, fitness);
        }
        const int lambda = optimizer->getEvalNumber();
        const QStringList database = readLines("database.dat");
        // One line for the start point plus one for each candidate of the two generations.
        QCOMPARE(database.size(), 1 + 2 * lambda);
        // The start point is logged with the initial best fitness of 1e15, because no
        // updateBestFit() call has supplied a real value.
        QCOMPARE(database[0],
                 QString("0\t0\t5.00000000000000e-01\t-2.50000000000000e-01\t1.00000000000000e+15"));
        QVERIFY(database[1].startsWith("0\t0\t"));
        QVERIFY(database[lambda + 1].startsWith("1\t0\t"));
        QCOMPARE(database[2].split('\t').size(), 5);

        const QStringList optimisation = readLines("optimisation.dat");
        // One line for the start and one after each generation.
        QCOMPARE(optimisation.size(), 3);
        // Type 0 writes one more column than type 1; the leading generation, evaluation count and
        // components and the closing best fitness sit in the same places for both.
        const int columns = type == 0 ? 6 : 5;
        QCOMPARE(optimisation[0].split('\t').size(), columns);
        QVERIFY(optimisation[0].startsWith("0\t0\t5.00000000000000e-01\t-2.50000000000000e-01\t"));
        // The second field is the running total of evaluations, which is 2 * lambda after two
        // generations.
        QVERIFY(optimisation[2].startsWith(QString("2\t%1\t").arg(2 * lambda)));
        const QStringList last = optimisation[2].split('\t');
        QCOMPARE(last.last().toDouble(), optimizer->getBestFitness()[0]);
        QCOMPARE(last[2].toDouble(), optimizer->getBestVect()[0]);
        // Two tabs in a row would mean an empty field.
        QVERIFY(!optimisation[2].contains("\t\t"));
    }
}

void OptimizerBaseTest::traceFileProblem()
{
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    // A directory that already bears the file's name makes opening it for writing fail, whatever
    // the user's permissions. The child process inherits the current directory and so meets the
    // same obstacle.
    QVERIFY(QDir().mkdir("database.dat"));
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), QStringList() << "--trace-problem");
    QVERIFY(process.waitForFinished(30000));
    // A trace file that cannot be opened is reported on standard error but does not end the run,
    // and the other trace is still written: one line for the start and one for the single
    // generation.
    QCOMPARE(process.exitCode(), 0);
    const QString err = QString::fromLatin1(process.readAllStandardError());
    QVERIFY2(err.startsWith("Problem with file database.dat\n"), qPrintable(err));
    QVERIFY(!err.contains("optimization.dat"));
    QCOMPARE(readLines("optimisation.dat").size(), 2);
}

void OptimizerBaseTest::factoryCreates()
{
    std::unique_ptr<Optimizer> es(OptimizerFactory::optimizerCreate(Optimizer::ES, 1e-4, 50, 10.0, 30));
    auto *strategy = dynamic_cast<Optimizer_ES *>(es.get());
    QVERIFY(strategy);
    QCOMPARE(strategy->getPopulationSize(), 30);
    QCOMPARE(strategy->getParentNumber(), 15);
    QCOMPARE(strategy->getTolerance(), 1e-4);
    QCOMPARE(strategy->getMaximumGenerations(), 50);
    std::unique_ptr<Optimizer> cma(OptimizerFactory::optimizerCreate(Optimizer::ES_CMA, 1e-4, 50, 10.0, 30));
    // The size 30 has no effect on this type, whose constructor takes no population size.
    QVERIFY(dynamic_cast<Optimizer_ES_CMA *>(cma.get()));
}

void OptimizerBaseTest::factoryRejectsUnknownType()
{
    // The factory ends the process on an unknown type, so the call has to happen in a child.
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), QStringList() << "--bad-type");
    QVERIFY(process.waitForFinished(30000));
    // Tells a deliberate exit apart from a crash, for which the exit code would mean nothing.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromLatin1(process.readAllStandardError()),
             QString("this type of optimizer is not taken accoun\n"));
}

void OptimizerBaseTest::factoryMinimisesQuadratic_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("populationSize");
    QTest::newRow("ES") << int(Optimizer::ES) << 30;
    // The population size is a placeholder here, as this strategy derives its own from the
    // dimension.
    QTest::newRow("ES_CMA") << int(Optimizer::ES_CMA) << 0;
}

void OptimizerBaseTest::factoryMinimisesQuadratic()
{
    QFETCH(int, type);
    QFETCH(int, populationSize);
    std::unique_ptr<Optimizer> optimizer(
        OptimizerFactory::optimizerCreate(Optimizer::Type(type), 1e-8, 400, 2.0, populationSize));
    const std::vector<double> best = minimiseQuadratic(optimizer.get(), {0.0, 0.0, 0.0, 0.0});
    // Repeats the shifts inside shiftedQuadratic(); the two lists have to change together.
    const std::vector<double> shift = {1.5, -2.0, 0.75, 3.0};
    QCOMPARE(best.size(), std::size_t(4));
    for (int i = 0; i < 4; ++i)
        QVERIFY2(std::fabs(best[i] - shift[i]) < 1e-3,
                 qPrintable(QString("component %1: %2").arg(i).arg(best[i])));
    QVERIFY(optimizer->getBestFitness()[0] < 1e-6);
    // Evaluating the returned vector again shows that the best vector and the best fitness belong
    // to the same candidate.
    QCOMPARE(optimizer->getBestFitness()[0], shiftedQuadratic(best));
}

int main(int argc, char **argv)
{
    // The switches are handled before any test runs, so the generator is still untouched when this
    // draw is made.
    if (argc > 1 && std::strcmp(argv[1], "--first-normal") == 0) {
        // Seventeen significant digits let the parent read back exactly the same double.
        std::printf("%.17g\n", Optimizer::rand_normal());
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--bad-type") == 0) {
        OptimizerFactory::optimizerCreate(Optimizer::Type(2), 0.0, 1, 1.0, 2);
        // Reached if the factory returns; 3 differs from the exit code 1 that the parent expects.
        return 3;
    }
    if (argc > 1 && std::strcmp(argv[1], "--display") == 0) {
        // The length 2 is smaller than the vector, so the 9 must not appear in the output.
        Optimizer::display_vector({1.0, 2.5, 9.0}, 2);
        Optimizer::display_matrix_rows({{1.0, 2.0}, {3.0, 4.0}}, 2, 2);
        Optimizer::display_matrix_columns({{1.0, 2.0}, {3.0, 4.0}}, 2, 2);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--trace-problem") == 0) {
        Optimizer_ES es(1.0, 0.0, 1, 2);
        es.init();
        // Has to follow init(), which would switch the output off again.
        es.setOutputFiles(true);
        es.setStartPoint({0.0});
        Optimizer::Matrix population = es.ask();
        Optimizer::Matrix fitness(2, std::vector<double>(1, 1.0));
        es.tell(population, fitness);
        return 0;
    }
    QCoreApplication app(argc, argv);
    OptimizerBaseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_optimizerBase.moc"
