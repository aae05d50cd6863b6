// Walks of the evaluator over graphs built from scene items.

#include "graphFixtures.h"
#include "transmitterFixtures.h"

#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerGraphNode>
#include <moxComposer/moxComposerNodeControlCase>
#include <moxComposer/moxComposerNodeControlFor>
#include <moxComposer/moxComposerNodeControlIf>
#include <moxComposer/moxComposerNodeControlWhile>
#include <moxComposer/moxComposerTransmitterVariant>
#include <moxNotification/moxNotificationEvent>
#include <moxNotification/moxNotificationQueue>

#include <QAbstractEventDispatcher>
#include <QAtomicInteger>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtConcurrent>
#include <QtTest>

// Heap blocks allocated by the whole process (malloc, calloc, realloc and operator new): through
// the sanitizer's hook, else in front of the C library's allocator.
QAtomicInteger<qint64> &heapBlocks()
{
    // Local to the function so that it is ready at the first call, which can come from an
    // allocation made before this file's own globals are initialised. The total is not lowered by
    // a free, so users take the difference of two readings.
    static QAtomicInteger<qint64> blocks(0);
    return blocks;
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's hook (sanitizer/allocator_interface.h, not installed with the compiler here).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, size_t),
                                                         void (*free_hook)(const volatile void *));

namespace {

// Runs inside the allocator on whichever thread allocates, so it must not allocate itself. The
// atomic add keeps counts from several threads; relaxed order is enough because no other data is
// read on the strength of the count.
void countBlock(const volatile void *, size_t)
{
    heapBlocks().fetchAndAddRelaxed(1);
}

// The install call takes a pair of hooks, and a free does not change the count of blocks handed
// out.
void countNothing(const volatile void *) {}

// Initialising a namespace-scope constant is what runs the install call before main(). Allocations
// before that point are not counted, which does not affect a difference of two later readings.
const int hooked = __sanitizer_install_malloc_and_free_hooks(countBlock, countNothing);

} // namespace
#else
extern "C" {
// The C library's own entry points. The replacements below must go through these names: a call to
// malloc() from inside malloc() would recurse without end.
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *p, size_t size);

// Defined in the program, this takes the place of the library's malloc for the whole process.
// free() needs no counterpart, as the blocks still come from the library's allocator.
void *malloc(size_t size)
{
    heapBlocks().fetchAndAddRelaxed(1);
    return __libc_malloc(size);
}

void *calloc(size_t count, size_t size)
{
    heapBlocks().fetchAndAddRelaxed(1);
    return __libc_calloc(count, size);
}

// Counts one per call, even when the block grows where it stands or p is null, so a buffer
// enlarged by reallocation adds one per growth step.
void *realloc(void *p, size_t size)
{
    heapBlocks().fetchAndAddRelaxed(1);
    return __libc_realloc(p, size);
}
}
#endif

namespace {

// The notifications posted to the process-wide queue, taken before it handles them.
class tstNotifications : public QObject
{
public:
    // Notifications posted earlier are dropped.
    tstNotifications()
    {
        // The filter goes in first: take() then flushes what is still posted, and the filter
        // swallows those events before the queue handles them. The result is thrown away, so a
        // test starts with an empty list.
        moxNotificationQueue::instance()->installEventFilter(this);
        take();
    }
    ~tstNotifications() override { moxNotificationQueue::instance()->removeEventFilter(this); }
    QStringList take()
    {
        // The tests call the evaluator without returning to the event loop, so its notifications
        // are still pending here. sendPostedEvents() delivers them at once through eventFilter(),
        // which fills m_seen. The list is then handed over and cleared, so a second take() returns
        // just what came in between.
        QCoreApplication::sendPostedEvents(moxNotificationQueue::instance());
        QStringList result = m_seen;
        m_seen.clear();
        return result;
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (auto *notification = dynamic_cast<moxNotificationEvent *>(event)) {
            // Joins message and duration, as in "Evaluation resumed and finished (30000)". A
            // message that ends in a space gives two before the bracket, as in "Evaluation stopped
            // (30000)", which stopDuringCont() compares exactly.
            m_seen << QStringLiteral("%1 (%2)").arg(notification->message()).arg(notification->duration());
            // True keeps the event from the queue; events of other kinds fall through to false and
            // are handled as usual.
            return true;
        }
        return false;
    }

private:
    QStringList m_seen;
};

// A thread that serves no events until it is let go: calls queued to its objects wait undelivered,
// and its event dispatcher releases posted at each one.
class tstParkedThread : public QThread
{
public:
    class Dispatcher : public QAbstractEventDispatcher
    {
    public:
        explicit Dispatcher(QSemaphore &posted) : posted(posted) {}
        bool processEvents(QEventLoop::ProcessEventsFlags) override { return false; }
        bool hasPendingEvents() override { return false; }
        void registerSocketNotifier(QSocketNotifier *) override {}
        void unregisterSocketNotifier(QSocketNotifier *) override {}
        void registerTimer(int, int, Qt::TimerType, QObject *) override {}
        bool unregisterTimer(int) override { return false; }
        bool unregisterTimers(QObject *) override { return false; }
        QList<TimerInfo> registeredTimers(QObject *) const override { return {}; }
        int remainingTime(int) override { return -1; }
        // Posting an event wakes the receiver's thread through this method, called from the
        // posting thread. The semaphore lets a test wait for that moment without polling.
        void wakeUp() override { posted.release(); }
        void interrupt() override {}
        void flush() override {}
        QSemaphore &posted;
    };

