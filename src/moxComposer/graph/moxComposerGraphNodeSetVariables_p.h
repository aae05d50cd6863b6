/*
 * Holds the control node whose setVariables() is called; it is not deleted here.
 */
#ifndef MOXCOMPOSERGRAPHNODESETVARIABLES_P_H
#define MOXCOMPOSERGRAPHNODESETVARIABLES_P_H

class moxComposerNodeControl;

class moxComposerGraphNodeSetVariablesPrivate
{
public:
    moxComposerNodeControl *control = nullptr;
};

#endif // MOXCOMPOSERGRAPHNODESETVARIABLES_P_H
