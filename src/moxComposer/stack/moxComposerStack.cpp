/*
 * Puts one gate before the edits of an undo stack: push, undo, redo and setIndex ask refusesEdits
 * first and reach QUndoStack only when it returns false. The answer comes from the function given
 * to setEvaluating, called afresh each time.
 */
#include "moxComposerStack.h"
#include "moxComposerStackCommand.h"

#include <moxLog/moxLog>
#include <moxNotification/moxNotify>

class moxComposerStackPrivate
{
public:
    std::function<bool()> evaluating;
};

moxComposerStack::moxComposerStack() : QUndoStack(nullptr), d(new moxComposerStackPrivate) {}

moxComposerStack::~moxComposerStack()
{
    delete d;
}

void moxComposerStack::push(moxComposerStackCommand *command)
{
    if (!command)
        return;
    // The stack owns the command from the call on, even when refused, so a caller must not use the
    // pointer after push.
    if (refusesEdits()) {
        delete command;
        return;
    }
    QUndoStack::push(command);
}

void moxComposerStack::setEvaluating(std::function<bool()> evaluating)
{
    d->evaluating = std::move(evaluating);
}

bool moxComposerStack::refusesEdits() const
{
    // The first test also guards the call, since calling an empty std::function throws.
    if (!d->evaluating || !d->evaluating())
        return false;
    const QString message = QStringLiteral("Composition is being evaluated, refusing the edit");
    moxWarn().noquote() << message;
    moxNotify(message, 5000);
    return true;
}

void moxComposerStack::undo()
{
    if (!refusesEdits())
        QUndoStack::undo();
}

void moxComposerStack::redo()
{
    if (!refusesEdits())
        QUndoStack::redo();
}

void moxComposerStack::setIndex(int index)
{
    if (!refusesEdits())
        QUndoStack::setIndex(index);
}
