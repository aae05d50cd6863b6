// kelvaraHJB2D run as a user would, for everything that ends before the time loop: the usage line, no
// display, no plugins, bad parameter files, missing process types, a failing process and output files
// that cannot or must not be written. It runs on an X server: the program needs one from start-up.

#include "hjb2dTestTools.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Starts the built program as a separate process and judges each run by its exit code, a crash
// flag, its console output and the files it leaves. Qt Test runs initTestCase first, then calls a
// test once for each row that its _data function adds. The expected codes are 0 for the usage
// line, 1 when no plugin could be loaded and 2 for the other failures. As several failures share
// code 2, the tests also look for the message that belongs to the cause. The output marks "Init =
// " and "time  0" show how far a run got before it stopped.
class tst_program : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void usage_data();
    void usage();
    void noDisplay_data();
    void noDisplay();
    void platformStartFails();
    void noPlugins_data();
    void noPlugins();
    void staleStoredPluginPath();
    void badParameterFiles_data();
    void badParameterFiles();
    void missingProcessTypes_data();
    void missingProcessTypes();
    void failingProcess();
    void unwritableValueFunctionFile_data();
    void unwritableValueFunctionFile();
    void refusedValueFunctionFile_data();
    void refusedValueFunctionFile();
    void fullDisk();
    void fileSizeLimit();

private:
    // Deleted with everything in it when the test object is destroyed. Tests that need files work
    // in a subfolder named after the test and, where there are rows, the row, so that a small.vf
    // or small.xml from one run cannot decide the result of another.
    QTemporaryDir dir;
};

// A failed check in this function makes Qt Test skip all the other tests, so a wrong build folder
// gives one clear message instead of a failure in each test.
void tst_program::initTestCase()
{
    QVERIFY2(QFile::exists(buildDir() + "/bin/kelvaraHJB2D"), "KELVARA_BUILD_DIR must hold bin/kelvaraHJB2D");
    // missingProcessTypes links single plugins out of this folder, and the runs with a stale
    // stored path fall back to the build's plugins.
    QVERIFY(QDir(pluginDir()).exists());
}

void tst_program::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no argument") << QStringList();
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
}

// A missing argument counts as a request for help: it exits with 0, just as --help and -h do.
void tst_program::usage()
{
    QFETCH(QStringList, arguments);
    const ProgramRun run = runProgram(arguments, dir.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!run.crashed);
    // Splitting the output first makes contains compare whole lines, so extra text before or after
    // the usage line fails the test. Where the tests call contains on the unsplit output, a part
    // of a line is enough.
    QVERIFY2(run.output.split('\n').contains("Usage : kelvaraHJB2D <XML file>"), qPrintable(run.output));
}

void tst_program::noDisplay_data()
{
    QTest::addColumn<QString>("display");
    // The null string tells noDisplay to leave DISPLAY out of the environment altogether, rather
    // than to set it to an empty value.
    QTest::newRow("DISPLAY not set") << QString();
    QTest::newRow("no server on the display") << ":4711";
}