    tstParkedThread()
    {
        // The dispatcher has to be set before start(), since a thread that starts without one gets
        // Qt's own. QThread takes ownership of it. posted is a member, so it is already
        // constructed when its reference is passed on.
        setEventDispatcher(new Dispatcher(posted));
        start();
    }
    ~tstParkedThread() override
    {
        // Release before wait: run() blocks on letGo, so waiting first would hang. The wait is
        // needed because destroying a QThread that still runs aborts the program.
        letGo.release();
        wait();
    }
    QSemaphore posted;

protected:
    // Blocks instead of calling exec(), so no event loop runs in this thread and calls queued to
    // its objects stay where they are.
    void run() override { letGo.acquire(); }

private:
    QSemaphore letGo;
};

// Returns the first match in the order of graph.nodes(), or null when there is none. Callers below
// use the result without a check, so the title has to exist. A composite G appears in the graph as
// two nodes, BeginG and EndG, and the root as BeginRoot and EndRoot.
moxComposerGraphNode *byTitle(const moxComposerGraph &graph, const QString &title)
{
    for (moxComposerGraphNode *node : graph.nodes()) {
        if (node->title() == title)
            return node;
    }
    return nullptr;
}

// One long long input and one long long output let the leaf sit anywhere in a chain. The output is
// given the address of the leaf's own integer field. The optional action is how a test acts in the
// middle of a run, for example to stop the evaluator.
tstLeaf *passLeaf(tstComposition &c, const QString &name, std::function<void(tstLeaf *)> action = nullptr)
{
    auto *leaf = c.own(new tstLeaf(name, std::move(action)));
    leaf->addInput<long long>();
    leaf->addOutput<long long>(&leaf->integer);
    return leaf;
}

// A source for conditions, without inputs. The action sets the boolean field that the output
// points to, so a condition is worked out afresh on each pass of a loop.
tstLeaf *boolLeaf(tstComposition &c, const QString &name, std::function<void(tstLeaf *)> action)
{
    auto *leaf = c.own(new tstLeaf(name, std::move(action)));
    leaf->addOutput<bool>(&leaf->boolean);
    return leaf;
}

} // namespace

// Builds small compositions, runs or steps an evaluator over their graph and compares the order of
// leaf names in tstRunTrace(). A run starts at BeginRoot, takes nodes first in, first out once
// their predecessors are done, and reaches EndRoot unless a breakpoint, a stop or a cycle gets in
// the way. Signal spies and tstNotifications see just what follows their creation, so where a test
// creates them decides what it checks.
class tst_evaluator : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() before each test function and each data row. The trace is shared by the
    // whole process, so names left by an earlier row would otherwise spoil the comparisons.
    void init() { tstRunTrace().clear(); }

    void emptyRoot();
    void notifyOff();
    void emptyQueue();
    void breakpointThenCont();
    void clearedWhilePaused();
    void stopDuringCont();
    void stopWhileIdle();
    void nextOverComposite();
    void nextStopped();
    void nextOverCycle();
    void twoPredecessorsRunOnce();
    void editsBetweenRuns();
    void profileByType();
    void ifRunsTheChosenBlock_data();
    void ifRunsTheChosenBlock();
    void caseRunsTheChosenBlock();
    void forLoop_data();
    void forLoop();
    void whileDoubles();
    void wideFan();
    void runAfterEditAllocatesNoBlockPerNode_data();
    void runAfterEditAllocatesNoBlockPerNode();
    void twoEvaluatorsOnOneGraph();
    void cycleNeverRuns();
    void caseBlockCycleStalls();
    void cycleClosedWhilePaused_data();
    void cycleClosedWhilePaused();
    void nodeTakenOutAndBackWhilePaused();
    void otherGraphEditedWhilePaused();
    void viewLeafThread();
    void viewNodeDestroyedWhileHandedOver();
    void currentEvaluator();
};

// With nothing in the root, BeginRoot and EndRoot are the whole graph. The run shows its bare
// frame: one started and one stopped signal, one log line and one notification with the duration
// 30000.
void tst_evaluator::emptyRoot()
{
    tstComposition c;
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    QSignalSpy started(&evaluator, &moxComposerEvaluator::evaluationStarted);
    QSignalSpy stopped(&evaluator, &moxComposerEvaluator::evaluationStopped);
    tstNotifications notifications;
    tstLogCapture log(moxLog::Info);
    evaluator.run();
    QCOMPARE(started.count(), 1);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(byTitle(c.graph, "BeginRoot")->status(), moxComposerGraphNode::Done);
    QCOMPARE(byTitle(c.graph, "EndRoot")->status(), moxComposerGraphNode::Done);
    // Exactly one line is expected, so the capture is created after the set-up and right before
    // run(). The elapsed time varies and is matched as digits only.
    const QStringList lines = log.messages();
    QCOMPARE(lines.count(), 1);
    QVERIFY2(QRegularExpression("^INFO +- Evaluation finished in \\d+ ms ?$").match(lines.first()).hasMatch(),
             qPrintable(lines.first()));
    const QStringList posted = notifications.take();
    QCOMPARE(posted.count(), 1);
    QVERIFY(
        QRegularExpression("^Evaluation finished in \\d+ ms \\(30000\\)$").match(posted.first()).hasMatch());
}

// setNotify(false) silences the signals and the posted notification of run(), while the log line
// stays. stopDuringCont() shows that cont() still announces its stop under the same setting.
void tst_evaluator::notifyOff()
{
    tstComposition c;
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    QSignalSpy started(&evaluator, &moxComposerEvaluator::evaluationStarted);
    QSignalSpy stopped(&evaluator, &moxComposerEvaluator::evaluationStopped);
    tstNotifications notifications;
    tstLogCapture log(moxLog::Info);
    evaluator.run();
    QCOMPARE(started.count(), 0);
    QCOMPARE(stopped.count(), 0);
    const QStringList posted = notifications.take();
    QVERIFY2(posted.isEmpty(), qPrintable(posted.join('|')));
    QVERIFY(log.contains(QStringLiteral("Evaluation finished in")));
}

// With an empty queue step() returns false and next() leaves the graph alone: BeginRoot is still
// Ready after both. cont() takes the same state as a request for a fresh run, which is why it
// emits evaluationStarted and reaches EndRoot.
void tst_evaluator::emptyQueue()
{
    tstComposition c;
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    QVERIFY(!evaluator.step());
    evaluator.next();
    QCOMPARE(byTitle(c.graph, "BeginRoot")->status(), moxComposerGraphNode::Ready);
    QSignalSpy started(&evaluator, &moxComposerEvaluator::evaluationStarted);
    tstLogCapture log(moxLog::Info);
    evaluator.cont(); // a run
    QCOMPARE(started.count(), 1);
    QVERIFY(log.contains(QStringLiteral("Evaluation finished in")));
    QCOMPARE(byTitle(c.graph, "EndRoot")->status(), moxComposerGraphNode::Done);
}

