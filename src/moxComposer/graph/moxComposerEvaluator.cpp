#include "moxComposerEvaluator.h"
#include "moxComposerEvaluator_p.h"
#include "moxComposerGraph.h"
#include "moxComposerGraphNode.h"
#include "moxComposerGraphNodeLeaf.h"
#include "moxComposerGraphNode_p.h"
#include <moxComposer/moxComposerNode>

#include <moxLog/moxLog>
#include <moxNotification/moxNotify>

#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QtConcurrent>

#include <memory>

namespace {

thread_local moxComposerEvaluator *runningEvaluator = nullptr;

// Marks the evaluator as the one running on this thread for the scope of a call.
class RunningScope
{
public:
    explicit RunningScope(moxComposerEvaluator *evaluator) : m_former(runningEvaluator)
    {
        runningEvaluator = evaluator;
    }
    ~RunningScope() { runningEvaluator = m_former; }

private:
    moxComposerEvaluator *m_former;
};

const int notificationDuration = 30000;

void report(const QString &message)
{
    moxInfo().noquote() << message;
}

// A paused walk whose graph changed is given up without touching what it had queued.
void resetPaused(moxComposerEvaluatorPrivate *d)
{
    const QString message =
        QStringLiteral("The composition changed while the evaluation was paused; the paused run was reset");
    moxWarn().noquote() << message;
    moxNotify(message, notificationDuration);
    d->queue.clear();
    d->current = nullptr;
    d->stop.storeRelease(0);
}

} // namespace

moxComposerEvaluator::moxComposerEvaluator(QObject *parent)
    : QObject(parent), d(new moxComposerEvaluatorPrivate)
{
}

moxComposerEvaluator::~moxComposerEvaluator()
{
    delete d;
}

void moxComposerEvaluator::setGraph(moxComposerGraph *graph)
{
    d->graph = graph;
}

moxComposerGraph *moxComposerEvaluator::graph() const
{
    return d->graph;
}

void moxComposerEvaluator::setNotify(bool notify)
{
    d->notify = notify;
}

bool moxComposerEvaluator::notify() const
{
    return d->notify;
}

namespace {

// What the worker and the GUI thread share about one view handed over.
struct Handoff {
    QMutex mutex;
    bool started = false;
    bool cancelled = false;
    bool ran = false;
    // Released once the queued call is over: run, or dropped with its receiver.
    QSemaphore over;
};

// Held by the queued call alone. Qt deletes a queued call whose receiver goes before the call is
// delivered, and this with it, so the worker's wait ends in either case.
struct HandoffEnd {
    explicit HandoffEnd(std::shared_ptr<Handoff> handoff) : handoff(std::move(handoff)) {}
    ~HandoffEnd() { handoff->over.release(); }
    std::shared_ptr<Handoff> handoff;
};

enum class Handed
{
    Ran,
    // A stop came before the node's thread took the call: it never runs.
    Cancelled,
    // The node was destroyed before its thread took the call.
    Gone
};

// Runs the node's eval in the node's thread through a queued call and waits for it. A stop asked
// for before that thread takes the call cancels it at once, so a GUI thread that waits for this
// worker (closing the composer) is never waited on in turn.
Handed evalInNodeThread(moxComposerGraphNode *node, const QAtomicInt &stop)
{
    auto handoff = std::make_shared<Handoff>();
    auto end = std::make_shared<HandoffEnd>(handoff);
    QMetaObject::invokeMethod(
        node,
        [node, end] {
            Handoff &shared = *end->handoff;
            {
                QMutexLocker lock(&shared.mutex);
                if (shared.cancelled)
                    return;
                shared.started = true;
            }
            node->eval();
            shared.ran = true;
        },
        Qt::QueuedConnection);
    end.reset();
    for (;;) {
        if (handoff->over.tryAcquire(1, 10))
            return handoff->ran ? Handed::Ran : Handed::Gone;
        if (stop.loadAcquire()) {
            QMutexLocker lock(&handoff->mutex);
            if (!handoff->started) {
                handoff->cancelled = true;
                return Handed::Cancelled;
            }
        }
    }
}

} // namespace

bool moxComposerEvaluator::step(bool concurrent)
{
    RunningScope scope(this);
    if (d->queue.isEmpty())
        return false;
    if (!d->holds()) {
        resetPaused(d);
        return false;
    }
    const bool more = stepOnce(concurrent);
    d->refresh();
    return more;
}

