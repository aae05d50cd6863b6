/*
 * Keeps the history list and the stack it shows, deleting neither itself.
 */
#ifndef MOXCOMPOSERSTACKVIEW_P_H
#define MOXCOMPOSERSTACKVIEW_P_H

class QUndoView;
class moxComposerStack;

class moxComposerStackViewPrivate
{
public:
    QUndoView *view = nullptr;
    moxComposerStack *stack = nullptr;
};

#endif // MOXCOMPOSERSTACKVIEW_P_H
