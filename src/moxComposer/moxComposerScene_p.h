#ifndef MOXCOMPOSERSCENE_P_H
#define MOXCOMPOSERSCENE_P_H

#include <QList>
#include <QSet>

class QGraphicsItem;
class moxComposerFactory;
class moxComposerGraph;
class moxComposerMachine;
class moxComposerNode;
class moxComposerSceneNodeComposite;
class moxComposerStack;
class moxComposerTransmitter;

class moxComposerScenePrivate
{
public:
    moxComposerFactory *factory = nullptr;
    moxComposerMachine *machine = nullptr;
    moxComposerStack *stack = nullptr;
    moxComposerGraph *graph = nullptr;
    moxComposerSceneNodeComposite *root = nullptr;
    moxComposerNode *rootNode = nullptr;
    moxComposerSceneNodeComposite *current = nullptr;
    // Top-level notes, nodes and edges taken out by clear, in the order they were taken.
    QList<QGraphicsItem *> retired;
    QList<moxComposerTransmitter *> transmitters;
};

#endif // MOXCOMPOSERSCENE_P_H
