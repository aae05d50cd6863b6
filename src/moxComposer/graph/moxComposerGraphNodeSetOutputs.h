/*
 * Declares a graph step bound to one control node at construction.
 */
#ifndef MOXCOMPOSERGRAPHNODESETOUTPUTS_H
#define MOXCOMPOSERGRAPHNODESETOUTPUTS_H

// Passes a control node's outputs on after a block has run.

#include "moxComposerGraphNode.h"

class moxComposerNodeControl;
class moxComposerGraphNodeSetOutputsPrivate;

class moxComposerGraphNodeSetOutputs : public moxComposerGraphNode
{
    Q_OBJECT

public:
    moxComposerGraphNodeSetOutputs(moxComposerNode *node, const QString &title);
    ~moxComposerGraphNodeSetOutputs() override;

    // Null if the constructor was given a node that is not a control node.
    moxComposerNode *wrapee() override;
    int kind() override;

public slots:
    void eval() override;

private:
    // Created in the constructor and deleted in the destructor, unlike the control node it points
    // to.
    moxComposerGraphNodeSetOutputsPrivate *d;
};

#endif // MOXCOMPOSERGRAPHNODESETOUTPUTS_H
