#ifndef MOXCOMPOSERREMOTECALLS_P_H
#define MOXCOMPOSERREMOTECALLS_P_H

// Calls into the distributed controller from the remote nodes. The controller lives in the GUI
// thread: from there a call is direct, from an evaluation thread it is a blocking queued call.

#include <moxDistributed/moxDistributedController>

#include <QMetaObject>
#include <QThread>

#include <type_traits>
#include <utility>

template <typename F> auto moxComposerOnController(moxDistributedController *controller, F function)
{
    using Result = decltype(function());
    if (controller->thread() == QThread::currentThread() || !controller->thread() ||
        !controller->thread()->isRunning()) {
        return function();
    }
    if constexpr (std::is_void<Result>::value) {
        QMetaObject::invokeMethod(controller, std::move(function), Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(controller, std::move(function), Qt::BlockingQueuedConnection, &result);
        return result;
    }
}

#endif // MOXCOMPOSERREMOTECALLS_P_H
