/*
 * Builds moxPlugin on its base's private data and gives the optional metadata empty defaults, so a
 * concrete plugin overrides only what it has.
 */
#include "moxPlugin.h"
#include "moxPlugin_p.h"

moxPlugin::moxPlugin(QObject *parent) : moxAbstractObject(*new moxPluginPrivate, parent) {}

// The copy gets its own private object, cloned from the other's.
moxPlugin::moxPlugin(const moxPlugin &other)
    : moxAbstractObject(*new moxPluginPrivate(*other.d_func()), other)
{
}

moxPlugin::~moxPlugin() {}

QString moxPlugin::contact() const
{
    return QString();
}

QString moxPlugin::version() const
{
    return QString();
}

QStringList moxPlugin::authors() const
{
    return QStringList();
}

QStringList moxPlugin::contributors() const
{
    return QStringList();
}

QStringList moxPlugin::dependencies() const
{
    return QStringList();
}
