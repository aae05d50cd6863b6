/*
 * A push button that neither tabbing nor clicking gives the focus.
 */
#include "kelvaraPushButton.h"

kelvaraPushButton::kelvaraPushButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

kelvaraPushButton::~kelvaraPushButton() = default;
