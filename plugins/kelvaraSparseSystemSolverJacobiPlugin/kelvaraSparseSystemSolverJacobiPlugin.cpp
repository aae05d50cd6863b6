#include "kelvaraSparseSystemSolverJacobiPlugin.h"
#include "kelvaraSparseSystemSolverJacobiPlugin_p.h"

#include "kelvaraSparseSystemSolverJacobi.h"

#include <moxLog/moxLog>

kelvaraSparseSystemSolverJacobiPlugin::kelvaraSparseSystemSolverJacobiPlugin(QObject *parent)
    : moxPlugin(parent), d(new kelvaraSparseSystemSolverJacobiPluginPrivate)
{
}

kelvaraSparseSystemSolverJacobiPlugin::~kelvaraSparseSystemSolverJacobiPlugin()
{
    delete d;
    d = nullptr;
}

QString kelvaraSparseSystemSolverJacobiPlugin::description() const
{
    return QString();
}

QString kelvaraSparseSystemSolverJacobiPlugin::name() const
{
    return QStringLiteral("kelvaraSparseSystemSolverJacobiPlugin");
}

bool kelvaraSparseSystemSolverJacobiPlugin::initialize()
{
    if (!kelvaraSparseSystemSolverJacobi::registered())
        moxWarn() << "Unable to register kelvaraSparseSystemSolverJacobi type";
    return true;
}

bool kelvaraSparseSystemSolverJacobiPlugin::uninitialize()
{
    return true;
}

QStringList kelvaraSparseSystemSolverJacobiPlugin::tags() const
{
    return QStringList();
}

QStringList kelvaraSparseSystemSolverJacobiPlugin::types() const
{
    return QStringList() << QStringLiteral("kelvaraSparseSystemSolverJacobi")
                         << QStringLiteral("moxAbstractProcess");
}
