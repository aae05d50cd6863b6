#ifndef MOXCOMPOSERGRAPHNODEBOUNDARY_P_H
#define MOXCOMPOSERGRAPHNODEBOUNDARY_P_H

// What a Begin node and its End node share: the composite or control node they wrap and whether it
// is remote.

class moxComposerNode;
class moxComposerNodeComposite;
class moxComposerNodeControl;
class moxComposerNodeRemote;

class moxComposerGraphNodeBoundaryPrivate
{
public:
    // Takes node as a control node, else as a composite one; notes whether it is remote.
    void wrap(moxComposerNode *node);
    // The control node, else the composite one; null for any other node.
    moxComposerNode *wrapee() const;

    // True for a remote node evaluated on the controller: its content runs as a cluster job,
    // so the walk goes straight from its Begin to its End.
    bool onController() const;

    // The wrapped node's begin() and end(); nothing for any other node.
    void begin();
    void end();

    moxComposerNodeControl *control = nullptr;
    moxComposerNodeComposite *composite = nullptr;
    bool remote = false;
    moxComposerNodeRemote *remoteNode = nullptr;
};

#endif // MOXCOMPOSERGRAPHNODEBOUNDARY_P_H
