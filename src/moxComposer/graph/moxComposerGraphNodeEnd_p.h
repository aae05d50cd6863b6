/*
 * Extends the shared boundary state of an End with a link back to its Begin.
 */
#ifndef MOXCOMPOSERGRAPHNODEEND_P_H
#define MOXCOMPOSERGRAPHNODEEND_P_H

#include "moxComposerGraphNodeBoundary_p.h"

class moxComposerGraphNodeBegin;

class moxComposerGraphNodeEndPrivate : public moxComposerGraphNodeBoundaryPrivate
{
public:
    // Null until setBegin(); not deleted here.
    moxComposerGraphNodeBegin *partner = nullptr;
};

#endif // MOXCOMPOSERGRAPHNODEEND_P_H
