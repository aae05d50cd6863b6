#ifndef MOXCOMPOSERGRAPHNODEEND_H
#define MOXCOMPOSERGRAPHNODEEND_H

// Where the walk leaves a composite or a control node; paired with a Begin node.

#include "moxComposerGraphNode.h"

class moxComposerGraphNodeBegin;
class moxComposerGraphNodeEndPrivate;

class moxComposerGraphNodeEnd : public moxComposerGraphNode
{
    Q_OBJECT

public:
    moxComposerGraphNodeEnd(moxComposerNode *node, const QString &title);
    ~moxComposerGraphNodeEnd() override;

    moxComposerNode *wrapee() override;
    int kind() override;
    moxComposerGraphNodeList predecessors() override;

    void setBegin(moxComposerGraphNodeBegin *node);
    moxComposerGraphNodeBegin *begin() const;
    // Set for a remote composite node.
    bool remote() const;

public slots:
    void eval() override;

private:
    moxComposerGraphNodeEndPrivate *d;
};

#endif // MOXCOMPOSERGRAPHNODEEND_H
