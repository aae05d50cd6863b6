#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITCGPLUGIN_P_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITCGPLUGIN_P_H

// The plugin keeps no state of its own.
class kelvaraSparseSystemSolverSparskitCGPluginPrivate
{
};

#endif
