// kelvaraPluginGenerator run as a user runs it: help, console generation and usage errors, without display.

#include <QtTest>

// Starts the generator's executable from the build tree as a child process and checks its exit
// code, both output channels and the files it leaves. The tests go through run, which hides the
// display settings and uses the shared temporary directory as working directory; those that
// generate pass an output directory of their own. Qt Test calls initTestCase first, which sets the
// program path that run needs. Help and usage errors are compared with the whole text in usage, so
// a change to the program's help has to be repeated there.
class tst_program : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void help_data();
    void help();
    void consoleGeneration();
    void consoleWithoutName();
    void usageErrors_data();
    void usageErrors();
    void quiet();
    void unknownTypeWritesNothing();
    void valueAfterEqualSign();

private:
    // What one run left behind. The exit code stays -1 when the program did not start or finish in
    // time and is -2 after a crash, so neither can pass for an expected 0 or 1.
    struct Run
    {
        int exitCode = -1;
        QString output;
        QString errors;
    };
    Run run(const QStringList &arguments);
    static QStringList usage();

    QString program;
    QTemporaryDir dir;
};

void tst_program::initTestCase()
{
    // The path comes from the environment, so a wrong or unset variable shows up in the check
    // below, which prints the path it tried. When this function fails, Qt Test skips the tests.
    program = qEnvironmentVariable("KELVARA_BUILD_DIR") + "/bin/kelvaraPluginGenerator";
    QVERIFY2(QFile::exists(program), qPrintable(program));
    QVERIFY(dir.isValid());
}

tst_program::Run tst_program::run(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display and no platform chosen, a run succeeds only if console mode needs no window
    // system.
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    process.start(program, arguments);
    Run result;
    // The wait also returns false when the program could not be started. After a timeout the
    // process is killed and waited for, so that the QProcess is not destroyed while its child
    // still runs.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // An exit code means something only after a normal exit, so the status is looked at first.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    // The channels are read apart because the tests tell usage text on standard output from
    // reports on standard error.
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

QStringList tst_program::usage()
{
    // The expected output split at newlines. The first line repeats the full path that run starts,
    // and the two empty strings at the end stand for a line end followed by one blank line.
    return {"Usage: " + qEnvironmentVariable("KELVARA_BUILD_DIR") +
                "/bin/kelvaraPluginGenerator --help | --console --output path --name pluginName "
                "--class className --type typeName [--prefix prefix] [--root rootName] [--quiet]",
            "",
            "Without --console the generator's window opens.",
            "",
            "--help                Displays this message.",
            "--console             Generates on the console instead of opening the window.",
            "--output [path]       Output directory for the plugin skeleton.",
            "--name [pluginName]   Name of the plugin.",
            "--class [className]   Abstract class name of the plugin.",
            "--type [typeName]     Type to use for the plugin, one of:",
            "                      Data, Process, View,",
            "                      HJBAbstractSpotExtractor, HJBAbstractEmissionExtractor, HJBAbstractWealthExtractor,",
            "                      HJBAbstractControlExtractor, HJBAbstractDiscreteScheme, HJBAbstractInitialConditions.",
            "--prefix [prefix]     Prefix of the plugin name, in lower case in the name.",
            "--root [rootName]     Rest of the plugin name; the folder and classes take the name.",
            "--quiet               Process quietly (non gui generation only).",
            "",
            ""};
}

void tst_program::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("alone") << QStringList{"--help"};
    // Everything needed for generation is present, yet --help at the very end must win.
    QTest::newRow("with every value")
        << QStringList{"--console", "--output", ".",        "--name", "x",      "--class", "y",
                       "--type",    "Process",  "--prefix", "ab",     "--root", "Spot",    "--help"};
}

void tst_program::help()
{
    QFETCH(QStringList, arguments);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.output.split('\n'), usage());
    QCOMPARE(result.errors, QString());
    // The output "." is the working directory that run sets, so a skeleton would have appeared in
    // dir.
    QVERIFY(!QFile::exists(dir.filePath("abSpot")));
}

