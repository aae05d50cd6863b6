#ifndef MOXCOMPOSERSCENENODECOMPOSITE_P_H
#define MOXCOMPOSERSCENENODECOMPOSITE_P_H

#include "moxComposerSceneEdgeList.h"
#include "moxComposerSceneNodeList.h"
#include "moxComposerSceneNoteList.h"
#include "moxComposerSceneRecords_p.h"

#include <QHash>
#include <QPointF>
#include <QRectF>

class QGraphicsItem;
class moxComposerSceneEdge;
class moxComposerSceneEdgeIndex;
class moxComposerSceneNodeComposite;
class moxComposerScenePort;

// An edge's ends changed, or the edge goes away: the composites listing it re-file it.
void moxComposerSceneNodeCompositeEdgeMoved(moxComposerSceneEdge *edge);
void moxComposerSceneNodeCompositeEdgeGone(moxComposerSceneEdge *edge);

class moxComposerSceneNodeCompositePrivate
{
public:
    moxComposerSceneNodeComposite *former = nullptr;
    moxComposerSceneNoteList notes;
    moxComposerSceneNodeList nodes;
    moxComposerSceneEdgeList edges;
    const QPointF offset = QPointF(50, 50);
    QPointF unrevealPos = QPointF(0, 0);
    QRectF rect = QRectF(0, 0, 150, 50);
    QRectF unrevealRect = QRectF(0, 0, 150, 50);
    bool root = false;
    bool flattened = false;
    bool entered = false;
    bool revealed = false;
    bool obfuscated = false;
    // What the last reveal and the last unreveal did to the content, so that each gives back what
    // the other found: entering and leaving, or flattening and unflattening, are display steps and
    // leave the saved positions as they were. An item absent at a step (moved into a group of the
    // content meanwhile) keeps the record of the step before, for when an undo brings it back.
    struct Move
    {
        QPointF before;
        QPointF after;
    };
    moxComposerSceneRecords<Move> revealMoves;
    moxComposerSceneRecords<Move> unrevealMoves;
    // The shift the last resetPos gave the children, and those the last reveal gave by composite
    // (this one and the blocks of its controls): an item that joined since goes back by its own.
    QPointF resetShift;
    moxComposerSceneRecords<QPointF> revealShifts;
    // Those the last unreveal took back: the next reveal gives them again.
    moxComposerSceneRecords<QPointF> unrevealShifts;
    // Made by the first propagation from this composite as root.
    moxComposerSceneEdgeIndex *index = nullptr;

    // The listed edges by port, beside the ordered list, so that the degree and edges of a port
    // take no scan of the list: each edge with the ends it was filed under and its number of
    // places in the list.
    struct Filed
    {
        moxComposerScenePort *source;
        moxComposerScenePort *destination;
        int count;
    };
    QHash<moxComposerSceneEdge *, Filed> filed;
    QHash<moxComposerScenePort *, QList<moxComposerSceneEdge *>> from;
    QHash<moxComposerScenePort *, QList<moxComposerSceneEdge *>> to;
    void file(moxComposerSceneNodeComposite *self, moxComposerSceneEdge *edge);
    void unfile(moxComposerSceneNodeComposite *self, moxComposerSceneEdge *edge);
    void refile(moxComposerSceneEdge *edge);
    void drop(moxComposerSceneEdge *edge, const Filed &f);
};

#endif // MOXCOMPOSERSCENENODECOMPOSITE_P_H
