#ifndef MOXCOMPOSERSTACKVIEW_H
#define MOXCOMPOSERSTACKVIEW_H

// The history list of a composer's undo stack, for hosts of the composer.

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

private:
    moxComposerStackViewPrivate *d;
};

#endif // MOXCOMPOSERSTACKVIEW_H
