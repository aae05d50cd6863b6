#ifndef KELVARASIMULATEMARGINALCOSTPATHPLUGIN_H
#define KELVARASIMULATEMARGINALCOSTPATHPLUGIN_H

// Registers kelvaraSimulateMarginalCostPath with the process factory when the plugin manager initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraSimulateMarginalCostPathPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraSimulateMarginalCostPathPlugin(QObject *parent = nullptr);
};

#endif
