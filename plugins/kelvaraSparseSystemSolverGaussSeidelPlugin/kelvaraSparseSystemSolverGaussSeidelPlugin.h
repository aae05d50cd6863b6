#ifndef KELVARASPARSESYSTEMSOLVERGAUSSSEIDELPLUGIN_H
#define KELVARASPARSESYSTEMSOLVERGAUSSSEIDELPLUGIN_H

// Plugin shell that registers kelvaraSparseSystemSolverGaussSeidel with the process factory when initialised.

#include <moxCore/moxPlugin>

class kelvaraSparseSystemSolverGaussSeidelPluginPrivate;

class kelvaraSparseSystemSolverGaussSeidelPlugin : public moxPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    kelvaraSparseSystemSolverGaussSeidelPlugin(QObject *parent = nullptr);
    ~kelvaraSparseSystemSolverGaussSeidelPlugin() override;

    QString description() const override;
    QString name() const override;
    bool initialize() override;
    bool uninitialize() override;
    QStringList tags() const override;
    QStringList types() const override;

private:
    kelvaraSparseSystemSolverGaussSeidelPluginPrivate *d;
};

#endif
