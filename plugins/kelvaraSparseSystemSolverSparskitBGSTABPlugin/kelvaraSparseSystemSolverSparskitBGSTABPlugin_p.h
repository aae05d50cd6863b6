#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITBGSTABPLUGIN_P_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITBGSTABPLUGIN_P_H

// The plugin keeps no state of its own.
class kelvaraSparseSystemSolverSparskitBGSTABPluginPrivate
{
};

#endif
