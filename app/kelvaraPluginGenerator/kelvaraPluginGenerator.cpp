/*
 * Generates the skeleton of a plugin: a new folder of sources, build, help and text files, filled
 * from templates in the program's resources. The setters store the directory, type, prefix and
 * root in the private object; run() derives the plugin name from them, checks it and the type,
 * creates the folder and calls the generate methods in turn. Those choose a template and its
 * values, and the private object writes the file. The generate methods rely on the plugin name and
 * target directory that run() sets, so they have to come after it has done so.
 */
#include "kelvaraPluginGenerator.h"
#include "kelvaraPluginGenerator_p.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace {
// Letters, digits and the underscore: what a directory name and a C++ identifier may both hold.
bool isIdentifierText(const QString &text)
{
    static const QRegularExpression pattern("^[A-Za-z0-9_]*$");
    return pattern.match(text).hasMatch();
}

bool isIdentifier(const QString &text)
{
    // Unlike the pattern above, this one needs at least one character and refuses a leading digit.
    static const QRegularExpression pattern("^[A-Za-z_][A-Za-z0-9_]*$");
    return pattern.match(text).hasMatch();
}

QSet<QString> setOf(std::initializer_list<const char *> names)
{
    QSet<QString> set;
    for (const char *name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

// Names that cannot be a generated class: C++ keywords and alternative tokens, Qt's keyword macros, and
// the classes of the framework's libraries, plugins and programs, which a plugin of that name would
// define a second time.
bool isReservedName(const QString &name)
{
    // Built once, on the first call, and kept for the rest of the program.
    static const QSet<QString> reserved = [] {
        const QStringList keywords =
            QStringLiteral("alignas alignof and and_eq asm auto bitand bitor bool break case catch char "
                           "char8_t char16_t char32_t class compl concept const consteval constexpr "
                           "constinit const_cast continue co_await co_return co_yield decltype default "
                           "delete do double dynamic_cast else enum explicit export extern false float for "
                           "friend goto if inline int long mutable namespace new noexcept not not_eq nullptr "
                           "operator or or_eq private protected public register reinterpret_cast requires "
                           "return short signed sizeof static static_assert static_cast struct switch "
                           "template this thread_local throw true try typedef typeid typename union unsigned "
                           "using virtual void volatile wchar_t while xor xor_eq signals slots emit foreach "
                           "forever NULL")
                .split(' ');
        QSet<QString> names(keywords.begin(), keywords.end());
        names.unite(setOf({
#include "kelvaraFrameworkClassNames.inc"
        }));
        return names;
    }();
    return reserved.contains(name);
}

// Macros that the compiler predefines (linux, unix), that Qt and the C library define (Q_OBJECT, errno,
// the include guards of Qt's headers) and that the framework's headers define (their include guards):
// a class or guard of that name would be replaced by the preprocessor, or would hide a header.
bool isReservedMacro(const QString &name)
{
    static const QSet<QString> macros = setOf({
#include "kelvaraReservedMacros.inc"
    });
    return macros.contains(name);
}

// The skeleton's folder is on its include path, so a header of its that bears the name of a system
// header (time.h, string.h) would be included in that header's place.
bool isSystemHeader(const QString &fileName)
{
    static const QSet<QString> headers = setOf({
#include "kelvaraSystemHeaders.inc"
    });
    return headers.contains(fileName);
}

// Why a plugin name cannot be generated, or an empty string: the classes a skeleton defines (the type,
// the plugin and their private parts), the include guards and the export macro it defines, and the
// headers it writes.
QString reasonToRefuse(const QString &plugin)
{
    // For the plugin "fooBar" these are fooBar, fooBarPrivate, fooBarPlugin and
    // fooBarPluginPrivate.
    const QStringList classes = {plugin, plugin + "Private", plugin + "Plugin", plugin + "PluginPrivate"};
    for (const QString &name : classes)
        if (isReservedName(name))
            return QString("is a C++ keyword or a class name of the framework (%1).").arg(name);
    const QString upper = plugin.toUpper();
    // Starts from the class names, since a macro of the same name would replace them too. "fooBar"
    // adds FOOBAR_H, FOOBARPLUGIN_H, FOOBARPLUGINEXPORT_H and FOOBARPLUGIN_EXPORT.
    QStringList macros = classes;
    macros << upper + "_H" << upper + "PLUGIN_H" << upper + "PLUGINEXPORT_H" << upper + "PLUGIN_EXPORT";
    for (const QString &name : macros)
        if (isReservedMacro(name))
            return QString("gives %1, a macro or include guard of the compiler, Qt, the C library or the "
                           "framework.")
                .arg(name);
    for (const QString &header : {plugin + ".h", plugin + "Plugin.h", plugin + "PluginExport.h"})
        if (isSystemHeader(header))
            return QString("gives the header %1, which would shadow the system header of that name.")
                .arg(header);
    return QString();
}

// Every value replaces its placeholder in one pass, so that a value is never substituted again.
QString substitute(const QString &text, const QStringList &values)
{
    // The form of arg() with several strings replaces all markers at once; chained calls would
    // also replace a "%1" that came in with a value. With no values the text is returned as it is,
    // percent signs included. Four is the most any caller passes, and further values would be
    // ignored.
    switch (values.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(values.at(0));
    case 2:
        return text.arg(values.at(0), values.at(1));
    case 3:
        return text.arg(values.at(0), values.at(1), values.at(2));
    default:
        return text.arg(values.at(0), values.at(1), values.at(2), values.at(3));
    }
}
} // namespace

QString kelvaraPluginGeneratorPrivate::suffix() const
{
    return kelvaraPluginGenerator::creatorSuffix(prefix, root);
}

QString kelvaraPluginGeneratorPrivate::typeTemplate(const char *extension) const
{
    // The three general types share one pair of templates. Any other type has its own, named after
    // it with a small first letter: "HJBAbstractSpotExtractor" and "h" give
    // ":template/hJBAbstractSpotExtractorType.h".
    if (type == "Data" || type == "Process" || type == "View")
        return QString(":template/type.%1").arg(extension);
    QString name = type;
    if (!name.isEmpty())
        name[0] = name.at(0).toLower();
    return QString(":template/%1Type.%2").arg(name, extension);
}

QString kelvaraPluginGeneratorPrivate::cmakeTemplate() const
{
    // Matches the six HJBAbstract types and none of the three general ones.
    if (type.contains("hjbabstract", Qt::CaseInsensitive))
        return ":template/cmakeHjb";
    return ":template/cmake";
}

// Fills a template and writes it to the target directory. The two switches only decide whether the
// caller's signature is logged as well when the output or the template cannot be opened; the
// result is false in either case.
bool kelvaraPluginGeneratorPrivate::writeFromTemplate(const QString &fileName, const QString &templatePath,
                                                      const QStringList &values, const char *signature,
                                                      bool signatureOnOpenFailure,
                                                      bool signatureOnTemplateFailure)
{
    // Opened before the template and emptied by that, so a template that cannot be read leaves an
    // empty file behind.
    QFile output(targetDirectory.absoluteFilePath(fileName));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (fileName == "CMakeLists.txt")
            qWarning() << "kelvaraPluginGenerator: unable to open CMakeLists.txt for writing";
        else
            qWarning() << "kelvaraPluginGenerator: unable to open" << fileName << "for writing";
        if (signatureOnOpenFailure)
            qDebug() << signature;
        return false;
    }

    QFile input(templatePath);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "kelvaraPluginGenerator: unable to open template file" << templatePath << "for reading";
        if (signatureOnTemplateFailure)
            qDebug() << signature;
        return false;
    }

    QString text = substitute(QString::fromLatin1(input.readAll()), values);
    // Runs after the substitution, so it looks for the plugin's real name and not for "%1". The
    // first replacement fits the declaration, the other two the definition, whose return statement
    // has to go once update() is void. The searched texts must match the templates to the blank:
    // replace() changes nothing, and reports nothing, when a text is not found.
    if (voidUpdate() && templatePath.startsWith(":template/type.")) {
        text.replace("    int update(void);", "    void update(void);");
        text.replace(QString("int %1::update(void)").arg(plugin),
                     QString("void %1::update(void)").arg(plugin));
        text.replace("\n    // return MOX_FAILURE;\n\n    return MOX_SUCCEED;\n", "");
    }

    QTextStream stream(&output);
    stream << text;
    // Hands the stream's buffer to the file before the file is closed.
    stream.flush();
    input.close();
    output.close();
    // Checked only after close(), because buffered data may reach the disk that late; a full disk
    // then shows up here and not as a success.
    if (stream.status() != QTextStream::Ok || output.error() != QFileDevice::NoError) {
        qWarning() << "kelvaraPluginGenerator: unable to write" << fileName;
        return false;
    }
    return true;
}

