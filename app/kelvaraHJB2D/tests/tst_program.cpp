// kelvaraHJB2D run as a user would, for everything that ends before the time loop: the usage line, no
// plugins, bad parameter files, missing process types, a failing process and an unwritable output file.

#include "hjb2dTestTools.h"

#include <QtTest>

class tst_program : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void usage();
    void noPlugins_data();
    void noPlugins();
    void badParameterFiles_data();
    void badParameterFiles();
    void missingProcessTypes_data();
    void missingProcessTypes();
    void failingProcess();
    void unwritableValueFunctionFile_data();
    void unwritableValueFunctionFile();

private:
    QTemporaryDir dir;
};

void tst_program::initTestCase()
{
    QVERIFY2(QFile::exists(buildDir() + "/bin/kelvaraHJB2D"), "KELVARA_BUILD_DIR must hold bin/kelvaraHJB2D");
    QVERIFY(QDir(pluginDir()).exists());
}

void tst_program::usage()
{
    const ProgramRun run = runProgram({}, dir.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!run.crashed);
    QVERIFY2(run.output.split('\n').contains("Usage : kelvaraHJB2D <XML file>"), qPrintable(run.output));
}

void tst_program::noPlugins_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty directory") << "empty";
    QTest::newRow("missing directory") << "nowhere";
    QTest::newRow("files that are no plugins") << "junk";
}

void tst_program::noPlugins()
{
    QFETCH(QString, path);
    const QString work = dir.filePath("noPlugins-" + path);
    QDir().mkpath(work + "/empty");
    QDir().mkpath(work + "/junk");
    QVERIFY(writeFile(work + "/junk/libfake.so", "not a library"));
    QVERIFY(writeFile(work + "/small.xml", smallParameters()));
    const ProgramRun run = runProgram({"small.xml"}, work, work + "/" + path);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.split('\n').contains("Unable to load plugins"), qPrintable(run.output));
    QVERIFY(!QFile::exists(work + "/small.vf"));
}

void tst_program::badParameterFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("not XML") << QByteArray("<kelvaraHJB2D><grid></kelvaraHJB2D>")
                             << "XML content can't be read.";
    QTest::newRow("missing tag") << smallParameters({{"<timeStep>3</timeStep>", ""}})
                                 << "Missing element solver/timeStep.";
    QTest::newRow("misspelt tag") << smallParameters({{"<Ny>4</Ny>", "<NY>4</NY>"}})
                                  << "Missing element grid/Ny.";
    QTest::newRow("fraction") << smallParameters(
                                     {{"<numberOfPolicyIterations>0<", "<numberOfPolicyIterations>1.5<"}})
                              << "Element solver/numberOfPolicyIterations: \"1.5\" is not a whole number.";
    QTest::newRow("unknown spot model")
        << smallParameters({{">EXP_OU<", ">OU<"}})
        << "Element spot/spotModel: \"OU\" is not one of EXP_OU, EXP_OU2, EXP_CIR, "
           "EXP_OUVG.";
    QTest::newRow("one spot point") << smallParameters({{"<Ny>4</Ny>", "<Ny>1</Ny>"}})
                                    << "Element grid/Ny: 1 points; each grid dimension needs at least 2.";
    QTest::newRow("plant lists differ") << smallParameters({{"<emissionRate>0.4</emissionRate>", ""}})
                                        << "Element powerArray: the power plants give 2 capacity, 2 cost and "
                                           "1 emissionRate values; each powerPlant "
                                           "needs one of each.";
    QTest::newRow("negative spot scale")
        << smallParameters({{"<spotScale>40<", "<spotScale>-40<"}})
        << "Element spot/spotScale: -40 is negative; the spot scale must not be.";
}

