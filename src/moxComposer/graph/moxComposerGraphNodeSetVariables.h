/*
 * Declares a graph step bound to one control node at construction.
 */
#ifndef MOXCOMPOSERGRAPHNODESETVARIABLES_H
#define MOXCOMPOSERGRAPHNODESETVARIABLES_H

// Updates a loop's variables before the next pass.

#include "moxComposerGraphNode.h"

class moxComposerNodeControl;
class moxComposerGraphNodeSetVariablesPrivate;

class moxComposerGraphNodeSetVariables : public moxComposerGraphNode
{
    Q_OBJECT

public:
    moxComposerGraphNodeSetVariables(moxComposerNode *node, const QString &title);
    ~moxComposerGraphNodeSetVariables() override;

    // Null if the constructor was given a node that is not a control node.
    moxComposerNode *wrapee() override;
    int kind() override;

public slots:
    void eval() override;

private:
    // Belongs to this object, which deletes it; the control node inside is only referred to.
    moxComposerGraphNodeSetVariablesPrivate *d;
};

#endif // MOXCOMPOSERGRAPHNODESETVARIABLES_H
