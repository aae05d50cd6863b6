#ifndef MOXNOTIFICATIONDISPLAY_H
#define MOXNOTIFICATIONDISPLAY_H

#include <moxNotification/moxNotifiable.h>

#include <QFrame>

class moxNotificationDisplayPrivate;

// A bar 46 pixels high that shows the notifications of the queue: the message in the middle, previous
// and next buttons, a close button for non-persistent messages and two count badges.
class moxNotificationDisplay : public QFrame, public moxNotifiable
{
    Q_OBJECT

public:
    explicit moxNotificationDisplay(QWidget *parent = nullptr);
    ~moxNotificationDisplay() override;

    QSize sizeHint() const override;

public slots:
    void clear() override;
    void next() override;
    void previous() override;
    void dismiss() override;
    void dismissible(bool dismissible) override;
    void display(const QString &message) override;
    void setPersistentCount(int count) override;
    void setNonPersistentCount(int count) override;

private:
    moxNotificationDisplayPrivate *d;
};

#endif
