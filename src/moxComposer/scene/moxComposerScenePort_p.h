#ifndef MOXCOMPOSERSCENEPORT_P_H
#define MOXCOMPOSERSCENEPORT_P_H

#include "moxComposerScenePort.h"

#include <QGraphicsItem>
#include <QString>

// The circle and the label of a port in one item: a port costs two graphics items and no text
// document. Its shape is the circle and the label's text box, where the tool tip shows.
class moxComposerScenePortFace : public QGraphicsItem
{
public:
    explicit moxComposerScenePortFace(moxComposerScenePort *port);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The label as shown, its text box's top left corner and the width of the text.
    void setShown(const QString &shown, const QPointF &position, double advance);

    QString shown;
    QPointF position;
    double advance = 0;
    bool darkOutline = true;
    bool white = false;
};

class moxComposerScenePortPrivate
{
public:
    moxComposerScenePort::Type type = moxComposerScenePort::Input;
    moxComposerSceneNode *node = nullptr;
    int loop = 0;
    moxComposerScenePortFace *face = nullptr;
    QString label;
};

#endif // MOXCOMPOSERSCENEPORT_P_H
