/*
 * Passes the plugin base class the type name and the registration function for the optimal HJB
 * process.
 */
#include "kelvaraSimulateOptimalHJBPathPlugin.h"

#include "kelvaraSimulateOptimalHJBPath.h"

kelvaraSimulateOptimalHJBPathPlugin::kelvaraSimulateOptimalHJBPathPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraSimulateOptimalHJBPath"),
                       &kelvaraSimulateOptimalHJBPath::registered, QStringList(), parent)
{
}
