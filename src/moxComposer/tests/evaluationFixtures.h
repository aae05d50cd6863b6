#ifndef EVALUATIONFIXTURES_H
#define EVALUATIONFIXTURES_H

// Runs a node under test the way a composition runs it: wrapped in a leaf item of a root
// composite, in an execution graph walked by the evaluator. The node's ports keep the links the
// test made; the node itself stays the test's.

#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeLeaf>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxLog/moxLogger>

#include <QString>
#include <QStringList>

#include <memory>

class tstEvaluation
{
public:
    explicit tstEvaluation(moxComposerNode *node)
    {
        Quiet quiet;
        root.wrap(&rootNode);
        root.setRoot(true);
        root.setTitle(QStringLiteral("Root"));
        graph.addNode(&root);
        item.reset(new moxComposerSceneNodeLeaf);
        item->wrap(node);
        item->setParent(&root);
        root.addNode(item.get());
        graph.addNode(item.get());
        evaluator.setNotify(false);
        evaluator.setGraph(&graph);
    }
    ~tstEvaluation()
    {
        Quiet quiet;
        graph.clear();
        item.reset();
    }
    // One complete evaluation from the root.
    void run() { evaluator.run(); }

    // The lines of the graph's set-up and teardown are not the node's.
    class Quiet
    {
    public:
        Quiet() : m_former(moxLogger::instance()->level()) { moxLogger::instance()->setLevel(moxLog::Fatal); }
        ~Quiet() { moxLogger::instance()->setLevel(m_former); }

    private:
        moxLog::Level m_former;
    };

    moxComposerNodeComposite rootNode;
    moxComposerSceneNodeComposite root;
    std::unique_ptr<moxComposerSceneNodeLeaf> item;
    moxComposerGraph graph;
    moxComposerEvaluator evaluator;
};

// Evaluates a composition made of the node alone.
inline void tstEvaluate(moxComposerNode *node)
{
    tstEvaluation evaluation(node);
    evaluation.run();
}

// Whether a captured line is the evaluator's own report of a run.
inline bool tstIsEvaluatorLine(const QString &line)
{
    return line.contains(QLatin1String("Evaluation finished in ")) ||
           line.contains(QLatin1String("Evaluation stopped after "));
}

inline QStringList tstWithoutEvaluatorLines(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines) {
        if (!tstIsEvaluatorLine(line))
            result << line;
    }
    return result;
}

#endif // EVALUATIONFIXTURES_H
