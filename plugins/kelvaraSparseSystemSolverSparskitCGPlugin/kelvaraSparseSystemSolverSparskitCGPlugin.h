#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITCGPLUGIN_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITCGPLUGIN_H

// Registers kelvaraSparseSystemSolverSparskitCG with the process factory when the plugin manager initialises
// it.

#include <moxCore/moxProcessPlugin>

class kelvaraSparseSystemSolverSparskitCGPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraSparseSystemSolverSparskitCGPlugin(QObject *parent = nullptr);
};

#endif
