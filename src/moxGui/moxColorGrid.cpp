/*
 * Shows a colour list as a grid of cells in which mouse or keyboard highlights and picks one.
 * redraw paints the cells into a pixmap, and paintEvent copies it and outlines the highlighted
 * cell, so a moving highlight does not paint the cells anew. Mouse, keys and painting share the
 * row, column and index in d, where index -1 means no highlight. A pick emits picked, followed by
 * accepted unless it was made by dragging.
 */
#include "moxColorGrid.h"
#include "moxColorGrid_p.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

namespace {

// 17 greys: 0, 16, ..., 240 and 255.
void appendGreys(QList<QColor> &colors)
{
    for (int v = 0; v < 256; v += 16)
        colors << QColor(v, v, v);
    colors << QColor(255, 255, 255);
}

// Red varies slowest, blue fastest.
void appendCube(QList<QColor> &colors, const QVector<int> &values)
{
    for (int r : values)
        for (int g : values)
            for (int b : values)
                colors << QColor(r, g, b);
}

// Rounds down: the 746 default colours give 27 columns, and the 17 left after 27 full rows make a
// 28th. An empty list gives 0, which setWidthInCells raises to 1.
int squareRoot(int count)
{
    return int(std::sqrt(double(count)));
}

} // namespace

moxColorGrid::moxColorGrid(QWidget *parent) : QWidget(parent), d(new moxColorGridPrivate)
{
    setScheme(defaultColors());
    // Without automatic sizing setScheme only redraws, so the first size is set here.
    setFixedSize(minimumSizeHint());
    setMouseTracking(true);
}

moxColorGrid::~moxColorGrid()
{
    delete d;
}

int moxColorGrid::cellSize() const
{
    return d->cellSize;
}

int moxColorGrid::widthInCells() const
{
    return d->widthInCells;
}

int moxColorGrid::heightInCells() const
{
    if (!d->scheme)
        return 0;
    const int count = d->count();
    // A partly filled last row counts as a row: 17 colours in 4 columns need 5.
    return count / d->widthInCells + (count % d->widthInCells ? 1 : 0);
}

bool moxColorGrid::autoSize() const
{
    return d->autoSize;
}

bool moxColorGrid::pickByDrag() const
{
    return d->pickByDrag;
}

moxColorGrid::ClickMode moxColorGrid::clickMode() const
{
    return d->clickMode;
}

QList<QColor> *moxColorGrid::scheme() const
{
    return d->scheme;
}

const QColor &moxColorGrid::lastHighlighted() const
{
    return d->highlighted;
}

const QColor &moxColorGrid::lastPicked() const
{
    return d->picked;
}

int moxColorGrid::index() const
{
    // A column past the width must be refused, or it would wrap: in 4 columns, row 0 and column 4
    // would give 4, the first cell of row 1.
    if (d->row < 0 || d->column < 0 || d->column >= d->widthInCells)
        return -1;
    const int i = d->row * d->widthInCells + d->column;
    return i < d->count() ? i : -1;
}

void moxColorGrid::setCellSize(int size)
{
    d->cellSize = qMax(size, 8);
    setFixedSize(minimumSizeHint());
    redraw();
}

void moxColorGrid::setWidthInCells(int width)
{
    // At least 1, as heightInCells divides by the width.
    d->widthInCells = qMax(width, 1);
    setFixedSize(minimumSizeHint());
    redraw();
}

void moxColorGrid::setAutoSize(bool on)
{
    d->autoSize = on;
    if (on && d->scheme)
        setWidthInCells(squareRoot(d->count()));
}

void moxColorGrid::setPickByDrag(bool on)
{
    d->pickByDrag = on;
}

void moxColorGrid::setClickMode(ClickMode mode)
{
    d->clickMode = mode;
}

void moxColorGrid::setScheme(QList<QColor> *scheme)
{
    if (!scheme)
        return;
    // Only the pointer is kept, so the list must outlive its use by the grid, and later changes to
    // it need a redraw().
    d->scheme = scheme;
    // The old highlight may lie outside the new list.
    d->row = d->column = d->index = -1;
    d->highlighted = QColor();
    if (d->autoSize)
        setWidthInCells(squareRoot(d->count()));
    else
        redraw();
    update();
}

