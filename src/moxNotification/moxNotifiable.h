#ifndef MOXNOTIFIABLE_H
#define MOXNOTIFIABLE_H

#include <QString>

// What the notification queue drives: a display of notifications.
// Not owned by the queue; a display unregisters itself before it goes.
class moxNotifiable
{
public:
    virtual void clear() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    virtual void dismiss() = 0;
    virtual void dismissible(bool dismissible) = 0;
    virtual void setPersistentCount(int count) = 0;
    virtual void setNonPersistentCount(int count) = 0;
    virtual void display(const QString &message) = 0;

protected:
    // Not virtual and not public: a notifiable is never deleted through this interface.
    ~moxNotifiable() = default;
};

#endif