// Creates a file without content. A null signature leaves only the warning when it cannot be
// opened.
bool kelvaraPluginGeneratorPrivate::writeEmpty(const QString &fileName, const char *signature)
{
    QFile output(targetDirectory.absoluteFilePath(fileName));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning() << qPrintable(
            QString("kelvaraPluginGenerator: unable to open %1 for writing").arg(fileName));
        if (signature)
            qDebug() << signature;
        return false;
    }
    QTextStream stream(&output);
    stream << QString("");
    output.close();
    return true;
}

kelvaraPluginGenerator::kelvaraPluginGenerator() : d(new kelvaraPluginGeneratorPrivate) {}

kelvaraPluginGenerator::~kelvaraPluginGenerator()
{
    delete d;
    d = nullptr;
}

void kelvaraPluginGenerator::setOutputDirectory(const QString &directory)
{
    d->outputDirectory = directory;
}

void kelvaraPluginGenerator::setType(const QString &type)
{
    d->type = type;
}

void kelvaraPluginGenerator::setPrefix(const QString &prefix)
{
    d->prefix = prefix;
}

void kelvaraPluginGenerator::setRoot(const QString &root)
{
    d->root = root;
}

// Lists the accepted types in the exact spelling run() compares with, and in the order its error
// message shows.
QStringList kelvaraPluginGenerator::types()
{
    return {"Data",
            "Process",
            "View",
            "HJBAbstractSpotExtractor",
            "HJBAbstractEmissionExtractor",
            "HJBAbstractWealthExtractor",
            "HJBAbstractControlExtractor",
            "HJBAbstractDiscreteScheme",
            "HJBAbstractInitialConditions"};
}

