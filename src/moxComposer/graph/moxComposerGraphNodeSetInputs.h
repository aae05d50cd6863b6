#ifndef MOXCOMPOSERGRAPHNODESETINPUTS_H
#define MOXCOMPOSERGRAPHNODESETINPUTS_H

// Hands the control node's inputs to the block about to run.

#include "moxComposerGraphNode.h"

class moxComposerNodeControl;
class moxComposerGraphNodeSetInputsPrivate;

class moxComposerGraphNodeSetInputs : public moxComposerGraphNode
{
    Q_OBJECT

public:
    moxComposerGraphNodeSetInputs(moxComposerNode *node, const QString &title);
    ~moxComposerGraphNodeSetInputs() override;

    moxComposerNode *wrapee() override;
    int kind() override;

public slots:
    void eval() override;

private:
    moxComposerGraphNodeSetInputsPrivate *d;
};

#endif // MOXCOMPOSERGRAPHNODESETINPUTS_H
