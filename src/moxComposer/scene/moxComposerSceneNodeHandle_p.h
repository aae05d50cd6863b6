/*
 * Holds the control and the blocks a handle refers to, and the bar's shape.
 */
#ifndef MOXCOMPOSERSCENENODEHANDLE_P_H
#define MOXCOMPOSERSCENENODEHANDLE_P_H

#include <QRectF>

class moxComposerSceneNodeComposite;
class moxComposerSceneNodeControl;

class moxComposerSceneNodeHandlePrivate
{
public:
    moxComposerSceneNodeControl *control = nullptr;
    moxComposerSceneNodeComposite *topBlock = nullptr;
    moxComposerSceneNodeComposite *botBlock = nullptr;
    // Laid around the origin, so the item's position is the bar's centre.
    QRectF rect = QRectF(-20, -3, 40, 6);
};

#endif // MOXCOMPOSERSCENENODEHANDLE_P_H
