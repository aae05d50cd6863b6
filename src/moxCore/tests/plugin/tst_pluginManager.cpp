/*
 * Drives the one shared plugin manager through loading, rescanning, unloading and path selection,
 * against a temporary folder of copied plugins. The test functions run in declaration order and
 * build on each other: manager, process factory and settings outlive each function, so the plugin
 * loaded in loadDirectory() is still there for the rescans and goes in uninitializeUnloadsAll().
 * From loadAndUnloadByName() on, each function starts with no plugin loaded and leaves none
 * behind. Signal spies record what the manager announces and log captures what it writes; both are
 * compared with expected lists.
 */
#include "../moxCoreLogCapture.h"

#include <moxCore/moxAbstractData>
#include <moxCore/moxAbstractProcess>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPlugin>
#include <moxCore/moxPluginManager>
#include <moxMath/moxVector3D>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The directory comes from a macro set by the build. The lib prefix and .so suffix are fixed,
// which ties the test to platforms with that naming.
QString pluginFile(const QString &name)
{
    return QString(MOXCORE_TEST_PLUGIN_DIR) + "/lib" + name + ".so";
}

// Log lines without their trailing blank.
QStringList trimmed(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines)
        result << line.trimmed();
    return result;
}

// Takes the first argument of each recorded emission, in order of emission, so one list comparison
// checks count, content and order together. The spied signal must have at least one argument,
// since at(0) does not allow for an empty list.
QStringList spied(const QSignalSpy &spy)
{
    QStringList result;
    for (const QList<QVariant> &arguments : spy)
        result << arguments.at(0).toString();
    return result;
}

} // namespace

class tst_pluginManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pathSplitter_data();
    void pathSplitter();

    void metaTypesRegistered();
    void readSettingsWritesDefaultPath();
    void emptyPathLoadsNothing();
    void loadDirectory();
    void secondScanLoadsNothing_data();
    void secondScanLoadsNothing();
    void unloadUnknownPath();
    void uninitializeUnloadsAll();
    void loadAndUnloadByName();
    void pathFromSettings();
    void entryResolvedToLoadedFileListedOnce();
    void staleStoredPathLoadsTheDefaultPath_data();
    void staleStoredPathLoadsTheDefaultPath();

private:
    // Removed with its contents when the test object is destroyed, so the folder stays for the
    // whole run.
    QTemporaryDir root;
    // Set in initTestCase() and read by the data functions too, which therefore must not run
    // before it.
    QString directory;
    // The shared instance, not owned here; its path and its loaded plugins carry over from one
    // test function to the next.
    moxPluginManager *manager = nullptr;
};

// Prepares six entries for the scan: one plugin that loads, three that are turned down, a text
// file and an empty subdirectory. If a check fails here, Qt Test skips the test functions.
void tst_pluginManager::initTestCase()
{
    // Settings are isolated by the test runner.
    QVERIFY(!qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"));
    // Later tests clear and overwrite these settings, so the run stops here if they would land in
    // the user's own configuration.
    QVERIFY(QSettings("orvane", "mox").fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));

    QVERIFY(root.isValid());
    directory = root.filePath("plugins");
    QVERIFY(QDir().mkpath(directory + "/subdirectory"));
    // Copies into a folder of its own, so that a scan meets exactly the entries the tests count.
    for (const char *name :
         {"moxCoreTestProcessPlugin", "moxCoreTestFailingPlugin", "moxCoreTestForeignPlugin",
          "moxCoreTestOlderPlugin"})
        QVERIFY2(QFile::copy(pluginFile(name), directory + "/lib" + name + ".so"),
                 qPrintable(pluginFile(name)));
    QFile text(directory + "/notes.txt");
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a plugin\n");
    text.close();

    manager = moxPluginManager::instance();
    QCOMPARE(moxPluginManager::instance(), manager);
}