void moxColorGrid::redraw()
{
    const int step = d->step();
    d->image = QPixmap(minimumSizeHint());
    QPainter painter(&d->image);
    painter.setBrush(palette().base());
    painter.setPen(palette().shadow().color());
    painter.drawRect(d->image.rect().adjusted(0, 0, -1, -1));
    const int count = d->count();
    int i = 0;
    int y = 2;
    for (int row = 0; row < heightInCells(); ++row) {
        int x = 2;
        // The check of i ends a last row that is not full.
        for (int column = 0; column < d->widthInCells && i < count; ++column) {
            painter.fillRect(x, y, d->cellSize, d->cellSize, d->scheme->at(i++));
            x += step;
        }
        y += step;
    }
    painter.end();
    update();
}

QSize moxColorGrid::sizeHint() const
{
    return minimumSizeHint();
}

QSize moxColorGrid::minimumSizeHint() const
{
    return QSize(d->step() * d->widthInCells + 3, d->step() * heightInCells() + 3);
}

QList<QColor> *moxColorGrid::defaultColors()
{
    // Filled on the first call and shared by all callers, so a change made through the pointer
    // shows up for the others too.
    static QList<QColor> colors;
    if (colors.isEmpty()) {
        appendGreys(colors);
        // Nine values make 9 * 9 * 9 = 729 colours, 746 with the greys.
        appendCube(colors, {0, 32, 64, 96, 128, 160, 192, 224, 255});
    }
    return &colors;
}

QList<QColor> *moxColorGrid::defaultColors2()
{
    static QList<QColor> colors;
    if (colors.isEmpty()) {
        appendGreys(colors);
        appendCube(colors, {0, 64, 128, 192, 255});
    }
    return &colors;
}

QList<QColor> *moxColorGrid::baseColors()
{
    static QList<QColor> colors;
    if (colors.isEmpty()) {
        for (Qt::GlobalColor c : {Qt::black, Qt::white, Qt::darkGray, Qt::gray, Qt::lightGray, Qt::red,
                                  Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow, Qt::darkRed,
                                  Qt::darkGreen, Qt::darkBlue, Qt::darkCyan, Qt::darkMagenta, Qt::darkYellow})
            colors << QColor(c);
    }
    return &colors;
}

QList<QColor> *moxColorGrid::namedColors()
{
    static QList<QColor> colors;
    if (colors.isEmpty()) {
        const QStringList names = QColor::colorNames();
        for (const QString &name : names)
            colors << QColor(name);
    }
    return &colors;
}

void moxColorGrid::mousePressEvent(QMouseEvent *event)
{
    if (!hasFocus())
        setFocus();
    if (d->clickMode == PickOnPress && event->button() == Qt::LeftButton && d->highlighted.isValid()) {
        d->picked = d->highlighted;
        emit picked(d->picked);
        emit accepted();
    }
}

void moxColorGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // Moves keep the highlight up to date while the button is held, so the cell under the pointer
    // at release is picked, and none outside the cells.
    if (d->clickMode == PickOnRelease && event->button() == Qt::LeftButton && d->highlighted.isValid()) {
        d->picked = d->highlighted;
        emit picked(d->picked);
        emit accepted();
    }
}

void moxColorGrid::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    d->lastPosition = event->pos();
    // Left of or above the grid is outside it, as right of or below it is.
    const int step = d->step();
    // A plain division would turn a small negative position into 0 and highlight the first row
    // from outside the grid.
    d->row = event->pos().y() >= 0 ? event->pos().y() / step : -1;
    d->column = event->pos().x() >= 0 ? event->pos().x() / step : -1;
    const int i = index();
    if (i == d->index)
        return;
    d->index = i;
    d->highlighted = i >= 0 ? d->scheme->at(i) : QColor();
    repaint();
    QToolTip::hideText();
    if (i == -1)
        return;
    emit highlighted(d->highlighted);
    QToolTip::showText(event->globalPos(), d->highlighted.name(), this);
    // A drag emits picked for each new cell but no accepted, since the choice may still change.
    if (d->pickByDrag && (event->buttons() & Qt::LeftButton)) {
        d->picked = d->highlighted;
        emit picked(d->picked);
    }
}