// A breakpoint halts the walk before its node: A runs, while B gets the status Break and stays in
// the queue. run() returns and logs "Evaluation finished in" even so; that a walk is waiting shows
// in queued() being 1.
void tst_evaluator::breakpointThenCont()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *a = c.leaf(passLeaf(c, "A"));
    moxComposerSceneNodeLeaf *b = c.leaf(passLeaf(c, "B"));
    c.edge(a, 0, b, 0);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    byTitle(c.graph, "B")->setBreakPoint(true);
    tstLogCapture log(moxLog::Info);
    evaluator.run();
    QCOMPARE(tstRunTrace(), QStringList{"A"});
    QCOMPARE(byTitle(c.graph, "B")->status(), moxComposerGraphNode::Break);
    QCOMPARE(evaluator.queued(), 1);
    QVERIFY(log.contains(QStringLiteral("Evaluation finished in")));
    // Created after run(), whose own notification is still posted. The constructor drops that one,
    // so take() returns the single message of cont().
    tstNotifications notifications;
    evaluator.cont();
    QCOMPARE(tstRunTrace(), QStringList({"A", "B"}));
    QCOMPARE(byTitle(c.graph, "EndRoot")->status(), moxComposerGraphNode::Done);
    QVERIFY(log.contains(QStringLiteral("Evaluation resumed and finished")));
    QCOMPARE(notifications.take(), QStringList{"Evaluation resumed and finished (30000)"});
    // Going past a breakpoint leaves it set, so a later run would pause at B again.
    QVERIFY(byTitle(c.graph, "B")->breakpoint());
}

// The graph cleared while a walk waits at a breakpoint: the nodes it had queued are gone and
// are never touched again.
void tst_evaluator::clearedWhilePaused()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *a = c.leaf(passLeaf(c, "A"));
    moxComposerSceneNodeLeaf *b = c.leaf(passLeaf(c, "B"));
    c.edge(a, 0, b, 0);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    byTitle(c.graph, "B")->setBreakPoint(true);
    evaluator.run();
    QCOMPARE(evaluator.queued(), 1);
    // B is still queued when the graph is cleared. step() comes before cont() on purpose: it shows
    // that the stale entry is discarded, whereas cont() may begin a new run once the queue is
    // empty.
    c.graph.clear();
    QVERIFY(!evaluator.step());
    QCOMPARE(evaluator.queued(), 0);
    // Neither A nor B is in the graph any more, so whatever cont() starts adds no name to the
    // trace.
    evaluator.cont();
    QCOMPARE(tstRunTrace(), QStringList{"A"});
}

// Stops a resumed walk from inside a node. The breakpoint on A makes run() return before A; cont()
// then runs A, whose action calls stop(), and the walk ends after that node with B still queued,
// hence "stack size:  1". That stop uses up the request, so isStopped() is false again.
void tst_evaluator::stopDuringCont()
{
    tstComposition c;
    moxComposerEvaluator evaluator;
    // The action keeps a reference to evaluator, which is why evaluator is declared before the
    // leaf here.
    moxComposerSceneNodeLeaf *a = c.leaf(passLeaf(c, "A", [&](tstLeaf *) { evaluator.stop(); }));
    moxComposerSceneNodeLeaf *b = c.leaf(passLeaf(c, "B"));
    c.edge(a, 0, b, 0);
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    byTitle(c.graph, "A")->setBreakPoint(true);
    evaluator.run();
    QVERIFY(tstRunTrace().isEmpty());
    QSignalSpy stopped(&evaluator, &moxComposerEvaluator::evaluationStopped);
    tstNotifications notifications;
    tstLogCapture log(moxLog::Info);
    evaluator.cont();
    QCOMPARE(tstRunTrace(), QStringList{"A"});
    // Notifications are off, yet the signal and the message are expected: the setting covers
    // run(), not the end of a cont().
    QCOMPARE(stopped.count(), 1);
    QVERIFY(log.contains(QStringLiteral("Evaluation stopped")));
    QVERIFY2(log.contains(QStringLiteral("stack size:  1")), qPrintable(log.messages().join('|')));
    QCOMPARE(notifications.take(), QStringList{"Evaluation stopped  (30000)"});
    QVERIFY(!evaluator.isStopped());
    // Goes on from the queue instead of starting over. A fresh run would pause at A's breakpoint,
    // which is still set, and B would not appear in the trace.
    evaluator.cont();
    QCOMPARE(tstRunTrace(), QStringList({"A", "B"}));
}

// A stop() made while nothing runs is not lost: it stays set, ends the next run after a single
// step and is cleared by that. A is therefore not reached, although BeginRoot is Done.
void tst_evaluator::stopWhileIdle()
{
    tstComposition c;
    c.leaf(passLeaf(c, "A"));
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    evaluator.stop();
    QVERIFY(evaluator.isStopped());
    tstLogCapture log(moxLog::Info);
    evaluator.run(); // stops after its first step, the root's Begin
    QVERIFY(tstRunTrace().isEmpty());
    QCOMPARE(byTitle(c.graph, "BeginRoot")->status(), moxComposerGraphNode::Done);
    QVERIFY(log.contains(QStringLiteral("Evaluation stopped after")));
    QVERIFY(!evaluator.isStopped());
    evaluator.stop();
    // reset() drops both the pending stop and the queue, so the run after it is a full one from
    // BeginRoot and reaches A.
    evaluator.reset();
    QVERIFY(!evaluator.isStopped());
    QCOMPARE(evaluator.queued(), 0);
    evaluator.run();
    QCOMPARE(tstRunTrace(), QStringList{"A"});
}

