/*
 * Holds two node pointers and an id, null and 0 until they are set.
 */
#ifndef MOXCOMPOSERGRAPHEDGE_P_H
#define MOXCOMPOSERGRAPHEDGE_P_H

class moxComposerGraphNode;

class moxComposerGraphEdgePrivate
{
public:
    moxComposerGraphNode *source = nullptr;
    moxComposerGraphNode *destination = nullptr;
    int id = 0;
};

#endif // MOXCOMPOSERGRAPHEDGE_P_H
