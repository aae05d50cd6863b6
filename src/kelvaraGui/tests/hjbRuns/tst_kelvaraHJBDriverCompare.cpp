// The value-function file of the generated HJB composition against that of the console solver's driver
// on the same small grid (comparison in ../hjbDriverComparison.h).

#include "../criticalBoxCatcher.h"
#include "../generatorFixture.h"
#include "../hjbDriverComparison.h"

#include <moxCore/moxPluginManager>

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace generatorFixture;
using namespace hjbDriverComparison;

class tst_kelvaraHJBDriverCompare : public QObject
{
    Q_OBJECT

    // A solver that stops on its limit ends the run with a warning box: answered, the files compared.
    std::unique_ptr<criticalBoxCatcher> boxes;

private slots:
    void initTestCase();
    void init() { boxes.reset(new criticalBoxCatcher); }
    void cleanup() { boxes.reset(); }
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
        fillTabs(w.spot, w.portfolio, w.hjb, c);
        w.hjb->setWriteValueFunctionHJBFile(0);
        w.hjb->setValueFunctionHJBFileName(generatedPath);
        w.generator->onHJBClicked();
    }
    const QByteArray generated = readAll(generatedPath);
    QString why;
    const QByteArray driven = runDriver(dir.path(), c, &why);
    QVERIFY2(!driven.isEmpty(), qPrintable(why));
    int steps = 0;
    const QString shape = shapeDifference(generated, driven, &steps);
    QVERIFY2(shape.isEmpty(), qPrintable(shape));
    const QString difference = firstValueDifference(generated, driven, steps, theta);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(tst_kelvaraHJBDriverCompare)
#include "tst_kelvaraHJBDriverCompare.moc"
