/*
 * Decides which notification is on display and for how long. Events arrive through event() and
 * push(), which copies them into one of two queues; then idle() chooses what to show and starts a
 * single-shot timer whose expiry calls idle() again. A running display timer blocks a change of
 * message, and a running rotation timer holds back the next persistent one. For this reason
 * next(), previous(), dismiss() and clear() stop one or both timers before they call idle().
 */
#include "moxNotificationQueue.h"
#include "moxNotifiable.h"
#include "moxNotificationEvent.h"
#include "moxNotificationQueue_p.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace {

const int rotationInterval = 10000;

// Calls `call` on every notifiable registered now, in registration order. A notifiable that leaves
// the queue during the walk (a display destroyed by one of the calls) is not called again.
template <typename Call> void forEachNotifiable(const QList<moxNotifiable *> &registered, Call call)
{
    const QList<moxNotifiable *> snapshot = registered;
    for (moxNotifiable *notifiable : snapshot) {
        if (registered.contains(notifiable))
            call(notifiable);
    }
}

} // namespace

moxNotificationQueue::moxNotificationQueue() : d(new moxNotificationQueuePrivate)
{
    d->rotationTimer = new QTimer(this);
    d->rotationTimer->setObjectName(QStringLiteral("rotationTimer"));
    d->rotationTimer->setSingleShot(true);
    d->displayTimer = new QTimer(this);
    d->displayTimer->setObjectName(QStringLiteral("displayTimer"));
    d->displayTimer->setSingleShot(true);
    connect(d->rotationTimer, &QTimer::timeout, this, &moxNotificationQueue::idle);
    connect(d->displayTimer, &QTimer::timeout, this, &moxNotificationQueue::idle);
}

moxNotificationQueue::~moxNotificationQueue()
{
    d->persistent.clear();
    d->nonPersistent.clear();
    delete d;
}

moxNotificationQueue *moxNotificationQueue::instance()
{
    // Thread-safe first use. A first use on a worker thread would leave the queue and its timers
    // in that thread; the queue is handed to the application's thread instead.
    static moxNotificationQueue *queue = [] {
        auto *created = new moxNotificationQueue;
        QCoreApplication *application = QCoreApplication::instance();
        // The timers are children of the queue, so they move with it.
        if (application && application->thread() != QThread::currentThread())
            created->moveToThread(application->thread());
        return created;
    }();
    return queue;
}

void moxNotificationQueue::registerNotifiable(moxNotifiable *notifiable)
{
    // A notifiable registered twice is stored twice and called twice per step. No current state is
    // sent to it here.
    if (notifiable)
        d->notifiables.append(notifiable);
}

void moxNotificationQueue::unregisterNotifiable(moxNotifiable *notifiable)
{
    d->notifiables.removeAll(notifiable);
}

bool moxNotificationQueue::event(QEvent *event)
{
    if (event->type() == QEvent::Type(moxNotificationEvent::EventType)) {
        // Qt deletes a posted event after delivery, so push() keeps a copy and not the pointer.
        push(static_cast<moxNotificationEvent *>(event));
        return true;
    }
    return QObject::event(event);
}

void moxNotificationQueue::push(moxNotificationEvent *event)
{
    if (!event)
        return;
    switch (event->type()) {
    case moxNotificationEvent::Persistent:
        d->persistent.enqueue(*event);
        idle();
        break;
    case moxNotificationEvent::NonPersistent:
        d->nonPersistent.enqueue(*event);
        // Were the rotation timer left running, idle() would find it active once the new message's
        // time was up, and would leave that message on display until the rotation came due.
        d->rotationTimer->stop();
        idle();
        break;
    default:
        break;
    }
}

void moxNotificationQueue::idle()
{
    // The counts go out before the timer checks, so the badges change even when the message does
    // not.
    forEachNotifiable(d->notifiables, [this](moxNotifiable *n) {
        n->setPersistentCount(d->persistent.size());
        n->setNonPersistentCount(d->nonPersistent.size());
    });

    if (d->displayTimer->isActive())
        return;

    if (!d->nonPersistent.isEmpty()) {
        forEachNotifiable(d->notifiables, [](moxNotifiable *n) {
            n->clear();
            n->dismissible(false);
        });
        const moxNotificationEvent shown = d->nonPersistent.dequeue();
        forEachNotifiable(d->notifiables, [this, &shown](moxNotifiable *n) {
            n->display(shown.message());
            n->setNonPersistentCount(d->nonPersistent.size());
            n->dismissible(true);
        });
        // A negative duration would leave the timer stopped and the message on display for good.
        d->displayTimer->start(qMax(0, shown.duration()));
        return;
    }

    if (d->rotationTimer->isActive())
        return;

    if (!d->persistent.isEmpty()) {
        forEachNotifiable(d->notifiables, [](moxNotifiable *n) {
            n->clear();
            n->dismissible(false);
        });
        const moxNotificationEvent shown = d->persistent.dequeue();
        forEachNotifiable(d->notifiables, [&shown](moxNotifiable *n) { n->display(shown.message()); });
        // Back at the end, the shown message becomes the last of the queue, which previous()
        // counts on.
        d->persistent.enqueue(shown);
        d->rotationTimer->start(rotationInterval);
        return;
    }

    forEachNotifiable(d->notifiables, [](moxNotifiable *n) {
        n->clear();
        n->dismissible(false);
    });
}

void moxNotificationQueue::clear()
{
    d->persistent.clear();
    // An active rotation timer would make idle() return before it takes the removed message off
    // the displays.
    d->rotationTimer->stop();
    idle();
}

void moxNotificationQueue::next()
{
    d->rotationTimer->stop();
    idle();
}

void moxNotificationQueue::previous()
{
    d->rotationTimer->stop();
    // While rotating, the message on display is last and the one before it second to last, so
    // count - 2 moves bring that one to the front. With m3, m1, m2 queued and m2 on display, one
    // move gives m1, m2, m3 and idle() shows m1. With fewer than three messages the loop does
    // nothing.
    const int count = d->persistent.size();
    for (int i = 0; i < count - 2; ++i)
        d->persistent.enqueue(d->persistent.dequeue());
    idle();
}

void moxNotificationQueue::dismiss()
{
    d->rotationTimer->stop();
    d->displayTimer->stop();
    idle();
}