void tst_program::noDisplay()
{
    QFETCH(QString, display);
    // The row name becomes part of the folder name, with its spaces turned into hyphens: "DISPLAY
    // not set" gives display-DISPLAY-not-set. The replacement works on the relative name only,
    // before filePath puts the temporary folder in front, so the path of that folder stays as it
    // is.
    const QString work = dir.filePath(QString("display-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    QDir().mkpath(work);
    QVERIFY(writeFile(work + "/small.xml", smallParameters()));
    QProcessEnvironment environment = programEnvironment(work);
    // Removed in both rows, so that the display the test itself runs on cannot reach the program.
    // The second row then puts its own value in.
    environment.remove("DISPLAY");
    if (!display.isEmpty())
        environment.insert("DISPLAY", display);
    const ProgramRun run = runCommand(programPath(), {"small.xml"}, work, environment);
    QVERIFY2(!run.crashed, qPrintable(run.output));
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.output.split('\n').contains(
                 "kelvaraHJB2D needs an X display for its result views (without one, run "
                 "scripts/hjb2d-headless.sh <XML file>)"),
             qPrintable(run.output));
    // The parameters name small.vf as the value-function file, so its absence shows that the run
    // stopped before writing a result.
    QVERIFY(!QFile::exists(work + "/small.vf"));
}

void tst_program::platformStartFails()
{
    // Our display check connects, then Qt's platform does not start: no abort, three tries, exit 2.
    const QString work = dir.filePath("platform");
    QDir().mkpath(work);
    QVERIFY(writeFile(work + "/small.xml", smallParameters()));
    QProcessEnvironment environment = programEnvironment(work);
    // Without a display the program would stop at its own display check, also with exit code 2,
    // and the start of Qt's platform would never be reached.
    QVERIFY2(!environment.value("DISPLAY").isEmpty(), "the test runs on an X server");
    // Qt reads this variable when the application object is created and looks for a platform
    // plugin of that name. No such plugin exists, so each attempt fails in the same way.
    environment.insert("QT_QPA_PLATFORM", "nosuchplatform");
    const ProgramRun run = runCommand(programPath(), {"small.xml"}, work, environment);
    QVERIFY2(!run.crashed, qPrintable(run.output));
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.output.split('\n').contains("kelvaraHJB2D could not start its display connection after 3 "
                                             "attempts (run it under xvfb-run -a)"),
             qPrintable(run.output));
    // This is Qt's own message, printed once per failed start. Three of them prove that the
    // program really started Qt again each time and did not merely report three attempts.
    QCOMPARE(run.output.count("no Qt platform plugin could be initialized"), 3);
    QVERIFY(!QFile::exists(work + "/small.vf"));
}

// The rows name subfolders of the work folder. The test creates "empty" and "junk" but never
// "nowhere", which is what makes that row a missing directory.
void tst_program::noPlugins_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty directory") << "empty";
    QTest::newRow("missing directory") << "nowhere";
    QTest::newRow("files that are no plugins") << "junk";
}

// The stored path gives no plugin, and neither does the program's own default path: the program is copied
// into a tree of its own (bin, and lib linked to the build's libraries) without a plugins folder.
void tst_program::noPlugins()
{
    QFETCH(QString, path);
    const QString work = dir.filePath("noPlugins-" + path);
    QDir().mkpath(work + "/empty");
    QDir().mkpath(work + "/junk");
    // The name matches that of a shared library while the content is plain text, so the program
    // has to survive a file that looks like a plugin but cannot be loaded.
    QVERIFY(writeFile(work + "/junk/libfake.so", "not a library"));
    QVERIFY(writeFile(work + "/small.xml", smallParameters()));
    const QString tree = dir.filePath("bare");
    // The rows share one copied tree: the first row to run builds it and the later ones find the
    // program there. Without this check they would fail, because QFile::link and QFile::copy
    // refuse a target that already exists.
    if (!QFile::exists(tree + "/bin/kelvaraHJB2D")) {
        QVERIFY(QDir().mkpath(tree + "/bin"));
        QVERIFY(QFile::link(buildDir() + "/lib", tree + "/lib"));
        QVERIFY(QFile::copy(programPath(), tree + "/bin/kelvaraHJB2D"));
    }
    // The second argument of programEnvironment is the plugin path the program finds stored in its
    // configuration. For the row "junk" it is noPlugins-junk/junk, while the default path is
    // bare/plugins, which does not exist.
    const ProgramRun run = runCommand(tree + "/bin/kelvaraHJB2D", {"small.xml"}, work,
                                      programEnvironment(work, work + "/" + path));
    // The only case here that ends with 1; a run that loads plugins but lacks a process type ends
    // with 2.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.split('\n').contains("Unable to load plugins"), qPrintable(run.output));
    QVERIFY2(run.output.contains("The plugin path " + work + "/" + path + " stored in " + work +
                                 "/config/orvane/mox.conf gives no plugin; the plugins are loaded from the "
                                 "program's default path " + tree + "/plugins"),
             qPrintable(run.output));
    QVERIFY(!QFile::exists(work + "/small.vf"));
}

