#ifndef KELVARASPARSESYSTEMSOLVERJACOBIPLUGIN_H
#define KELVARASPARSESYSTEMSOLVERJACOBIPLUGIN_H

// Registers kelvaraSparseSystemSolverJacobi with the process factory when the plugin manager initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraSparseSystemSolverJacobiPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraSparseSystemSolverJacobiPlugin(QObject *parent = nullptr);
};

#endif
