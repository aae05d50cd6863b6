/*
 * Gives the plugin base class the process name and the function that registers it.
 */
#include "kelvaraSimulateSpotPlugin.h"

#include "kelvaraSimulateSpot.h"

kelvaraSimulateSpotPlugin::kelvaraSimulateSpotPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraSimulateSpot"), &kelvaraSimulateSpot::registered, QStringList(),
                       parent)
{
}
