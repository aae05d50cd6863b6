#ifndef KELVARASIMULATEOPTIMALHJBPATHPLUGIN_H
#define KELVARASIMULATEOPTIMALHJBPATHPLUGIN_H

// Registers kelvaraSimulateOptimalHJBPath with the process factory when the plugin manager initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraSimulateOptimalHJBPathPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraSimulateOptimalHJBPathPlugin(QObject *parent = nullptr);
};

#endif
