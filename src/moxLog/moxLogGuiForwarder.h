#ifndef MOXLOGGUIFORWARDER_H
#define MOXLOGGUIFORWARDER_H

// Hands log lines to a sink that must run on the thread of a target object (a widget or a model).
// Lines posted on that thread are delivered at once; lines posted on other threads are queued and
// delivered by the target's event loop. Lines keep the order in which they were posted.

#include <QSharedPointer>
#include <functional>

class QObject;
class QString;
class moxLogGuiForwarderPrivate;

class moxLogGuiForwarder
{
public:
    using Sink = std::function<void(const QString &)>;

    moxLogGuiForwarder(QObject *target, Sink sink);
    ~moxLogGuiForwarder();

    void post(const QString &line);

private:
    Q_DISABLE_COPY(moxLogGuiForwarder)
    QSharedPointer<moxLogGuiForwarderPrivate> d;
};

#endif
