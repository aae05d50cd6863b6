#ifndef MOXPROCESSPLUGIN_H
#define MOXPROCESSPLUGIN_H

// Plugin that registers one process type with the process factory when initialised.
// A concrete plugin derives from it, names moxPlugin among its Qt interfaces and passes its
// process type name and registration function to the constructor.

#include "moxPlugin.h"

class moxProcessPluginPrivate;

class moxProcessPlugin : public moxPlugin
{
    Q_OBJECT

public:
    using Registrar = bool (*)();

    // name() is type + "Plugin"; types() is the type followed by extraTypes.
    moxProcessPlugin(const QString &type, Registrar registrar, const QStringList &extraTypes = QStringList(),
                     QObject *parent = nullptr);
    ~moxProcessPlugin() override;

    QString description() const override;
    QString name() const override;
    bool initialize() override;
    bool uninitialize() override;
    QStringList tags() const override;
    QStringList types() const override;

private:
    Q_DISABLE_COPY(moxProcessPlugin)
    moxProcessPluginPrivate *d;
};

#endif
