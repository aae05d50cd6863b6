/*
 * Keeps a colour and shows it as icon and text through setColor, which the constructor, a resize
 * and both pickers use. A mouse press takes the picker set for that button: the dialog returns its
 * colour on the spot, while the grid sits in a popup and reports through signals.
 */
#include "moxColorButton.h"
#include "moxColorButton_p.h"

#include "moxColorGrid.h"
#include "moxPopup.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

moxColorButton::moxColorButton(QWidget *parent) : QPushButton(parent), d(new moxColorButtonPrivate)
{
    setFocusPolicy(Qt::NoFocus);
    // During construction the virtual drawColorItem called by setColor is this class's own, not an
    // override in a subclass.
    setColor(Qt::white);
}

moxColorButton::~moxColorButton()
{
    delete d;
}

QColor moxColorButton::color() const
{
    return d->color;
}

moxColorButton::PickMode moxColorButton::pickModeLeft() const
{
    return d->pickModeLeft;
}

moxColorButton::PickMode moxColorButton::pickModeRight() const
{
    return d->pickModeRight;
}

void moxColorButton::setPickModeLeft(const PickMode &mode)
{
    d->pickModeLeft = mode;
}

void moxColorButton::setPickModeRight(const PickMode &mode)
{
    d->pickModeRight = mode;
}

int moxColorButton::cellSize() const
{
    return d->cellSize;
}

void moxColorButton::setCellSize(int size)
{
    d->cellSize = size;
}

QList<QColor> *moxColorButton::scheme() const
{
    return d->scheme;
}

void moxColorButton::setScheme(QList<QColor> *scheme)
{
    d->scheme = scheme;
}

void moxColorButton::drawColorItem(QPixmap &pixmap, const QColor &color)
{
    QPainter painter(&pixmap);
    painter.setBrush(color);
    painter.setPen(palette().shadow().color());
    // The outline reaches one pixel past the rectangle's size, so a 32 pixel swatch needs a 31
    // pixel rectangle to keep its right and bottom edges.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
}

void moxColorButton::setColor(const QColor &color)
{
    d->color = color;
    // The swatch is drawn at the icon's size: a pixmap of the widget's size (640 pixels for a button not
    // laid out yet) made a form of a thousand colour rows take seconds.
    const int side = qMax(32, qMax(iconSize().width(), iconSize().height()));
    QPixmap pixmap(side, side);
    drawColorItem(pixmap, color);
    setIcon(QIcon(pixmap));
    setText(color.name());
}

void moxColorButton::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    event->accept();
    // The base handler has pressed the button down; it is raised again before a picker opens.
    setDown(false);

    PickMode mode = NoPicker;
    if (event->button() == Qt::LeftButton)
        mode = d->pickModeLeft;
    else if (event->button() == Qt::RightButton)
        mode = d->pickModeRight;

    if (mode == DialogPicker) {
        const QColor colour = QColorDialog::getColor(d->color, this);
        // A cancelled dialog gives an invalid colour and changes nothing.
        if (colour.isValid()) {
            setColor(colour);
            emit colorChanged(colour);
        }
    } else if (mode == GridPicker) {
        auto *grid = new moxColorGrid;
        grid->setPickByDrag(false);
        grid->setClickMode(moxColorGrid::PickOnRelease);
        // Set before the scheme: the width is fitted to the default list here, then to d->scheme
        // by setScheme, which ignores null.
        grid->setAutoSize(true);
        grid->setScheme(d->scheme);
        grid->setCellSize(d->cellSize);
        // setColor first, so that receivers of colorChanged read the new colour through color().
        connect(grid, &moxColorGrid::picked, this, &moxColorButton::setColor);
        connect(grid, &moxColorGrid::picked, this, &moxColorButton::colorChanged);

        auto *popup = new moxPopup;
        popup->setWidget(grid, true);
        popup->show(mapToGlobal(rect().bottomLeft()));
        // The grid emits accepted after picked, so the colour is stored before the popup closes.
        connect(grid, &moxColorGrid::accepted, popup, &QWidget::close);
    }
}

void moxColorButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    setColor(d->color);
}
