// The skeleton generator: derived names, refused names, the ten files and their contents, template
// choice by type, and the reports of a failing run.

#include "kelvaraPluginGenerator.h"
#include "messageLog.h"

#include <QtTest>

// Drives the generator through its public interface and checks the files on disk and the captured
// messages. QTest runs initTestCase() first, init() before each test function and each data row,
// and cleanupTestCase() last. The tests share one temporary directory and one message log, so each
// successful run needs a parent directory of its own: a plugin directory that exists already makes
// the run fail.
class tst_generator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void names_data();
    void names();
    void refusedNames_data();
    void refusedNames();
    void emptyName();
    void missingOutputDirectory();
    void processSkeleton();
    void qt5FormsForEveryType_data();
    void qt5FormsForEveryType();
    void updateFollowsTheBase_data();
    void updateFollowsTheBase();
    void hjbSkeleton();
    void unknownType_data();
    void unknownType();
    void existingPluginDirectory();
    void cleanupTestCase();

private:
    bool generate(const QString &directory, const QString &type, const QString &prefix, const QString &root);
    QByteArray read(const QString &path);

    // Removes itself with its contents when the test object is destroyed.
    QTemporaryDir dir;
    MessageLog log;
};

void tst_generator::initTestCase()
{
    // The templates must be registered before the first run, and before read() opens a
    // ":template/" path.
    Q_INIT_RESOURCE(template);
    QVERIFY(dir.isValid());
    log.install();
}

void tst_generator::cleanupTestCase()
{
    // Puts back the handler that was active when the log was installed.
    log.uninstall();
}

// The collected lines are static, so without this a row would also see the messages of earlier
// rows, and the exact comparisons of the log would fail.
void tst_generator::init()
{
    MessageLog::clear();
}

// Uses a new generator for each call, so no value survives from one run to the next, and hands
// back the result of run().
bool tst_generator::generate(const QString &directory, const QString &type, const QString &prefix,
                             const QString &root)
{
    kelvaraPluginGenerator generator;
    generator.setOutputDirectory(directory);
    generator.setType(type);
    generator.setPrefix(prefix);
    generator.setRoot(root);
    return generator.run();
}

// Reads a file from disk or from the compiled-in templates as raw bytes, without line end
// conversion.
QByteArray tst_generator::read(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives a marker with its path, not an empty array, so a check
    // for an empty file fails when the file is missing, and the report shows which one.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing " + path.toUtf8() + ">");
    return file.readAll();
}

// Pins both derived names: the plugin name is the lower-cased prefix plus the root, and the suffix
// follows "create" in the name of the creator function.
void tst_generator::names_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("lower-case prefix") << "ab"
                                       << "SpotModel"
                                       << "abSpotModel"
                                       << "AbSpotModel";
    // The plugin name takes the prefix in lower case, while the suffix puts Ab in front of the
    // whole name abSpotModel, which gives AbabSpotModel.
    QTest::newRow("capital in the prefix") << "Ab"
                                           << "SpotModel"
                                           << "abSpotModel"
                                           << "AbabSpotModel";
    // The suffix loses "ab" inside the root as well: abTabular without both occurrences is Tular,
    // and the capitalized prefix makes it AbTular.
    QTest::newRow("prefix again in the root") << "ab"
                                              << "Tabular"
                                              << "abTabular"
                                              << "AbTular";
    QTest::newRow("empty prefix") << ""
                                  << "X"
                                  << "X"
                                  << "X";
    // A root may begin with a digit when a prefix supplies the first letter; without a prefix,
    // refusedNames_data() expects 2D to be refused.
    QTest::newRow("digit after the prefix") << "kelvara"
                                            << "2DScheme"
                                            << "kelvara2DScheme"
                                            << "Kelvara2DScheme";
}

