#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITCGPLUGIN_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITCGPLUGIN_H

// Plugin shell that registers kelvaraSparseSystemSolverSparskitCG with the process factory when initialised.

#include <moxCore/moxPlugin>

class kelvaraSparseSystemSolverSparskitCGPluginPrivate;

class kelvaraSparseSystemSolverSparskitCGPlugin : public moxPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    kelvaraSparseSystemSolverSparskitCGPlugin(QObject *parent = nullptr);
    ~kelvaraSparseSystemSolverSparskitCGPlugin() override;

    QString description() const override;
    QString name() const override;
    bool initialize() override;
    bool uninitialize() override;
    QStringList tags() const override;
    QStringList types() const override;

private:
    kelvaraSparseSystemSolverSparskitCGPluginPrivate *d;
};

#endif
