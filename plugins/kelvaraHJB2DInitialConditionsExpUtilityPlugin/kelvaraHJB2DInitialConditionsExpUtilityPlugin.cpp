/*
 * Connects the plugin to the process by giving moxProcessPlugin its name and the static function
 * that registers it.
 */
#include "kelvaraHJB2DInitialConditionsExpUtilityPlugin.h"

#include "kelvaraHJB2DInitialConditionsExpUtility.h"

kelvaraHJB2DInitialConditionsExpUtilityPlugin::kelvaraHJB2DInitialConditionsExpUtilityPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraHJB2DInitialConditionsExpUtility"),
                       &kelvaraHJB2DInitialConditionsExpUtility::registered, QStringList(), parent)
{
}