void tst_program::consoleGeneration()
{
    QTemporaryDir out;
    const Run result = run({"--console", "--output", out.path(), "--name", "x", "--class", "y", "--type",
                            "Process", "--prefix", "ab", "--root", "Spot"});
    QCOMPARE(result.exitCode, 0);
    // The values are echoed on standard error, not standard output. The last empty entry comes
    // from the closing newline.
    QCOMPARE(result.errors.split('\n'), QStringList({"output =  " + out.path(), "name =  x", "class =  y",
                                                     "type =  Process", "Generation succeeded.", ""}));
    // Counts plain files at the top of the folder; subfolders and hidden files are left out.
    QCOMPARE(QDir(out.path() + "/abSpot").entryList(QDir::Files).size(), 10);
}

void tst_program::consoleWithoutName()
{
    QTemporaryDir out;
    // Without --prefix and --root there is no folder name. The value of --name does not replace
    // them: consoleGeneration also passes "x" and still gets abSpot.
    const Run result =
        run({"--console", "--output", out.path(), "--name", "x", "--class", "y", "--type", "Process"});
    QCOMPARE(result.exitCode, 1);
    const QStringList lines = result.errors.split('\n');
    // Skips the four echoed lines for output, name, class and type.
    QCOMPARE(lines.mid(4), QStringList({"kelvaraPluginGenerator: unable to create target directory.",
                                        "Plugin generation: Generation failed.", ""}));
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_program::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("output alone") << QStringList{"--console", "--output", "/tmp"};
    // An option at the very end gets no value, so this counts as a missing output directory.
    QTest::newRow("output as the last argument")
        << QStringList{"--console", "--name", "x", "--class", "y", "--type", "Process", "--output"};
    QTest::newRow("no class") << QStringList{"--console", "--output", "/tmp", "--name",
                                             "x",         "--type",   "Data"};
}

void tst_program::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 1);
    // The text is the same as for --help and on the same channel; only the exit code of 1 tells
    // the two apart.
    QCOMPARE(result.output.split('\n'), usage());
    QCOMPARE(result.errors, QString());
}

void tst_program::quiet()
{
    QTemporaryDir out;
    Run result = run({"--console", "--quiet", "--output", out.path(), "--name", "x", "--class", "y", "--type",
                      "Process", "--prefix", "ab", "--root", "Spot"});
    QCOMPARE(result.exitCode, 0);
    // Quiet drops the echoed values and the success line, which consoleGeneration expects without
    // it.
    QCOMPARE(result.errors, QString());
    QVERIFY(QFile::exists(out.path() + "/abSpot/abSpot.h"));

    // The generator's own reports stay.
    result = run({"--console", "--quiet", "--output", out.path(), "--name", "x", "--class", "y", "--type",
                  "Process", "--prefix", "ab", "--root", "Spot"});
    // The folder from the first run is still there, so the same command now fails. The closing
    // "Generation failed." line is left out by --quiet, but the two reports naming the cause are
    // not.
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.errors, QString("kelvaraPluginGenerator: unable to create target directory.\n"
                                    "kelvaraPluginGenerator: " + out.path() + "/abSpot exists already.\n"));
}

void tst_program::unknownTypeWritesNothing()
{
    QTemporaryDir out;
    // All required values are given, so this is no usage error; the type is refused during
    // generation.
    const Run result = run({"--console", "--output", out.path(), "--name", "x", "--class", "y", "--type",
                            "Foo", "--prefix", "ab", "--root", "Spot"});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.errors.contains("kelvaraPluginGenerator: unknown plugin type \"Foo\"; the types are Data, "),
             qPrintable(result.errors));
    QVERIFY(result.errors.endsWith("Plugin generation: Generation failed.\n"));
    // The refusal has to come before the plugin folder is created, not only before its files are
    // written.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_program::valueAfterEqualSign()
{
    QTemporaryDir out;
    // Mixes both ways of giving a value in one command line.
    const Run result = run({"--console", "--output=" + out.path(), "--name", "x", "--class", "y",
                            "--type=Data", "--prefix=ab", "--root=Spot"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.errors.contains("type =  Data\n"));
    QVERIFY(QFile(out.path() + "/abSpot/abSpot.h").size() > 0);
    QFile header(out.path() + "/abSpot/abSpot.h");
    QVERIFY(header.open(QIODevice::ReadOnly));
    // The base class shows which type took effect: Data gives moxAbstractData.
    QVERIFY(header.readAll().contains("public moxAbstractData"));
}

QTEST_GUILESS_MAIN(tst_program)
#include "tst_program.moc"
