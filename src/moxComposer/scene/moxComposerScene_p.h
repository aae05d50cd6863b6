#ifndef MOXCOMPOSERSCENE_P_H
#define MOXCOMPOSERSCENE_P_H

#include <moxComposer/graph/moxComposerGraphOrder_p.h>
#include "moxComposerSceneEdgeList.h"
#include "moxComposerSceneNodeList.h"
#include <moxComposer/graph/moxComposerScenePolish_p.h>

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QVector>

class QGraphicsItem;
class moxComposerFactory;
class moxComposerGraph;
class moxComposerMachine;
class moxComposerNode;
class moxComposerNodeControlCase;
class moxComposerSceneEdge;
class moxComposerSceneNode;
class moxComposerSceneNodeComposite;
class moxComposerScenePort;
class moxComposerStack;
class moxComposerTransmitter;

class moxComposerScenePrivate
{
public:
    struct Block
    {
        moxComposerNodeControlCase *control;
        moxComposerSceneNodeComposite *item;
        moxComposerNode *node;
        moxComposerTransmitter *input;
    };

    moxComposerMachine *machine = nullptr;
    moxComposerFactory *factory = nullptr;
    moxComposerStack *stack = nullptr;
    moxComposerGraph *graph = nullptr;
    moxComposerSceneNodeComposite *root = nullptr;
    moxComposerNode *rootNode = nullptr;
    moxComposerSceneNodeComposite *current = nullptr;
    moxComposerSceneNodeList copyBuffer;
    moxComposerSceneEdgeList highlighted;
    moxComposerSceneEdge *temporaryEdge = nullptr;
    QPointF dragOrigin;
    QPointF dropPosition;
    moxComposerSceneNode *dragged = nullptr;
    moxComposerSceneNode *dropTarget = nullptr;
    // The selected node items a drag lays out after each step, read once per drag: the graphics
    // scene rebuilds its whole selection set for every read. Good while the selection stands and
    // no node item has been destroyed since (the count of destructions when read).
    moxComposerSceneNodeList dragNodes;
    quint64 dragNodesRead = 0;
    // Items taken off the graphics scene or freed, counted: the drag reads its items again after
    // any (an edit with the scene's signals blocked tells nothing else).
    quint64 removals = 0;
    quint64 dragRemovals = 0;
    bool dragNodesValid = false;
    // Counts the selection's changes.
    quint64 selectionChanges = 0;
    // A drag that moves a large part of the scene runs without the tree index, which would file
    // every moved item again after each step (and rebuild itself whenever the scene grows); the
    // index comes back at the release.
    bool dragUnindexed = false;
    // Such a drag, pressed on a selected leaf or composite, moves the selection itself: as the
    // graphics scene's own move does, every selected movable item without a selected movable
    // ancestor goes where it stood at the first step plus the mouse's way since the press (in
    // its parent's coordinates), but in the order of the items' addresses and without reading
    // and rebuilding the whole selection set (nodes, ports and edges) at every step. Decided at
    // the first step; the moved items are read again with the drag's nodes.
    struct Moved
    {
        QGraphicsItem *item;
        QPointF initial;
    };
    QVector<Moved> dragMoved;
    bool dragMovedRead = false;
    QGraphicsItem *dragMover = nullptr;
    bool dragStarted = false;
    // Where the left button went down, as the graphics scene keeps it for the item it gave the
    // mouse to.
    QPointF pressScenePos;
    bool pressed = false;

    // Registration order and membership of what the scene frees.
    QList<QGraphicsItem *> owned;
    QSet<QGraphicsItem *> ownedSet;
    QList<Block> blocks;
    QList<moxComposerTransmitter *> transmitters;
    QSet<moxComposerTransmitter *> transmitterSet;
    // Composer nodes of the items clear freed: result views still read what they hold.
    QList<moxComposerNode *> kept;
    QSet<moxComposerNode *> keptSet;
    int retiredCount = 0;
    moxComposerScenePolish polish;
    // A batch of scene updates: its depth, and the items that join the graphics scene at its end,
    // in the order given.
    int batch = 0;
    moxComposerOrderedList<QGraphicsItem *> waiting;
    // Depth of the graphics scene's own additions and removals; a selection change they bring
    // (a selected item taken out or put back) is answered once, at the next turn of the loop.
    int sceneChange = 0;
    // Holders of retired ports, off the graphics scene; freed last, with a port still held.
    QHash<moxComposerScenePort *, QGraphicsItem *> retired;
    bool selectionPending = false;
};

#endif // MOXCOMPOSERSCENE_P_H