// next() on a composite's Begin steps over the whole composite: from BeginG it runs X and Y and
// goes on until EndG is done. EndG carries a breakpoint afterwards, although the test put one only
// on BeginG. The second next() meets a node that is no composite's Begin and runs just that one.
void tst_evaluator::nextOverComposite()
{
    tstComposition c;
    moxComposerSceneNodeComposite *group = c.composite(QStringLiteral("G"));
    moxComposerSceneNodeLeaf *x = c.leaf(passLeaf(c, "X"), group);
    moxComposerSceneNodeLeaf *y = c.leaf(passLeaf(c, "Y"), group);
    c.edge(x, 0, y, 0, group);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    byTitle(c.graph, "BeginG")->setBreakPoint(true);
    evaluator.run();
    QCOMPARE(evaluator.queued(), 1);
    evaluator.next();
    QCOMPARE(tstRunTrace(), QStringList({"X", "Y"}));
    QCOMPARE(byTitle(c.graph, "EndG")->status(), moxComposerGraphNode::Done);
    QVERIFY(byTitle(c.graph, "EndG")->breakpoint());
    QCOMPARE(byTitle(c.graph, "EndRoot")->status(), moxComposerGraphNode::Ready);
    evaluator.next(); // a single step: the root's End
    QCOMPARE(byTitle(c.graph, "EndRoot")->status(), moxComposerGraphNode::Done);
}

// A stop() raised inside the composite also ends the stepping over: X runs, Y does not. The rest
// stays queued so that the walk can go on later, and the request is cleared as in
// stopDuringCont().
void tst_evaluator::nextStopped()
{
    tstComposition c;
    moxComposerEvaluator evaluator;
    moxComposerSceneNodeComposite *group = c.composite(QStringLiteral("G"));
    moxComposerSceneNodeLeaf *x = c.leaf(passLeaf(c, "X", [&](tstLeaf *) { evaluator.stop(); }), group);
    moxComposerSceneNodeLeaf *y = c.leaf(passLeaf(c, "Y"), group);
    c.edge(x, 0, y, 0, group);
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    byTitle(c.graph, "BeginG")->setBreakPoint(true);
    evaluator.run();
    evaluator.next();
    QCOMPARE(tstRunTrace(), QStringList{"X"});
    QVERIFY(evaluator.queued() > 0);
    QVERIFY(!evaluator.isStopped());
}

// X waits for Y and Y for X, so after BeginG neither becomes ready and EndG cannot be reached.
// next() has to end when the queue runs dry rather than when EndG is done.
void tst_evaluator::nextOverCycle()
{
    tstComposition c;
    moxComposerSceneNodeComposite *group = c.composite(QStringLiteral("G"));
    moxComposerSceneNodeLeaf *x = c.leaf(passLeaf(c, "X"), group);
    moxComposerSceneNodeLeaf *y = c.leaf(passLeaf(c, "Y"), group);
    c.edge(x, 0, y, 0, group);
    c.edge(y, 0, x, 0, group);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    byTitle(c.graph, "BeginG")->setBreakPoint(true);
    evaluator.run();
    evaluator.next(); // returns: the End is never reached
    QVERIFY(tstRunTrace().isEmpty());
    QCOMPARE(byTitle(c.graph, "EndG")->status(), moxComposerGraphNode::Ready);
    QCOMPARE(evaluator.queued(), 0);
}

// C becomes ready when the last of its two predecessors is done. If A and B each put it in the
// queue, runs would be 2.
void tst_evaluator::twoPredecessorsRunOnce()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *a = c.leaf(passLeaf(c, "A"));
    moxComposerSceneNodeLeaf *b = c.leaf(passLeaf(c, "B"));
    auto *joinNode = c.own(new tstLeaf("C"));
    joinNode->addInput<long long>();
    joinNode->addInput<long long>();
    moxComposerSceneNodeLeaf *join = c.leaf(joinNode);
    c.edge(a, 0, join, 0);
    c.edge(b, 0, join, 1);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    evaluator.run();
    QCOMPARE(tstRunTrace(), QStringList({"A", "B", "C"}));
    QCOMPARE(joinNode->runs, 1);
}

// Each run walks the links as they are: one added or taken out since the last run counts.
void tst_evaluator::editsBetweenRuns()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *a = c.leaf(passLeaf(c, "A"));
    moxComposerSceneNodeLeaf *b = c.leaf(passLeaf(c, "B"));
    moxComposerSceneNodeLeaf *d = c.leaf(passLeaf(c, "D"));
    moxComposerSceneEdge *ab = c.edge(a, 0, b, 0);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    evaluator.run();
    // A and D have no leaf before them, so both are queued at the start. B joins behind D once A
    // is done, which gives A, D, B.
    QCOMPARE(tstRunTrace(), QStringList({"A", "D", "B"}));
    tstRunTrace().clear();
    c.edge(b, 0, d, 0);
    evaluator.run();
    // D now waits for B and B for A, so a single order is possible.
    QCOMPARE(tstRunTrace(), QStringList({"A", "B", "D"}));
    tstRunTrace().clear();
    c.removeEdge(ab);
    evaluator.run();
    // Without the edge from A to B, both are queued at the start and D still follows B: the same
    // trace reached by another route.
    QCOMPARE(tstRunTrace(), QStringList({"A", "B", "D"}));
    tstRunTrace().clear();
    c.edge(a, 0, b, 0);
    c.edge(a, 0, c.leaf(passLeaf(c, "E")), 0);
    evaluator.run();
    // A releases B and then E. D is queued when B has run, which puts it behind E: A, B, E, D.
    QCOMPARE(tstRunTrace(), QStringList({"A", "B", "E", "D"}));
}

