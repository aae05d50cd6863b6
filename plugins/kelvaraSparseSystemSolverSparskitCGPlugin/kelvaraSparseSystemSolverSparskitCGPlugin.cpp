#include "kelvaraSparseSystemSolverSparskitCGPlugin.h"
#include "kelvaraSparseSystemSolverSparskitCGPlugin_p.h"

#include "kelvaraSparseSystemSolverSparskitCG.h"

#include <moxLog/moxLog>

kelvaraSparseSystemSolverSparskitCGPlugin::kelvaraSparseSystemSolverSparskitCGPlugin(QObject *parent)
    : moxPlugin(parent), d(new kelvaraSparseSystemSolverSparskitCGPluginPrivate)
{
}

kelvaraSparseSystemSolverSparskitCGPlugin::~kelvaraSparseSystemSolverSparskitCGPlugin()
{
    delete d;
    d = nullptr;
}

QString kelvaraSparseSystemSolverSparskitCGPlugin::description() const
{
    return QString();
}

QString kelvaraSparseSystemSolverSparskitCGPlugin::name() const
{
    return QStringLiteral("kelvaraSparseSystemSolverSparskitCGPlugin");
}

bool kelvaraSparseSystemSolverSparskitCGPlugin::initialize()
{
    if (!kelvaraSparseSystemSolverSparskitCG::registered())
        moxWarn() << "Unable to register kelvaraSparseSystemSolverSparskitCG type";
    return true;
}

bool kelvaraSparseSystemSolverSparskitCGPlugin::uninitialize()
{
    return true;
}

QStringList kelvaraSparseSystemSolverSparskitCGPlugin::tags() const
{
    return QStringList();
}

QStringList kelvaraSparseSystemSolverSparskitCGPlugin::types() const
{
    return QStringList() << QStringLiteral("kelvaraSparseSystemSolverSparskitCG")
                         << QStringLiteral("moxAbstractProcess");
}
