#ifndef MOXCOMPOSERGRAPHNODEBEGIN_H
#define MOXCOMPOSERGRAPHNODEBEGIN_H

// Where the walk enters a composite or a control node; its evaluation resets the nodes inside.

#include "moxComposerGraphNode.h"

class moxComposerGraphNodeEnd;
class moxComposerGraphNodeBeginPrivate;

class moxComposerGraphNodeBegin : public moxComposerGraphNode
{
    Q_OBJECT

public:
    moxComposerGraphNodeBegin(moxComposerNode *node, const QString &title);
    ~moxComposerGraphNodeBegin() override;

    moxComposerNode *wrapee() override;
    int kind() override;
    moxComposerGraphNodeList successors() override;

    void setEnd(moxComposerGraphNodeEnd *node);
    moxComposerGraphNodeEnd *end() const;
    // Set for a remote composite node.
    bool remote() const;

public slots:
    void eval() override;

private:
    moxComposerGraphNodeBeginPrivate *d;
};

#endif // MOXCOMPOSERGRAPHNODEBEGIN_H
