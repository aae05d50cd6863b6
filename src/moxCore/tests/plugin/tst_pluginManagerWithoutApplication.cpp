#include <moxCore/moxPluginManager>

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Runs without an application object, as a program that uses the framework before creating one.
class tst_pluginManagerWithoutApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!QCoreApplication::instance()); }

    // No program directory, so no default path: nothing is stored for later runs.
    void defaultPathIsNotStored()
    {
        QSettings("orvane", "mox").clear();
        moxPluginManager *manager = moxPluginManager::instance();
        manager->initialize();
        QVERIFY(manager->plugins().isEmpty());
        QVERIFY(manager->path().isEmpty());
        QVERIFY(!QSettings("orvane", "mox").contains("plugins/path"));
    }

    void storedPathIsUsed()
    {
        QTemporaryDir directory;
        QVERIFY(directory.isValid());
        QSettings("orvane", "mox").setValue("plugins/path", directory.path());
        moxPluginManager *manager = moxPluginManager::instance();
        manager->setPath(QString());
        manager->readSettings();
        QCOMPARE(manager->path(), directory.path());
        QCOMPARE(QSettings("orvane", "mox").value("plugins/path").toString(), directory.path());
    }
};

QTEST_APPLESS_MAIN(tst_pluginManagerWithoutApplication)
#include "tst_pluginManagerWithoutApplication.moc"
