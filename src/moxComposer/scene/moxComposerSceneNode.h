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

    // Stores the node and takes its title hint as title; nothing else.
    virtual void wrap(moxComposerNode *node);
    // The one relayout entry point: ports, size, parent frame and edges.
    virtual void layout() = 0;
    virtual void resize(double width, double height) = 0;

    moxComposerNode *wrapee() const;

    // The composite or control holding this item in the composition tree (not the graphics parent).
    void setParent(moxComposerSceneNode *parent);
    moxComposerSceneNode *parent() const;

    // Lists never lay out or repaint; adding keeps duplicates, removing takes every occurrence.
    void addInputEdge(moxComposerSceneEdge *edge);
    void addOutputEdge(moxComposerSceneEdge *edge);
    void removeInputEdge(moxComposerSceneEdge *edge);
    void removeOutputEdge(moxComposerSceneEdge *edge);
    moxComposerSceneEdgeList inputEdges() const;
    moxComposerSceneEdgeList outputEdges() const;

    // Input port i stands for receiver i of the wrapee, output port i for emitter i.
    void addInputPort(moxComposerScenePort *port);
    void addOutputPort(moxComposerScenePort *port);
    void removeInputPort(moxComposerScenePort *port);
    void removeOutputPort(moxComposerScenePort *port);
    // A port at a place of its list (the end when out of range).
    void insertInputPort(int index, moxComposerScenePort *port);
    void insertOutputPort(int index, moxComposerScenePort *port);
    moxComposerScenePortList inputPorts() const;
    moxComposerScenePortList outputPorts() const;

    QString title() const;
    void setTitle(const QString &title);
    bool embedded() const;
    void setEmbedded(bool embedded);

    // Moves on whenever a node item is destroyed: a list of node items kept across events is
    // still good while it stands.
    static quint64 destructions();

protected:
    // One input port per receiver and one output port per emitter, labelled from the label hints.
    void createPorts(moxComposerNode *node);
    // Places the ports on the left and right sides of rect below a header band.
    void placePorts(const QRectF &rect, double header);
    // The height the ports need, 0 without ports.
    double portsHeight(double header) const;
    // A non-root parent composite that is entered, or flattened while not embedded, grows again.
    void relayoutParent();
    // Adjusts the edges at this item's ports; the united area of their curves.
    QRectF adjustEdges();
    // The title elided in the middle and drawn three times (shadow, light, white or colour).
    void paintTitle(QPainter *painter, const QString &text, const QPointF &position, const QColor &colour);

private:
    Q_DISABLE_COPY(moxComposerSceneNode)
    moxComposerSceneNodePrivate *d;
};

#endif // MOXCOMPOSERSCENENODE_H
