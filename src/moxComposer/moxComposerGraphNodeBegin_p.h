#ifndef MOXCOMPOSERGRAPHNODEBEGIN_P_H
#define MOXCOMPOSERGRAPHNODEBEGIN_P_H

class moxComposerNode;
class moxComposerNodeComposite;
class moxComposerNodeControl;
class moxComposerGraphNodeEnd;

class moxComposerGraphNodeBeginPrivate
{
public:
    // True for a remote node evaluated on the controller: its content runs as a cluster job,
    // so the walk goes straight from its Begin to its End. No remote node exists yet: false.
    bool onController() const { return false; }

    moxComposerNodeControl *control = nullptr;
    moxComposerNodeComposite *composite = nullptr;
    bool remote = false;
    moxComposerNode *remoteNode = nullptr;
    moxComposerGraphNodeEnd *partner = nullptr;
};

#endif // MOXCOMPOSERGRAPHNODEBEGIN_P_H