void moxColorGrid::keyPressEvent(QKeyEvent *event)
{
    QToolTip::hideText();
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        emit rejected();
        event->accept();
        return;
    }
    if (key == Qt::Key_Return) {
        if (d->index >= 0) {
            d->picked = d->highlighted;
            emit picked(d->picked);
            emit accepted();
        }
        event->accept();
        return;
    }
    if (key != Qt::Key_Right && key != Qt::Key_Left && key != Qt::Key_Down && key != Qt::Key_Up) {
        event->ignore();
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const int count = d->count();
    if (count == 0)
        return; // no cell to move to

    const int width = d->widthInCells;
    const int lastRow = heightInCells() - 1;
    // A target without a cell leaves index at -1, which the branches below test to wrap or fall
    // back.
    auto moveTo = [this](int row, int column) {
        d->row = row;
        d->column = column;
        d->index = index();
    };
    auto first = [&] { moveTo(0, 0); };
    // With 17 colours in 4 columns this is row 4, column 0, the grid used in the examples below.
    auto last = [&] { moveTo(lastRow, (count - 1) % width); };

    if (d->index == -1) {
        first();
    } else if (key == Qt::Key_Right) {
        // From row 0, column 3 to row 1, column 0; after the last cell comes the first.
        if (d->column + 1 == width)
            moveTo(d->row + 1, 0);
        else
            moveTo(d->row, d->column + 1);
        if (d->index == -1)
            first();
    } else if (key == Qt::Key_Left) {
        if (d->column - 1 < 0)
            moveTo(d->row - 1, width - 1);
        else
            moveTo(d->row, d->column - 1);
        if (d->index == -1)
            last();
    } else if (key == Qt::Key_Down) {
        // Below the last row comes the top of the next column. Down from row 3, column 1 meets no
        // cell in row 4, so it also goes on at row 0, column 2; from column 3 no column is left
        // and the first cell is taken.
        if (d->row + 1 > lastRow)
            moveTo(0, d->column + 1);
        else
            moveTo(d->row + 1, d->column);
        if (d->index == -1 && d->row == lastRow)
            moveTo(0, d->column + 1);
        if (d->index == -1)
            first();
    } else { // Up
        // From the top row to the bottom of the column before: row 0, column 2 leads to row 4,
        // column 1, which has no cell, so the step below moves up to row 3.
        if (d->row - 1 < 0) {
            if (d->column - 1 < 0)
                last();
            else
                moveTo(lastRow, d->column - 1);
        } else {
            moveTo(d->row - 1, d->column);
        }
        if (d->index == -1 && d->row == lastRow)
            moveTo(d->row - 1, d->column);
        if (d->index == -1)
            last();
    }
    // The list is not empty and each branch ends on a cell, so the index is valid here.
    d->highlighted = d->scheme->at(d->index);
    repaint();
    emit highlighted(d->highlighted);
}

void moxColorGrid::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    QToolTip::hideText();
    if (d->index >= 0) {
        d->row = d->column = d->index = -1;
        d->highlighted = QColor();
        repaint();
    }
}

void moxColorGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.drawPixmap(0, 0, d->image);
    // The highlight is derived again from index at each paint, so index must be set before
    // repaint(); the check against count covers a list that has become shorter.
    d->highlighted = QColor();
    if (d->index >= 0 && d->index < d->count()) {
        d->highlighted = d->scheme->at(d->index);
        const int step = d->step();
        painter.setPen(QPen(palette().highlight(), 2));
        painter.setBrush(Qt::NoBrush);
        // Starts one pixel before the cell, which redraw placed at column * step + 2.
        painter.drawRect(d->column * step + 1, d->row * step + 1, step, step);
    }
}
