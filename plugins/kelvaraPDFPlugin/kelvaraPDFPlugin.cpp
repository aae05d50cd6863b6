/*
 * Gives the plugin base the type name and registration function of kelvaraPDF.
 */
#include "kelvaraPDFPlugin.h"

#include "kelvaraPDF.h"

kelvaraPDFPlugin::kelvaraPDFPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraPDF"), &kelvaraPDF::registered, QStringList(), parent)
{
}
