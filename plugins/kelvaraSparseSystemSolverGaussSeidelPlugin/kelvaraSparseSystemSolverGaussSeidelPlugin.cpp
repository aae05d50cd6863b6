#include "kelvaraSparseSystemSolverGaussSeidelPlugin.h"
#include "kelvaraSparseSystemSolverGaussSeidelPlugin_p.h"

#include "kelvaraSparseSystemSolverGaussSeidel.h"

#include <moxLog/moxLog>

kelvaraSparseSystemSolverGaussSeidelPlugin::kelvaraSparseSystemSolverGaussSeidelPlugin(QObject *parent)
    : moxPlugin(parent), d(new kelvaraSparseSystemSolverGaussSeidelPluginPrivate)
{
}

kelvaraSparseSystemSolverGaussSeidelPlugin::~kelvaraSparseSystemSolverGaussSeidelPlugin()
{
    delete d;
    d = nullptr;
}

QString kelvaraSparseSystemSolverGaussSeidelPlugin::description() const
{
    return QString();
}

QString kelvaraSparseSystemSolverGaussSeidelPlugin::name() const
{
    return QStringLiteral("kelvaraSparseSystemSolverGaussSeidelPlugin");
}

bool kelvaraSparseSystemSolverGaussSeidelPlugin::initialize()
{
    if (!kelvaraSparseSystemSolverGaussSeidel::registered())
        moxWarn() << "Unable to register kelvaraSparseSystemSolverGaussSeidel type";
    return true;
}

bool kelvaraSparseSystemSolverGaussSeidelPlugin::uninitialize()
{
    return true;
}

QStringList kelvaraSparseSystemSolverGaussSeidelPlugin::tags() const
{
    return QStringList();
}

QStringList kelvaraSparseSystemSolverGaussSeidelPlugin::types() const
{
    return QStringList() << QStringLiteral("kelvaraSparseSystemSolverGaussSeidel")
                         << QStringLiteral("moxAbstractProcess");
}
