#ifndef MOXCOMPOSERSCENENODE_H
#define MOXCOMPOSERSCENENODE_H

// The scene item of one composer node: its wrapped node, its parent in the composition tree, its
// title, its port items and the edges at those ports. Not a QObject.

#include "moxComposerSceneEdgeList.h"
#include "moxComposerScenePortList.h"

#include <QGraphicsItem>
#include <QString>

class moxComposerNode;
class moxComposerSceneNodePrivate;

class moxComposerSceneNode : public QGraphicsItem
{
public:
    moxComposerSceneNode();
    ~moxComposerSceneNode() override;

    // Stores the node and takes its title hint as title.
    virtual void wrap(moxComposerNode *node);
    virtual void layout() = 0;
    virtual void resize(double width, double height) = 0;

    moxComposerNode *wrapee() const;

    void setParent(moxComposerSceneNode *parent);
    moxComposerSceneNode *parent() const;

    void addInputEdge(moxComposerSceneEdge *edge);
    void addOutputEdge(moxComposerSceneEdge *edge);
    void removeInputEdge(moxComposerSceneEdge *edge);
    void removeOutputEdge(moxComposerSceneEdge *edge);
    moxComposerSceneEdgeList inputEdges() const;
    moxComposerSceneEdgeList outputEdges() const;

    void addInputPort(moxComposerScenePort *port);
    void addOutputPort(moxComposerScenePort *port);
    void removeInputPort(moxComposerScenePort *port);
    void removeOutputPort(moxComposerScenePort *port);
    moxComposerScenePortList inputPorts() const;
    moxComposerScenePortList outputPorts() const;

    QString title() const;
    void setTitle(const QString &title);
    bool embedded() const;
    void setEmbedded(bool embedded);

protected:
    // One input port per receiver and one output port per emitter, labelled from the label hints.
    void createPorts(moxComposerNode *node);
    // Places the ports on the left and right sides below a header band.
    void placePorts(const QRectF &rect, double header);
    // The height the ports need, 0 without ports.
    double portsHeight(double header) const;
    void adjustEdges();
    // A plain box with the title; the scene work completes the painting.
    void paintBox(QPainter *painter, const QRectF &rect, const QColor &fill);

private:
    Q_DISABLE_COPY(moxComposerSceneNode)
    moxComposerSceneNodePrivate *d;
};

#endif // MOXCOMPOSERSCENENODE_H
