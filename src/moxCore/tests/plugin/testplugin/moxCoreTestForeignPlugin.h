#ifndef MOXCORETESTFOREIGNPLUGIN_H
#define MOXCORETESTFOREIGNPLUGIN_H

// A Qt plugin of another interface: loads, but is no moxPlugin.

#include <QObject>
#include <QtPlugin>

class moxCoreTestForeignPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.example.other/1.0")
};

#endif
