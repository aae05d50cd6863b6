#ifndef KELVARAHJB2DDISCRETESCHEMEPOSBOUNDARYNEUMANNPLUGIN_H
#define KELVARAHJB2DDISCRETESCHEMEPOSBOUNDARYNEUMANNPLUGIN_H

// Registers kelvaraHJB2DDiscreteSchemePosBoundaryNeumann with the process factory when the plugin manager
// initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPlugin(QObject *parent = nullptr);
};

#endif