// The stored path names a tree that was moved away: the program loads its own plugins from <bin>/../plugins,
// says so, and runs (up to a failing time-step process, which ends it before its window).
void tst_program::staleStoredPluginPath()
{
    const QString work = dir.filePath("stalePath");
    QDir().mkpath(work);
    QVERIFY(writeFile(work + "/small.xml", smallParameters({{"<theta>0<", "<theta>0.5<"},
                                                           {"<volatility>0.05<", "<volatility>1e100<"}})));
    // Nothing creates this folder, so the stored path leads nowhere, as it does after a move of
    // the tree.
    const QString stored = work + "/moved/plugins";
    const ProgramRun run = runProgram({"small.xml"}, work, stored);
    QCOMPARE(run.exitCode, 2);
    // The message names both paths, so a user can see which one was ignored and which one was
    // used. cleanPath brings the build folder into the normal form in which the default path is
    // expected, without doubled separators or ".." parts.
    QVERIFY2(run.output.contains("The plugin path " + stored + " stored in " + work +
                                 "/config/orvane/mox.conf gives no plugin; the plugins are loaded from the "
                                 "program's default path " + QDir::cleanPath(buildDir() + "/plugins")),
             qPrintable(run.output));
    // A failure inside this process is the proof that the fallback worked: the process type comes
    // from a plugin, so the default folder must have been loaded before the process could run and
    // fail.
    QVERIFY2(run.output.split('\n').contains(
                 "The process kelvaraHJB2DTimeStepCalculation failed (update returned 1)."),
             qPrintable(run.output));
    QVERIFY(!run.output.contains("Unable to load plugins"));
}

// Most rows take the valid small parameter set and change one value, so that the expected message
// has a single cause. The row with the infinite initial condition needs several edits: the
// unedited set gives 0.001 x 10 x 40 = 0.4 as the exponent, the edited one 1 x 20 x 40 = 800,
// which is beyond the limit of 709.78 for a double.
void tst_program::badParameterFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    // The grid element is never closed, so the text is not well-formed and no element can be
    // looked up in it.
    QTest::newRow("not XML") << QByteArray("<kelvaraHJB2D><grid></kelvaraHJB2D>")
                             << "XML content can't be read.";
    QTest::newRow("missing tag") << smallParameters({{"<timeStep>3</timeStep>", ""}})
                                 << "Missing element solver/timeStep.";
    // XML names are case-sensitive, so NY does not count as Ny and the element is reported as
    // missing.
    QTest::newRow("misspelt tag") << smallParameters({{"<Ny>4</Ny>", "<NY>4</NY>"}})
                                  << "Missing element grid/Ny.";
    // The search text includes the "<" that follows the value. It therefore matches the complete
    // value 0 and not the first digit of a longer number.
    QTest::newRow("fraction") << smallParameters(
                                     {{"<numberOfPolicyIterations>0<", "<numberOfPolicyIterations>1.5<"}})
                              << "Element solver/numberOfPolicyIterations: \"1.5\" is not a whole number.";
    QTest::newRow("unknown spot model")
        << smallParameters({{">EXP_OU<", ">OU<"}})
        << "Element spot/spotModel: \"OU\" is not one of EXP_OU, EXP_OU2, EXP_CIR, "
           "EXP_OUVG.";
    QTest::newRow("one spot point") << smallParameters({{"<Ny>4</Ny>", "<Ny>1</Ny>"}})
                                    << "Element grid/Ny: 1 points; each grid dimension needs at least 2.";
    // The small set has two power plants. Removing one emission rate leaves the counts 2, 2 and 1,
    // so the lists can no longer be paired plant by plant.
    QTest::newRow("plant lists differ") << smallParameters({{"<emissionRate>0.4</emissionRate>", ""}})
                                        << "Element powerArray: the power plants give 2 capacity, 2 cost and "
                                           "1 emissionRate values; each powerPlant "
                                           "needs one of each.";
    QTest::newRow("negative spot scale")
        << smallParameters({{"<spotScale>40<", "<spotScale>-40<"}})
        << "Element spot/spotScale: -40 is not positive; the spot scale must be.";
    // Refused before the application object, not by the time-step process after start-up.
    QTest::newRow("time step 0") << smallParameters({{"<timeStep>3<", "<timeStep>0<"}})
                                 << "Element solver/timeStep: 0 is not positive; the time step must be at "
                                    "least 1 hour.";
    // exp(20 x 40) is +inf at the largest emission: no file of NaN, no view of infinite values.
    QTest::newRow("initial condition not finite")
        << smallParameters({{"<elasticityOfTheUtilityFunction>0.001<", "<elasticityOfTheUtilityFunction>1<"},
                            {"<taxRate>10<", "<taxRate>20<"},
                            {"<theta>0<", "<theta>1<"}})
        << "Elements utility/elasticityOfTheUtilityFunction (1), tax/taxRate (20) and grid/emissionMax (40): "
           "the initial condition exp(elasticity x taxRate x emission) is not finite at the emission 40 of "
           "the grid; the product of the three must stay below 709.78.";
    QTest::newRow("EXP_OU2") << smallParameters({{">EXP_OU<", ">EXP_OU2<"}})
                             << "Element spot/spotModel: EXP_OU2 is not supported by kelvaraHJB2D (its model "
                                "needs the state {S, X}, the schemes give it S only); use EXP_OU, EXP_CIR or "
                                "EXP_OUVG.";
    QTest::newRow("elasticity 0") << smallParameters({{"<elasticityOfTheUtilityFunction>0.001<",
                                                       "<elasticityOfTheUtilityFunction>0<"}})
                                  << "Element utility/elasticityOfTheUtilityFunction: 0; the indifference "
                                     "price needs an elasticity that "
                                     "is not 0.";
    // Both ends of the range are allowed: the small set uses 0 and the row with the infinite
    // initial condition uses 1.
    QTest::newRow("theta 10") << smallParameters({{"<theta>0<", "<theta>10<"}})
                              << "Element solver/theta: 10 is outside [0, 1] (0 fully implicit, 1 fully "
                                 "explicit).";
    // Together with the row for -40 this fixes the bound as strict: zero is refused with the same
    // message as a negative scale.
    QTest::newRow("spot scale 0") << smallParameters({{"<spotScale>40<", "<spotScale>0<"}})
                                  << "Element spot/spotScale: 0 is not positive; the spot scale must be.";
    // About 25,000 levels overflowed the DOM parser's stack.
    QTest::newRow("nested 25000 deep")
        << QByteArray("<a>").repeated(25000) + QByteArray("</a>").repeated(25000)
        << "XML content can't be read.";
}

