/*
 * Holds the control node whose setOutputs() is called; it is not deleted here.
 */
#ifndef MOXCOMPOSERGRAPHNODESETOUTPUTS_P_H
#define MOXCOMPOSERGRAPHNODESETOUTPUTS_P_H

class moxComposerNodeControl;

class moxComposerGraphNodeSetOutputsPrivate
{
public:
    moxComposerNodeControl *control = nullptr;
};

#endif // MOXCOMPOSERGRAPHNODESETOUTPUTS_P_H
