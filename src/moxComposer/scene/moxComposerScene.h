#ifndef MOXCOMPOSERSCENE_H
#define MOXCOMPOSERSCENE_H

// The graphics scene of a composition: its root composite, the composite being edited, the
// factory, machine, undo stack and graph that the edit commands use, and the hit queries of the
// editing gestures. Every object made for the composition registers here and is freed with the
// scene, once; nothing is freed earlier.

#include "moxComposerSceneEdgeList.h"
#include "moxComposerSceneNodeList.h"

#include <QGraphicsScene>

class moxComposerFactory;
class moxComposerGraph;
class moxComposerMachine;
class moxComposerNode;
class moxComposerNodeControlCase;
class moxComposerSceneNode;
class moxComposerSceneNodeComposite;
class moxComposerScenePort;
class moxComposerStack;
class moxComposerTransmitter;
class moxComposerScenePrivate;

class moxComposerScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit moxComposerScene(QObject *parent = nullptr);
    // Frees the root and every registered or reachable item once, each top-level item with its
    // node, then the adopted transmitters.
    ~moxComposerScene() override;

    void setFactory(moxComposerFactory *factory);
    void setMachine(moxComposerMachine *machine);
    void setStack(moxComposerStack *stack);
    // Adds the root to the graph and lays the graph out.
    void setGraph(moxComposerGraph *graph);
    moxComposerFactory *factory() const;
    moxComposerMachine *machine() const;
    moxComposerStack *stack() const;
    moxComposerGraph *graph() const;

    moxComposerSceneNodeComposite *root() const;
    moxComposerSceneNodeComposite *current() const;
    void setCurrent(moxComposerSceneNodeComposite *composite);
    // A null node makes the root current; a node that is not a composite changes nothing.
    void setCurrent(moxComposerSceneNode *node);

    // Puts the composite's notes, nodes and edges into the graphics scene.
    void setRoot(moxComposerSceneNodeComposite *root);
    // Put an item, with what it shows, into the graphics scene or take it out; nothing is freed.
    void addItem(QGraphicsItem *item);
    void removeItem(QGraphicsItem *item);
    // Long edits: between beginBatch and endBatch (nested in pairs) the items addItem puts in
    // join the graphics scene at the end, in the order given, so that the scene re-sorts its
    // top-level items once rather than at each addition after a removal. flushBatch puts them in
    // at once (before a stacking change).
    void beginBatch();
    void endBatch();
    void flushBatch();
    // Lays the composite out (then, with fit, decides again which children fit, as a block does),
    // now or, while a batch runs, once at its end: a long edit changes a composite many times.
    static void layOut(moxComposerSceneNodeComposite *composite, bool fit = false);
    // A port a command took off its composite waits off the graphics scene until the command is
    // undone (restore puts it back on its node) or the scene goes: hidden ports kept as children
    // would pile up at one place of the scene's index, which searches them all at each removal.
    void retire(moxComposerScenePort *port);
    void restore(moxComposerScenePort *port);
    // Whether the item is in the graphics scene or waits in the batch.
    bool holds(QGraphicsItem *item) const;

    moxComposerSceneNode *nodeAt(const QPointF &point) const;
    moxComposerSceneNode *nodeAt(const QPointF &point, moxComposerSceneNode *excluded) const;
    moxComposerScenePort *portAt(const QPointF &point) const;
    moxComposerSceneNodeComposite *parentAt(const QPointF &point) const;

    // Node items (with their composer node unless embedded), edges, notes: freed with the scene.
    void registerItem(QGraphicsItem *item);
    bool isRegistered(QGraphicsItem *item) const;
    // A block a Case control made: its composer node and case input are freed with the scene
    // when the Case node no longer holds it.
    void registerBlock(moxComposerNodeControlCase *control, moxComposerSceneNodeComposite *block);
    // A transmitter made for a port that the node's type does not create; freed with the scene.
    void adopt(moxComposerTransmitter *transmitter);
    // Whether the transmitter was adopted (made for a port, not by the node's type).
    bool adopted(moxComposerTransmitter *transmitter) const;

    moxComposerSceneNodeList copyBuffer() const;
    void setCopyBuffer(const moxComposerSceneNodeList &nodes);
    moxComposerSceneEdgeList highlightedEdges() const;
    void setHighlightedEdges(const moxComposerSceneEdgeList &edges);

    // Whether a node is part of the composition (every level up to the root holds it).
    bool contains(moxComposerSceneNode *node) const;
    // Whether an edge from start to end may be drawn by hand.
    static bool allowed(moxComposerScenePort *start, moxComposerScenePort *end);

    // Root notes, nodes and edges taken out by clear so far.
    int retiredCount() const;
    // Composer nodes clear has kept for the result views, oldest first.
    int keptCount() const;
    // Deletes the kept composer nodes from index from on (with the blocks their Case nodes gave up):
    // for a caller whose views no longer show what those nodes hold.
    void releaseKept(int from = 0);

public slots:
    // Destroys the root's nodes, then its notes, through destroy commands that are not kept;
    // makes the root current and empties the copy buffer, the highlighted edges and the stack,
    // answers the selection (selectionCleared) and emits cleared, then deletes the items taken
    // out; their composer nodes (and what views read from them) stay until releaseKept or the
    // scene goes. Nothing while the stack refuses edits.
    void clear();
    void modify(bool modified);
    void onSelectionChanged();

signals:
    void modified(bool modified);
    void selectedNode(moxComposerSceneNode *node);
    void selectionCleared();
    // clear has taken the composition out; its items are deleted right after.
    void cleared();

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // One item in or out of the graphics scene, through the batch.
    void place(QGraphicsItem *item);
    void take(QGraphicsItem *item);
    // Deletes the graphics items reachable from the seeds, the registered items and the blocks
    // (the root stays); their composer nodes are kept until releaseKept or the scene goes.
    void freeItems(const QList<QGraphicsItem *> &seeds);

    moxComposerScenePrivate *d;
};

#endif // MOXCOMPOSERSCENE_H
