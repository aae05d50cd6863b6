/*
 * Collects posted lines under a mutex and delivers them in batches on the target's thread; once
 * the target is gone they are dropped.
 */
#include "moxLogGuiForwarder.h"
#include "moxLogGuiForwarder_p.h"

#include <QMetaObject>
#include <QThread>

moxLogGuiForwarder::moxLogGuiForwarder(QObject *target, Sink sink) : d(new moxLogGuiForwarderPrivate)
{
    d->target = target;
    d->sink = std::move(sink);
}

moxLogGuiForwarder::~moxLogGuiForwarder() = default;

void moxLogGuiForwarder::post(const QString &line)
{
    QObject *target = d->target.data();
    if (!target)
        return;
    if (target->thread() == QThread::currentThread()) {
        {
            // Queued even here, so that lines still waiting from other threads go first.
            QMutexLocker lock(&d->mutex);
            d->pending << line;
        }
        d->drain();
        return;
    }
    QMutexLocker lock(&d->mutex);
    d->pending << line;
    if (d->scheduled)
        return;
    d->scheduled = true;
    // The queued call shares the state, which may then outlive the forwarder.
    QSharedPointer<moxLogGuiForwarderPrivate> self = d;
    QMetaObject::invokeMethod(target, [self]() { self->drain(); }, Qt::QueuedConnection);
}

void moxLogGuiForwarderPrivate::drain()
{
    QStringList lines;
    {
        QMutexLocker lock(&mutex);
        // Taken out under the lock, so the sink runs without it.
        lines.swap(pending);
        scheduled = false;
    }
    if (!target)
        return;
    for (const QString &line : qAsConst(lines))
        sink(line);
}
