/*
 * Hands the BiCGSTAB solver's factory name and its registered() function to the moxProcessPlugin
 * base, which does the rest.
 */
#include "kelvaraSparseSystemSolverSparskitBGSTABPlugin.h"

#include "kelvaraSparseSystemSolverSparskitBGSTAB.h"

kelvaraSparseSystemSolverSparskitBGSTABPlugin::kelvaraSparseSystemSolverSparskitBGSTABPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraSparseSystemSolverSparskitBGSTAB"),
                       &kelvaraSparseSystemSolverSparskitBGSTAB::registered,
                       QStringList() << QStringLiteral("moxAbstractProcess"), parent)
{
}