void tst_program::badParameterFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QVERIFY(!text.startsWith("edit not applicable"));
    const QString work = dir.filePath(QString("bad-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    QDir().mkpath(work);
    QVERIFY(writeFile(work + "/params.xml", text));
    const ProgramRun run = runProgram({"params.xml"}, work);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.crashed);
    QVERIFY2(run.output.split('\n').contains(message), qPrintable(run.output));
    QVERIFY(!run.output.contains("Init = "));

    const ProgramRun missing = runProgram({"missing.xml"}, work);
    QCOMPARE(missing.exitCode, 2);
    QVERIFY2(missing.output.split('\n').contains("XML document can't be opened."),
             qPrintable(missing.output));
}

void tst_program::missingProcessTypes_data()
{
    QTest::addColumn<QStringList>("plugins");
    QTest::addColumn<QString>("missing");

    const QStringList hjb{
        "kelvaraHJB2DTimeStepCalculationPlugin", "kelvaraHJB2DInitialConditionsExpUtilityPlugin",
        "kelvaraHJB2DNeumannBoundaryConditionsPlugin", "kelvaraHJB2DDiscreteSchemePosCenterPlugin",
        "kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPlugin"};
    QTest::newRow("only the solver") << QStringList{"kelvaraSparseSystemSolverSparskitGMRESPlugin"}
                                     << "kelvaraHJB2DTimeStepCalculation";
    QTest::newRow("no boundary scheme")
        << (QStringList(hjb.mid(0, 4)) << "kelvaraSparseSystemSolverSparskitGMRESPlugin")
        << "kelvaraHJB2DDiscreteSchemePosBoundaryNeumann";
    QTest::newRow("no solver") << hjb << "kelvaraSparseSystemSolverSparskitGMRES";
}

void tst_program::missingProcessTypes()
{
    QFETCH(QStringList, plugins);
    QFETCH(QString, missing);
    const QString work = dir.filePath(QString("types-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    QDir().mkpath(work + "/plugins");
    for (const QString &plugin : plugins) {
        const QString file = "lib" + plugin + ".so";
        QVERIFY2(QFile::link(pluginDir() + "/" + file, work + "/plugins/" + file), qPrintable(file));
    }
    QVERIFY(writeFile(work + "/small.xml", smallParameters()));
    const ProgramRun run = runProgram({"small.xml"}, work, work + "/plugins");
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.crashed);
    QVERIFY2(run.output.split('\n').contains("No plugin registered the process type " + missing + "."),
             qPrintable(run.output));
}

void tst_program::failingProcess()
{
    // A fully implicit run with a time step of 0 hours: the time-step process refuses it.
    const QString work = dir.filePath("failing");
    QDir().mkpath(work);
    QVERIFY(writeFile(work + "/small.xml", smallParameters({{"<timeStep>3<", "<timeStep>0<"}})));
    const ProgramRun run = runProgram({"small.xml"}, work);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.output.split('\n').contains(
                 "The process kelvaraHJB2DTimeStepCalculation failed (update returned 1)."),
             qPrintable(run.output));
    // The process's own Error line reaches the console too.
    QVERIFY2(run.output.contains("kelvaraHJB2DTimeStepCalculation: the time step"), qPrintable(run.output));
    QVERIFY(!QFile::exists(work + "/small.vf"));
}

void tst_program::unwritableValueFunctionFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("missing directory") << "missing/small.vf";
    QTest::newRow("a directory") << "adir";
}

void tst_program::unwritableValueFunctionFile()
{
    QFETCH(QString, fileName);
    const QString work =
        dir.filePath(QString("unwritable-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    QDir().mkpath(work + "/adir");
    QVERIFY(writeFile(work + "/small.xml", smallParameters({{">small.vf<", ">" + fileName + "<"}})));
    const ProgramRun run = runProgram({"small.xml"}, work);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.crashed);
    QVERIFY2(run.output.contains("The value-function file " + fileName + ": cannot be opened for writing"),
             qPrintable(run.output));
    // Refused before the time loop.
    QVERIFY(run.output.contains("Init = "));
    QVERIFY(!run.output.contains("time  0"));
}

QTEST_GUILESS_MAIN(tst_program)
#include "tst_program.moc"
