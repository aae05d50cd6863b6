/*
 * Sets up a scroll area without frame, margins or macOS focus ring that resizes its widget with
 * itself.
 */
#include "kelvaraScrollArea.h"

kelvaraScrollArea::kelvaraScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
    setWidgetResizable(true);
}

kelvaraScrollArea::~kelvaraScrollArea() = default;
