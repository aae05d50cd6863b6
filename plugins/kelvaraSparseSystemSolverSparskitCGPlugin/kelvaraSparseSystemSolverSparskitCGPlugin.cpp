/*
 * Hands the plugin base the solver's process name and the address of its registration function, so
 * constructing the plugin registers nothing itself.
 */
#include "kelvaraSparseSystemSolverSparskitCGPlugin.h"

#include "kelvaraSparseSystemSolverSparskitCG.h"

kelvaraSparseSystemSolverSparskitCGPlugin::kelvaraSparseSystemSolverSparskitCGPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraSparseSystemSolverSparskitCG"),
                       &kelvaraSparseSystemSolverSparskitCG::registered,
                       QStringList() << QStringLiteral("moxAbstractProcess"), parent)
{
}
