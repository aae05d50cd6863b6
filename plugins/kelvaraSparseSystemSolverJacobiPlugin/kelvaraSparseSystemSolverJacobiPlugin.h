#ifndef KELVARASPARSESYSTEMSOLVERJACOBIPLUGIN_H
#define KELVARASPARSESYSTEMSOLVERJACOBIPLUGIN_H

// Plugin shell that registers kelvaraSparseSystemSolverJacobi with the process factory when initialised.

#include <moxCore/moxPlugin>

class kelvaraSparseSystemSolverJacobiPluginPrivate;

class kelvaraSparseSystemSolverJacobiPlugin : public moxPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    kelvaraSparseSystemSolverJacobiPlugin(QObject *parent = nullptr);
    ~kelvaraSparseSystemSolverJacobiPlugin() override;

    QString description() const override;
    QString name() const override;
    bool initialize() override;
    bool uninitialize() override;
    QStringList tags() const override;
    QStringList types() const override;

private:
    kelvaraSparseSystemSolverJacobiPluginPrivate *d;
};

#endif