void tst_pluginManager::pathSplitter_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("directories");

    QTest::newRow("two directories") << "/usr/lib/mox:/opt/mox/plugins"
                                     << QStringList{"/usr/lib/mox", "/opt/mox/plugins"};
    // A colon after a single leading letter belongs to the element, so of the three colons only
    // the middle one splits. Backslashes come out as slashes.
    QTest::newRow("drive letters and backslashes")
        << "C:\\mox\\plugins:D:\\more" << QStringList{"C:/mox/plugins", "D:/more"};
    // The first colon follows a lone letter and stays; the second follows a longer text and
    // splits.
    QTest::newRow("absolute then relative with drive") << "c:/abs:rel" << QStringList{"c:/abs", "rel"};
    // The price of accepting drive letters: the relative directories a and b, joined by a colon,
    // come back as one element.
    QTest::newRow("one letter and colon read as a drive") << "a:b" << QStringList{"a:b"};
    // Five colons cut this text into six pieces, four of them empty; only /one and two remain.
    QTest::newRow("empty elements dropped") << "::/one::two:" << QStringList{"/one", "two"};
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("colons only") << ":::" << QStringList();
}

void tst_pluginManager::pathSplitter()
{
    QFETCH(QString, path);
    QFETCH(QStringList, directories);
    QCOMPARE(moxPluginManagerPathSplitter(path), directories);
}

