/*
 * Gives fixed answers that formByName() in the about test compares after loading the plugin: its
 * name and version appear in the form, while contact() and authors() are left to the base class
 * and are expected to come out empty.
 */
#ifndef MOXGUITESTABOUTPLUGIN_H
#define MOXGUITESTABOUTPLUGIN_H

// Test plugin that registers nothing and tells about itself.

#include <moxCore/moxPlugin>

class moxGuiTestAboutPlugin : public moxPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.orvane.mox/0.1.0")
    Q_INTERFACES(moxPlugin)

public:
    QString description() const override { return "Loaded by <b>name</b>."; }
    QString name() const override { return "moxGuiTestAboutPlugin"; }
    QString version() const override { return "2.1"; }
    bool initialize() override { return true; }
    bool uninitialize() override { return true; }
    QStringList tags() const override { return QStringList(); }
    QStringList types() const override { return QStringList(); }
};

#endif
