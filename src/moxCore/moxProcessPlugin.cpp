/*
 * Turns a type name and a registration function into a complete plugin: the constructor stores
 * them, initialize() calls the function, and name() and types() are derived from the stored names.
 */
#include "moxProcessPlugin.h"
#include "moxProcessPlugin_p.h"

#include <moxLog/moxLog>

moxProcessPlugin::moxProcessPlugin(const QString &type, Registrar registrar, const QStringList &extraTypes,
                                   QObject *parent)
    : moxPlugin(parent), d(new moxProcessPluginPrivate)
{
    d->type = type;
    d->registrar = registrar;
    d->extraTypes = extraTypes;
}

moxProcessPlugin::~moxProcessPlugin()
{
    delete d;
    d = nullptr;
}

QString moxProcessPlugin::description() const
{
    return QString();
}

QString moxProcessPlugin::name() const
{
    return d->type + QStringLiteral("Plugin");
}

// A failed registration (the type is already known) is reported; the plugin still counts as initialised.
bool moxProcessPlugin::initialize()
{
    // A null registrar takes the same warning path as one that returns false.
    if (!d->registrar || !d->registrar())
        moxWarn().noquote() << QStringLiteral("Unable to register %1 type").arg(d->type);
    return true;
}

bool moxProcessPlugin::uninitialize()
{
    // Nothing is unregistered here; returning true lets moxPluginManager go on to unload the
    // library.
    return true;
}

QStringList moxProcessPlugin::tags() const
{
    return QStringList();
}

QStringList moxProcessPlugin::types() const
{
    return QStringList() << d->type << d->extraTypes;
}
