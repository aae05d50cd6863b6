/*
 * An empty placeholder that the graph view creates and deletes.
 */
#ifndef MOXCOMPOSERGRAPHVIEW_P_H
#define MOXCOMPOSERGRAPHVIEW_P_H

class moxComposerGraphViewPrivate
{
};

#endif // MOXCOMPOSERGRAPHVIEW_P_H
