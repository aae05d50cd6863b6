#ifndef MOXCOMPOSERSCENENOTE_P_H
#define MOXCOMPOSERSCENENOTE_P_H

#include <QPointF>
#include <QRectF>

class QGraphicsTextItem;
class moxComposerSceneNode;

class moxComposerSceneNotePrivate
{
public:
    moxComposerSceneNode *parent = nullptr;
    // Where the grip drag last was, in scene coordinates; only while resizing.
    QPointF resizeAnchor;
    bool resizing = false;
    QRectF rect = QRectF(-100, -100, 200, 200);
    QGraphicsTextItem *text = nullptr;
};

#endif // MOXCOMPOSERSCENENOTE_P_H
