#ifndef KELVARASPARSESYSTEMSOLVERGAUSSSEIDELPLUGIN_H
#define KELVARASPARSESYSTEMSOLVERGAUSSSEIDELPLUGIN_H

// Registers kelvaraSparseSystemSolverGaussSeidel with the process factory when the plugin manager initialises
// it.

#include <moxCore/moxProcessPlugin>

class kelvaraSparseSystemSolverGaussSeidelPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraSparseSystemSolverGaussSeidelPlugin(QObject *parent = nullptr);
};

#endif
