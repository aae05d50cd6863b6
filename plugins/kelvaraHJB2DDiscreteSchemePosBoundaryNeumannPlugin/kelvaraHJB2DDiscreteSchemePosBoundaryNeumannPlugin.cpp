/*
 * Hands the plugin base the scheme's name and a pointer to its static registered() function, which
 * is not called here.
 */
#include "kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPlugin.h"

#include "kelvaraHJB2DDiscreteSchemePosBoundaryNeumann.h"

kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPlugin::kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPlugin(
    QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraHJB2DDiscreteSchemePosBoundaryNeumann"),
                       &kelvaraHJB2DDiscreteSchemePosBoundaryNeumann::registered, QStringList(), parent)
{
}
