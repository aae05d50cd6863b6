#ifndef MOXPLUGINMANAGER_H
#define MOXPLUGINMANAGER_H

// Process-wide manager that finds the plugins in the directories of the search path,
// loads and initialises them, and uninitialises and unloads them on request.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class moxPlugin;
struct moxPluginManagerPrivate;

class moxPluginManager : public QObject
{
    Q_OBJECT

public:
    static moxPluginManager *instance();

    void initialize();
    void uninitialize();

    virtual void load(const QString &name);
    virtual void unload(const QString &name);

    virtual void readSettings();
    virtual void writeSettings();

    virtual void loadPlugin(const QString &path);
    virtual void unloadPlugin(const QString &path);

    moxPlugin *plugin(const QString &name);
    QList<moxPlugin *> plugins();

    void setPath(const QString &path);
    QString path() const;

    void printPlugins();

    static void initializeApplication();
    static void uninitializeApplication();

signals:
    void loaded(const QString &plugin);
    void unloaded(const QString &plugin);
    void loadError(const QString &errorMessage);

protected:
    moxPluginManager();
    ~moxPluginManager() override;

private:
    enum class Scan
    {
        Load,
        Unload
    };
    void scan(Scan mode, const QString &filter, bool filtered);

    moxPluginManagerPrivate *d;
    static moxPluginManager *s_instance;
};

// Splits a search path at its colons, keeping a drive letter with its colon; backslashes become slashes.
QStringList moxPluginManagerPathSplitter(QString path);

#endif
