/*
 * Keeps the slot table and the last choice of a select branch node.
 */
#ifndef MOXCOMPOSERGRAPHNODESELECTBRANCH_P_H
#define MOXCOMPOSERGRAPHNODESELECTBRANCH_P_H

#include <QVarLengthArray>

class moxComposerGraphNode;
class moxComposerNodeControl;

class moxComposerGraphNodeSelectBranchPrivate
{
public:
    moxComposerGraphNodeSelectBranchPrivate() : successors(16)
    {
        // The sized constructor leaves pointers uninitialized, so each slot is nulled.
        for (int i = 0; i < successors.size(); ++i)
            successors[i] = nullptr;
    }

    moxComposerNodeControl *control = nullptr;
    QVarLengthArray<moxComposerGraphNode *, 16> successors;
    // -1 means no branch chosen.
    int result = -1;
};

#endif // MOXCOMPOSERGRAPHNODESELECTBRANCH_P_H
