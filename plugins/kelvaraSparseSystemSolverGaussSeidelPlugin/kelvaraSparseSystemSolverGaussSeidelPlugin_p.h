#ifndef KELVARASPARSESYSTEMSOLVERGAUSSSEIDELPLUGIN_P_H
#define KELVARASPARSESYSTEMSOLVERGAUSSSEIDELPLUGIN_P_H

// The plugin keeps no state of its own.
class kelvaraSparseSystemSolverGaussSeidelPluginPrivate
{
};

#endif
