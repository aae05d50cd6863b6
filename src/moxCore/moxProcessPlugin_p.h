/*
 * Holds what the moxProcessPlugin constructor was given, for its later calls.
 */
#ifndef MOXPROCESSPLUGIN_P_H
#define MOXPROCESSPLUGIN_P_H

#include "moxProcessPlugin.h"

class moxProcessPluginPrivate
{
public:
    QString type;
    moxProcessPlugin::Registrar registrar = nullptr;
    QStringList extraTypes;
};

#endif
