#ifndef MOXCOMPOSERSTACK_H
#define MOXCOMPOSERSTACK_H

// The undo stack of the scene's edit commands.

#include <QUndoStack>

class moxComposerStack : public QUndoStack
{
    Q_OBJECT

public:
    moxComposerStack();
    ~moxComposerStack() override;
};

#endif // MOXCOMPOSERSTACK_H
