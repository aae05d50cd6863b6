/*
 * Pairs a process that does nothing with the plugin that makes it creatable by name. The same
 * string serves as identifier(), as the entry in types() and as the factory key, so tests can
 * follow it from plugin to object.
 */
#ifndef MOXCORETESTPROCESSPLUGIN_H
#define MOXCORETESTPROCESSPLUGIN_H

// Test plugin: registers the process type "moxCoreTestProcess" when initialised.

#include <moxCore/moxAbstractProcess>
#include <moxCore/moxPlugin>

class moxCoreTestProcess : public moxAbstractProcess
{
    Q_OBJECT

public:
    QString identifier() const override { return "moxCoreTestProcess"; }
    int update() override { return 0; }

    // Passes on the factory's answer: a repeated registration in one program is refused while the
    // first one stands.
    static bool registered();
};

class moxCoreTestProcessPlugin : public moxPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.orvane.mox/0.1.0")
    Q_INTERFACES(moxPlugin)

public:
    QString description() const override { return QString(); }
    QString name() const override { return "moxCoreTestProcessPlugin"; }
    bool initialize() override;
    bool uninitialize() override { return true; }
    QStringList tags() const override { return QStringList(); }
    QStringList types() const override { return QStringList() << "moxCoreTestProcess"; }
};

#endif
