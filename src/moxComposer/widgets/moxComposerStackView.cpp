/*
 * Shows an undo stack's history in a QUndoView that fills the widget, and drops presses that could
 * change the stack's index. The constructor puts this widget's event filter on the list, and the
 * filter asks the stack given to setStack whether it refuses edits.
 */
#include "moxComposerStackView.h"
#include <moxComposer/moxComposerStack>
#include "moxComposerStackView_p.h"

#include <QEvent>
#include <QUndoView>
#include <QVBoxLayout>

moxComposerStackView::moxComposerStackView(QWidget *parent) : QWidget(parent), d(new moxComposerStackViewPrivate)
{
    d->view = new QUndoView(this);
    d->view->setAttribute(Qt::WA_MacShowFocusRect, false);
    d->view->setFrameStyle(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->view);
    // The list sets the stack's index through QUndoStack itself, past the stack's own refusal.
    d->view->installEventFilter(this);
    // Mouse events of a scroll area are delivered to its viewport and keys to the list itself, so
    // the filter has to sit on both.
    d->view->viewport()->installEventFilter(this);
}

moxComposerStackView::~moxComposerStackView()
{
    delete d;
}

void moxComposerStackView::setStack(moxComposerStack *stack)
{
    d->view->setStack(stack);
    d->stack = stack;
}

moxComposerStack *moxComposerStackView::stack() const
{
    return d->stack;
}

QUndoView *moxComposerStackView::view() const
{
    return d->view;
}

bool moxComposerStackView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        if (d->stack && d->stack->refusesEdits())
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