void tst_generator::names()
{
    QFETCH(QString, prefix);
    QFETCH(QString, root);
    QFETCH(QString, plugin);
    QFETCH(QString, suffix);
    QCOMPARE(kelvaraPluginGenerator::pluginName(prefix, root), plugin);
    QCOMPARE(kelvaraPluginGenerator::creatorSuffix(prefix, root), suffix);

    // The creator suffix names the creator in the written header.
    const QString out = dir.filePath("names-" + QString(QTest::currentDataTag()).replace(' ', '_'));
    // The directory carries the row's tag, with blanks replaced, as in names-empty_prefix. The
    // first two rows both produce abSpotModel, so in one shared directory the second run would
    // fail.
    QVERIFY(QDir().mkpath(out));
    QVERIFY(generate(out, "Process", prefix, root));
    QVERIFY(
        read(out + "/" + plugin + "/" + plugin + ".h").contains("create" + suffix.toLatin1() + "(void);"));
}

// Names that must be refused: those that are no plain identifier, and those whose classes, include
// guards or file names would collide with the language, the libraries or the framework.
void tst_generator::refusedNames_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("root");
    QTest::newRow("path in the root") << ""
                                      << "../x";
    QTest::newRow("blank") << ""
                           << "a b";
    // The templates mark the places for their values as %1, %2 and so on, so a name must not
    // contain such a mark.
    QTest::newRow("placeholder") << ""
                                 << "x%2";
    QTest::newRow("dot in the prefix") << "a.b"
                                       << "X";
    QTest::newRow("leading digit") << ""
                                   << "2D";
    QTest::newRow("slash in the prefix") << "a/"
                                         << "b";
    QTest::newRow("non-ASCII prefix") << QString::fromUtf8("\xe2\x84\xaa") << "Spot";
    QTest::newRow("keyword class") << ""
                                   << "class";
    QTest::newRow("keyword int") << ""
                                 << "int";
    // NEW is no keyword, but the lower-cased prefix makes the plugin name "new", so the check has
    // to look at the derived name and not at the input.
    QTest::newRow("keyword new from the prefix") << "NEW"
                                                 << "";
    // In C++ "and" is another spelling of &&, so it cannot name a class.
    QTest::newRow("alternative token") << ""
                                       << "and";
    // Qt defines signals as a macro unless its keywords are switched off.
    QTest::newRow("Qt keyword") << ""
                                << "signals";
    // Joined, this is moxPlugin, the base class of the generated plugin class.
    QTest::newRow("framework class") << "mox"
                                     << "Plugin";
    QTest::newRow("framework process") << "mox"
                                       << "AbstractProcess";
    QTest::newRow("plugin class of the framework") << "mox"
                                                   << "About";
    QTest::newRow("private class of the framework") << "kelvara"
                                                    << "StructuredGridPrivate";
    QTest::newRow("class of a framework plugin") << "kelvara"
                                                 << "Calibration";
    // Classes of the libraries' area folders, include guards of the framework and of Qt, predefined and
    // library macros, and headers that would shadow the C library's.
    QTest::newRow("class of an area folder") << "mox"
                                             << "ComposerReader";
    // The plugin header's guard is the upper-case name plus PLUGIN_H, so Mox would give
    // MOXPLUGIN_H.
    QTest::newRow("guard of moxPlugin.h") << ""
                                          << "Mox";
    // Guards are written in upper case, so a name that differs from a framework class only in case
    // still yields the same guard, MOXABSTRACTPROCESS_H.
    QTest::newRow("guard of a framework header") << ""
                                                 << "moxabstractprocess";
    QTest::newRow("guard of a Qt header") << ""
                                          << "qobject";
    // Some compilers predefine linux and unix as macros, which would replace the class name in the
    // generated source.
    QTest::newRow("predefined linux") << ""
                                      << "linux";
    QTest::newRow("predefined unix") << ""
                                     << "unix";
    QTest::newRow("Qt macro") << ""
                              << "Q_OBJECT";
    QTest::newRow("C library macro") << ""
                                     << "errno";
    // The type header is named after the plugin, so this one would be time.h and could be found in
    // place of the C library's header.
    QTest::newRow("shadows time.h") << ""
                                    << "time";
    QTest::newRow("shadows string.h") << ""
                                      << "string";
}

