#include "moxPluginManager.h"
#include "moxPluginManager_p.h"

#include "moxAbstractData.h"
#include "moxAbstractObject.h"
#include "moxPlugin.h"

#include <moxContainer/moxContainerVector>
#include <moxLog/moxLog>
#include <moxMath/moxMatrix>
#include <moxMath/moxMatrixSquared>
#include <moxMath/moxQuaternion>
#include <moxMath/moxVector3D>
#include <moxMath/moxVector>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaType>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QSettings>

namespace {

// Two spellings of one file (relative parts, symbolic links) give one key.
QString pluginKey(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The key of the file that a loader given path loads: it may resolve an entry "X" to "libX.so".
QString loadedFileKey(const QPluginLoader &loader, const QString &path)
{
    return pluginKey(loader.fileName().isEmpty() ? path : loader.fileName());
}

// The program's own plugin directory, <program directory>/../plugins. Without an application object there
// is no program directory, hence no default.
QString defaultPluginPath()
{
    if (!QCoreApplication::instance())
        return QString();
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath() + "/../plugins").absolutePath());
}

} // namespace

moxPluginManager *moxPluginManager::s_instance = nullptr;

moxPluginManager *moxPluginManager::instance()
{
    if (!s_instance) {
        s_instance = new moxPluginManager;
        qRegisterMetaType<moxAbstractObject>("moxAbstractObject");
        qRegisterMetaType<moxAbstractObject *>("moxAbstractObject*");
        qRegisterMetaType<moxAbstractData>("moxAbstractData");
        qRegisterMetaType<moxAbstractData *>("moxAbstractData*");
        qRegisterMetaType<moxVectorReal>("moxVectorReal");
        qRegisterMetaType<moxVectorReal *>("moxVectorReal*");
        qRegisterMetaType<moxVector3DReal>("moxVector3DReal");
        qRegisterMetaType<moxVector3DReal *>("moxVector3DReal*");
        qRegisterMetaType<moxQuaternionReal>("moxQuaternionReal");
        qRegisterMetaType<moxQuaternionReal *>("moxQuaternionReal*");
        // The other math and container types, so that their names are known before first use.
        qRegisterMetaType<moxVectorInteger>("moxVectorInteger");
        qRegisterMetaType<moxVectorInteger *>("moxVectorInteger*");
        qRegisterMetaType<moxMatrixReal>("moxMatrixReal");
        qRegisterMetaType<moxMatrixReal *>("moxMatrixReal*");
        qRegisterMetaType<moxMatrixSquareReal>("moxMatrixSquareReal");
        qRegisterMetaType<moxMatrixSquareReal *>("moxMatrixSquareReal*");
        qRegisterMetaType<moxContainerVectorReal *>("moxContainerVectorReal*");
        qRegisterMetaType<moxContainerVectorVector3DReal>("moxContainerVectorVector3DReal");
    }
    return s_instance;
}

moxPluginManager::moxPluginManager() : QObject(nullptr), d(new moxPluginManagerPrivate) {}

moxPluginManager::~moxPluginManager()
{
    qDeleteAll(d->loaders);
    delete d;
    d = nullptr;
}

void moxPluginManager::initialize()
{
    scan(Scan::Load, QString(), false);
}

void moxPluginManager::uninitialize()
{
    writeSettings();
    const QStringList paths = d->order;
    for (const QString &path : paths)
        unloadPlugin(path);
}

void moxPluginManager::load(const QString &name)
{
    scan(Scan::Load, name, true);
}

void moxPluginManager::unload(const QString &name)
{
    scan(Scan::Unload, name, true);
}

void moxPluginManager::scan(Scan mode, const QString &filter, bool filtered)
{
    if (d->path.isNull())
        readSettings();

    // The entries of the directories of a search path, in name order; loading, the number of them that
    // are loaded plugins afterwards (now or before).
    auto scanPath = [&](const QString &path) {
        int plugins = 0;
        const QStringList elements = moxPluginManagerPathSplitter(path);
        for (const QString &element : elements) {
            QDir directory(QCoreApplication::applicationDirPath());
            if (!directory.cd(element)) {
                moxWarn() << "Failed to load plugins from path " << element << ". Could not cd to directory.";
                continue;
            }
            const QFileInfoList entries = directory.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                                  QDir::Name | QDir::IgnoreCase);
            for (const QFileInfo &entry : entries) {
                if (filtered && !entry.fileName().contains(filter))
                    continue;
                if (mode == Scan::Load) {
                    loadPlugin(entry.absoluteFilePath());
                    const QString key = pluginKey(entry.absoluteFilePath());
                    if (d->loaders.contains(key) || d->loaders.contains(loadedFileKey(QPluginLoader(key), key)))
                        ++plugins;
                } else {
                    unloadPlugin(entry.absoluteFilePath());
                }
            }
        }
        return plugins;
    };

    const int found = scanPath(d->path);
    // A stored path goes stale when the tree it names is moved or removed: the program's own plugins are
    // then loaded from its default path. The stored path stays as it is.
    if (mode != Scan::Load || filtered || !d->pathFromSettings || found > 0 || d->path.isEmpty())
        return;
    const QString fallback = defaultPluginPath();
    if (fallback.isEmpty())
        return;
    for (const QString &element : moxPluginManagerPathSplitter(d->path))
        if (pluginKey(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(element)) == pluginKey(fallback))
            return;
    moxWarn().noquote() << QStringLiteral("The plugin path %1 stored in %2 gives no plugin; the plugins are "
                                          "loaded from the program's default path %3")
                               .arg(d->path, QSettings("orvane", "mox").fileName(), fallback);
    scanPath(fallback);
}

