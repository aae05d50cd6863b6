#ifndef MOXCOMPOSERGRAPHNODELEAF_H
#define MOXCOMPOSERGRAPHNODELEAF_H

// Runs one leaf node; its kind (plain, data, process or view leaf) is decided at construction.

#include "moxComposerGraphNode.h"

class moxComposerNodeLeaf;
class moxComposerGraphNodeLeafPrivate;

class moxComposerGraphNodeLeaf : public moxComposerGraphNode
{
    Q_OBJECT

public:
    moxComposerGraphNodeLeaf(moxComposerNode *node, const QString &title);
    ~moxComposerGraphNodeLeaf() override;

    moxComposerNode *wrapee() override;
    int kind() override;

public slots:
    void eval() override;

private:
    moxComposerGraphNodeLeafPrivate *d;
};

#endif // MOXCOMPOSERGRAPHNODELEAF_H
