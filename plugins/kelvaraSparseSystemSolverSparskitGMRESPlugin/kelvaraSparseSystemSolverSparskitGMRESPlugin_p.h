#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITGMRESPLUGIN_P_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITGMRESPLUGIN_P_H

// The plugin keeps no state of its own.
class kelvaraSparseSystemSolverSparskitGMRESPluginPrivate
{
};

#endif
