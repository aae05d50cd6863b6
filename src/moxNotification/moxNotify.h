#ifndef MOXNOTIFY_H
#define MOXNOTIFY_H

#include <QString>

class moxNotificationEvent;

// Posting of notifications. moxNotify may be called from any thread: it only posts an event
// to the notification queue, which handles it in the GUI thread.

// A persistent message, shown in turn with the other persistent messages.
void moxNotify(const QString &message);
// A non-persistent message, shown once for `duration` milliseconds before the rotation.
void moxNotify(const QString &message, int duration);
// Posts the event; Qt owns it from then on.
void moxNotify(moxNotificationEvent *event);
// Empties the persistent messages. Runs in the queue's thread (it is not posted).
void moxClearNotifications();

#endif
