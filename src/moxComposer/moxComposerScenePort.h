#ifndef MOXCOMPOSERSCENEPORT_H
#define MOXCOMPOSERSCENEPORT_H

// One connection point of a node item, standing for the transmitter at the same position of the
// wrapped node; a graphics child of its node item.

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

    moxComposerScenePort(Type type, moxComposerSceneNode *node);
    moxComposerScenePort(Type type, const QString &label, moxComposerSceneNode *node);
    ~moxComposerScenePort() override;

    // Not const: it hides, and does not override, the graphics item type.
    Type type();
    moxComposerSceneNode *node() const;
    // The control when the node is a control's header, footer or block; else the node.
    moxComposerSceneNode *owner() const;
    int loop() const;
    void setLoop(int loop);
    QString label() const;
    void setLabel(const QString &label);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    Q_DISABLE_COPY(moxComposerScenePort)
    moxComposerScenePortPrivate *d;
};

#endif // MOXCOMPOSERSCENEPORT_H
