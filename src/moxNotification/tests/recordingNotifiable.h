/*
 * Stands in for a display in the queue tests: it writes down what the queue tells it and keeps the
 * latest message, dismissible state and counts for direct checks.
 */
#ifndef RECORDINGNOTIFIABLE_H
#define RECORDINGNOTIFIABLE_H

#include <moxNotification/moxNotifiable>

#include <QStringList>
#include <QThread>

// Records every call of the queue as one word, e.g. "display first", "dismissible 1", "persistent 2".
class RecordingNotifiable : public moxNotifiable
{
public:
    QStringList calls;
    QString shown;
    bool canDismiss = false;
    // The queue sends sizes, which start at 0, so -1 means that no count has arrived yet.
    int persistentCount = -1;
    int nonPersistentCount = -1;
    QThread *displayThread = nullptr;
    // The queue does not call next(), previous() or dismiss() on a notifiable, so these are
    // counted and stay out of the log.
    int userRequests = 0;

    void clear() override
    {
        calls << QStringLiteral("clear");
        shown.clear();
    }
    void next() override { ++userRequests; }
    void previous() override { ++userRequests; }
    void dismiss() override { ++userRequests; }
    void dismissible(bool dismissible) override
    {
        calls << QStringLiteral("dismissible %1").arg(dismissible ? 1 : 0);
        canDismiss = dismissible;
    }
    void setPersistentCount(int count) override
    {
        calls << QStringLiteral("persistent %1").arg(count);
        persistentCount = count;
    }
    void setNonPersistentCount(int count) override
    {
        calls << QStringLiteral("nonpersistent %1").arg(count);
        nonPersistentCount = count;
    }
    void display(const QString &message) override
    {
        calls << QStringLiteral("display %1").arg(message);
        shown = message;
        displayThread = QThread::currentThread();
    }

    // Messages displayed since the last call, in order.
    QStringList takeDisplayed()
    {
        QStringList displayed;
        for (const QString &call : qAsConst(calls)) {
            // The trailing space belongs to the prefix, which is 8 characters long; mid(8) leaves
            // the message itself, so "display first" gives "first".
            if (call.startsWith(QLatin1String("display ")))
                displayed << call.mid(8);
        }
        // Drops the whole log, not just the display entries.
        calls.clear();
        return displayed;
    }
};

#endif
