#ifndef KELVARASIMULATESPOTPLUGIN_H
#define KELVARASIMULATESPOTPLUGIN_H

// Registers kelvaraSimulateSpot with the process factory when the plugin manager initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraSimulateSpotPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraSimulateSpotPlugin(QObject *parent = nullptr);
};

#endif
