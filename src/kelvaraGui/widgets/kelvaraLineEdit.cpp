#include "kelvaraLineEdit.h"

kelvaraLineEdit::kelvaraLineEdit(const QString &text, QWidget *parent) : QLineEdit(parent)
{
    insert(text);
    setAlignment(Qt::AlignRight);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

kelvaraLineEdit::~kelvaraLineEdit() = default;
