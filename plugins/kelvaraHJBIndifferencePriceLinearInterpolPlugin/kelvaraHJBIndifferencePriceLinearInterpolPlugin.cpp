/*
 * Passes the base class the process name, the function that registers that process and an empty
 * list; nothing else happens here.
 */
#include "kelvaraHJBIndifferencePriceLinearInterpolPlugin.h"

#include "kelvaraHJBIndifferencePriceLinearInterpol.h"

kelvaraHJBIndifferencePriceLinearInterpolPlugin::kelvaraHJBIndifferencePriceLinearInterpolPlugin(QObject *parent)
    : moxProcessPlugin(QStringLiteral("kelvaraHJBIndifferencePriceLinearInterpol"),
                       &kelvaraHJBIndifferencePriceLinearInterpol::registered, QStringList(), parent)
{
}
