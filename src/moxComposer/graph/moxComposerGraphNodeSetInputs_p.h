/*
 * Holds the control node whose setInputs() is called; it is not deleted here.
 */
#ifndef MOXCOMPOSERGRAPHNODESETINPUTS_P_H
#define MOXCOMPOSERGRAPHNODESETINPUTS_P_H

class moxComposerNodeControl;

class moxComposerGraphNodeSetInputsPrivate
{
public:
    moxComposerNodeControl *control = nullptr;
};

#endif // MOXCOMPOSERGRAPHNODESETINPUTS_P_H