void tst_generator::refusedNames()
{
    QFETCH(QString, prefix);
    QFETCH(QString, root);
    // A directory for this row alone, so that the empty listing below proves the refused run
    // created nothing in it.
    QTemporaryDir out;
    QVERIFY(!generate(out.path(), "Process", prefix, root));
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFile::exists(dir.path() + "/x"));
    // Exactly one line: the run stops at the name and does not go on to report a directory as
    // well. The "W " in front is added by the log for warnings.
    QCOMPARE(MessageLog::lines().size(), 1);
    QVERIFY2(MessageLog::lines().first().startsWith("W kelvaraPluginGenerator: the plugin name"),
             qPrintable(MessageLog::lines().first()));
    QVERIFY(MessageLog::lines().first().contains(root));
}

// An empty name is not reported as a refused name. The run fails at the target directory instead,
// with one message and nothing created.
void tst_generator::emptyName()
{
    QTemporaryDir out;
    QVERIFY(!generate(out.path(), "Process", "", ""));
    QCOMPARE(MessageLog::lines(),
             QStringList{"W kelvaraPluginGenerator: unable to create target directory."});
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The generator does not create the output directory itself: a missing parent fails the run and
// stays missing.
void tst_generator::missingOutputDirectory()
{
    QVERIFY(!generate(dir.filePath("nowhere"), "Process", "ab", "Spot"));
    QCOMPARE(MessageLog::lines(), QStringList{"W kelvaraPluginGenerator: parent directory is not valid."});
    QVERIFY(!QFile::exists(dir.filePath("nowhere")));
}

// Follows one Process skeleton through all its files, with ab and SpotModel as the input, and
// checks that the names used in one file fit those in the others.
void tst_generator::processSkeleton()
{
    const QString out = dir.filePath("process");
    QVERIFY(QDir().mkpath(out));
    QVERIFY(generate(out, "Process", "ab", "SpotModel"));
    // A successful run writes no messages.
    QCOMPARE(MessageLog::lines(), QStringList());

    const QString p = out + "/abSpotModel/";
    QStringList files = QDir(p).entryList(QDir::Files);
    // Sorted again by character code, so that the order does not depend on the directory listing:
    // upper case comes before lower case, and "." before letters.
    files.sort();
    QCOMPARE(files,
             QStringList({"CMakeLists.txt", "COPYING.txt", "README.txt", "abSpotModel.cpp", "abSpotModel.h",
                          "abSpotModelPlugin.cpp", "abSpotModelPlugin.doxyfile.in", "abSpotModelPlugin.h",
                          "abSpotModelPlugin.qhcp.in", "abSpotModelPluginExport.h"}));

    const QByteArray cmake = read(p + "CMakeLists.txt");
    QVERIFY(cmake.contains("project(abSpotModelPlugin)"));
    QVERIFY(cmake.contains("mox_build_doc(abSpotModelPlugin)"));
    QVERIFY(cmake.contains("find_package(Qt5 COMPONENTS Core REQUIRED)"));
    // Only the HJB types need this library; hjbSkeleton() checks the opposite case.
    QVERIFY(!cmake.contains("kelvaraHJB"));

    const QByteArray header = read(p + "abSpotModel.h");
    QVERIFY(header.startsWith("// " + QByteArray(65, '/') + "\n// Generated by kelvaraPluginGenerator\n"));
    QVERIFY(header.contains("#ifndef ABSPOTMODEL_H\n#define ABSPOTMODEL_H\n"));
    QVERIFY(header.contains("#include \"abSpotModelPluginExport.h\""));
    QVERIFY(header.contains("#include <moxCore/moxAbstractProcess.h>"));
    QVERIFY(header.contains("class ABSPOTMODELPLUGIN_EXPORT abSpotModel : public moxAbstractProcess"));
    QVERIFY(header.contains("    int update(void);"));
    // The creator returns the abstract base, and the source file hands this same function to the
    // factory.
    QVERIFY(header.contains("moxAbstractProcess *createAbSpotModel(void);"));

    const QByteArray source = read(p + "abSpotModel.cpp");
    QVERIFY(source.contains("class abSpotModelPrivate : public moxAbstractProcessPrivate"));
    QVERIFY(source.contains("MOX_IMPLEMENT_PRIVATE(abSpotModel, moxAbstractProcess);"));
    // The registration ties together the type name as a string, the creator declared in the header
    // and the name of the base class.
    QVERIFY(
        source.contains("registerProcessType(\"abSpotModel\", createAbSpotModel, \"moxAbstractProcess\")"));
    QVERIFY(source.contains("    return MOX_SUCCEED;"));

    const QByteArray plugin = read(p + "abSpotModelPlugin.h");
    QVERIFY(plugin.contains("#ifndef ABSPOTMODELPLUGIN_H"));
    QVERIFY(plugin.contains("class ABSPOTMODELPLUGIN_EXPORT abSpotModelPlugin : public moxPlugin"));
    QVERIFY(plugin.contains(
        "    Q_PLUGIN_METADATA(IID \"com.orvane.mox/0.1.0\")\n    Q_INTERFACES(moxPlugin)\n"));

    const QByteArray pluginSource = read(p + "abSpotModelPlugin.cpp");
    QVERIFY(pluginSource.contains("return \"abSpotModelPlugin\";"));
    QVERIFY(pluginSource.contains("moxWarn() << \"Unable to register abSpotModel type\";"));

    const QByteArray exportHeader = read(p + "abSpotModelPluginExport.h");
    // CMake defines the target name plus _EXPORTS while it builds a shared library, so this symbol
    // keeps the mixed case of the project name, while the macro that marks the classes is in upper
    // case.
    QVERIFY(exportHeader.contains("ifdef abSpotModelPlugin_EXPORTS"));
    QVERIFY(exportHeader.contains("#    define ABSPOTMODELPLUGIN_EXPORT\n"));

    // The file must exist and be empty: for a missing file read() would return its marker, and the
    // comparison would fail.
    QCOMPARE(read(p + "README.txt"), QByteArray());
    QCOMPARE(read(p + "COPYING.txt"), QByteArray());

    // The help inputs are copied as they are, build variables included.
    for (const char *pair :
         {"abSpotModelPlugin.qhcp.in|:template/qhcp", "abSpotModelPlugin.doxyfile.in|:template/doxyfile"}) {
        // Each entry holds the written file and its template, split at the bar: names.at(0) lies
        // in the plugin directory, names.at(1) in the resources.
        const QStringList names = QString(pair).split('|');
        const QByteArray copied = read(p + names.at(0));
        QCOMPARE(copied, read(names.at(1)));
        QVERIFY(copied.contains("@PROJECT_NAME@"));
    }
    QVERIFY(read(p + "abSpotModelPlugin.doxyfile.in").contains("@CMAKE_CURRENT_BINARY_DIR@/html"));

    // A percent sign left in a generated file would be a placeholder that was not filled. The .in
    // files are left out because they are copied without filling.
    for (const QString &file : files)
        if (!file.endsWith(".in"))
            QVERIFY2(!read(p + file).contains("%"), qPrintable(file));
}

// Lists the nine types by hand; a type added to the generator needs a row here to be covered.
void tst_generator::qt5FormsForEveryType_data()
{
    QTest::addColumn<QString>("type");
    for (const char *type :
         {"Data", "Process", "View", "HJBAbstractSpotExtractor", "HJBAbstractEmissionExtractor",
          "HJBAbstractWealthExtractor", "HJBAbstractControlExtractor", "HJBAbstractDiscreteScheme",
          "HJBAbstractInitialConditions"})
        QTest::newRow(type) << QString(type);
}

void tst_generator::qt5FormsForEveryType()
{
    QFETCH(QString, type);
    // Each row produces a plugin called abSpot, so the type in the directory name keeps the runs
    // apart.
    const QString out = dir.filePath("every-" + type);
    QVERIFY(QDir().mkpath(out));
    QVERIFY(generate(out, type, "ab", "Spot"));
    const QString p = out + "/abSpot/";
    const QStringList files = QDir(p).entryList(QDir::Files);
    QCOMPARE(files.size(), 10);
    for (const QString &file : files) {
        const QByteArray text = read(p + file);
        // Qt 5 replaced this Qt 4 export macro with Q_PLUGIN_METADATA, which the check after the
        // loop expects in the plugin header.
        QVERIFY2(!text.contains("Q_EXPORT_PLUGIN2"), qPrintable(file));
        QVERIFY2(!text.contains("qt4_"), qPrintable(file));
        QVERIFY2(!text.contains("ravo"), qPrintable(file));
        // The loop includes the copied .in files, so it looks for the numbered placeholders and
        // not for every percent sign.
        QVERIFY2(!text.contains("%1") && !text.contains("%2") && !text.contains("%3") && !text.contains("%4"),
                 qPrintable(file));
    }
    QVERIFY(read(p + "abSpotPlugin.h").contains("Q_PLUGIN_METADATA(IID \"com.orvane.mox/0.1.0\")"));
}

// Pairs each type with the declaration of update() that its base class calls for, including the
// indentation it has in the header.
void tst_generator::updateFollowsTheBase_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("declaration");
    QTest::newRow("Data") << "Data" << QByteArray("    void update(void);");
    QTest::newRow("View") << "View" << QByteArray("    void update(void);");
    QTest::newRow("Process") << "Process" << QByteArray("    int update(void);");
}