// Looks the types up by string at run time. An unregistered name gives UnknownType, and the check
// then fails with that name as its message.
void tst_pluginManager::metaTypesRegistered()
{
    for (const char *name :
         {"moxAbstractObject", "moxAbstractObject*", "moxAbstractData", "moxAbstractData*", "moxVectorReal",
          "moxVectorReal*", "moxVector3DReal", "moxVector3DReal*", "moxQuaternionReal", "moxQuaternionReal*"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    // Known by name before any use of the types in this program.
    for (const char *name :
         {"moxVectorInteger", "moxVectorInteger*", "moxMatrixReal", "moxMatrixReal*", "moxMatrixSquareReal",
          "moxMatrixSquareReal*", "moxContainerVectorReal*", "moxContainerVectorVector3DReal"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    // The name and the C++ type must lead to one id; otherwise a QVariant made from the type would
    // not match a lookup by name.
    QCOMPARE(QMetaType::type("moxAbstractObject*"), qMetaTypeId<moxAbstractObject *>());
    QCOMPARE(QMetaType::type("moxAbstractData*"), qMetaTypeId<moxAbstractData *>());
    QCOMPARE(QMetaType::type("moxVector3DReal"), qMetaTypeId<moxVector3DReal>());

    // A registered vector travels through a QVariant by value.
    const QVariant value = QVariant::fromValue(moxVector3DReal(1, 2, 3));
    QCOMPARE(value.userType(), QMetaType::type("moxVector3DReal"));
    QCOMPARE(value.value<moxVector3DReal>()[2], 3.0);
}

// Needs a manager whose path is still null, so it has to run before the first setPath(). With
// nothing stored, readSettings() takes the plugins folder beside the program's own folder and
// stores it: a program in /opt/mox/bin gets /opt/mox/plugins.
void tst_pluginManager::readSettingsWritesDefaultPath()
{
    const QString expected = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../plugins");
    QVERIFY(manager->path().isNull());
    manager->readSettings();
    QCOMPARE(manager->path(), expected);
    QSettings settings("orvane", "mox");
    QCOMPARE(settings.value("plugins/path").toString(), expected);
}

// An empty but non-null path is a choice of its own: no plugins. Unlike the null QString used in
// pathFromSettings(), it neither sends the manager to the settings nor makes it store a default.
void tst_pluginManager::emptyPathLoadsNothing()
{
    // Drops the path stored by the previous test, so that the last check sees only what
    // initialize() might write.
    QSettings("orvane", "mox").clear();
    QSignalSpy loaded(manager, &moxPluginManager::loaded);
    manager->setPath("");
    manager->initialize();
    QVERIFY(manager->plugins().isEmpty());
    QCOMPARE(loaded.count(), 0);
    QVERIFY(!QSettings("orvane", "mox").contains("plugins/path"));
}

// One scan of the six entries: one plugin is loaded and announced, and the other five entries each
// give one loadError. The plugin is left loaded for the rescans that follow.
void tst_pluginManager::loadDirectory()
{
    // The lines compared below are logged at Trace, Warn and Debug, so the capture has to start at
    // Trace.
    moxCoreLogCapture log(moxLog::Trace);
    QSignalSpy loaded(manager, &moxPluginManager::loaded);
    QSignalSpy errors(manager, &moxPluginManager::loadError);
    manager->setPath(directory);
    manager->initialize();

    QCOMPARE(spied(loaded), QStringList{"moxCoreTestProcessPlugin"});
    const QStringList messages = spied(errors);
    // Six entries less the one that loads. The count also catches an entry that is reported twice.
    QCOMPARE(messages.size(), 5);
    // Entries come in name order, ignoring case.
    QCOMPARE(messages.at(0), QString("Unable to initialize moxCoreTestFailingPlugin plugin"));
    // Plugins of another interface, or of another version of this one, are refused before their code is
    // loaded.
    QCOMPARE(messages.at(1), "Plugin " + directory +
                                 "/libmoxCoreTestForeignPlugin.so was built against the plugin interface "
                                 "org.example.other/1.0, not com.orvane.mox/0.1.0 of this program: not loaded");
    QCOMPARE(messages.at(2), "Plugin " + directory +
                                 "/libmoxCoreTestOlderPlugin.so was built against the plugin interface "
                                 "com.orvane.mox/0.0.9, not com.orvane.mox/0.1.0 of this program: not loaded");
    // Only the start is compared; the reason after the dash is left open.
    QVERIFY2(messages.at(3).startsWith("Unable to load " + directory + "/notes.txt - "),
             qPrintable(messages.at(3)));
    QVERIFY2(messages.at(4).startsWith("Unable to load " + directory + "/subdirectory - "),
             qPrintable(messages.at(4)));
    // Each message is one QString item of its log line, between quotes; the refusals are Warn lines.
    const QStringList lines = trimmed(log.messages());
    QVERIFY(lines.contains("TRACE - \"" + messages.at(0) + "\""));
    QVERIFY2(lines.contains("WARN  - " + messages.at(1)), qPrintable(lines.join('\n')));
    QVERIFY(lines.contains("WARN  - " + messages.at(2)));
    QVERIFY(lines.contains("DEBUG - \"" + messages.at(3) + "\""));
    QVERIFY(lines.contains("DEBUG - \"" + messages.at(4) + "\""));
    QVERIFY(!manager->plugin("moxCoreTestOlderPlugin"));

    QCOMPARE(manager->plugins().size(), 1);
    moxPlugin *plugin = manager->plugin("moxCoreTestProcessPlugin");
    QVERIFY(plugin);
    QCOMPARE(manager->plugins().first(), plugin);
    QCOMPARE(plugin->types(), QStringList{"moxCoreTestProcess"});
    // The test plugin overrides neither version() nor authors(), so these two lines check the
    // empty defaults of the base class.
    QVERIFY(plugin->version().isEmpty());
    QVERIFY(plugin->authors().isEmpty());
    QVERIFY(!manager->plugin("moxCoreTestFailingPlugin"));
    QVERIFY(!manager->plugin("noSuchPlugin"));
    // Has to come before the call. Qt Test fails the function if the announced message does not
    // arrive, so this line is the check that printPlugins() writes the canonical path of the
    // loaded file.
    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QFileInfo(directory + "/libmoxCoreTestProcessPlugin.so").canonicalFilePath()));
    manager->printPlugins();

    moxAbstractProcessFactory *factory = moxAbstractProcessFactory::instance();
    // The factory knows this type only because the plugin's initialize() ran, so from here on the
    // whole way from library file to working object is tested.
    QVERIFY(factory->implementations("moxAbstractProcess").contains("moxCoreTestProcess"));
    moxAbstractProcess *process = factory->create("moxCoreTestProcess");
    QVERIFY(process);
    QCOMPARE(process->identifier(), QString("moxCoreTestProcess"));
    QCOMPARE(process->update(), 0);
    delete process;
}

// Each row is another spelling of the folder that loadDirectory() has scanned, so comparing path
// strings would not be enough to recognise the loaded file.
void tst_pluginManager::secondScanLoadsNothing_data()
{
    QTest::addColumn<QString>("spelling");
    const QString name = QFileInfo(directory).fileName();
    QTest::newRow("same path") << directory;
    // With the folder named plugins, the text ends in plugins/../plugins/. and leads back to the
    // same place.
    QTest::newRow("dot and dot-dot") << directory + "/../" + name + "/.";
    QTest::newRow("doubled slashes") << directory + "//";
    // Computed from the program's folder, whatever the working directory is when the test starts.
    QTest::newRow("relative to the program")
        << QDir(QCoreApplication::applicationDirPath()).relativeFilePath(directory);
    // Only names the link; the test function creates it when this row runs.
    QTest::newRow("symbolic link") << root.filePath("link");
}

void tst_pluginManager::secondScanLoadsNothing()
{
    QFETCH(QString, spelling);
    // The exists() check lets the row run again without failing on a link that is already there.
    if (spelling == root.filePath("link") && !QFileInfo::exists(spelling))
        QVERIFY(QFile::link(directory, spelling));

    // Warn is enough here: a second initialize() of the plugin would log its refused registration
    // with moxWarn().
    moxCoreLogCapture log(moxLog::Warn);
    QSignalSpy loaded(manager, &moxPluginManager::loaded);
    manager->setPath(spelling);
    manager->initialize();
    // The loaded file is recognised before it is loaded again: no second initialisation or signal.
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(manager->plugins().size(), 1);
    QVERIFY2(log.messages().filter("Unable to register").isEmpty(), qPrintable(log.messages().join('\n')));
    // Counts instead of using contains(), so that a type listed twice is noticed.
    QCOMPARE(moxAbstractProcessFactory::instance()
                 ->implementations("moxAbstractProcess")
                 .count("moxCoreTestProcess"),
             1);
}

// Asking for a file that was never loaded leaves the loaded plugin alone: one Debug line and no
// signal.
void tst_pluginManager::unloadUnknownPath()
{
    moxCoreLogCapture log(moxLog::Debug);
    QSignalSpy unloaded(manager, &moxPluginManager::unloaded);
    manager->unloadPlugin(root.filePath("never-loaded.so"));
    QCOMPARE(unloaded.count(), 0);
    QCOMPARE(manager->plugins().size(), 1);
    QCOMPARE(log.messages().size(), 1);
    QVERIFY(log.messages().first().startsWith("DEBUG - moxPluginManager - Unable to retrieve"));
}

// After the unload the test goes through the factory once more. The creator function lives in the
// plugin's library, so create() would call into unmapped code if unloading had removed that
// library from memory.
void tst_pluginManager::uninitializeUnloadsAll()
{
    QSignalSpy unloaded(manager, &moxPluginManager::unloaded);
    manager->uninitialize();
    QCOMPARE(spied(unloaded), QStringList{"moxCoreTestProcessPlugin"});
    QVERIFY(manager->plugins().isEmpty());
    QVERIFY(!manager->plugin("moxCoreTestProcessPlugin"));

    // The registration stays, and so does the code behind it.
    moxAbstractProcess *process = moxAbstractProcessFactory::instance()->create("moxCoreTestProcess");
    QVERIFY(process);
    delete process;
}

// load() and unload() take a part of the name. TestProcess selects moxCoreTestProcessPlugin and
// leaves the failing, foreign and older plugins untried, which is why no loadError is expected
// although the same folder gave five before.
void tst_pluginManager::loadAndUnloadByName()
{
    QSignalSpy loaded(manager, &moxPluginManager::loaded);
    QSignalSpy errors(manager, &moxPluginManager::loadError);
    QSignalSpy unloaded(manager, &moxPluginManager::unloaded);
    manager->setPath(directory);
    manager->load("TestProcess");
    // The plugin is initialised a second time in this program. Its registration is refused, but
    // initialize() returns true regardless, so the plugin is loaded and announced.
    QCOMPARE(spied(loaded), QStringList{"moxCoreTestProcessPlugin"});
    QCOMPARE(errors.count(), 0);
    QCOMPARE(manager->plugins().size(), 1);

    manager->load("testprocess"); // case-sensitive: nothing matches
    QCOMPARE(loaded.count(), 1);

    manager->unload("TestProcess");
    QCOMPARE(spied(unloaded), QStringList{"moxCoreTestProcessPlugin"});
    QVERIFY(manager->plugins().isEmpty());
}

// A null path makes initialize() take the path from the settings. The stored value has two
// elements, and the missing first one costs a warning without stopping the scan of the second.
void tst_pluginManager::pathFromSettings()
{
    const QString missing = root.filePath("missing");
    QSettings("orvane", "mox").setValue("plugins/path", missing + ":" + directory);
    manager->setPath(QString());

    moxCoreLogCapture log(moxLog::Warn);
    QSignalSpy loaded(manager, &moxPluginManager::loaded);
    manager->initialize();
    // The path stays as stored, including the element that could not be entered.
    QCOMPARE(manager->path(), missing + ":" + directory);
    QCOMPARE(spied(loaded), QStringList{"moxCoreTestProcessPlugin"});
    const QStringList lines = trimmed(log.messages());
    QCOMPARE(lines.filter("Failed to load plugins from path").size(), 1);
    // The plugin's refused registration is logged at Warn as well, but only once the second
    // element is scanned, so the line about the missing folder comes first.
    QVERIFY2(lines.first().startsWith("WARN  - Failed to load plugins from path"), qPrintable(lines.first()));
    QVERIFY(lines.first().endsWith(". Could not cd to directory."));

    manager->uninitialize();
    QVERIFY(manager->plugins().isEmpty());
}

// A folder named like a plugin resolves, in the loader, to the library beside it: one plugin, one key.
void tst_pluginManager::entryResolvedToLoadedFileListedOnce()
{
    // Goes out of scope after uninitialize() has dropped the plugin that was loaded from it.
    QTemporaryDir other;
    QVERIFY(other.isValid());
    const QString name = "moxCoreTestProcessPlugin";
    // A link, so that the library mapped by the earlier tests is the one loaded again.
    QVERIFY(QFile::link(directory + "/lib" + name + ".so", other.filePath("lib" + name + ".so")));
    QVERIFY(QDir(other.path()).mkdir(name));

    QSignalSpy loaded(manager, &moxPluginManager::loaded);
    QSignalSpy unloaded(manager, &moxPluginManager::unloaded);
    manager->setPath(other.path());
    {
        // The block ends this capture before a second one is opened at another level.
        moxCoreLogCapture log(moxLog::Warn);
        manager->initialize();
        // The folder reaches the loaded file: it is neither initialised nor announced again.
        QCOMPARE(spied(loaded), QStringList{name});
        // Exactly one line: initialising the plugin again through the folder entry would log
        // another.
        QCOMPARE(log.messages().filter("Unable to register").size(), 1); // the earlier tests registered it
    }
    QCOMPARE(manager->plugins().size(), 1);

    moxCoreLogCapture log(moxLog::Debug);
    manager->uninitialize();
    QCOMPARE(spied(unloaded), QStringList{name});
    QVERIFY(manager->plugins().isEmpty());
    // One key means one unload; a further attempt for the same file would show up here.
    QVERIFY2(log.messages().filter("Unable to unload").isEmpty(), qPrintable(log.messages().join('\n')));
}

// The rows fail at different points. The first folder does not exist, so entering it gives one
// warning; the second exists but is empty, so it gives none and only the fallback line tells of
// it.
void tst_pluginManager::staleStoredPathLoadsTheDefaultPath_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("cdWarnings");
    QTest::newRow("moved tree") << root.filePath("moved/plugins") << 1;
    QTest::newRow("folder without plugins") << root.filePath("plugins/subdirectory") << 0;
}

// The stored path names a tree that was moved, or a folder without plugins: the plugins come from the
// program's own default path, a Warn line names both, and the stored path stays.
void tst_pluginManager::staleStoredPathLoadsTheDefaultPath()
{
    QFETCH(QString, stored);
    QFETCH(int, cdWarnings);
    const QString fallback = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../plugins");
    // The default folder must hold a plugin of the build, or a working fallback could not be told
    // from an empty scan.
    QVERIFY2(QFile::exists(fallback + "/libkelvaraSparseSystemSolverJacobiPlugin.so"), qPrintable(fallback));
    QSettings("orvane", "mox").setValue("plugins/path", stored);
    manager->setPath(QString());
    // Declared outside the block so that the lines outlive the capture.
    QStringList lines;
    {
        moxCoreLogCapture log(moxLog::Warn);
        manager->initialize();
        lines = trimmed(log.messages());
    }
    QCOMPARE(lines.filter("Could not cd to directory").size(), cdWarnings);
    // Matches a whole line, so the stored path, the settings file and the default path must all
    // appear word for word.
    QVERIFY2(lines.contains("WARN  - The plugin path " + stored + " stored in " +
                            QSettings("orvane", "mox").fileName() +
                            " gives no plugin; the plugins are loaded from the program's default path " +
                            fallback),
             qPrintable(lines.join('\n')));
    QVERIFY(manager->plugin("kelvaraSparseSystemSolverJacobiPlugin"));
    QCOMPARE(QSettings("orvane", "mox").value("plugins/path").toString(), stored);
    manager->uninitialize();
    QVERIFY(manager->plugins().isEmpty());
}

// Creates a QCoreApplication without a GUI; applicationDirPath(), from which the default path is
// built, needs one.
QTEST_GUILESS_MAIN(tst_pluginManager)
#include "tst_pluginManager.moc"
