#ifndef MOXPLUGIN_H
#define MOXPLUGIN_H

// Interface of a framework plugin: its identity, the types it provides, and the
// initialize/uninitialize pair through which it registers them.

#include "moxAbstractObject.h"

#include <QString>
#include <QStringList>
#include <QtPlugin>

class moxPluginPrivate;

class moxPlugin : public moxAbstractObject
{
    Q_OBJECT

public:
    moxPlugin(QObject *parent = nullptr);
    moxPlugin(const moxPlugin &other);
    ~moxPlugin() override;

    QString description() const override = 0;
    QString name() const override = 0;

    virtual bool initialize() = 0;
    virtual bool uninitialize() = 0;

    virtual QString contact() const;
    virtual QString version() const;
    virtual QStringList authors() const;
    virtual QStringList contributors() const;
    virtual QStringList dependencies() const;

    virtual QStringList tags() const = 0;
    virtual QStringList types() const = 0;

private:
    MOX_DECLARE_PRIVATE(moxPlugin)
};

#define moxPlugin_iid "com.orvane.mox/0.1.0"

Q_DECLARE_INTERFACE(moxPlugin, moxPlugin_iid)

#endif
