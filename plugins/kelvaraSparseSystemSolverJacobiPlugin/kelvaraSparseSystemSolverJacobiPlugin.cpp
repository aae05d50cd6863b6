/*
 * Hands the Jacobi solver's factory name and its registered() function to the moxProcessPlugin
 * base, which does the rest.
 */
#include "kelvaraSparseSystemSolverJacobiPlugin.h"

#include "kelvaraSparseSystemSolverJacobi.h"

kelvaraSparseSystemSolverJacobiPlugin::kelvaraSparseSystemSolverJacobiPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraSparseSystemSolverJacobi"),
                       &kelvaraSparseSystemSolverJacobi::registered,
                       QStringList() << QStringLiteral("moxAbstractProcess"), parent)
{
}
