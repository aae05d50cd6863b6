#ifndef MOXCORETESTOLDERPLUGIN_H
#define MOXCORETESTOLDERPLUGIN_H

// A framework plugin whose metadata names an older version of the plugin interface, as a plugin built by
// another tree would: the plugin manager does not load it.

#include <moxCore/moxPlugin>

class moxCoreTestOlderPlugin : public moxPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.orvane.mox/0.0.9")
    Q_INTERFACES(moxPlugin)

public:
    QString description() const override { return QString(); }
    QString name() const override { return "moxCoreTestOlderPlugin"; }
    bool initialize() override { return true; }
    bool uninitialize() override { return true; }
    QStringList tags() const override { return QStringList(); }
    QStringList types() const override { return QStringList(); }
};

#endif
