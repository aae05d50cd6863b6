/*
 * Gives moxProcessPlugin the name of the boundary process and the static function that enters it
 * in the factory.
 */
#include "kelvaraHJB2DNeumannBoundaryConditionsPlugin.h"

#include "kelvaraHJB2DNeumannBoundaryConditions.h"

kelvaraHJB2DNeumannBoundaryConditionsPlugin::kelvaraHJB2DNeumannBoundaryConditionsPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraHJB2DNeumannBoundaryConditions"),
                       &kelvaraHJB2DNeumannBoundaryConditions::registered, QStringList(), parent)
{
}
