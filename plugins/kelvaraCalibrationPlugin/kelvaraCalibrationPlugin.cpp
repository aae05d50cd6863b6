/*
 * Hands the plugin base class the process type's name and its registration function.
 */
#include "kelvaraCalibrationPlugin.h"

#include "kelvaraCalibration.h"

kelvaraCalibrationPlugin::kelvaraCalibrationPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraCalibration"), &kelvaraCalibration::registered, QStringList(),
                       parent)
{
}