QString kelvaraPluginGenerator::pluginName(const QString &prefix, const QString &root)
{
    // Only the prefix is put in small letters: "Foo" and "Bar" give "fooBar".
    return QString("%1%2").arg(prefix.toLower(), root);
}

// Joins the capitalised prefix to the plugin name without its prefix: "foo" and "Bar" give "Foo"
// and "Bar", so "FooBar". With an empty prefix nothing is removed and the result is the root
// alone.
QString kelvaraPluginGenerator::creatorSuffix(const QString &prefix, const QString &root)
{
    QString capitalised = prefix;
    if (!capitalised.isEmpty())
        capitalised[0] = capitalised.at(0).toUpper();
    QString rest = pluginName(prefix, root);
    if (!prefix.isEmpty())
        rest.remove(prefix, Qt::CaseSensitive);
    return capitalised + rest;
}

// Makes every check on the name and type before mkdir(), so a refused request leaves the disk
// untouched.
bool kelvaraPluginGenerator::run()
{
    d->parentDirectory = QDir(d->outputDirectory);
    if (!d->parentDirectory.exists()) {
        qWarning() << "kelvaraPluginGenerator: parent directory is not valid.";
        return false;
    }

    d->plugin = pluginName(d->prefix, d->root);

    // The name becomes a directory and C++ identifiers: refuse paths, blanks, placeholders and the like.
    if (!d->plugin.isEmpty() && (!isIdentifier(d->plugin) || !isIdentifierText(d->prefix))) {
        qWarning() << "kelvaraPluginGenerator: the plugin name" << d->plugin << "from the prefix" << d->prefix
                   << "and the root" << d->root << "is not a C identifier.";
        return false;
    }
    const QString refusal = d->plugin.isEmpty() ? QString() : reasonToRefuse(d->plugin);
    if (!refusal.isEmpty()) {
        qWarning().noquote() << "kelvaraPluginGenerator: the plugin name" << d->plugin << "from the prefix"
                             << d->prefix << "and the root" << d->root << refusal;
        return false;
    }

    // The templates exist for the nine types only: any other would leave a half-written folder.
    if (!types().contains(d->type)) {
        qWarning().noquote() << QString("kelvaraPluginGenerator: unknown plugin type \"%1\"; the types are %2.")
                                    .arg(d->type, types().join(", "));
        return false;
    }

    // mkdir() fails on a folder that exists already, so files of an earlier plugin are not
    // overwritten.
    if (d->plugin.isEmpty() || !d->parentDirectory.mkdir(d->plugin)) {
        qWarning() << "kelvaraPluginGenerator: unable to create target directory.";
        if (!d->plugin.isEmpty() && d->parentDirectory.exists(d->plugin))
            qWarning().noquote() << QString("kelvaraPluginGenerator: %1 exists already.")
                                        .arg(QDir::toNativeSeparators(d->parentDirectory.filePath(d->plugin)));
        return false;
    }

    // Works on a copy, so that cd() leaves the parent directory as it was.
    d->targetDirectory = d->parentDirectory;
    if (!d->targetDirectory.cd(d->plugin)) {
        qWarning() << "kelvaraPluginGenerator: unable to move to target directory.";
        return false;
    }

    // Stops at the first file that fails; the folder and the files written until then stay, and a
    // new run with the same name needs them removed first.
    return generateCMakeLists() && generateTypeHeaderFile() && generateTypeSourceFile() &&
           generatePluginHeaderFile() && generatePluginSourceFile() && generateExportHeaderFile() &&
           generateHelpCollectionFile() && generateHelpConfigurationFile() && generateReadmeFile() &&
           generateCopyingFile();
}

