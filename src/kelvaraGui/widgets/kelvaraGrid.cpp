#include "kelvaraGrid.h"
#include "kelvaraGrid_p.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

kelvaraGrid::kelvaraGrid(const int &columns, bool scrollable, QWidget *parent)
    : QFrame(parent), d(new kelvaraGridPrivate)
{
    d->layout = new QGridLayout;
    d->layout->setSpacing(0);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->viewport = new QWidget;
    d->viewport->setLayout(d->layout);

    QScrollArea *area = nullptr;
    if (scrollable) {
        area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setContentsMargins(0, 0, 0, 0);
        area->setAttribute(Qt::WA_MacShowFocusRect, false);
        area->setWidget(d->viewport);
        area->setWidgetResizable(true);
    }

    // A count below 1 would divide by zero in the placement.
    d->columns = qMax(1, columns);

    QVBoxLayout *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    if (area)
        box->addWidget(area);
    else
        box->addWidget(d->viewport);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

kelvaraGrid::~kelvaraGrid()
{
    delete d;
}

int kelvaraGrid::numberOfColumns() const
{
    return d->columns;
}

void kelvaraGrid::setNumberOfColumns(const int &columns)
{
    d->columns = qMax(1, columns);
    takeWidgets();
    placeWidgets();
}

void kelvaraGrid::addWidget(QWidget *widget)
{
    if (!widget || d->widgets.contains(widget))
        return;
    d->widgets.append(widget);
    placeWidgets();
}

void kelvaraGrid::removeWidget(QWidget *widget)
{
    if (!widget || !d->widgets.contains(widget))
        return;
    takeWidgets();
    d->widgets.removeOne(widget);
    delete widget;
    placeWidgets();
}

void kelvaraGrid::removeAllWidgets()
{
    const QList<QWidget *> widgets = d->widgets;
    for (QWidget *widget : widgets)
        removeWidget(widget);
}

int kelvaraGrid::numberOfWidgets() const
{
    return d->widgets.size();
}

QWidget *kelvaraGrid::widget(int index) const
{
    if (index < 0 || index >= d->layout->count())
        return nullptr;
    return d->layout->itemAt(index)->widget();
}

QWidget *kelvaraGrid::viewport() const
{
    return d->viewport;
}

void kelvaraGrid::updateGrid()
{
    // Visible within the grid: a grid that is not on screen yet counts the widgets it will show.
    int visible = 0;
    for (QWidget *widget : qAsConst(d->widgets))
        visible += widget->isVisibleTo(d->viewport) ? 1 : 0;
    const int stretch = visible > 1 ? 1 : 0;
    for (int row = 0; row < d->layout->rowCount(); ++row)
        d->layout->setRowStretch(row, stretch);
}

void kelvaraGrid::takeWidgets()
{
    for (QWidget *widget : qAsConst(d->widgets))
        d->layout->removeWidget(widget);
}

void kelvaraGrid::placeWidgets()
{
    // Each widget is taken out before it is added again, so the items follow the list order.
    const int n = d->widgets.size();
    const int columns = d->columns;
    for (int i = 0; i < n; ++i) {
        QWidget *widget = d->widgets.at(i);
        const int column = i % columns;
        const int span = i == n - 1 ? columns - column : 1;
        d->layout->removeWidget(widget);
        d->layout->addWidget(widget, i / columns, column, 1, span);
    }
}
