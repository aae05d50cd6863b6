#ifndef MOXNOTIFICATIONEVENT_H
#define MOXNOTIFICATIONEVENT_H

#include <QEvent>
#include <QString>

class moxNotificationEventPrivate;

// A notification for the user, posted to the notification queue as a Qt event of type 2003.
// Persistent messages rotate on the displays; non-persistent ones are shown once for their duration.
class moxNotificationEvent : public QEvent
{
public:
    // Fixed underlying type: any int read back from a posted event is a valid value.
    enum Type : int
    {
        Persistent = 0,
        NonPersistent = 1
    };

    static const int EventType = 2003;

    moxNotificationEvent();
    moxNotificationEvent(const moxNotificationEvent &other);
    moxNotificationEvent &operator=(const moxNotificationEvent &other);
    ~moxNotificationEvent() override;

    // The kind of the notification; the Qt event type, read through a QEvent pointer, is 2003.
    Type type() const;
    void setType(Type type);

    QString message() const;
    void setMessage(const QString &message);

    // Milliseconds a non-persistent message stays on display.
    int duration() const;
    void setDuration(int duration);

private:
    moxNotificationEventPrivate *d;
};

#endif
