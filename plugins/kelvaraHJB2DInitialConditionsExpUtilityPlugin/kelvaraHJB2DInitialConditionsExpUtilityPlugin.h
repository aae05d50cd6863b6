#ifndef KELVARAHJB2DINITIALCONDITIONSEXPUTILITYPLUGIN_H
#define KELVARAHJB2DINITIALCONDITIONSEXPUTILITYPLUGIN_H

// Registers kelvaraHJB2DInitialConditionsExpUtility with the process factory when the plugin manager
// initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraHJB2DInitialConditionsExpUtilityPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraHJB2DInitialConditionsExpUtilityPlugin(QObject *parent = nullptr);
};

#endif
