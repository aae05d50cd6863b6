/*
 * Extends the shared boundary state of a Begin with a link to its End.
 */
#ifndef MOXCOMPOSERGRAPHNODEBEGIN_P_H
#define MOXCOMPOSERGRAPHNODEBEGIN_P_H

#include "moxComposerGraphNodeBoundary_p.h"

class moxComposerGraphNodeEnd;

class moxComposerGraphNodeBeginPrivate : public moxComposerGraphNodeBoundaryPrivate
{
public:
    // Null until set; this class does not delete it.
    moxComposerGraphNodeEnd *partner = nullptr;
};

#endif // MOXCOMPOSERGRAPHNODEBEGIN_P_H
