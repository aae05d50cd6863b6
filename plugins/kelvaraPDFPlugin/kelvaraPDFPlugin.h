#ifndef KELVARAPDFPLUGIN_H
#define KELVARAPDFPLUGIN_H

// Registers kelvaraPDF with the process factory when the plugin manager initialises it.

#include <moxCore/moxProcessPlugin>

class kelvaraPDFPlugin : public moxProcessPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID moxPlugin_iid)
    Q_INTERFACES(moxPlugin)

public:
    explicit kelvaraPDFPlugin(QObject *parent = nullptr);
};

#endif
