#ifndef KELVARAHJB2DTIMESTEPCALCULATIONPLUGIN_H
#define KELVARAHJB2DTIMESTEPCALCULATIONPLUGIN_H

// Registers kelvaraHJB2DTimeStepCalculation with the process factory when the plugin manager initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraHJB2DTimeStepCalculationPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraHJB2DTimeStepCalculationPlugin(QObject *parent = nullptr);
};

#endif
