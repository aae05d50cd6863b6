/*
 * Implements a Qt event that carries a kind, a message and a duration in a private object it owns.
 * Copying duplicates that object, so a copy stays valid after the original event is deleted.
 */
#include "moxNotificationEvent.h"
#include "moxNotificationEvent_p.h"

moxNotificationEvent::moxNotificationEvent()
    : QEvent(QEvent::Type(EventType)), d(new moxNotificationEventPrivate)
{
}

// The base is built afresh rather than copied so that a copy never carries the posted state of its origin.
moxNotificationEvent::moxNotificationEvent(const moxNotificationEvent &other)
    : QEvent(QEvent::Type(EventType)), d(new moxNotificationEventPrivate(*other.d))
{
}

moxNotificationEvent &moxNotificationEvent::operator=(const moxNotificationEvent &other)
{
    // Only the contents are assigned: both events keep their own private object, and the QEvent
    // base is left as it was.
    if (this != &other)
        *d = *other.d;
    return *this;
}

moxNotificationEvent::~moxNotificationEvent()
{
    delete d;
}

moxNotificationEvent::Type moxNotificationEvent::type() const
{
    return d->kind;
}

void moxNotificationEvent::setType(Type type)
{
    d->kind = type;
}

QString moxNotificationEvent::message() const
{
    return d->message;
}

void moxNotificationEvent::setMessage(const QString &message)
{
    d->message = message;
}

int moxNotificationEvent::duration() const
{
    return d->duration;
}

void moxNotificationEvent::setDuration(int duration)
{
    d->duration = duration;
}
