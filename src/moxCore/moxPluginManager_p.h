#ifndef MOXPLUGINMANAGER_P_H
#define MOXPLUGINMANAGER_P_H

#include <QHash>
#include <QString>
#include <QStringList>

class QPluginLoader;

struct moxPluginManagerPrivate
{
    // Null until setPath or readSettings gives it a value.
    QString path;
    // One loader per loaded and initialised plugin, keyed by the canonical path of its file.
    QHash<QString, QPluginLoader *> loaders;
    // The keys of the loaders in loading order, so that plugins() never shows hash order.
    QStringList order;
};

#endif
