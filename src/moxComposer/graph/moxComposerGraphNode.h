#ifndef MOXCOMPOSERGRAPHNODE_H
#define MOXCOMPOSERGRAPHNODE_H

// A node of the execution graph: it wraps one composition node, knows what to do when the
// evaluator reaches it, and carries the evaluation state (status, breakpoint, end-loop flag).

#include "moxComposerGraphNodeList.h"

#include <QGraphicsObject>
#include <QString>

class moxComposerNode;
class moxComposerGraphNodePrivate;

class moxComposerGraphNode : public QGraphicsObject
{
    Q_OBJECT

public:
    enum Status
    {
        Ready = 0,
        Done = 1,
        Break = 3
    };

    explicit moxComposerGraphNode(QGraphicsItem *parent = nullptr);
    ~moxComposerGraphNode() override;

    // (0, 0, 125, 25)
    QRectF boundingRect() const override;
    virtual moxComposerNode *wrapee();
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // Toggles the breakpoint.
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    virtual void addSuccessor(moxComposerGraphNode *node, int id);
    virtual void removeSuccessor(moxComposerGraphNode *node);
    virtual int kind() = 0;
    // Ready again, end-loop flag restored from its mark.
    virtual void clean();
    virtual moxComposerGraphNodeList successors();
    virtual moxComposerGraphNodeList predecessors();

    QString title() const;
    void setTitle(const QString &title);
    Status status() const;
    void setStatus(Status status);
    bool breakpoint() const;
    void setBreakPoint(bool breakpoint);
    bool endloop() const;
    // True also sets the mark that clean() restores; false never clears it.
    void setEndLoop(bool endloop);
    void addPredecessor(moxComposerGraphNode *node);
    void removePredecessor(moxComposerGraphNode *node);
    void addChild(moxComposerGraphNode *node);
    void removeChild(moxComposerGraphNode *node);
    moxComposerGraphNodeList childs() const;

    // The evaluator's count of this node's entries in its queue of one epoch.
    struct QueueMark
    {
        quint64 epoch = 0;
        int count = 0;
    };
    QueueMark &queueMark();
    // Moves on whenever any graph node gains or loses a link, or is destroyed.
    static quint64 linkGeneration();

public slots:
    virtual void eval();

protected:
    // clean() on every child, in order.
    void cleanChildren();
    // To be called by every change of a node's successors or predecessors.
    static void linksChanged();

private:
    friend class moxComposerEvaluatorRunOrder;
    friend class moxComposerGraphEdgeIndex;
    Q_DISABLE_COPY(moxComposerGraphNode)
    moxComposerGraphNodePrivate *d;
};

#endif // MOXCOMPOSERGRAPHNODE_H
