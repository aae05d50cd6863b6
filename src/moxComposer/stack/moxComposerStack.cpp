#include "moxComposerStack.h"
#include "moxComposerStackCommand.h"

moxComposerStack::moxComposerStack() : QUndoStack(nullptr) {}

moxComposerStack::~moxComposerStack() {}

void moxComposerStack::push(moxComposerStackCommand *command)
{
    if (command)
        QUndoStack::push(command);
}
