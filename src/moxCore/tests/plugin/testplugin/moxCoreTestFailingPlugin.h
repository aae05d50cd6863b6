/*
 * A plugin with the interface identifier the manager accepts but an initialize() that returns
 * false, so a scan gets as far as initialising it, reports it through loadError and leaves it out
 * of the plugin list.
 */
#ifndef MOXCORETESTFAILINGPLUGIN_H
#define MOXCORETESTFAILINGPLUGIN_H

// Test plugin whose initialisation fails.

#include <moxCore/moxPlugin>

class moxCoreTestFailingPlugin : public moxPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.orvane.mox/0.1.0")
    Q_INTERFACES(moxPlugin)

public:
    QString description() const override { return QString(); }
    QString name() const override { return "moxCoreTestFailingPlugin"; }
    bool initialize() override { return false; }
    bool uninitialize() override { return true; }
    QStringList tags() const override { return QStringList(); }
    QStringList types() const override { return QStringList(); }
};

#endif
