/*
 * Lays widgets out in a scrollable grid with a set number of columns, filled row by row. The list
 * d->widgets gives the order, and adding, removing or changing the column count ends in
 * placeWidgets(), which lays the list out afresh. Both colours reach the children through one
 * style sheet. update() derives the row stretches from how many widgets are shown, so it has to
 * run again after one is hidden or shown.
 */
#include "kelvaraPlotGrid.h"
#include "kelvaraPlotGrid_p.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

kelvaraPlotGrid::kelvaraPlotGrid(const int& numberOfColumns, QWidget* parent)
    : QFrame(parent), d(new kelvaraPlotGridPrivate)
{
    // A count below 1 would divide by zero in the placement: one column then.
    d->columns = qMax(1, numberOfColumns);

    QVBoxLayout* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    QScrollArea* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setContentsMargins(0, 0, 0, 0);
    area->setAttribute(Qt::WA_MacShowFocusRect, false);

    d->viewport = new QWidget;
    d->layout = new QGridLayout(d->viewport);
    d->layout->setSpacing(0);
    d->layout->setContentsMargins(0, 0, 0, 0);
    area->setWidget(d->viewport);
    area->setWidgetResizable(true);
    box->addWidget(area);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    updateStyleSheet();
}

kelvaraPlotGrid::~kelvaraPlotGrid()
{
    delete d;
}

int kelvaraPlotGrid::numberOfColumns() const
{
    return d->columns;
}

void kelvaraPlotGrid::setNumberOfColumns(int n)
{
    d->columns = qMax(1, n);
    clear();
    placeWidgets();
}

void kelvaraPlotGrid::addWidget(QWidget* widget)
{
    if (!widget || d->widgets.contains(widget))
        return;
    d->widgets.append(widget);
    placeWidgets();
}

// Deletes the widget as well as taking it out, so the caller's pointer is dead afterwards; a
// widget not in the list is left alone.
void kelvaraPlotGrid::removeWidget(QWidget* widget)
{
    if (!d->widgets.contains(widget))
        return;
    clear();
    d->widgets.removeAll(widget);
    delete widget;
    placeWidgets();
}

void kelvaraPlotGrid::removeAllWidgets()
{
    // Works on a copy, because removeWidget() shortens the list during the loop.
    const QList<QWidget*> widgets = d->widgets;
    for (QWidget* widget : widgets)
        removeWidget(widget);
}

// Empties the layout only; the widgets stay alive and in the list, ready to be placed again.
void kelvaraPlotGrid::clear()
{
    for (QWidget* widget : d->widgets)
        d->layout->removeWidget(widget);
}

void kelvaraPlotGrid::placeWidgets()
{
    const int n = d->widgets.size();
    const int columns = d->columns;
    for (int i = 0; i < n; ++i) {
        QWidget* widget = d->widgets.at(i);
        const int column = i % columns;
        // The last widget fills the rest of its row: with 5 widgets in 3 columns, index 4 goes to
        // row 1, column 1 and spans 2.
        const int span = (i == n - 1) ? columns - column : 1;
        // Taken out first, since a former last widget may still hold a wider span.
        d->layout->removeWidget(widget);
        d->layout->addWidget(widget, i / columns, column, 1, span);
    }
}

int kelvaraPlotGrid::numberOfWidgets() const
{
    return d->widgets.size();
}

QWidget* kelvaraPlotGrid::widget(int i) const
{
    if (i < 0 || i >= d->layout->count())
        return nullptr;
    QLayoutItem* item = d->layout->itemAt(i);
    return item ? item->widget() : nullptr;
}

QWidget* kelvaraPlotGrid::viewport() const
{
    return d->viewport;
}

void kelvaraPlotGrid::setBackgroundColor(const QColor& colour)
{
    d->background = colour;
    updateStyleSheet();
}

void kelvaraPlotGrid::setForegroundColor(const QColor& colour)
{
    d->foreground = colour;
    updateStyleSheet();
}

QColor kelvaraPlotGrid::backgroundColor() const
{
    return d->background;
}

QColor kelvaraPlotGrid::foregroundColor() const
{
    return d->foreground;
}

void kelvaraPlotGrid::updateStyleSheet()
{
    setStyleSheet(QString("background: %1; color: %2;").arg(d->background.name(), d->foreground.name()));
}

void kelvaraPlotGrid::update()
{
    int visible = 0;
    for (QWidget* widget : d->widgets)
        visible += widget->isHidden() ? 0 : 1;
    // With one widget shown or none, the stretches go back to 0.
    for (int row = 0; row < d->layout->rowCount(); ++row)
        d->layout->setRowStretch(row, visible > 1 ? 1 : 0);
}
