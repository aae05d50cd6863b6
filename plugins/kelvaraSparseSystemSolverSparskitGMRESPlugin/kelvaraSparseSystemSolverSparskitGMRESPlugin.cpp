#include "kelvaraSparseSystemSolverSparskitGMRESPlugin.h"
#include "kelvaraSparseSystemSolverSparskitGMRESPlugin_p.h"

#include "kelvaraSparseSystemSolverSparskitGMRES.h"

#include <moxLog/moxLog>

kelvaraSparseSystemSolverSparskitGMRESPlugin::kelvaraSparseSystemSolverSparskitGMRESPlugin(QObject *parent)
    : moxPlugin(parent), d(new kelvaraSparseSystemSolverSparskitGMRESPluginPrivate)
{
}

kelvaraSparseSystemSolverSparskitGMRESPlugin::~kelvaraSparseSystemSolverSparskitGMRESPlugin()
{
    delete d;
    d = nullptr;
}

QString kelvaraSparseSystemSolverSparskitGMRESPlugin::description() const
{
    return QString();
}

QString kelvaraSparseSystemSolverSparskitGMRESPlugin::name() const
{
    return QStringLiteral("kelvaraSparseSystemSolverSparskitGMRESPlugin");
}

bool kelvaraSparseSystemSolverSparskitGMRESPlugin::initialize()
{
    if (!kelvaraSparseSystemSolverSparskitGMRES::registered())
        moxWarn() << "Unable to register kelvaraSparseSystemSolverSparskitGMRES type";
    return true;
}

bool kelvaraSparseSystemSolverSparskitGMRESPlugin::uninitialize()
{
    return true;
}

QStringList kelvaraSparseSystemSolverSparskitGMRESPlugin::tags() const
{
    return QStringList();
}

QStringList kelvaraSparseSystemSolverSparskitGMRESPlugin::types() const
{
    return QStringList() << QStringLiteral("kelvaraSparseSystemSolverSparskitGMRES")
                         << QStringLiteral("moxAbstractProcess");
}
