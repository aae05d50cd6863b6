#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITBGSTABPLUGIN_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITBGSTABPLUGIN_H

// Registers kelvaraSparseSystemSolverSparskitBGSTAB with the process factory when the plugin manager
// initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraSparseSystemSolverSparskitBGSTABPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraSparseSystemSolverSparskitBGSTABPlugin(QObject *parent = nullptr);
};

#endif