void tst_generator::updateFollowsTheBase()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, declaration);
    const QString out = dir.filePath("update-" + type);
    QVERIFY(QDir().mkpath(out));
    QVERIFY(generate(out, type, "ab", "Spot"));
    QVERIFY(read(out + "/abSpot/abSpot.h").contains(declaration));
    const QByteArray source = read(out + "/abSpot/abSpot.cpp");
    // Derives the definition from the declaration: "    int update(void);" is trimmed, qualified
    // and stripped of its semicolon, which leaves "int abSpot::update(void)".
    QVERIFY(source.contains(declaration.trimmed().replace("update", "abSpot::update").replace(";", "")));
    // Compares two truth values, so the return statement must be present for Process and absent
    // for Data and View.
    QCOMPARE(source.contains("return MOX_SUCCEED;"), type == "Process");
    if (type != "Process")
        QVERIFY(source.contains("::update(void)\n{\n    MOX_D(abSpot);\n}\n"));
    // The type name occurs three times in the expected call. For Data it reads
    // moxAbstractDataFactory::instance()->registerDataType("abSpot", createAbSpot,
    // "moxAbstractData").
    QVERIFY(source.contains("moxAbstract" + type.toLatin1() + "Factory::instance()->register" +
                            type.toLatin1() + "Type(\"abSpot\", createAbSpot, \"moxAbstract" +
                            type.toLatin1() + "\")"));
}

