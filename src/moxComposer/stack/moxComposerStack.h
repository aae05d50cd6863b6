#ifndef MOXCOMPOSERSTACK_H
#define MOXCOMPOSERSTACK_H

// The undo stack of the scene's edit commands; commands never merge.

#include <QUndoStack>

class moxComposerStackCommand;

class moxComposerStack : public QUndoStack
{
    Q_OBJECT

public:
    moxComposerStack();
    ~moxComposerStack() override;

    // Runs the command's redo, deletes the undone commands above it and keeps the command.
    void push(moxComposerStackCommand *command);
};

#endif // MOXCOMPOSERSTACK_H