// The leaves' run times summed by node type while profiling is on; switching it on again clears them.
void tst_evaluator::profileByType()
{
    tstComposition c;
    // The sleeps give a lower bound to measure against: 30 ms and 20 ms make at least 50 ms a run,
    // or 50 * 1000000 in the nanoseconds of profile(). Only minimums are checked, since a sleep
    // may last longer.
    moxComposerSceneNodeLeaf *a = c.leaf(passLeaf(c, "A", [](tstLeaf *) { QThread::msleep(30); }));
    moxComposerSceneNodeLeaf *b = c.leaf(passLeaf(c, "B", [](tstLeaf *) { QThread::msleep(20); }));
    c.edge(a, 0, b, 0);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    evaluator.run();
    QVERIFY(evaluator.profile().isEmpty());
    evaluator.setProfiling(true);
    evaluator.run();
    QCOMPARE(evaluator.profile().keys(), QStringList({"tstLeaf"}));
    const qint64 first = evaluator.profile().value("tstLeaf");
    QVERIFY(first >= 50 * 1000000LL);
    evaluator.run();
    // Times add up over runs while profiling stays on: the second run brings at least another 50
    // ms on top of first.
    QVERIFY(evaluator.profile().value("tstLeaf") >= first + 50 * 1000000LL);
    evaluator.setProfiling(true);
    QVERIFY(evaluator.profile().isEmpty());
    evaluator.setProfiling(false);
    evaluator.run();
    QVERIFY(evaluator.profile().isEmpty());
}

void tst_evaluator::ifRunsTheChosenBlock_data()
{
    QTest::addColumn<bool>("condition");
    QTest::addColumn<QStringList>("trace");
    QTest::newRow("true") << true << QStringList({"cond", "then"});
    QTest::newRow("false") << false << QStringList({"cond", "else"});
}

// The cond leaf feeds input 0 of the header, and its value decides which block is walked. EndRoot
// being Done shows that the block passed over does not hold up what comes behind it, even though
// its leaf did not run.
void tst_evaluator::ifRunsTheChosenBlock()
{
    QFETCH(bool, condition);
    QFETCH(QStringList, trace);
    tstComposition c;
    moxComposerSceneNodeLeaf *cond = c.leaf(boolLeaf(c, "cond", [=](tstLeaf *l) { l->boolean = condition; }));
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    c.edge(cond, 0, control->header(), 0);
    c.leaf(QStringLiteral("then"), control->block(QStringLiteral("Then")));
    c.leaf(QStringLiteral("else"), control->block(QStringLiteral("Else")));
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    evaluator.run();
    QCOMPARE(tstRunTrace(), trace);
    QCOMPARE(byTitle(c.graph, "EndRoot")->status(), moxComposerGraphNode::Done);
}

// The case node has a default block at index 0, and the two addBlock() calls add 1 and 2, which
// makes the three blocks counted below. With choice "two", block 1 holding "one" does not match
// and block 2 does, so the trace is "switch", "second" and the default leaf stays out of it.
void tst_evaluator::caseRunsTheChosenBlock()
{
    tstComposition c;
    QString choice = QStringLiteral("two");
    auto *switchNode = c.own(new tstLeaf("switch"));
    switchNode->addOutput<QString>(&choice);
    moxComposerSceneNodeLeaf *source = c.leaf(switchNode);
    auto *caseNode = new moxComposerNodeControlCase;
    QString one = QStringLiteral("one");
    QString two = QStringLiteral("two");
    // The blocks are added before the node is passed to c.control(), so the scene item has a
    // "Case#1" and a "Case#2" to look up.
    caseNode->addBlock();
    caseNode->addBlock();
    // setData() receives the addresses of local strings that stay in scope through the run. The
    // static_cast is unchecked and relies on the first receiver of an added block being a
    // moxComposerTransmitterVariant.
    static_cast<moxComposerTransmitterVariant *>(caseNode->block(1)->receivers().first())->setData(&one);
    static_cast<moxComposerTransmitterVariant *>(caseNode->block(2)->receivers().first())->setData(&two);
    moxComposerSceneNodeControl *control = c.control(caseNode);
    QCOMPARE(control->blocks().count(), 3);
    c.edge(source, 0, control->header(), 0);
    c.leaf(QStringLiteral("default"), control->block(QStringLiteral("Case#default")));
    c.leaf(QStringLiteral("first"), control->block(QStringLiteral("Case#1")));
    c.leaf(QStringLiteral("second"), control->block(QStringLiteral("Case#2")));
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    evaluator.run();
    QCOMPARE(tstRunTrace(), QStringList({"switch", "second"}));
    QCOMPARE(byTitle(c.graph, "EndRoot")->status(), moxComposerGraphNode::Done);
}

// There is one condition more than there are bodies, as the last test is the one that ends the
// loop. From 0, counter < 3 holds for 0, 1 and 2 and fails for 3: four tests, three passes. From 5
// it fails at once: one test, no pass.
void tst_evaluator::forLoop_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("bodies");
    QTest::addColumn<int>("conditions");
    QTest::newRow("three passes") << 0 << 3 << 4;
    QTest::newRow("false at once") << 5 << 0 << 1;
}

// One walk has to run the same nodes several times, so the leaves are judged by their run counters
// rather than by the trace. The counter is raised in Body; the leaf in Increment has no action and
// is there to be counted.
void tst_evaluator::forLoop()
{
    QFETCH(int, start);
    QFETCH(int, bodies);
    QFETCH(int, conditions);
    tstComposition c;
    int counter = start;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlFor);
    moxComposerSceneNodeComposite *condBlock = control->block(QStringLiteral("Conditional"));
    auto *condNode = boolLeaf(c, "cond", [&](tstLeaf *l) { l->boolean = counter < 3; });
    moxComposerSceneNodeLeaf *cond = c.leaf(condNode, condBlock);
    // Ends at the block itself rather than at another leaf: this carries the condition's value out
    // of the block, where the loop decides on a further pass.
    c.edge(cond, 0, condBlock, 0, condBlock, false, true);
    auto *bodyNode = c.own(new tstLeaf("body", [&](tstLeaf *) { ++counter; }));
    c.leaf(bodyNode, control->block(QStringLiteral("Body")));
    auto *stepNode = c.own(new tstLeaf("increment"));
    c.leaf(stepNode, control->block(QStringLiteral("Increment")));
    auto *after = c.own(new tstLeaf("after"));
    moxComposerSceneNodeLeaf *afterItem = c.leaf(after);
    Q_UNUSED(afterItem);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    evaluator.run();
    QCOMPARE(bodyNode->runs, bodies);
    QCOMPARE(stepNode->runs, bodies);
    QCOMPARE(condNode->runs, conditions);
    // after has no edge to the loop and must run once, however many passes the loop makes.
    QCOMPARE(after->runs, 1);
    QCOMPARE(byTitle(c.graph, "End Control")->status(), moxComposerGraphNode::Done);
    QCOMPARE(byTitle(c.graph, "EndRoot")->status(), moxComposerGraphNode::Done);
}

