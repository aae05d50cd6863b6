/*
 * Holds the state behind a composite item: its child lists, its box and its flags. The lists store
 * plain pointers, and this class frees none of them.
 */
#ifndef MOXCOMPOSERSCENENODECOMPOSITE_P_H
#define MOXCOMPOSERSCENENODECOMPOSITE_P_H

#include "moxComposerSceneEdgeList.h"
#include "moxComposerSceneNodeList.h"
#include "moxComposerSceneNoteList.h"

#include <QPointF>
#include <QRectF>

class moxComposerSceneEdgeIndex;
class moxComposerSceneNodeComposite;

class moxComposerSceneNodeCompositePrivate
{
public:
    moxComposerSceneNodeComposite *former = nullptr;
    moxComposerSceneNoteList notes;
    moxComposerSceneNodeList nodes;
    moxComposerSceneEdgeList edges;
    // Being const, it also rules out assigning one of these objects to another.
    const QPointF offset = QPointF(50, 50);
    QPointF unrevealPos = QPointF(0, 0);
    // In item coordinates; call prepareGeometryChange() before changing it, because the bounding
    // rectangle follows from it.
    QRectF rect = QRectF(0, 0, 150, 50);
    QRectF unrevealRect = QRectF(0, 0, 150, 50);
    bool root = false;
    bool flattened = false;
    bool entered = false;
    bool revealed = false;
    bool obfuscated = false;
    // Made by the first propagation from this composite as root.
    moxComposerSceneEdgeIndex *index = nullptr;
};

#endif // MOXCOMPOSERSCENENODECOMPOSITE_P_H
