#ifndef MOXLOGGUIFORWARDER_P_H
#define MOXLOGGUIFORWARDER_P_H

#include "moxLogGuiForwarder.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>

class moxLogGuiForwarderPrivate
{
public:
    // Delivers every pending line, oldest first. Runs on the target's thread.
    void drain();

    QMutex mutex;
    QStringList pending;
    bool scheduled = false;
    QPointer<QObject> target;
    moxLogGuiForwarder::Sink sink;
};

#endif
