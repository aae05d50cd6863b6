#ifndef KELVARAHJB2DDISCRETESCHEMEPOSCENTERPLUGIN_H
#define KELVARAHJB2DDISCRETESCHEMEPOSCENTERPLUGIN_H

// Registers kelvaraHJB2DDiscreteSchemePosCenter with the process factory when the plugin manager initialises
// it.

#include <moxCore/moxProcessPlugin>

class kelvaraHJB2DDiscreteSchemePosCenterPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraHJB2DDiscreteSchemePosCenterPlugin(QObject *parent = nullptr);
};

#endif
