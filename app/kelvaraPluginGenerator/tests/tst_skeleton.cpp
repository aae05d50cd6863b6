// Generated skeletons of every offered type build against this build tree through its "mox" and
// "kelvara" CMake packages and load: each plugin registers a type that its factory creates.

#include "kelvaraPluginGenerator.h"

#include <moxCore/moxAbstractData>
#include <moxCore/moxAbstractDataFactory>
#include <moxCore/moxAbstractProcess>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxAbstractView>
#include <moxCore/moxAbstractViewFactory>
#include <moxCore/moxPlugin>
#include <moxCore/moxPluginManager>

#include <QtTest>

#include <memory>

// Generates a skeleton for each plugin type, builds it with CMake, loads the library and creates
// an object through the matching factory. For each row, builds calls buildSkeleton, which runs the
// generator inside this process and then uses command for the configure and build steps. A step
// that fails returns false and leaves its reason in failure for the caller to print. The plugin
// manager and the factories are shared by the rows and nothing is unloaded between them, so each
// row needs a plugin name of its own.
class tst_skeleton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void builds_data();
    void builds();
    void cleanupTestCase();

private:
    // Runs the program in the directory; false, with its output as the failure text, when it fails.
    bool command(const QString &program, const QStringList &arguments, const QString &directory);
    bool buildSkeleton(const QString &type, const QString &root, QString *library);

    // Holds the sources, builds and libraries of all rows. It is removed with the test object,
    // after cleanupTestCase, so the libraries are still on disk when the manager is uninitialized.
    QTemporaryDir dir;
    QString buildDir;
    // Reason for the last failed step. It is not cleared on success, so read it only after a
    // function returned false.
    QString failure;
};

void tst_skeleton::initTestCase()
{
    // Registers the resource collection named template by hand, as Qt requires when resources are
    // linked in from a static library.
    Q_INIT_RESOURCE(template);
    buildDir = qEnvironmentVariable("KELVARA_BUILD_DIR");
    // A missing package file is reported once here; otherwise each row would fail in its configure
    // step.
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
    // Puts errors and normal messages into one stream in the order they were written, so the
    // failure text reads like a console.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The compilers and CMake run as they would for a developer.
    for (const char *name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "LD_PRELOAD"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Allows 280 seconds for each command, and a row runs two. The wait also returns false when
    // the program could not be started, so the text below covers that case too.
    if (!process.waitForFinished(280000)) {
        process.kill();
        process.waitForFinished();
        failure = program + " did not finish";
        return false;
    }
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // Keeps the last 4000 characters, since a long build log would bury the end where the
        // failed step stops.
        failure = program + " " + arguments.join(' ') + " failed:\n" + output.right(4000);
        return false;
    }
    return true;
}

// Goes from type and root name to a built library. The path in library is meaningful only when
// this returns true; on false, failure holds the reason.
bool tst_skeleton::buildSkeleton(const QString &type, const QString &root, QString *library)
{
    // One folder per type keeps the skeletons and their builds apart.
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
    // The prefix set above and the root form the name: root Density gives the folder abDensity and
    // the library libabDensityPlugin.so.
    const QString source = out + "/ab" + root;
    const QString build = source + "/build";
    // The prefix path lets find_package search the build tree, so the packages need not be
    // installed.
    QStringList configure{"-S", source, "-B", build, "-DCMAKE_PREFIX_PATH=" + buildDir};
    // Optional: the path is empty when ccache is not found, and the compiler then runs directly.
    const QString ccache = QStandardPaths::findExecutable("ccache");
    if (!ccache.isEmpty())
        configure << "-DCMAKE_CXX_COMPILER_LAUNCHER=" + ccache;
    // The build starts only after a successful configure, so failure describes the first step that
    // went wrong.
    if (!command("cmake", configure, out) || !command("cmake", {"--build", build, "-j2"}, out))
        return false;
    *library = build + "/libab" + root + "Plugin.so";
    // A build can succeed and still put its library under another name or folder, so the file
    // itself is looked for.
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
    // The interface the type registers under with its factory.
    QTest::addColumn<QString>("interface");
    QTest::newRow("Data") << "Data"
                          << "Density"
                          << "moxAbstractData";
    QTest::newRow("Process") << "Process"
                             << "SpotModel"
                             << "moxAbstractProcess";
    QTest::newRow("View") << "View"
                          << "Chart"
                          << "moxAbstractView";
    // From here on the interfaces are kelvara classes, but builds still finds these types in the
    // process factory.
    QTest::newRow("HJB spot extractor") << "HJBAbstractSpotExtractor"
                                        << "SpotDrift"
                                        << "kelvaraHJBAbstractSpotExtractor";
    QTest::newRow("HJB emission extractor") << "HJBAbstractEmissionExtractor"
                                            << "EmissionDrift"
                                            << "kelvaraHJBAbstractEmissionExtractor";
    QTest::newRow("HJB wealth extractor") << "HJBAbstractWealthExtractor"
                                          << "WealthDrift"
                                          << "kelvaraHJBAbstractWealthExtractor";
    QTest::newRow("HJB control extractor") << "HJBAbstractControlExtractor"
                                           << "Dispatch"
                                           << "kelvaraHJBAbstractControlExtractor";
    QTest::newRow("HJB discrete scheme") << "HJBAbstractDiscreteScheme"
                                         << "Scheme"
                                         << "kelvaraHJBAbstractDiscreteScheme";
    QTest::newRow("HJB initial conditions") << "HJBAbstractInitialConditions"
                                            << "Start"
                                            << "kelvaraHJBAbstractInitialConditions";
}

