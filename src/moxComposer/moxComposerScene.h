#ifndef MOXCOMPOSERSCENE_H
#define MOXCOMPOSERSCENE_H

// The graphics scene of a composition: its root composite, the composite being edited, and the
// factory, machine, undo stack and graph that the edit commands use.

#include <QGraphicsScene>

class moxComposerFactory;
class moxComposerGraph;
class moxComposerMachine;
class moxComposerNode;
class moxComposerSceneNodeComposite;
class moxComposerStack;
class moxComposerTransmitter;
class moxComposerScenePrivate;

class moxComposerScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit moxComposerScene(QObject *parent = nullptr);
    // Frees the root, every item still in the composition and every retired item, each
    // top-level item with its node.
    ~moxComposerScene() override;

    void setFactory(moxComposerFactory *factory);
    void setMachine(moxComposerMachine *machine);
    void setStack(moxComposerStack *stack);
    // Adds the root to the graph and lays the graph out.
    void setGraph(moxComposerGraph *graph);
    moxComposerFactory *factory() const;
    moxComposerMachine *machine() const;
    moxComposerStack *stack() const;
    moxComposerGraph *graph() const;

    moxComposerSceneNodeComposite *root() const;
    moxComposerSceneNodeComposite *current() const;
    void setCurrent(moxComposerSceneNodeComposite *composite);

    // Takes the root's notes, nodes and edges out of the composition and the graph; nothing is
    // freed: they stay alive as retired items until the scene goes.
    void clear();
    void setRoot(moxComposerSceneNodeComposite *root);
    void addItem(QGraphicsItem *item);

    // A transmitter made for a port that the node's type does not create (composite ports read
    // from a file); freed with the scene.
    void adopt(moxComposerTransmitter *transmitter);

    int retiredCount() const;

public slots:
    void modify(bool modified);

signals:
    void modified(bool modified);

private:
    moxComposerScenePrivate *d;
};

#endif // MOXCOMPOSERSCENE_H
