#ifndef KELVARAHJBINDIFFERENCEPRICELINEARINTERPOLPLUGIN_H
#define KELVARAHJBINDIFFERENCEPRICELINEARINTERPOLPLUGIN_H

// Registers kelvaraHJBIndifferencePriceLinearInterpol with the process factory when the plugin manager
// initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraHJBIndifferencePriceLinearInterpolPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraHJBIndifferencePriceLinearInterpolPlugin(QObject *parent = nullptr);
};

#endif
