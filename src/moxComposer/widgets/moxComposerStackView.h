#ifndef MOXCOMPOSERSTACKVIEW_H
#define MOXCOMPOSERSTACKVIEW_H

// The history list of a composer's undo stack, for hosts of the composer. A click or key that
// would move through the history is refused while the stack refuses edits.

#include <QWidget>

class QUndoView;
class moxComposerStack;
class moxComposerStackViewPrivate;

class moxComposerStackView : public QWidget
{
    Q_OBJECT

public:
    explicit moxComposerStackView(QWidget *parent = nullptr);
    ~moxComposerStackView() override;

    void setStack(moxComposerStack *stack);
    moxComposerStack *stack() const;
    QUndoView *view() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    moxComposerStackViewPrivate *d;
};

#endif // MOXCOMPOSERSTACKVIEW_H
