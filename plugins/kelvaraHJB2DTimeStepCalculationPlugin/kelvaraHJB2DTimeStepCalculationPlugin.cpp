/*
 * Supplies moxProcessPlugin with the name and the static registration function of the time step
 * process.
 */
#include "kelvaraHJB2DTimeStepCalculationPlugin.h"

#include "kelvaraHJB2DTimeStepCalculation.h"

kelvaraHJB2DTimeStepCalculationPlugin::kelvaraHJB2DTimeStepCalculationPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraHJB2DTimeStepCalculation"),
                       &kelvaraHJB2DTimeStepCalculation::registered, QStringList(), parent)
{
}
