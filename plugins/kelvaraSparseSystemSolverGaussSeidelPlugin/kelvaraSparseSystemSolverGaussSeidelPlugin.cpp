/*
 * Hands the Gauss-Seidel solver's factory name and its registered() function to the
 * moxProcessPlugin base, which does the rest.
 */
#include "kelvaraSparseSystemSolverGaussSeidelPlugin.h"

#include "kelvaraSparseSystemSolverGaussSeidel.h"

kelvaraSparseSystemSolverGaussSeidelPlugin::kelvaraSparseSystemSolverGaussSeidelPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraSparseSystemSolverGaussSeidel"),
                       &kelvaraSparseSystemSolverGaussSeidel::registered,
                       QStringList() << QStringLiteral("moxAbstractProcess"), parent)
{
}