// value goes 1, 2, 4 and so on up to 128. The condition holds for the seven values from 1 to 64
// and fails at 128, so the body runs 7 times and the condition 8 times.
void tst_evaluator::whileDoubles()
{
    tstComposition c;
    long long value = 1;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlWhile);
    moxComposerSceneNodeComposite *condBlock = control->block(QStringLiteral("Conditional"));
    moxComposerSceneNodeLeaf *cond =
        c.leaf(boolLeaf(c, "cond", [&](tstLeaf *l) { l->boolean = value < 100; }), condBlock);
    c.edge(cond, 0, condBlock, 0, condBlock, false, true);
    c.leaf(c.own(new tstLeaf("double", [&](tstLeaf *) { value *= 2; })),
           control->block(QStringLiteral("Body")));
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    evaluator.run();
    QCOMPARE(value, 128LL);
    QCOMPARE(tstRunTrace().count(QStringLiteral("double")), 7);
    QCOMPARE(tstRunTrace().count(QStringLiteral("cond")), 8);
}

// Once source is done, all 1500 leaves become ready together, so the queue has to hold them at the
// same time. A dropped entry would show as a lower count of leaves.
void tst_evaluator::wideFan()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *source = c.leaf(passLeaf(c, "source"));
    const int width = 1500;
    for (int i = 0; i < width; ++i)
        c.edge(source, 0, c.leaf(passLeaf(c, QStringLiteral("leaf"))), 0);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    tstLogCapture log(moxLog::Info);
    evaluator.run();
    QCOMPARE(tstRunTrace().count(QStringLiteral("leaf")), width);
    QCOMPARE(byTitle(c.graph, "EndRoot")->status(), moxComposerGraphNode::Done);
    QVERIFY(log.contains(QStringLiteral("Evaluation finished in")));
}

// The run after an edit builds the run order again: in place, with no table entry, list copy or
// other heap block per node (a few blocks per run, whatever the size).
void tst_evaluator::runAfterEditAllocatesNoBlockPerNode_data()
{
    // A chain has one leaf ready at a time, while a fan has thousands ready at once, so the two
    // rows load the queue in opposite ways.
    QTest::addColumn<bool>("fan");
    QTest::newRow("chain") << false;
    QTest::newRow("fan") << true;
}

// Counts the heap blocks taken by one run over some 3000 nodes. At one block per node the total
// would pass 3000; the limit is 3000 / 10 = 300, which leaves room for the occasional growth of a
// list, the trace included.
void tst_evaluator::runAfterEditAllocatesNoBlockPerNode()
{
    QFETCH(bool, fan);
    tstComposition c;
    const int count = 3000;
    moxComposerSceneNodeLeaf *first = c.leaf(passLeaf(c, "source"));
    moxComposerSceneNodeLeaf *last = first;
    for (int i = 0; i < count; ++i) {
        moxComposerSceneNodeLeaf *next = c.leaf(passLeaf(c, "leaf"));
        // first stays at source while last moves with the loop: the fan hangs each new leaf on
        // source, the chain hangs it on the one before.
        c.edge(fan ? first : last, 0, next, 0);
        last = next;
    }
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    // Two runs ahead of the measurement let buffers that are kept between runs reach their size,
    // so that their first growth is not counted.
    evaluator.run();
    evaluator.run();
    // Changes the links so that the order from the earlier runs no longer fits. The allocations of
    // the edit itself fall before the first reading of the counter.
    c.edge(fan ? first : last, 0, c.leaf(passLeaf(c, "added")), 0);
    tstRunTrace().clear();
    const qint64 before = heapBlocks().loadRelaxed();
    evaluator.run();
    // Read right after run(), since the checks below allocate too and the counter sees the whole
    // process.
    const qint64 blocks = heapBlocks().loadRelaxed() - before;
    QVERIFY2(blocks < count / 10, qPrintable(QString::number(blocks)));
    // source, 3000 leaves and the added one make 3002 names.
    QCOMPARE(tstRunTrace().count(), count + 2);
    QCOMPARE(byTitle(c.graph, "EndRoot")->status(), moxComposerGraphNode::Done);
}

// Two evaluators take turns on one graph, each building its own run order: each walks it whole.
void tst_evaluator::twoEvaluatorsOnOneGraph()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *a = c.leaf(passLeaf(c, "A"));
    moxComposerSceneNodeLeaf *b = c.leaf(passLeaf(c, "B"));
    c.edge(a, 0, b, 0);
    moxComposerEvaluator one;
    moxComposerEvaluator two;
    for (moxComposerEvaluator *evaluator : {&one, &two}) {
        evaluator->setGraph(&c.graph);
        evaluator->setNotify(false);
    }
    byTitle(c.graph, "B")->setBreakPoint(true);
    // The queue belongs to the evaluator, the node status to the shared graph. two.run() passes
    // over the same nodes while one is paused at B, but it changes no link, so the paused walk
    // stays valid and each cont() runs B once.
    one.run();
    two.run();
    QCOMPARE(tstRunTrace(), QStringList({"A", "A"}));
    one.cont();
    two.cont();
    QCOMPARE(tstRunTrace(), QStringList({"A", "A", "B", "B"}));
    QCOMPARE(byTitle(c.graph, "EndRoot")->status(), moxComposerGraphNode::Done);
}

// BeginRoot releases neither X nor Y, as each waits for the other, so the queue runs dry before
// EndRoot. The log must call that a stall and not a finish, and nothing stays queued to be
// continued.
void tst_evaluator::cycleNeverRuns()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *x = c.leaf(passLeaf(c, "X"));
    moxComposerSceneNodeLeaf *y = c.leaf(passLeaf(c, "Y"));
    c.edge(x, 0, y, 0);
    c.edge(y, 0, x, 0);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    tstLogCapture log(moxLog::Info);
    evaluator.run();
    QVERIFY(tstRunTrace().isEmpty());
    QVERIFY(log.contains(QStringLiteral("Evaluation stalled after")));
    QVERIFY(log.contains(QStringLiteral("ms: nodes that wait on a cycle never ran")));
    QVERIFY(!log.contains(QStringLiteral("Evaluation finished")));
    QCOMPARE(evaluator.queued(), 0);
}

