/*
 * Passes the plugin base class the type name and the registration function for the marginal-cost
 * process.
 */
#include "kelvaraSimulateMarginalCostPathPlugin.h"

#include "kelvaraSimulateMarginalCostPath.h"

kelvaraSimulateMarginalCostPathPlugin::kelvaraSimulateMarginalCostPathPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraSimulateMarginalCostPath"),
                       &kelvaraSimulateMarginalCostPath::registered, QStringList(), parent)
{
}
