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
    // The path came from the settings (readSettings), not from setPath: when it gives no plugin, the
    // program's default path is scanned.
    bool pathFromSettings = false;
    // One loader per loaded and initialised plugin, keyed by the canonical path of its file.
    QHash<QString, QPluginLoader *> loaders;
    // The keys of the loaders in loading order, so that plugins() never shows hash order.
    QStringList order;
};

#endif
