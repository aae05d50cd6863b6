/*
 * Keeps the control item's strips, blocks and frames, starting from a frame of 200 by 296.
 */
#ifndef MOXCOMPOSERSCENENODECONTROL_P_H
#define MOXCOMPOSERSCENENODECONTROL_P_H

#include <QHash>
#include <QList>
#include <QRectF>

class moxComposerSceneNodeComposite;
class moxComposerSceneNodeLeaf;

class moxComposerSceneNodeControlPrivate
{
public:
    moxComposerSceneNodeLeaf *header = nullptr;
    moxComposerSceneNodeLeaf *footer = nullptr;
    QList<moxComposerSceneNodeComposite *> blocks;
    // One frame per block, looked up by the block's pointer.
    QHash<moxComposerSceneNodeComposite *, QRectF> blockRects;
    QRectF rect = QRectF(0, 0, 200, 296);
};

#endif // MOXCOMPOSERSCENENODECONTROL_P_H
