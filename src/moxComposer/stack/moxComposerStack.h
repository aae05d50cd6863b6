#ifndef MOXCOMPOSERSTACK_H
#define MOXCOMPOSERSTACK_H

// The undo stack of the scene's edit commands; commands never merge. While the composition is
// being evaluated it refuses every edit, so that no edit frees what the run holds.

#include <QUndoStack>

#include <functional>

class moxComposerStackCommand;
class moxComposerStackPrivate;

class moxComposerStack : public QUndoStack
{
    Q_OBJECT

public:
    moxComposerStack();
    ~moxComposerStack() override;

    // Runs the command's redo, deletes the undone commands above it and keeps the command; while
    // edits are refused the command is deleted unrun.
    void push(moxComposerStackCommand *command);

    // Tells whether a run is going (not paused); none: edits are never refused.
    void setEvaluating(std::function<bool()> evaluating);
    // True while a run is going, with the Warn line and the notification "Composition is being
    // evaluated, refusing the edit": the one check of every edit that changes the graph (the
    // scene's gestures and clear, undo, redo, paste, the inspector's port and block edits).
    bool refusesEdits() const;

public slots:
    // QUndoStack's, unless edits are refused.
    void undo();
    void redo();
    void setIndex(int index);

private:
    moxComposerStackPrivate *d;
};

#endif // MOXCOMPOSERSTACK_H
