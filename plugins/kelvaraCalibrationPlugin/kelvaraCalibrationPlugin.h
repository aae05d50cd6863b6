#ifndef KELVARACALIBRATIONPLUGIN_H
#define KELVARACALIBRATIONPLUGIN_H

// Registers kelvaraCalibration with the process factory when the plugin manager initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraCalibrationPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraCalibrationPlugin(QObject *parent = nullptr);
};

#endif
