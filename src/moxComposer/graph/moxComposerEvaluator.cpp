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
    QSemaphore done;
};

// Runs the node's eval in the node's thread through a queued call and waits for it. A stop asked
// for before that thread takes the call cancels it and returns false at once, so a GUI thread
// that waits for this worker (closing the composer) is never waited on in turn.
bool evalInNodeThread(moxComposerGraphNode *node, const QAtomicInt &stop)
{
    auto handoff = std::make_shared<Handoff>();
    QMetaObject::invokeMethod(
        node,
        [node, handoff] {
            {
                QMutexLocker lock(&handoff->mutex);
                if (handoff->cancelled)
                    return;
                handoff->started = true;
            }
            node->eval();
            handoff->done.release();
        },
        Qt::QueuedConnection);
    for (;;) {
        if (handoff->done.tryAcquire(1, 10))
            return true;
        if (stop.loadAcquire()) {
            QMutexLocker lock(&handoff->mutex);
            if (!handoff->started) {
                handoff->cancelled = true;
                return false;
            }
        }
    }
}

} // namespace

bool moxComposerEvaluator::step(bool concurrent)
{
    RunningScope scope(this);
    d->refresh();
    return stepOnce(concurrent);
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
            if (!evalInNodeThread(node, d->stop)) {
                // Stopped before the GUI thread took it: the view runs on the next run or cont.
                d->queue.append(node, entry.slot);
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
    if (d->notify)
        emit evaluationStarted();
    while (stepOnce(concurrent) && !d->stop.loadAcquire()) {
    }
    const QString message = d->stop.loadAcquire()
                                ? QStringLiteral("Evaluation stopped after %1 ms").arg(clock.elapsed())
                                : QStringLiteral("Evaluation finished in %1 ms").arg(clock.elapsed());
    report(message);
    if (d->notify)
        moxNotify(message, notificationDuration);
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
    d->refresh();
    while (stepOnce(concurrent) && !d->stop.loadAcquire()) {
    }
    d->stoppedInCont = d->stop.loadAcquire() != 0;
    if (d->stoppedInCont) {
        const QString message = QStringLiteral("Evaluation stopped ");
        report(message);
        moxNotify(message, notificationDuration);
        moxInfo() << "stack size: " << d->queue.count();
    } else {
        const QString message = QStringLiteral("Evaluation resumed and finished");
        report(message);
        moxNotify(message, notificationDuration);
    }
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
