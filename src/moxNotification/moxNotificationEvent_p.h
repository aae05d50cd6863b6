/*
 * Holds the values of one event; a fresh one is persistent with duration 0.
 */
#ifndef MOXNOTIFICATIONEVENT_P_H
#define MOXNOTIFICATIONEVENT_P_H

#include "moxNotificationEvent.h"

class moxNotificationEventPrivate
{
public:
    moxNotificationEvent::Type kind = moxNotificationEvent::Persistent;
    QString message;
    int duration = 0;
};

#endif
