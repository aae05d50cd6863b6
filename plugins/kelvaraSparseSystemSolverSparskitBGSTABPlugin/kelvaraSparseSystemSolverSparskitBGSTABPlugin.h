#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITBGSTABPLUGIN_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITBGSTABPLUGIN_H

// Plugin shell that registers kelvaraSparseSystemSolverSparskitBGSTAB with the process factory when
// initialised.

#include <moxCore/moxPlugin>

class kelvaraSparseSystemSolverSparskitBGSTABPluginPrivate;

class kelvaraSparseSystemSolverSparskitBGSTABPlugin : public moxPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    kelvaraSparseSystemSolverSparskitBGSTABPlugin(QObject *parent = nullptr);
    ~kelvaraSparseSystemSolverSparskitBGSTABPlugin() override;

    QString description() const override;
    QString name() const override;
    bool initialize() override;
    bool uninitialize() override;
    QStringList tags() const override;
    QStringList types() const override;

private:
    kelvaraSparseSystemSolverSparskitBGSTABPluginPrivate *d;
};

#endif
