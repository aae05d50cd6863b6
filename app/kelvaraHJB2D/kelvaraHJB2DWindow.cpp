/*
 * Makes surface views and arranges them in one window. A view can be created empty and filled
 * later through showSurface, or created and filled in one call by resultSurface, which chains the
 * two steps. resultWindow then takes the views by raw pointer and puts each in its own grid cell.
 */
#include "kelvaraHJB2DWindow.h"

#include <kelvaraGui/kelvaraGridView>
#include <kelvaraGui/kelvaraViewLayout>
#include <kelvaraPlot/kelvaraPlot3DView>

#include <QVBoxLayout>

std::unique_ptr<kelvaraPlot3DView> resultView(const QString &title)
{
    std::unique_ptr<kelvaraPlot3DView> view(new kelvaraPlot3DView(nullptr));
    view->setTitle(title);
    return view;
}

void showSurface(kelvaraPlot3DView *view, const moxContainerVector<double> *x,
                 const moxContainerVector<double> *y, const moxContainerVector<double> *z)
{
    // The data goes in first because update() builds the surface from what the view holds.
    view->setData(x, y, z);
    view->update();
}

std::unique_ptr<kelvaraPlot3DView> resultSurface(const QString &title, const moxContainerVector<double> *x,
                                                 const moxContainerVector<double> *y,
                                                 const moxContainerVector<double> *z)
{
    std::unique_ptr<kelvaraPlot3DView> view = resultView(title);
    showSurface(view.get(), x, y, z);
    return view;
}

std::unique_ptr<QWidget> resultWindow(kelvaraPlot3DView *initial, kelvaraPlot3DView *valueFunction,
                                      kelvaraPlot3DView *indifferencePrice)
{
    std::unique_ptr<QWidget> window(new QWidget);
    kelvaraGridView *grid = new kelvaraGridView;
    QList<kelvaraViewLayout *> cells;
    // A null view still gets a cell, so the others keep their places in the grid.
    for (kelvaraPlot3DView *view : {initial, valueFunction, indifferencePrice}) {
        kelvaraViewLayout *cell = new kelvaraViewLayout(nullptr);
        cell->setView(view);
        grid->addViewLayout(cell);
        cells.append(cell);
    }
    for (kelvaraPlot3DView *view : {initial, valueFunction, indifferencePrice}) {
        if (!view)
            continue;
        view->setAxisTitleX(QStringLiteral("Emission"));
        view->setAxisTitleY(QStringLiteral("Spot"));
    }
    // The inspectors read the views when the cells were made: they show the axis titles only now, and
    // an edit would otherwise write the empty ones back.
    for (kelvaraViewLayout *cell : cells)
        cell->updateView();

    // The parent argument installs the layout on the window, and addWidget() below makes the grid
    // its child, so deleting the window deletes the grid too.
    QVBoxLayout *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grid);
    window->setWindowTitle(QStringLiteral("kelvaraHJB2D"));
    window->resize(1100, 550);
    // Returned hidden: the caller must show it and keep the pointer for as long as it is open.
    return window;
}
