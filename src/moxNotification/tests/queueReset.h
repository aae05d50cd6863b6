#ifndef QUEUERESET_H
#define QUEUERESET_H

#include <moxNotification/moxNotificationQueue>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

// The queue is a process-wide singleton: tests bring it back to its empty, idle state through its own
// operations, and stand in for a timer's expiry by stopping the timer and calling idle().

inline moxNotificationQueue *queue()
{
    return moxNotificationQueue::instance();
}

inline QTimer *rotationTimer()
{
    return queue()->findChild<QTimer *>(QStringLiteral("rotationTimer"));
}

inline QTimer *displayTimer()
{
    return queue()->findChild<QTimer *>(QStringLiteral("displayTimer"));
}

inline void expire(QTimer *timer)
{
    timer->stop();
    QMetaObject::invokeMethod(queue(), "idle", Qt::DirectConnection);
}

inline void resetQueue()
{
    QCoreApplication::sendPostedEvents(queue());
    // Each dismiss shows the next waiting non-persistent message, if any, and starts its timer.
    do {
        queue()->dismiss();
    } while (displayTimer()->isActive());
    queue()->clear();
}

#endif
