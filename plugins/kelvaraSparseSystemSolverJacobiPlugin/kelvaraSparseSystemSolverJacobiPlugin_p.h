#ifndef KELVARASPARSESYSTEMSOLVERJACOBIPLUGIN_P_H
#define KELVARASPARSESYSTEMSOLVERJACOBIPLUGIN_P_H

// The plugin keeps no state of its own.
class kelvaraSparseSystemSolverJacobiPluginPrivate
{
};

#endif
