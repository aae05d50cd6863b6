/*
 * Gives the plugin base the GMRES process name and a pointer to the solver's registration
 * function, which is not called in this constructor.
 */
#include "kelvaraSparseSystemSolverSparskitGMRESPlugin.h"

#include "kelvaraSparseSystemSolverSparskitGMRES.h"

kelvaraSparseSystemSolverSparskitGMRESPlugin::kelvaraSparseSystemSolverSparskitGMRESPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraSparseSystemSolverSparskitGMRES"),
                       &kelvaraSparseSystemSolverSparskitGMRES::registered,
                       QStringList() << QStringLiteral("moxAbstractProcess"), parent)
{
}
