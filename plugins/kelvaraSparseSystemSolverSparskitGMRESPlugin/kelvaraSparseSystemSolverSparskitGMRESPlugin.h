#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITGMRESPLUGIN_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITGMRESPLUGIN_H

// Registers kelvaraSparseSystemSolverSparskitGMRES with the process factory when the plugin manager
// initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraSparseSystemSolverSparskitGMRESPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraSparseSystemSolverSparskitGMRESPlugin(QObject *parent = nullptr);
};

#endif