// Every type the generator offers builds, and its plugin loads and registers a type that its factory
// creates, derived from the interface.
void tst_skeleton::builds()
{
    QFETCH(QString, type);
    QFETCH(QString, root);
    QFETCH(QString, interface);
    QString library;
    QVERIFY2(buildSkeleton(type, root, &library), qPrintable(failure));
    const QString plugin = "ab" + root + "Plugin";
    const QString typeName = "ab" + root;
    // The documentation inputs were configured by mox_build_doc.
    QVERIFY(QFile::exists(QFileInfo(library).path() + "/" + plugin + ".doxyfile"));
    QVERIFY(QFile::exists(QFileInfo(library).path() + "/" + plugin + ".qhcp"));

    moxPluginManager *manager = moxPluginManager::instance();
    manager->loadPlugin(library);
    // Collects the names first so that a failure lists what was loaded instead.
    QStringList names;
    for (moxPlugin *loaded : manager->plugins())
        names << loaded->name();
    QVERIFY2(names.contains(plugin), qPrintable(names.join(", ")));
    QVERIFY(manager->plugin(plugin));
    // Exactly one type is expected, named like the plugin without "Plugin": abDensityPlugin
    // registers abDensity.
    QCOMPARE(manager->plugin(plugin)->types(), QStringList{typeName});

    // Data and View have factories of their own; Process and the HJB types share the last branch.
    if (type == "Data") {
        moxAbstractDataFactory *factory = moxAbstractDataFactory::instance();
        QVERIFY(factory->implementations(interface).contains(typeName));
        // The test owns what the factory creates and deletes it at the end of the branch, while
        // the plugin holding its code is still loaded.
        std::unique_ptr<moxAbstractData> data(factory->create(typeName));
        QVERIFY(data);
        QCOMPARE(data->identifier(), typeName);
    } else if (type == "View") {
        moxAbstractViewFactory *factory = moxAbstractViewFactory::instance();
        QVERIFY(factory->implementations(interface).contains(typeName));
        std::unique_ptr<moxAbstractView> view(factory->create(typeName));
        QVERIFY(view);
        QCOMPARE(view->identifier(), typeName);
    } else {
        moxAbstractProcessFactory *factory = moxAbstractProcessFactory::instance();
        // The failure text lists the implementations of all interfaces, which shows a type
        // registered under the wrong one.
        QVERIFY2(factory->implementations(interface).contains(typeName),
                 qPrintable(factory->implementations().join(", ")));
        std::unique_ptr<moxAbstractProcess> process(factory->create(typeName));
        QVERIFY(process);
        // Compares by class name through the meta-object, so the HJB interfaces can be checked
        // without including their headers.
        QVERIFY(process->inherits(qPrintable(interface)));
        QCOMPARE(process->identifier(), typeName);
        // A freshly generated process must already run and report 0, before anyone fills it in.
        QCOMPARE(process->update(), 0);
    }
}

// Provides only a QCoreApplication, so the view plugin too has to load and create its object
// without a GUI application.
QTEST_GUILESS_MAIN(tst_skeleton)
#include "tst_skeleton.moc"
