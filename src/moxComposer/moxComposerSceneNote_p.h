/*
 * Holds a note's frame, its text item and its logical parent, which is null until set.
 */
#ifndef MOXCOMPOSERSCENENOTE_P_H
#define MOXCOMPOSERSCENENOTE_P_H

#include <QRectF>

class QGraphicsTextItem;
class moxComposerSceneNode;

class moxComposerSceneNotePrivate
{
public:
    moxComposerSceneNode *parent = nullptr;
    QRectF rect = QRectF(-100, -100, 200, 200);
    QGraphicsTextItem *text = nullptr;
};

#endif // MOXCOMPOSERSCENENOTE_P_H