void tst_program::badParameterFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    // This marker stands in the text when an edit did not fit the small parameter set. The check
    // ends the row at once, since a run on such a text would say nothing about the bad value the
    // row is meant to test.
    QVERIFY(!text.startsWith("edit not applicable"));
    const QString work = dir.filePath(QString("bad-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    QDir().mkpath(work);
    QVERIFY(writeFile(work + "/params.xml", text));
    // The parameter set names small.vf as its output, so this is the file that a run would replace
    // if it went on in spite of the bad parameters.
    QVERIFY(writeFile(work + "/small.vf", "an older file"));
    const ProgramRun run = runProgram({"params.xml"}, work);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(!run.crashed, qPrintable(run.output));
    QVERIFY2(run.output.split('\n').contains(message), qPrintable(run.output));
    // The parameters must be refused before the initial step reports anything, not just before the
    // time loop.
    QVERIFY(!run.output.contains("Init = "));
    // Refused before anything runs: the file of an earlier run is untouched.
    QFile old(work + "/small.vf");
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("an older file"));

    // A file that does not exist must give a message of its own, distinct from the one for content
    // that cannot be read.
    const ProgramRun missing = runProgram({"missing.xml"}, work);
    QCOMPARE(missing.exitCode, 2);
    QVERIFY2(missing.output.split('\n').contains("XML document can't be opened."),
             qPrintable(missing.output));
}

void tst_program::missingProcessTypes_data()
{
    QTest::addColumn<QStringList>("plugins");
    QTest::addColumn<QString>("missing");

    // The order matters: the boundary scheme stands last, so that mid(0, 4) in the second row
    // drops exactly that plugin. A new entry at the end would change which type that row leaves
    // out.
    const QStringList hjb{
        "kelvaraHJB2DTimeStepCalculationPlugin", "kelvaraHJB2DInitialConditionsExpUtilityPlugin",
        "kelvaraHJB2DNeumannBoundaryConditionsPlugin", "kelvaraHJB2DDiscreteSchemePosCenterPlugin",
        "kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPlugin"};
    // All five types of the list are missing here, and the message is expected to name the
    // time-step process.
    QTest::newRow("only the solver") << QStringList{"kelvaraSparseSystemSolverSparskitGMRESPlugin"}
                                     << "kelvaraHJB2DTimeStepCalculation";
    QTest::newRow("no boundary scheme")
        << (QStringList(hjb.mid(0, 4)) << "kelvaraSparseSystemSolverSparskitGMRESPlugin")
        << "kelvaraHJB2DDiscreteSchemePosBoundaryNeumann";
    QTest::newRow("no solver") << hjb << "kelvaraSparseSystemSolverSparskitGMRES";
}

