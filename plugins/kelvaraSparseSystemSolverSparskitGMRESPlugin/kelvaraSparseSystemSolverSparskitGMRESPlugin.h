#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITGMRESPLUGIN_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITGMRESPLUGIN_H

// Plugin shell that registers kelvaraSparseSystemSolverSparskitGMRES with the process factory when
// initialised.

#include <moxCore/moxPlugin>

class kelvaraSparseSystemSolverSparskitGMRESPluginPrivate;

class kelvaraSparseSystemSolverSparskitGMRESPlugin : public moxPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    kelvaraSparseSystemSolverSparskitGMRESPlugin(QObject *parent = nullptr);
    ~kelvaraSparseSystemSolverSparskitGMRESPlugin() override;

    QString description() const override;
    QString name() const override;
    bool initialize() override;
    bool uninitialize() override;
    QStringList tags() const override;
    QStringList types() const override;

private:
    kelvaraSparseSystemSolverSparskitGMRESPluginPrivate *d;
};

#endif
