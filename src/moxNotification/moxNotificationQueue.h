#ifndef MOXNOTIFICATIONQUEUE_H
#define MOXNOTIFICATIONQUEUE_H

#include <QObject>

class moxNotifiable;
class moxNotificationEvent;
class moxNotificationQueuePrivate;

// The process-wide queue of notifications, living in the GUI thread: it shows non-persistent messages
// first, each for its duration, and otherwise rotates the persistent ones on every registered display.
class moxNotificationQueue : public QObject
{
    Q_OBJECT

public:
    static moxNotificationQueue *instance();

    void registerNotifiable(moxNotifiable *notifiable);
    // Removes every registration of the notifiable; the queue never calls it again.
    void unregisterNotifiable(moxNotifiable *notifiable);

    bool event(QEvent *event) override;
    void push(moxNotificationEvent *event);

    void clear();
    void next();
    void previous();
    void dismiss();

protected slots:
    void idle();

private:
    moxNotificationQueue();
    ~moxNotificationQueue() override;

    moxNotificationQueuePrivate *d;
};

#endif
