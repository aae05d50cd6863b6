/*
 * The state of a new button: white, a grid on the left button, nothing on the right one.
 */
#ifndef MOXCOLORBUTTON_P_H
#define MOXCOLORBUTTON_P_H

#include "moxColorButton.h"

class moxColorButtonPrivate
{
public:
    QColor color = Qt::white;
    moxColorButton::PickMode pickModeLeft = moxColorButton::GridPicker;
    moxColorButton::PickMode pickModeRight = moxColorButton::NoPicker;
    int cellSize = 12;
    QList<QColor> *scheme = nullptr;
};

#endif