void moxPluginManager::readSettings()
{
    QSettings settings("orvane", "mox");
    const QString defaultPath = defaultPluginPath();
    const bool hasDefault = !defaultPath.isEmpty();

    settings.beginGroup("plugins");
    if (!settings.contains("path") && hasDefault) {
        moxDebug() << "Filling in empty path in settings with default path:" << defaultPath;
        settings.setValue("path", defaultPath);
    }
    d->path = settings.value("path", defaultPath).toString();
    d->pathFromSettings = true;
    settings.endGroup();

    if (d->path.isEmpty()) {
        moxWarn() << "Your mox config does not seem to be set correctly.";
        moxWarn() << "Please set plugins.path.";
    }
}

void moxPluginManager::writeSettings() {}

void moxPluginManager::loadPlugin(const QString &path)
{
    QPluginLoader *loader = new QPluginLoader(pluginKey(path));
    const QString key = loadedFileKey(*loader, path);
    // Registered creators stay in the factories after an unload, so the code must stay mapped.
    loader->setLoadHints(QLibrary::ExportExternalSymbolsHint | QLibrary::PreventUnloadHint);

    // A file reached again (a second scan, a folder named like the library beside it) is loaded and
    // initialised once: its plugin would register its types twice.
    if (d->loaders.contains(key)) {
        delete loader;
        return;
    }

    // The interface the plugin was built against, read from its metadata without loading its code: a
    // plugin of another version of the framework (another tree, an older build) is not run.
    const QString iid = loader->metaData().value(QStringLiteral("IID")).toString();
    if (!iid.isEmpty() && iid != QLatin1String(moxPlugin_iid)) {
        const QString message = QStringLiteral("Plugin %1 was built against the plugin interface %2, not %3 "
                                               "of this program: not loaded")
                                    .arg(path, iid, QLatin1String(moxPlugin_iid));
        moxWarn().noquote() << message;
        emit loadError(message);
        delete loader;
        return;
    }

    if (!loader->load()) {
        const QString message = "Unable to load " + path + " - " + loader->errorString();
        moxDebug() << message;
        emit loadError(message);
        delete loader;
        return;
    }

    moxPlugin *plugin = qobject_cast<moxPlugin *>(loader->instance());
    if (!plugin) {
        const QString message = "Unable to retrieve " + path;
        moxDebug() << message;
        emit loadError(message);
        loader->unload();
        delete loader;
        return;
    }

    if (!plugin->initialize()) {
        const QString message = "Unable to initialize " + plugin->name() + " plugin";
        moxTrace() << message;
        emit loadError(message);
        // What the plugin registered before failing may point into its code: keep the library loaded.
        delete loader;
        return;
    }

    const QString name = plugin->name();
    d->loaders.insert(key, loader);
    d->order << key;
    moxTrace() << "Loaded plugin " << name << " from " << path;
    emit loaded(name);
}

void moxPluginManager::unloadPlugin(const QString &path)
{
    QString key = pluginKey(path);
    if (!d->loaders.contains(key))
        key = loadedFileKey(QPluginLoader(key), path);
    QPluginLoader *loader = d->loaders.value(key);
    moxPlugin *plugin = loader ? qobject_cast<moxPlugin *>(loader->instance()) : nullptr;
    if (!plugin) {
        moxDebug() << "moxPluginManager - Unable to retrieve " << path << " plugin";
        return;
    }

    if (!plugin->uninitialize()) {
        moxTrace() << "Unable to uninitialize " << plugin->name() << " plugin";
        return;
    }

    const QString name = plugin->name();
    if (!loader->unload()) {
        moxDebug() << "moxPluginManager - Unable to unload plugin: " << loader->errorString();
        return;
    }

    delete loader;
    d->loaders.remove(key);
    d->order.removeAll(key);
    emit unloaded(name);
}

moxPlugin *moxPluginManager::plugin(const QString &name)
{
    for (const QString &key : qAsConst(d->order)) {
        moxPlugin *candidate = qobject_cast<moxPlugin *>(d->loaders.value(key)->instance());
        if (candidate && candidate->name() == name)
            return candidate;
    }
    return nullptr;
}

QList<moxPlugin *> moxPluginManager::plugins()
{
    QList<moxPlugin *> result;
    for (const QString &key : qAsConst(d->order)) {
        if (moxPlugin *plugin = qobject_cast<moxPlugin *>(d->loaders.value(key)->instance()))
            result << plugin;
    }
    return result;
}

void moxPluginManager::setPath(const QString &path)
{
    d->path = path;
    d->pathFromSettings = false;
}

QString moxPluginManager::path() const
{
    return d->path;
}

void moxPluginManager::printPlugins()
{
    for (const QString &key : qAsConst(d->order))
        qDebug().noquote() << key;
}

void moxPluginManager::initializeApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "mox-embedded";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

void moxPluginManager::uninitializeApplication()
{
    delete QCoreApplication::instance();
}

QStringList moxPluginManagerPathSplitter(QString path)
{
    QStringList result;
    static const QRegularExpression expression("(([a-zA-Z]:|)[^:]+)");
    int position = 0;
    while (position < path.size()) {
        const QRegularExpressionMatch match = expression.match(path, position);
        if (!match.hasMatch())
            break;
        QString element = match.captured(1);
        element.replace('\\', '/');
        if (!element.isEmpty())
            result << element;
        // The match may start after the position (at a colon): move past its end.
        position = match.capturedEnd(0);
    }
    return result;
}
