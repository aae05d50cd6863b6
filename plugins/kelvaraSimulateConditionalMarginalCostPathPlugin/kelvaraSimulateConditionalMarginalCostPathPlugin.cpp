/*
 * Hands the plugin base class the process's type name and a pointer to its registration function,
 * which is not called here.
 */
#include "kelvaraSimulateConditionalMarginalCostPathPlugin.h"

#include "kelvaraSimulateConditionalMarginalCostPath.h"

kelvaraSimulateConditionalMarginalCostPathPlugin::kelvaraSimulateConditionalMarginalCostPathPlugin(
    QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraSimulateConditionalMarginalCostPath"),
                       &kelvaraSimulateConditionalMarginalCostPath::registered, QStringList(), parent)
{
}