bool kelvaraPluginGenerator::generateCMakeLists()
{
    return d->writeFromTemplate("CMakeLists.txt", d->cmakeTemplate(), {d->plugin}, Q_FUNC_INFO, false, false);
}

bool kelvaraPluginGenerator::generateTypeHeaderFile()
{
    // The order of the values is a contract with the template: %1 is the plugin, %2 its upper-case
    // form, %3 the type and %4 the suffix.
    return d->writeFromTemplate(d->plugin + ".h", d->typeTemplate("h"),
                                {d->plugin, d->upperPlugin(), d->type, d->suffix()}, Q_FUNC_INFO, true,
                                false);
}

bool kelvaraPluginGenerator::generateTypeSourceFile()
{
    // No upper-case name here, so the numbers differ from the header's: %2 is the type and %3 the
    // suffix.
    return d->writeFromTemplate(d->plugin + ".cpp", d->typeTemplate("cpp"), {d->plugin, d->type, d->suffix()},
                                Q_FUNC_INFO, true, false);
}

bool kelvaraPluginGenerator::generatePluginHeaderFile()
{
    return d->writeFromTemplate(d->plugin + "Plugin.h", ":template/plugin.h", {d->plugin, d->upperPlugin()},
                                Q_FUNC_INFO, true, false);
}

bool kelvaraPluginGenerator::generatePluginSourceFile()
{
    // The plugin source takes the name alone, and it is the one file that logs the signature for a
    // missing template and not for an output that fails to open.
    return d->writeFromTemplate(d->plugin + "Plugin.cpp", ":template/plugin.cpp", {d->plugin}, Q_FUNC_INFO,
                                false, true);
}

bool kelvaraPluginGenerator::generateExportHeaderFile()
{
    return d->writeFromTemplate(d->plugin + "PluginExport.h", ":template/export.h",
                                {d->plugin, d->upperPlugin()}, Q_FUNC_INFO, false, false);
}

bool kelvaraPluginGenerator::generateHelpCollectionFile()
{
    // Without values the template is copied with any percent markers left in place; the same holds
    // for the doxyfile.
    return d->writeFromTemplate(d->plugin + "Plugin.qhcp.in", ":template/qhcp", {}, Q_FUNC_INFO, true, false);
}

bool kelvaraPluginGenerator::generateHelpConfigurationFile()
{
    return d->writeFromTemplate(d->plugin + "Plugin.doxyfile.in", ":template/doxyfile", {}, Q_FUNC_INFO, true,
                                false);
}

bool kelvaraPluginGenerator::generateReadmeFile()
{
    // No signature is passed, so a failure gives the warning alone, unlike for COPYING.txt.
    return d->writeEmpty("README.txt", nullptr);
}

bool kelvaraPluginGenerator::generateCopyingFile()
{
    return d->writeEmpty("COPYING.txt", Q_FUNC_INFO);
}
