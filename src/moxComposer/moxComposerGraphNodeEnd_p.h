#ifndef MOXCOMPOSERGRAPHNODEEND_P_H
#define MOXCOMPOSERGRAPHNODEEND_P_H

#include "moxComposerNodeRemote.h"

class moxComposerNodeComposite;
class moxComposerNodeControl;
class moxComposerGraphNodeBegin;

class moxComposerGraphNodeEndPrivate
{
public:
    // True for a remote node evaluated on the controller: its content runs as a cluster job,
    // so the walk goes straight from its Begin to its End.
    bool onController() const { return remote && remoteNode && !remoteNode->isSlave(); }

    moxComposerNodeControl *control = nullptr;
    moxComposerNodeComposite *composite = nullptr;
    bool remote = false;
    moxComposerNodeRemote *remoteNode = nullptr;
    moxComposerGraphNodeBegin *partner = nullptr;
};

#endif // MOXCOMPOSERGRAPHNODEEND_P_H
