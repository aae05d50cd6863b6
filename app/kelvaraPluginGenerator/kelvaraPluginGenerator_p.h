#ifndef KELVARAPLUGINGENERATOR_P_H
#define KELVARAPLUGINGENERATOR_P_H

#include <QDir>
#include <QString>
#include <QStringList>

class kelvaraPluginGeneratorPrivate
{
public:
    QString upperPlugin() const { return plugin.toUpper(); }
    QString suffix() const;
    QString typeTemplate(const char *extension) const;
    QString cmakeTemplate() const;
    // Both base classes of data and views declare void update(); processes return 0 on success.
    bool voidUpdate() const { return type == "Data" || type == "View"; }

    // Writes the template, its placeholders %1, %2, ... filled with the values, to the target file.
    bool writeFromTemplate(const QString &fileName, const QString &templatePath, const QStringList &values,
                           const char *signature, bool signatureOnOpenFailure,
                           bool signatureOnTemplateFailure);
    bool writeEmpty(const QString &fileName, const char *signature);

    QString plugin;
    QString outputDirectory;
    QString type;
    QString prefix;
    QString root;
    QDir parentDirectory;
    QDir targetDirectory;
};

#endif
