/*
 * Turns a width and height into a minimum size and a size policy: a lone non-zero dimension is
 * fixed, otherwise both expand.
 */
#include "moxSpacer.h"

moxSpacer::moxSpacer(QWidget *parent, int w, int h) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumSize(w, h);
    if (w != 0 && h == 0)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    else if (w == 0 && h != 0)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

moxSpacer::~moxSpacer() = default;

QSize moxSpacer::sizeHint() const
{
    // Without a layout QWidget's hint is (-1,-1), which becomes (1,1) here.
    QSize hint = QWidget::sizeHint();
    if (hint.width() <= 0)
        hint.setWidth(1);
    if (hint.height() <= 0)
        hint.setHeight(1);
    return hint;
}