// The chosen block of a Case holds a cycle: its End never runs, nor anything after the Case.
void tst_evaluator::caseBlockCycleStalls()
{
    tstComposition c;
    QString choice = QStringLiteral("one");
    auto *switchNode = c.own(new tstLeaf("switch"));
    switchNode->addOutput<QString>(&choice);
    moxComposerSceneNodeLeaf *source = c.leaf(switchNode);
    auto *caseNode = new moxComposerNodeControlCase;
    QString one = QStringLiteral("one");
    // The added block holds "one", the value of choice, so the walk does enter the block with the
    // cycle. Had the default been chosen, the cycle would not have mattered.
    caseNode->addBlock();
    static_cast<moxComposerTransmitterVariant *>(caseNode->block(1)->receivers().first())->setData(&one);
    moxComposerSceneNodeControl *control = c.control(caseNode);
    c.edge(source, 0, control->header(), 0);
    moxComposerSceneNodeComposite *block = control->block(QStringLiteral("Case#1"));
    moxComposerSceneNodeLeaf *x = c.leaf(passLeaf(c, "X"), block);
    moxComposerSceneNodeLeaf *y = c.leaf(passLeaf(c, "Y"), block);
    c.edge(x, 0, y, 0, block);
    c.edge(y, 0, x, 0, block);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    tstLogCapture log(moxLog::Info);
    evaluator.run();
    QCOMPARE(tstRunTrace(), QStringList{"switch"});
    QCOMPARE(byTitle(c.graph, "EndRoot")->status(), moxComposerGraphNode::Ready);
    QVERIFY(log.contains(QStringLiteral("Evaluation stalled after")));
    QVERIFY(!log.contains(QStringLiteral("Evaluation finished")));
}

// An edge that closes a cycle while the walk waits at a breakpoint: going on from the paused
// queue would run the cycle without end. Continue, Step and Next reset the paused run instead, with
// a Warn line and nothing run; the run after it is a fresh one, which never runs the cycle.
void tst_evaluator::cycleClosedWhilePaused_data()
{
    QTest::addColumn<QString>("resume");
    QTest::newRow("cont") << "cont";
    QTest::newRow("step") << "step";
    QTest::newRow("next") << "next";
}

void tst_evaluator::cycleClosedWhilePaused()
{
    QFETCH(QString, resume);
    tstComposition c;
    moxComposerEvaluator evaluator;
    int runs = 0;
    // Two inputs, one for the chain and one for the edge that closes the cycle. The action is a
    // guard: if the cycle were walked after all, the thousandth run calls stop(), and the checks
    // below fail instead of the test hanging.
    auto counted = [&](const char *name) {
        auto *leaf = c.own(new tstLeaf(QString::fromLatin1(name), [&](tstLeaf *) {
            if (++runs == 1000)
                evaluator.stop();
        }));
        leaf->addInput<long long>();
        leaf->addInput<long long>();
        leaf->addOutput<long long>(&leaf->integer);
        return leaf;
    };
    moxComposerSceneNodeLeaf *a = c.leaf(counted("A"));
    moxComposerSceneNodeLeaf *b = c.leaf(counted("B"));
    moxComposerSceneNodeLeaf *d = c.leaf(counted("C"));
    c.edge(a, 0, b, 0);
    c.edge(b, 0, d, 0);
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    byTitle(c.graph, "B")->setBreakPoint(true);
    evaluator.run();
    QCOMPARE(tstRunTrace(), QStringList{"A"});
    tstRunTrace().clear();
    // Closes A, B and C into a ring while B sits in the queue. Going on from there would run B, C,
    // A, B and so forth, as each would release the next.
    c.edge(d, 0, a, 1);
    tstLogCapture log(moxLog::Info);
    // The three ways to go on must give the same result; step() also reports through its return
    // value that it ran nothing.
    if (resume == QLatin1String("cont"))
        evaluator.cont();
    else if (resume == QLatin1String("step"))
        QVERIFY(!evaluator.step());
    else
        evaluator.next();
    QVERIFY(tstRunTrace().isEmpty());
    QCOMPARE(evaluator.queued(), 0);
    QVERIFY(log.contains(
        QStringLiteral("The composition changed while the evaluation was paused; the paused run was reset")));
    QVERIFY(!log.contains(QStringLiteral("finished")));
    evaluator.cont(); // a fresh run
    QVERIFY(tstRunTrace().isEmpty());
    // The single run is A's, from before the pause. The fresh run finds the three leaves waiting
    // for one another and stalls.
    QCOMPARE(runs, 1);
    QVERIFY(log.contains(QStringLiteral("Evaluation stalled after")));
}

// The paused node taken out of the graph and put back (a destroy, then its undo): the walk either
// goes on through the node and what follows it, or is reset; it never says "finished" for a walk
// that ran nothing.
void tst_evaluator::nodeTakenOutAndBackWhilePaused()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *a = c.leaf(passLeaf(c, "A"));
    moxComposerSceneNodeLeaf *b = c.leaf(passLeaf(c, "B"));
    moxComposerSceneNodeLeaf *d = c.leaf(passLeaf(c, "C"));
    moxComposerSceneEdge *ab = c.edge(a, 0, b, 0);
    moxComposerSceneEdge *bc = c.edge(b, 0, d, 0);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    byTitle(c.graph, "B")->setBreakPoint(true);
    evaluator.run();
    QCOMPARE(evaluator.queued(), 1);
    tstRunTrace().clear();
    // Edges leave before their node and come back after it, so that no edge in the graph lacks an
    // end. The links finally match the old ones, yet the graph was changed six times while the
    // walk was paused.
    c.graph.removeEdge(ab);
    c.graph.removeEdge(bc);
    c.graph.removeNode(b);
    c.graph.addNode(b);
    c.graph.addEdge(ab);
    c.graph.addEdge(bc);
    tstLogCapture log(moxLog::Info);
    evaluator.cont();
    // Either outcome is accepted, but they must not mix: a reset runs nothing and does not claim
    // to have finished, while a resumed walk runs both B and C. The queue is empty in both cases.
    if (log.contains(QStringLiteral("the paused run was reset"))) {
        QVERIFY(tstRunTrace().isEmpty());
        QVERIFY(!log.contains(QStringLiteral("finished")));
    } else {
        QCOMPARE(tstRunTrace(), QStringList({"B", "C"}));
        QVERIFY(log.contains(QStringLiteral("Evaluation resumed and finished")));
    }
    QCOMPARE(evaluator.queued(), 0);
}

