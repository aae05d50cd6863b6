#ifndef KELVARAPLUGINGENERATOR_H
#define KELVARAPLUGINGENERATOR_H

// Writes the source skeleton of a new plugin (type class, plugin class, export header, CMake list,
// help inputs) into a new directory, from the templates compiled in under ":template/".

#include <QString>
#include <QStringList>

class kelvaraPluginGeneratorPrivate;

class kelvaraPluginGenerator
{
public:
    kelvaraPluginGenerator();
    ~kelvaraPluginGenerator();

    kelvaraPluginGenerator(const kelvaraPluginGenerator &) = delete;
    kelvaraPluginGenerator &operator=(const kelvaraPluginGenerator &) = delete;

    void setOutputDirectory(const QString &directory);
    void setType(const QString &type);
    void setPrefix(const QString &prefix);
    void setRoot(const QString &root);

    // Creates the plugin directory in the output directory and writes the ten files into it.
    bool run();

    // The plugin types that have templates, in the order the window offers them.
    static QStringList types();

    // The derived names: lower-case prefix + root, and the suffix of the creator function.
    static QString pluginName(const QString &prefix, const QString &root);
    static QString creatorSuffix(const QString &prefix, const QString &root);

protected:
    bool generateCMakeLists();
    bool generateTypeHeaderFile();
    bool generateTypeSourceFile();
    bool generatePluginHeaderFile();
    bool generatePluginSourceFile();
    bool generateExportHeaderFile();
    bool generateHelpCollectionFile();
    bool generateHelpConfigurationFile();
    bool generateReadmeFile();
    bool generateCopyingFile();

private:
    kelvaraPluginGeneratorPrivate *d;
};

#endif
