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
    placeWidgets();
}

void kelvaraGrid::addWidget(QWidget *widget)
{
    if (!widget || d->widgets.contains(widget))
        return;
    d->widgets.append(widget);
    const int n = d->widgets.size();
    if (d->layout->count() != n - 1) {
        placeWidgets();
        return;
    }
    // Only the former last widget changes (its span shrinks to 1): it is taken from the end of the
    // items and put back, then the new one follows, so the items keep the list order. Placing every
    // widget again would make n additions cost n^2.
    // The former last item goes back as it is: adding its widget again would make the layout search
    // all its items for it.
    if (n > 1) {
        QLayoutItem *item = d->layout->takeAt(n - 2);
        const int index = n - 2;
        d->layout->addItem(item, index / d->columns, index % d->columns, 1, 1);
    }
    placeWidget(n - 1);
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
    takeWidgets();
    const QList<QWidget *> widgets = d->widgets;
    d->widgets.clear();
    qDeleteAll(widgets);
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
    // From the end, where each take is constant time (QLayout::removeWidget searches every item).
    for (int i = d->layout->count() - 1; i >= 0; --i)
        delete d->layout->takeAt(i);
}

void kelvaraGrid::placeWidget(int index)
{
    const int n = d->widgets.size();
    const int columns = d->columns;
    const int column = index % columns;
    const int span = index == n - 1 ? columns - column : 1;
    d->layout->addWidget(d->widgets.at(index), index / columns, column, 1, span);
}

void kelvaraGrid::placeWidgets()
{
    // Every item is taken out first, so the items follow the list order.
    takeWidgets();
    for (int i = 0; i < d->widgets.size(); ++i)
        placeWidget(i);
}