// An edit of another composition while this one is paused leaves this walk's order as it was: it
// goes on.
void tst_evaluator::otherGraphEditedWhilePaused()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *a = c.leaf(passLeaf(c, "A"));
    moxComposerSceneNodeLeaf *b = c.leaf(passLeaf(c, "B"));
    c.edge(a, 0, b, 0);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    byTitle(c.graph, "B")->setBreakPoint(true);
    evaluator.run();
    // Building this second composition changes a graph while the evaluator is paused on the first.
    // If changes were tracked for all graphs together, the walk would be reset for no reason.
    tstComposition other;
    other.edge(other.leaf(passLeaf(other, "X")), 0, other.leaf(passLeaf(other, "Y")), 0);
    tstLogCapture log(moxLog::Info);
    evaluator.cont();
    QCOMPARE(tstRunTrace(), QStringList({"A", "B"}));
    QVERIFY(log.contains(QStringLiteral("Evaluation resumed and finished")));
}

// The run takes place on a pool thread, while the view leaf has to run on the GUI thread, which is
// the one this test runs on.
void tst_evaluator::viewLeafThread()
{
    tstComposition c;
    auto *view = c.own(new tstViewLeaf);
    c.leaf(view);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    QThread *worker = nullptr;
    QFuture<void> future = QtConcurrent::run([&]() {
        worker = QThread::currentThread();
        evaluator.run(false);
    });
    // QTRY_VERIFY goes on processing events while it waits, which lets the call handed over by the
    // worker be delivered here. A plain wait on the future would block this thread while the
    // worker waits for it in turn.
    QTRY_VERIFY(future.isFinished());
    QCOMPARE(view->runs, 1);
    QVERIFY(worker != QThread::currentThread());
    QCOMPARE(view->thread, QThread::currentThread());

    // A step from the GUI thread runs the view directly.
    view->thread = nullptr;
    // thread has just been set back to null, so the last check cannot pass on the value left by
    // the first run.
    byTitle(c.graph, "View")->setBreakPoint(true);
    evaluator.run();
    QCOMPARE(evaluator.queued(), 1);
    evaluator.step();
    QCOMPARE(view->runs, 2);
    QCOMPARE(view->thread, QThread::currentThread());
}

// The view's graph node goes while its eval waits, queued, for the node's thread: the worker's wait
// ends, the run ends without touching the node again, and later runs start afresh.
void tst_evaluator::viewNodeDestroyedWhileHandedOver()
{
    tstComposition c;
    auto *view = c.own(new tstViewLeaf);
    moxComposerSceneNodeLeaf *viewItem = c.leaf(view);
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    tstParkedThread parked;
    // The eval is handed to the thread its graph node lives in. The parked thread accepts the call
    // without delivering it, which holds the worker in its wait for as long as the test needs.
    byTitle(c.graph, "View")->moveToThread(&parked);
    // Drops the releases made so far, by starting the thread or moving the node, so that the
    // tryAcquire() below answers to the worker's call.
    parked.posted.tryAcquire(parked.posted.available());
    tstLogCapture log(moxLog::Info);
    QFuture<void> worker = QtConcurrent::run([&]() { evaluator.run(false); });
    // Ends the run on every way out, since a failed QVERIFY returns from the function at once.
    // ending is declared last and so destroyed first: the worker has finished before parked,
    // evaluator and c go away.
    struct Ending {
        moxComposerEvaluator &evaluator;
        QFuture<void> &worker;
        ~Ending()
        {
            evaluator.stop();
            worker.waitForFinished();
        }
    } ending{evaluator, worker};
    // Waits until the call has been posted. If the node were removed sooner, the run might not
    // have reached the view yet, and the wait under test would not take place.
    QVERIFY(parked.posted.tryAcquire(1, 30000));
    c.graph.removeNode(viewItem);
    QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), 30000);
    // The queued call went with the node, so the view did not run, and the ended walk leaves
    // nothing in the queue.
    QCOMPARE(view->runs, 0);
    QCOMPARE(evaluator.queued(), 0);
    QVERIFY(log.contains(QStringLiteral("The view node the run handed to the GUI thread was destroyed; the run ends")));
    QVERIFY(log.contains(QStringLiteral("Evaluation stopped after")));
    // With the queue empty this is a fresh run, over a graph without the view, so nothing waits
    // for the parked thread and EndRoot is reached.
    evaluator.cont();
    QCOMPARE(byTitle(c.graph, "EndRoot")->status(), moxComposerGraphNode::Done);
}

// The action records current() from inside the run. The null checks on both sides show that it is
// set for the length of a run and taken back afterwards.
void tst_evaluator::currentEvaluator()
{
    tstComposition c;
    moxComposerEvaluator evaluator;
    moxComposerEvaluator *seen = nullptr;
    c.leaf(passLeaf(c, "A", [&](tstLeaf *) { seen = moxComposerEvaluator::current(); }));
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    QVERIFY(!moxComposerEvaluator::current());
    evaluator.run();
    QCOMPARE(seen, &evaluator);
    QVERIFY(!moxComposerEvaluator::current());
}

// QTEST_MAIN runs the slots in the main thread with an application object in place.
// viewLeafThread() relies on that being the GUI thread, and tstNotifications on posted events
// being deliverable from it.
QTEST_MAIN(tst_evaluator)
#include "tst_evaluator.moc"
