#include "kelvaraSparseSystemSolverSparskitBGSTABPlugin.h"
#include "kelvaraSparseSystemSolverSparskitBGSTABPlugin_p.h"

#include "kelvaraSparseSystemSolverSparskitBGSTAB.h"

#include <moxLog/moxLog>

kelvaraSparseSystemSolverSparskitBGSTABPlugin::kelvaraSparseSystemSolverSparskitBGSTABPlugin(QObject *parent)
    : moxPlugin(parent), d(new kelvaraSparseSystemSolverSparskitBGSTABPluginPrivate)
{
}

kelvaraSparseSystemSolverSparskitBGSTABPlugin::~kelvaraSparseSystemSolverSparskitBGSTABPlugin()
{
    delete d;
    d = nullptr;
}

QString kelvaraSparseSystemSolverSparskitBGSTABPlugin::description() const
{
    return QString();
}

QString kelvaraSparseSystemSolverSparskitBGSTABPlugin::name() const
{
    return QStringLiteral("kelvaraSparseSystemSolverSparskitBGSTABPlugin");
}

bool kelvaraSparseSystemSolverSparskitBGSTABPlugin::initialize()
{
    if (!kelvaraSparseSystemSolverSparskitBGSTAB::registered())
        moxWarn() << "Unable to register kelvaraSparseSystemSolverSparskitBGSTAB type";
    return true;
}

bool kelvaraSparseSystemSolverSparskitBGSTABPlugin::uninitialize()
{
    return true;
}

QStringList kelvaraSparseSystemSolverSparskitBGSTABPlugin::tags() const
{
    return QStringList();
}

QStringList kelvaraSparseSystemSolverSparskitBGSTABPlugin::types() const
{
    return QStringList() << QStringLiteral("kelvaraSparseSystemSolverSparskitBGSTAB")
                         << QStringLiteral("moxAbstractProcess");
}
