// Generated skeletons build against this build tree through its "mox" and "kelvara" CMake packages, and
// the Process skeleton loads: its plugin registers a process that the factory creates and runs.

#include "kelvaraPluginGenerator.h"

#include <moxCore/moxAbstractProcess>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPlugin>
#include <moxCore/moxPluginManager>

#include <QtTest>

class tst_skeleton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void builds_data();
    void builds();
    void loads();
    void cleanupTestCase();

private:
    // Runs the program in the directory; false, with its output as the failure text, when it fails.
    bool command(const QString &program, const QStringList &arguments, const QString &directory);
    bool buildSkeleton(const QString &type, const QString &root, QString *library);

    QTemporaryDir dir;
    QString buildDir;
    QString failure;
};

void tst_skeleton::initTestCase()
{
    Q_INIT_RESOURCE(template);
    buildDir = qEnvironmentVariable("KELVARA_BUILD_DIR");
    QVERIFY2(QFile::exists(buildDir + "/lib/cmake/mox/moxConfig.cmake"), qPrintable(buildDir));
    QVERIFY(!QStandardPaths::findExecutable("cmake").isEmpty());
    QVERIFY(dir.isValid());
}

void tst_skeleton::cleanupTestCase()
{
    moxPluginManager::instance()->uninitialize();
}

bool tst_skeleton::command(const QString &program, const QStringList &arguments, const QString &directory)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The compilers and CMake run as they would for a developer.
    for (const char *name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "LD_PRELOAD"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(280000)) {
        process.kill();
        process.waitForFinished();
        failure = program + " did not finish";
        return false;
    }
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        failure = program + " " + arguments.join(' ') + " failed:\n" + output.right(4000);
        return false;
    }
    return true;
}

bool tst_skeleton::buildSkeleton(const QString &type, const QString &root, QString *library)
{
    const QString out = dir.filePath(type);
    QDir().mkpath(out);
    kelvaraPluginGenerator generator;
    generator.setOutputDirectory(out);
    generator.setType(type);
    generator.setPrefix("ab");
    generator.setRoot(root);
    if (!generator.run()) {
        failure = "generation failed";
        return false;
    }
    const QString source = out + "/ab" + root;
    const QString build = source + "/build";
    QStringList configure{"-S", source, "-B", build, "-DCMAKE_PREFIX_PATH=" + buildDir};
    const QString ccache = QStandardPaths::findExecutable("ccache");
    if (!ccache.isEmpty())
        configure << "-DCMAKE_CXX_COMPILER_LAUNCHER=" + ccache;
    if (!command("cmake", configure, out) || !command("cmake", {"--build", build, "-j2"}, out))
        return false;
    *library = build + "/libab" + root + "Plugin.so";
    if (!QFile::exists(*library)) {
        failure = "no " + *library;
        return false;
    }
    return true;
}

void tst_skeleton::builds_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("root");
    QTest::newRow("Data") << "Data"
                          << "Density";
    QTest::newRow("View") << "View"
                          << "Chart";
    QTest::newRow("HJB discrete scheme") << "HJBAbstractDiscreteScheme"
                                         << "Scheme";
    QTest::newRow("HJB initial conditions") << "HJBAbstractInitialConditions"
                                            << "Start";
}

void tst_skeleton::builds()
{
    QFETCH(QString, type);
    QFETCH(QString, root);
    QString library;
    QVERIFY2(buildSkeleton(type, root, &library), qPrintable(failure));
}

void tst_skeleton::loads()
{
    QString library;
    QVERIFY2(buildSkeleton("Process", "SpotModel", &library), qPrintable(failure));
    // The documentation inputs were configured by mox_build_doc.
    QVERIFY(QFile::exists(QFileInfo(library).path() + "/abSpotModelPlugin.doxyfile"));
    QVERIFY(QFile::exists(QFileInfo(library).path() + "/abSpotModelPlugin.qhcp"));

    moxPluginManager *manager = moxPluginManager::instance();
    manager->loadPlugin(library);
    QStringList names;
    for (moxPlugin *plugin : manager->plugins())
        names << plugin->name();
    QVERIFY2(names.contains("abSpotModelPlugin"), qPrintable(names.join(", ")));
    QVERIFY(manager->plugin("abSpotModelPlugin"));
    QCOMPARE(manager->plugin("abSpotModelPlugin")->types(), QStringList{"abSpotModel"});

    moxAbstractProcessFactory *factory = moxAbstractProcessFactory::instance();
    QVERIFY(factory->implementations("moxAbstractProcess").contains("abSpotModel"));
    moxAbstractProcess *process = factory->create("abSpotModel");
    QVERIFY(process);
    QCOMPARE(process->identifier(), QString("abSpotModel"));
    QCOMPARE(process->update(), 0);
    delete process;
}

QTEST_GUILESS_MAIN(tst_skeleton)
#include "tst_skeleton.moc"
