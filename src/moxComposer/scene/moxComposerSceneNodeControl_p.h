/*
 * Holds the state of a control item: its two strips, its blocks with the handles between them, the
 * frame and the progress of a corner drag.
 */
#ifndef MOXCOMPOSERSCENENODECONTROL_P_H
#define MOXCOMPOSERSCENENODECONTROL_P_H

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>

class moxComposerSceneNodeComposite;
class moxComposerSceneNodeHandle;
class moxComposerSceneNodeLeaf;

class moxComposerSceneNodeControlPrivate
{
public:
    moxComposerSceneNodeLeaf *header = nullptr;
    moxComposerSceneNodeLeaf *footer = nullptr;
    QList<moxComposerSceneNodeComposite *> blocks;
    QList<moxComposerSceneNodeHandle *> handles;
    // Keyed by pointer, so an entry has to go when its block does.
    QHash<moxComposerSceneNodeComposite *, QRectF> blockRects;
    QRectF rect = QRectF(0, 0, 200, 300);
    // Where a corner drag started or last moved to, in scene coordinates.
    QPointF resizeOrigin = QPointF(0, 0);
    bool resizing = false;
};

#endif // MOXCOMPOSERSCENENODECONTROL_P_H
