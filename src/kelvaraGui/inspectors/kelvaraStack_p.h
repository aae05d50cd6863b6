/*
 * Holds the stacked widget that the frame's page calls use.
 */
#ifndef KELVARASTACK_P_H
#define KELVARASTACK_P_H

class QStackedWidget;

class kelvaraStackPrivate
{
public:
    QStackedWidget *stack = nullptr;
};

#endif
