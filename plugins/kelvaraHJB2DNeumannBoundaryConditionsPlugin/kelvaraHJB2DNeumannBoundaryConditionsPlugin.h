#ifndef KELVARAHJB2DNEUMANNBOUNDARYCONDITIONSPLUGIN_H
#define KELVARAHJB2DNEUMANNBOUNDARYCONDITIONSPLUGIN_H

// Registers kelvaraHJB2DNeumannBoundaryConditions with the process factory when the plugin manager
// initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraHJB2DNeumannBoundaryConditionsPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraHJB2DNeumannBoundaryConditionsPlugin(QObject *parent = nullptr);
};

#endif
