/*
 * Hands moxProcessPlugin the process name, the address of the static registered() and an empty
 * QStringList.
 */
#include "kelvaraHJB2DDiscreteSchemePosCenterPlugin.h"

#include "kelvaraHJB2DDiscreteSchemePosCenter.h"

kelvaraHJB2DDiscreteSchemePosCenterPlugin::kelvaraHJB2DDiscreteSchemePosCenterPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraHJB2DDiscreteSchemePosCenter"),
                       &kelvaraHJB2DDiscreteSchemePosCenter::registered, QStringList(), parent)
{
}
