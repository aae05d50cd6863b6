/*
 * Configures an integer spin box in one call.
 */
#include "kelvaraSpinBox.h"

kelvaraSpinBox::kelvaraSpinBox(int minimum, int maximum, int value, const QString &suffix, int step,
                               QWidget *parent)
    : QSpinBox(parent)
{
    // The range comes before the value, which QSpinBox clamps: under its default range of 0 to 99,
    // a value of 250 would become 99.
    setRange(minimum, maximum);
    setValue(value);
    setSuffix(suffix);
    setSingleStep(step);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignRight);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

kelvaraSpinBox::~kelvaraSpinBox() = default;
