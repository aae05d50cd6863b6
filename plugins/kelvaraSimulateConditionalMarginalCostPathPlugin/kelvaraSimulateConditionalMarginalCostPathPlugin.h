#ifndef KELVARASIMULATECONDITIONALMARGINALCOSTPATHPLUGIN_H
#define KELVARASIMULATECONDITIONALMARGINALCOSTPATHPLUGIN_H

// Registers kelvaraSimulateConditionalMarginalCostPath with the process factory when the plugin manager
// initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraSimulateConditionalMarginalCostPathPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraSimulateConditionalMarginalCostPathPlugin(QObject *parent = nullptr);
};

#endif
