#include "kelvaraLineEdit.h"

kelvaraLineEdit::kelvaraLineEdit(const QString &text, QWidget *parent) : QLineEdit(parent)
{
    insert(text);
    setAlignment(Qt::AlignRight);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // A text longer than the field (a calibrated parameter of twenty digits) shows its start, sign and
    // leading digits, not its last digits (see focusOutEvent and kelvaraTabFrame::setReal); the whole
    // text is the tool tip.
    setCursorPosition(0);
    setToolTip(text);
    connect(this, &QLineEdit::textChanged, this, &QWidget::setToolTip);
}

void kelvaraLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    setCursorPosition(0);
}

kelvaraLineEdit::~kelvaraLineEdit() = default;
