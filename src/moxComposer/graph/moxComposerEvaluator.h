#ifndef MOXCOMPOSEREVALUATOR_H
#define MOXCOMPOSEREVALUATOR_H

// Runs a composition by walking its execution graph from the root in dependency order: full
// runs, single steps, continuing after a stop or a breakpoint, and stepping over a composite.

#include <QMap>
#include <QObject>

class moxComposerGraph;
class moxComposerGraphNode;
class moxComposerEvaluatorPrivate;

class moxComposerEvaluator : public QObject
{
    Q_OBJECT

public:
    explicit moxComposerEvaluator(QObject *parent = nullptr);
    ~moxComposerEvaluator() override;

    void setGraph(moxComposerGraph *graph);
    moxComposerGraph *graph() const;
    void setNotify(bool notify);
    bool notify() const;

    // Looks at one queued node; true while nodes are queued.
    bool step(bool concurrent = false);
    // A complete evaluation from the graph's root.
    void run(bool concurrent = false);
    // Continues from the queue; a new run when nothing is queued.
    void cont(bool concurrent = false);
    // One step, or a whole composite or control node when the next node begins one.
    void next(bool concurrent = false);
    // The running run() or cont() stops after its current step; while idle, the next one does.
    void stop();
    // Empties the queue and clears the stop flag; node statuses stay.
    void reset();
    void logStack();
    // With profiling on, the time spent in each leaf node's run, summed by node type in ns (a view
    // node's includes the wait for the GUI thread, a concurrent process node's only its start).
    // Switching it on clears the sums.
    void setProfiling(bool profiling);
    QMap<QString, qint64> profile() const;

    bool isStopped() const;
    int queued() const;
    moxComposerGraphNode *currentNode() const;
    // The evaluator whose run, cont, next or step runs on the calling thread, else null.
    static moxComposerEvaluator *current();

signals:
    void evaluationStarted();
    void evaluationStopped();
    void runMainThread();

private:
    bool stepOnce(bool concurrent);

    moxComposerEvaluatorPrivate *d;
};

#endif // MOXCOMPOSEREVALUATOR_H
