#ifndef MOXCOMPOSERSCENEPORT_H
#define MOXCOMPOSERSCENEPORT_H

// One connection point of a node item, standing for the transmitter at the same position of the
// wrapped node; a graphics child of its node item, drawn by one child that paints its circle and
// its label.

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QString>

class moxComposerSceneNode;
class moxComposerScenePortPrivate;

class moxComposerScenePort : public QGraphicsItem
{
public:
    enum Type
    {
        Input = 0,
        Output = 1
    };

    // Outline in dark gray darkened twice.
    moxComposerScenePort(Type type, moxComposerSceneNode *node);
    // Plain dark gray outline, labelled.
    moxComposerScenePort(Type type, const QString &label, moxComposerSceneNode *node);
    ~moxComposerScenePort() override;

    // Not const: it hides, and does not override, the graphics item type.
    Type type();
    moxComposerSceneNode *node() const;
    // The control when the node is a control's header, footer or block; else the node.
    moxComposerSceneNode *owner() const;
    int loop() const;
    // From 1 on the circle turns white; a lower index leaves the fill as it is.
    void setLoop(int loop);
    QString label() const;
    // Shows the label elided to 50 px (right for inputs, left for outputs), pointing into the node.
    void setLabel(const QString &label);

    // The look: the circle's fill and outline, the label's font and colour, the label as shown and
    // the top left corner of its text box (4 px of margin around the text) in port coordinates.
    QColor fill() const;
    QColor outline() const;
    static QFont labelFont();
    static QColor labelColour();
    QString shownLabel() const;
    QPointF labelPosition() const;
    // The child that paints the circle and the label and carries the tool tip (the full label).
    QGraphicsItem *face() const;

    QRectF boundingRect() const override;
    // Nothing of its own: the child draws the port.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    Q_DISABLE_COPY(moxComposerScenePort)
    moxComposerScenePortPrivate *d;
};

#endif // MOXCOMPOSERSCENEPORT_H