// One step; the run order serves while no link has changed since it was built, else the step
// asks the nodes, as it does for a node whose links are decided at run time.
bool moxComposerEvaluator::stepOnce(bool concurrent)
{
    if (d->queue.isEmpty())
        return false;
    const moxComposerEvaluatorQueue::Entry entry = d->queue.takeFirst();
    moxComposerGraphNode *node = entry.node;
    d->current = node;

    const moxComposerEvaluatorRunOrder &order = d->order;
    const moxComposerEvaluatorRunOrder::Step *fast = nullptr;
    if (order.fresh(d->graph)) {
        const int slot = entry.slot >= 0 ? entry.slot : order.slot(node);
        if (slot >= 0) {
            fast = &order.at(slot);
            // Steps run mostly in the order's order: the lines of one a few places on are
            // loaded while this one runs.
            order.prefetch(slot + 8);
        }
    }
    const int *links = order.links();

    bool runnable = true;
    if (fast && !fast->askPredecessors) {
        for (const int *p = links + fast->predecessors, *last = p + fast->predecessorCount; p != last; ++p) {
            moxComposerGraphNodePrivate *state = order.at(*p).state;
            if (state->status.loadAcquire() == moxComposerGraphNode::Done)
                continue;
            if (state->endLoop.loadAcquire()) {
                state->endLoop.storeRelease(0);
                continue;
            }
            runnable = false;
            break;
        }
    } else {
        const moxComposerGraphNodeList predecessors = node->predecessors();
        for (moxComposerGraphNode *predecessor : predecessors) {
            if (predecessor->status() == moxComposerGraphNode::Done)
                continue;
            if (predecessor->endloop()) {
                predecessor->setEndLoop(false);
                continue;
            }
            runnable = false;
            break;
        }
    }

    if (runnable) {
        if (node->breakpoint() && node->status() == moxComposerGraphNode::Ready) {
            moxTrace() << "break point reached";
            node->setStatus(moxComposerGraphNode::Break);
            d->queue.append(node, entry.slot);
            return false;
        }
        const int kind = fast ? fast->kind : node->kind();
        QElapsedTimer profileClock;
        moxComposerGraphNodeLeaf *leaf = d->profiling ? dynamic_cast<moxComposerGraphNodeLeaf *>(node) : nullptr;
        if (leaf)
            profileClock.start();
        if (concurrent && kind == 3) {
            QtConcurrent::run([node]() { node->eval(); });
        } else if (kind == 4 && QThread::currentThread() != node->thread()) {
            // A view touches widgets: it runs in the GUI thread while this thread waits.
            emit runMainThread();
            const Handed handed = evalInNodeThread(node, d->stop);
            if (handed == Handed::Cancelled) {
                // Stopped before the GUI thread took it: the view runs on the next run or cont.
                d->queue.append(node, entry.slot);
                return false;
            }
            if (handed == Handed::Gone) {
                // The composition was edited under the run: nothing queued may be touched again.
                moxWarn().noquote() << QStringLiteral("The view node the run handed to the GUI thread was "
                                                      "destroyed; the run ends");
                d->queue.clear();
                d->current = nullptr;
                d->abandoned = true;
                return false;
            }
        } else {
            node->eval();
        }
        if (leaf && leaf->wrapee())
            d->profile[leaf->wrapee()->type()] += profileClock.nsecsElapsed();
        if (fast && !fast->askSuccessors && order.fresh(d->graph)) {
            const int *s = links + fast->successors;
            const int *last = s + fast->successorCount;
            const bool empty = d->queue.isEmpty();
            for (; s != last; ++s) {
                const moxComposerEvaluatorRunOrder::Step &successor = order.at(*s);
                moxComposerGraphNode::QueueMark &mark = successor.state->queueMark;
                if (empty || !d->queue.contains(mark))
                    d->queue.append(successor.node, mark, *s);
            }
        } else {
            const moxComposerGraphNodeList successors = node->successors();
            if (d->queue.isEmpty()) {
                for (moxComposerGraphNode *successor : successors)
                    d->queue.append(successor);
            } else {
                for (moxComposerGraphNode *successor : successors) {
                    if (!d->queue.contains(successor))
                        d->queue.append(successor);
                }
            }
        }
    } else if (concurrent) {
        moxTrace() << "add back current node to stack: " << node->title();
        d->queue.append(node, entry.slot);
    }
    return !d->queue.isEmpty();
}

void moxComposerEvaluator::setProfiling(bool profiling)
{
    d->profiling = profiling;
    if (profiling)
        d->profile.clear();
}

QMap<QString, qint64> moxComposerEvaluator::profile() const
{
    return d->profile;
}

