#ifndef MOXNOTIFICATIONQUEUE_P_H
#define MOXNOTIFICATIONQUEUE_P_H

#include "moxNotificationEvent.h"

#include <QList>
#include <QQueue>

class QTimer;
class moxNotifiable;

class moxNotificationQueuePrivate
{
public:
    QQueue<moxNotificationEvent> persistent;
    QQueue<moxNotificationEvent> nonPersistent;
    QList<moxNotifiable *> notifiables;
    QTimer *rotationTimer = nullptr; // child of the queue, object name "rotationTimer"
    QTimer *displayTimer = nullptr;  // child of the queue, object name "displayTimer"
};

#endif
