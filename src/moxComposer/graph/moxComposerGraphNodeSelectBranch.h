#ifndef MOXCOMPOSERGRAPHNODESELECTBRANCH_H
#define MOXCOMPOSERGRAPHNODESELECTBRANCH_H

// Asks a control node which branch to take; its successors are slots by branch id, and once a
// branch is chosen only that slot is followed.

#include "moxComposerGraphNode.h"

class moxComposerGraphNodeSelectBranchPrivate;

class moxComposerGraphNodeSelectBranch : public moxComposerGraphNode
{
    Q_OBJECT

public:
    moxComposerGraphNodeSelectBranch(moxComposerNode *node, const QString &title);
    ~moxComposerGraphNodeSelectBranch() override;

    moxComposerNode *wrapee() override;
    int kind() override;
    // Stores the node in slot id; the table grows to 4 x id slots when id does not fit. A
    // negative id changes nothing.
    void addSuccessor(moxComposerGraphNode *node, int id) override;
    void removeSuccessor(moxComposerGraphNode *node) override;
    moxComposerGraphNodeList successors() override;
    void clean() override;

    int slotCount() const;
    int selectedBranch() const;

public slots:
    void eval() override;

private:
    moxComposerGraphNodeSelectBranchPrivate *d;
};

#endif // MOXCOMPOSERGRAPHNODESELECTBRANCH_H