void moxComposerEvaluator::run(bool concurrent)
{
    RunningScope scope(this);
    QElapsedTimer clock;
    clock.start();
    d->queue.clear();
    if (d->graph) {
        if (moxComposerGraphNode *root = d->graph->root())
            d->queue.append(root);
    }
    d->refresh();
    d->abandoned = false;
    if (d->notify)
        emit evaluationStarted();
    while (stepOnce(concurrent) && !d->stop.loadAcquire()) {
    }
    const bool stopped = d->stop.loadAcquire() || d->abandoned;
    const bool stalled = !stopped && d->queue.isEmpty() && !d->reachedEnd();
    QString message;
    if (stopped) {
        message = QStringLiteral("Evaluation stopped after %1 ms").arg(clock.elapsed());
        report(message);
    } else if (stalled) {
        message = QStringLiteral("Evaluation stalled after %1 ms: nodes that wait on a cycle never ran")
                      .arg(clock.elapsed());
        moxWarn().noquote() << message;
    } else {
        message = QStringLiteral("Evaluation finished in %1 ms").arg(clock.elapsed());
        report(message);
    }
    if (d->notify)
        moxNotify(message, notificationDuration);
    // A walk that lost a node to an edit under it leaves the graph alone.
    if (!d->abandoned)
        d->refresh();
    d->stop.storeRelease(0);
    if (d->notify)
        emit evaluationStopped();
}

void moxComposerEvaluator::cont(bool concurrent)
{
    RunningScope scope(this);
    if (d->queue.isEmpty()) {
        run(concurrent);
        return;
    }
    if (!d->holds()) {
        resetPaused(d);
        emit evaluationStopped();
        return;
    }
    d->abandoned = false;
    while (stepOnce(concurrent) && !d->stop.loadAcquire()) {
    }
    d->stoppedInCont = d->stop.loadAcquire() != 0 || d->abandoned;
    if (d->stoppedInCont) {
        const QString message = QStringLiteral("Evaluation stopped ");
        report(message);
        moxNotify(message, notificationDuration);
        moxInfo() << "stack size: " << d->queue.count();
    } else if (d->queue.isEmpty() && !d->reachedEnd()) {
        const QString message = QStringLiteral("Evaluation resumed and stalled: nodes that wait on a cycle never ran");
        moxWarn().noquote() << message;
        moxNotify(message, notificationDuration);
    } else {
        const QString message = QStringLiteral("Evaluation resumed and finished");
        report(message);
        moxNotify(message, notificationDuration);
    }
    if (!d->abandoned)
        d->refresh();
    d->stop.storeRelease(0);
    emit evaluationStopped();
}

// Runs to the End of the composite or control node that begins at the head of the queue. It
// returns as soon as a stop is asked for, and when the queue runs empty before that End is
// reached (the End may never be: a cycle inside the composite), rather than starting a new run.
void moxComposerEvaluator::next(bool concurrent)
{
    RunningScope scope(this);
    if (d->queue.isEmpty())
        return;
    if (!d->holds()) {
        resetPaused(d);
        return;
    }
    moxComposerGraphNode *head = d->queue.first();
    if (head->kind() != 5 || !d->graph) {
        step(concurrent);
        return;
    }
    moxComposerGraphNode *end = nullptr;
    const moxComposerGraphNodeList all = d->graph->nodes();
    for (moxComposerGraphNode *node : all) {
        if (node->kind() == 6 && node->wrapee() == head->wrapee()) {
            node->setBreakPoint(true);
            end = node;
        }
    }
    d->stoppedInCont = false;
    d->current = nullptr;
    while (d->current != end) {
        if (d->queue.isEmpty())
            return;
        if (d->stop.loadAcquire()) {
            d->stop.storeRelease(0);
            return;
        }
        cont(concurrent);
        if (d->stoppedInCont)
            return;
    }
    step(concurrent);
}

void moxComposerEvaluator::stop()
{
    d->stop.storeRelease(1);
}

void moxComposerEvaluator::reset()
{
    d->queue.clear();
    d->stop.storeRelease(0);
}

void moxComposerEvaluator::logStack() {}

bool moxComposerEvaluator::isStopped() const
{
    return d->stop.loadAcquire() != 0;
}

int moxComposerEvaluator::queued() const
{
    return d->queue.count();
}

moxComposerGraphNode *moxComposerEvaluator::currentNode() const
{
    return d->current;
}

moxComposerEvaluator *moxComposerEvaluator::current()
{
    return runningEvaluator;
}
