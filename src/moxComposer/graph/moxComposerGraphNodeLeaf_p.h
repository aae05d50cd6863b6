/*
 * Holds the leaf and the kind that the constructor settles.
 */
#ifndef MOXCOMPOSERGRAPHNODELEAF_P_H
#define MOXCOMPOSERGRAPHNODELEAF_P_H

class moxComposerNodeLeaf;

class moxComposerGraphNodeLeafPrivate
{
public:
    moxComposerNodeLeaf *leaf = nullptr;
    int kind = 1;
};

#endif // MOXCOMPOSERGRAPHNODELEAF_P_H