// Builds a plugin folder that holds only the plugins of the row and stores its path for the
// program. Each row must keep at least one plugin that loads: a folder that gives none sends the
// program to its default path, where the missing type would be found after all.
void tst_program::missingProcessTypes()
{
    QFETCH(QStringList, plugins);
    QFETCH(QString, missing);
    const QString work = dir.filePath(QString("types-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    QDir().mkpath(work + "/plugins");
    for (const QString &plugin : plugins) {
        // The shared-library name is built from the plugin name, which is the process type with
        // "Plugin" added: the type kelvaraHJB2DTimeStepCalculation comes from
        // libkelvaraHJB2DTimeStepCalculationPlugin.so.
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
    // Crank-Nicolson with a volatility of 1e100: the CFL rule gives a step of about 1e-201 hours, far more
    // steps than can be counted, and the time-step process refuses it.
    const QString work = dir.filePath("failing");
    QDir().mkpath(work);
    QVERIFY(writeFile(work + "/small.xml", smallParameters({{"<theta>0<", "<theta>0.5<"},
                                                           {"<volatility>0.05<", "<volatility>1e100<"}})));
    const ProgramRun run = runProgram({"small.xml"}, work);
    QCOMPARE(run.exitCode, 2);
    // This line comes from the program, which turns the process's return value 1 into its own exit
    // code 2.
    QVERIFY2(run.output.split('\n').contains(
                 "The process kelvaraHJB2DTimeStepCalculation failed (update returned 1)."),
             qPrintable(run.output));
    // The process's own Error line reaches the console too.
    QVERIFY2(run.output.contains("kelvaraHJB2DTimeStepCalculation: the time step"), qPrintable(run.output));
    // A failed process must not leave a value-function file that could be taken for a result.
    QVERIFY(!QFile::exists(work + "/small.vf"));
}

// The first path has a parent folder that does not exist, the second is itself a folder. Neither
// can be opened for writing even by root, whom file permissions alone would not stop.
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
    // The angle brackets tie the edit to the complete element value, and the replacement has to
    // put them back to keep the XML well-formed.
    QVERIFY(writeFile(work + "/small.xml", smallParameters({{">small.vf<", ">" + fileName + "<"}})));
    const ProgramRun run = runProgram({"small.xml"}, work);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.crashed);
    QVERIFY2(run.output.contains("The value-function file " + fileName + ": cannot be opened for writing"),
             qPrintable(run.output));
    // Refused before the time loop.
    QVERIFY(run.output.contains("Init = "));
    // The output file is tried after the initial step and before the first time step, so a wrong
    // path does not cost a whole computation.
    QVERIFY(!run.output.contains("time  0"));
}

// These targets are refused on the parameters alone, before "Init = ", whereas the paths of
// unwritableValueFunctionFile fail later, when the file is opened.
void tst_program::refusedValueFunctionFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");
    QTest::newRow("a FIFO") << "fifo"
                            << "Element simulation/valueFunctionFileName: \"fifo\" is not a regular file (a "
                               "device, a FIFO or a socket); name a regular file.";
    QTest::newRow("the parameter file") << "small.xml"
                                        << "Element simulation/valueFunctionFileName: \"small.xml\" is the "
                                           "parameter file itself.";
}

// A save file renamed over the target would replace the FIFO or the parameters by a regular file.
void tst_program::refusedValueFunctionFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    const QString work = dir.filePath(QString("refused-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    QDir().mkpath(work);
    // Created in both rows, though only the first names it as the output. Opening a FIFO for
    // writing normally waits for a reader, and there is none here, so a program that opened it
    // before checking its type could hang.
    QCOMPARE(::mkfifo(QFile::encodeName(work + "/fifo").constData(), 0600), 0);
    // Kept in a variable because the end of the test compares the file on disk with it byte by
    // byte.
    const QByteArray parameters = smallParameters({{">small.vf<", ">" + fileName + "<"}});
    QVERIFY(writeFile(work + "/small.xml", parameters));
    const ProgramRun run = runProgram({"small.xml"}, work);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.output.split('\n').contains(message), qPrintable(run.output));
    QVERIFY(!run.output.contains("Init = "));
    struct stat fifo;
    QCOMPARE(::stat(QFile::encodeName(work + "/fifo").constData(), &fifo), 0);
    // The name must still belong to a FIFO; mere existence would not show whether a regular file
    // had taken its place.
    QVERIFY(S_ISFIFO(fifo.st_mode));
    QFile kept(work + "/small.xml");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), parameters);
}

