/*
 * Builds a panel of three 3D surfaces and one isolines plot and refreshes their cells on request.
 * The constructor obtains the views from the factory, titles those it gets, wraps them in cells
 * and puts the grid into the panel. Views and cells are held by guarded pointers, so clearing and
 * updating pass over those that were not created or are gone.
 */
#include "kelvaraHJBView.h"
#include "kelvaraHJBView_p.h"

#include "kelvaraResultPanel_p.h"

#include <kelvaraPlot/kelvaraPlot3DView>

using namespace kelvaraResultPanel;

namespace {

struct Table
{
    const char *name;
    const char *title;
};

const Table surfaceTable[3] = {
    {"HJBInitialValueFunctionSurface", "Initial Value function"},
    {"HJBValueFunctionSurface", "Value function"},
    {"HJBIndifferencePriceSurface", "Indifference Price"},
};

} // namespace

kelvaraHJBView::kelvaraHJBView(QWidget *parent) : QFrame(parent), d(new kelvaraHJBViewPrivate)
{
    for (int i = 0; i < 3; ++i) {
        kelvaraPlot3DView *view = createView<kelvaraPlot3DView>("kelvaraPlot3DView", surfaceTable[i].name);
        d->surfaces[i] = view;
        // The slot stays null, and addCell() later returns a null cell for it, so the remaining
        // views are still shown.
        if (!view)
            continue;
        view->setTitle(QLatin1String(surfaceTable[i].title));
        view->setAxisTitleX(QStringLiteral("Emission"));
        view->setAxisTitleY(QStringLiteral("Spot"));
    }
    d->isolines = createView<kelvaraPlotView>("kelvaraPlotView", "HJBIsolines");
    if (d->isolines) {
        d->isolines->setTitle(QStringLiteral("Isolines"));
        // Emission values run to six digits (with group separators in most locales): at most four
        // steps, so that their labels do not run together in a quarter of the window.
        d->isolines->setAxisMaxMajorX(4);
    }

    d->grid = new kelvaraGridView;
    // Cells are added in display order: surfaces first, then the isolines as the fourth.
    for (int i = 0; i < 3; ++i)
        d->cells[i] = addCell(d->grid, d->viewMap, d->surfaces[i]);
    d->cells[3] = addCell(d->grid, d->viewMap, d->isolines);
    layOut(this, d->grid);
}

kelvaraHJBView::~kelvaraHJBView()
{
    delete d;
}

const QMap<QString, const moxAbstractView *> &kelvaraHJBView::views() const
{
    return d->viewMap;
}

kelvaraGridView *kelvaraHJBView::gridView() const
{
    return d->grid;
}

void kelvaraHJBView::clear()
{
    clearIsolines();
}

void kelvaraHJBView::clearIsolines()
{
    clearView(d->isolines);
}

void kelvaraHJBView::updateViewLayout()
{
    for (const QPointer<kelvaraViewLayout> &cell : d->cells)
        updateCell(cell);
}