// Covers the HJB branch, which has its own CMake template and base classes from kelvaraHJB, but is
// still created and registered as a process.
void tst_generator::hjbSkeleton()
{
    const QString out = dir.filePath("hjb");
    QVERIFY(QDir().mkpath(out));
    QVERIFY(generate(out, "HJBAbstractDiscreteScheme", "ab", "Scheme"));
    const QString p = out + "/abScheme/";
    // Compares the whole file with its template after each %1 is replaced by the plain plugin
    // name, so %1 is the one value this template takes.
    QCOMPARE(read(p + "CMakeLists.txt"), read(":template/cmakeHjb").replace("%1", "abScheme"));
    QVERIFY(read(p + "CMakeLists.txt").contains("  moxLog\n  kelvaraHJB)"));
    const QByteArray header = read(p + "abScheme.h");
    QVERIFY(header.contains("#include <kelvaraHJB/kelvaraHJBAbstractDiscreteScheme.h>"));
    QVERIFY(
        header.contains("class ABSCHEMEPLUGIN_EXPORT abScheme : public kelvaraHJBAbstractDiscreteScheme"));
    // Returns moxAbstractProcess although the class derives from the HJB base, because the type is
    // registered with registerProcessType().
    QVERIFY(header.contains("moxAbstractProcess *createAbScheme(void);"));
    QVERIFY(header.contains("kelvaraSparseMatrix *systemMatrix(void);"));
    const QByteArray source = read(p + "abScheme.cpp");
    QVERIFY(source.contains("#include <kelvaraHJB/kelvaraHJBAbstractDiscreteScheme_p.h>"));
    QVERIFY(source.contains("class abSchemePrivate : public kelvaraHJBAbstractDiscreteSchemePrivate"));
    QVERIFY(source.contains(
        "registerProcessType(\"abScheme\", createAbScheme, \"kelvaraHJBAbstractDiscreteScheme\")"));
    // The generated body is a stub: it compiles and returns NULL until the plugin's developer
    // fills it in.
    QVERIFY(source.contains(
        "kelvaraSparseMatrix *abScheme::systemMatrix(void)\n{\n    MOX_D(abScheme);\n\n    return NULL;"));
}