// A value-function file on a full file system: a small tmpfs in a mount namespace of its own, filled up.
void tst_program::fullDisk()
{
    const QString unshare = QStandardPaths::findExecutable("unshare");
    // Mounting needs root, and the mount namespace needs the unshare tool. Without either the case
    // is skipped and not counted as a failure.
    if (::geteuid() != 0 || unshare.isEmpty())
        QSKIP("needs root and unshare(1) to mount a small file system");
    const QString work = dir.filePath("full");
    QDir().mkpath(work + "/disk");
    // The output path is relative to the work folder and leads into the mount point, so only the
    // value-function file meets the full disk; the parameters stay outside.
    QVERIFY(writeFile(work + "/small.xml", smallParameters({{">small.vf<", ">disk/small.vf<"}})));
    // Exit code 77 is kept for a failed mount, as the program's own codes here are 0, 1 and 2. dd
    // writes blocks of 4096 bytes until the 64 KiB are used up, at most 16 of them; its error at
    // that point is expected, and the semicolon lets the script go on. exec replaces the shell
    // with the program, so that the exit code seen by the test is the program's. "$0" is the
    // argument that follows the script text, here the program path.
    const QString script =
        QStringLiteral("mount -t tmpfs -o size=64k kelvara-test disk || exit 77; "
                       "dd if=/dev/zero of=disk/filler bs=4096 2>/dev/null; exec \"$0\" small.xml");
    // With -m the mount exists only in the namespace of this run and disappears with its last
    // process, so the temporary folder can be deleted normally afterwards.
    const ProgramRun run =
        runCommand(unshare, {"-m", "sh", "-c", script, programPath()}, work, programEnvironment(work));
    if (run.exitCode == 77)
        QSKIP("no tmpfs can be mounted here");
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(!run.crashed, qPrintable(run.output));
    QVERIFY2(
        run.output.contains(
            "The value-function file disk/small.vf needs 1364 bytes, but the disk holding it has 0 bytes "
            "free (the disk is full)."),
        qPrintable(run.output));
    // The free space is compared with the size needed before the time loop starts, so the lack of
    // space does not show up only after the computation.
    QVERIFY(!run.output.contains("time  0"));
}

// A file-size limit reached in the middle of the value-function file: the write's own error is reported,
// and the process is not ended by the limit's signal.
void tst_program::fileSizeLimit()
{
    const QString work = dir.filePath("limit");
    QDir().mkpath(work);
    QVERIFY(writeFile(work + "/small.xml", smallParameters()));
    // The first view is open when the file fails: Mesa's allocations cannot be attributed (as in the runs).
    QProcessEnvironment environment = programEnvironment(work);
    // ASAN_OPTIONS is a list separated by colons. Options that are already set are kept, and the
    // colon is added only when there is something in front of it.
    const QString asan = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=0");
    // One block of 512 bytes; the file needs 1364.
    const ProgramRun run = runCommand(
        "/bin/sh", {"-c", "ulimit -f 1 && exec \"$0\" small.xml", programPath()}, work, environment);
    // By default the system kills a process that writes past its file-size limit. An ordinary exit
    // shows that the signal did not end the program and that the failed write came back to it as
    // an error.
    QVERIFY2(!run.crashed, qPrintable(run.output));
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(
        run.output.contains("The value-function file small.vf: cannot be written: File too large (the file "
                            "passes the largest size this process may write, ulimit -f)"),
        qPrintable(run.output));
    // The pattern also covers names that continue after small.vf, and hidden files are included,
    // so neither a partly written result nor a temporary save file beside it may remain.
    QVERIFY(QDir(work).entryList({"small.vf*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// The guiless main creates only a QCoreApplication, so the test process opens no display
// connection of its own and only the started programs use the X server. The moc output is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_program)
#include "tst_program.moc"
