/*
 * Turns a text, or a ready-made event, into a posted event for the queue. Both text overloads end
 * in the event overload, which ignores null. Clearing runs at once instead, so a message posted
 * before it but not yet delivered is still added afterwards.
 */
#include "moxNotify.h"
#include "moxNotificationEvent.h"
#include "moxNotificationQueue.h"

#include <QCoreApplication>

void moxNotify(const QString &message)
{
    auto *event = new moxNotificationEvent;
    event->setType(moxNotificationEvent::Persistent);
    event->setMessage(message);
    moxNotify(event);
}

void moxNotify(const QString &message, int duration)
{
    auto *event = new moxNotificationEvent;
    event->setType(moxNotificationEvent::NonPersistent);
    event->setMessage(message);
    event->setDuration(duration);
    moxNotify(event);
}

void moxNotify(moxNotificationEvent *event)
{
    if (event)
        QCoreApplication::postEvent(moxNotificationQueue::instance(), event, Qt::NormalEventPriority);
}

void moxClearNotifications()
{
    moxNotificationQueue::instance()->clear();
}
