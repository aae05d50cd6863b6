/*
 * Shows one page at a time from a stacked widget placed inside a frameless scroll area. Page calls
 * go straight to the inner QStackedWidget, so its rules for indexes and missing pages apply. The
 * width calls act on the outer frame instead, which is what lets an animation slide it.
 */
#include "kelvaraStack.h"
#include "kelvaraStack_p.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

kelvaraStack::kelvaraStack(QWidget *parent) : QFrame(parent), d(new kelvaraStackPrivate)
{
    d->stack = new QStackedWidget;

    QScrollArea *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setContentsMargins(0, 0, 0, 0);
    area->setAttribute(Qt::WA_MacShowFocusRect, false);
    area->setWidgetResizable(true);
    area->setWidget(d->stack);

    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

kelvaraStack::~kelvaraStack()
{
    delete d;
}

int kelvaraStack::addWidget(QWidget *widget)
{
    return d->stack->addWidget(widget);
}

int kelvaraStack::removeWidget(QWidget *widget)
{
    // Read before the removal, as afterwards the answer would be -1; a widget that is not a page
    // gives -1 too.
    const int index = d->stack->indexOf(widget);
    d->stack->removeWidget(widget);
    return index;
}

void kelvaraStack::removeWidgets()
{
    // Later pages shift down after each removal, so index 0 stays valid: 3 pages take three
    // passes, n = 3, 2, 1.
    for (int n = d->stack->count(); n > 0; --n)
        d->stack->removeWidget(d->stack->widget(0));
}

void kelvaraStack::setCurrentWidget(QWidget *widget)
{
    d->stack->setCurrentWidget(widget);
}

void kelvaraStack::setCurrentIndex(int index)
{
    d->stack->setCurrentIndex(index);
}

int kelvaraStack::currentIndex() const
{
    return d->stack->currentIndex();
}

QWidget *kelvaraStack::currentWidget() const
{
    return d->stack->currentWidget();
}

int kelvaraStack::count() const
{
    return d->stack->count();
}

QWidget *kelvaraStack::widget(int index) const
{
    return d->stack->widget(index);
}

int kelvaraStack::width() const
{
    return QFrame::width();
}

void kelvaraStack::setWidth(int width)
{
    setFixedWidth(width);
}