void tst_generator::unknownType_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("Foo") << "Foo";
    // Type names are matched with their case, so "data" is not taken for "Data".
    QTest::newRow("data in lower case") << "data";
    // Beginning with HJB is not enough to be taken as an HJB type; the full name has to be known.
    QTest::newRow("other HJB type") << "HJBabstractFoo";
    QTest::newRow("empty type") << "";
}

// A type without templates is refused before anything is written, with the nine types named.
void tst_generator::unknownType()
{
    QFETCH(QString, type);
    QTemporaryDir out;
    QVERIFY(!generate(out.path(), type, "ab", "SpotModel"));
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // Compares the complete message, so the order of the types is fixed too: a change to the list
    // or its order has to be made here as well.
    QCOMPARE(MessageLog::lines(),
             QStringList{"W kelvaraPluginGenerator: unknown plugin type \"" + type +
                         "\"; the types are Data, Process, View, HJBAbstractSpotExtractor, "
                         "HJBAbstractEmissionExtractor, HJBAbstractWealthExtractor, HJBAbstractControlExtractor, "
                         "HJBAbstractDiscreteScheme, HJBAbstractInitialConditions."});
}

// A plugin directory that exists already is refused, even when it is empty, so a run cannot
// overwrite earlier work.
void tst_generator::existingPluginDirectory()
{
    const QString out = dir.filePath("existing");
    QVERIFY(QDir().mkpath(out + "/abSpot"));
    QVERIFY(!generate(out, "Process", "ab", "Spot"));
    QCOMPARE(QDir(out + "/abSpot").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // Two lines here, the general failure and then its cause; emptyName() expects the first one
    // alone.
    QCOMPARE(MessageLog::lines(),
             QStringList({"W kelvaraPluginGenerator: unable to create target directory.",
                          "W kelvaraPluginGenerator: " + out + "/abSpot exists already."}));

    // A second run with the same values fails the same way and leaves the first tree as it was.
    const QString again = dir.filePath("again");
    QVERIFY(QDir().mkpath(again));
    QVERIFY(generate(again, "Process", "ab", "Spot"));
    const QByteArray header = read(again + "/abSpot/abSpot.h");
    // Run with Data and not Process, so an overwrite would show: the header would declare void
    // update(void) in place of int update(void).
    QVERIFY(!generate(again, "Data", "ab", "Spot"));
    QCOMPARE(read(again + "/abSpot/abSpot.h"), header);
}

// Runs the tests under a QCoreApplication, so they need no display. The moc file is included below
// because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(tst_generator)
#include "tst_generator.moc"
