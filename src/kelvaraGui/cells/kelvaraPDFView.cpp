/*
 * Builds a panel of six plots from one table of names and titles, and clears or refreshes them
 * together. The table row, the view and its cell share one index, so the table length, both arrays
 * and the loop bounds must change together. The constructor creates the views first and the cells
 * after, and a view the factory does not deliver leaves null in both arrays.
 */
#include "kelvaraPDFView.h"
#include "kelvaraPDFView_p.h"

#include "kelvaraResultPanel_p.h"

using namespace kelvaraResultPanel;

namespace {

struct Table
{
    const char *name;
    const char *title;
};

// The first string becomes the view's name in the factory, so it must be unique there; the second
// is only the displayed title.
const Table table[6] = {
    {"PDFElectricitySpotPrice", "Distribution of the electricity spot price"},
    {"PDFCumulatedCO2Emissions", "Distribution of the cumulated CO2 emissions"},
    {"PDFCumulatedElectricityProduction", "Distribution of the cumulated electricity production"},
    {"PDFWealth", "Wealth at the end of conformity period"},
    {"PDFUtility", "Utility"},
    {"PDFPenalityPaid", "Distribution of the penality paid"},
};

} // namespace

kelvaraPDFView::kelvaraPDFView(QWidget *parent) : QFrame(parent), d(new kelvaraPDFViewPrivate)
{
    for (int i = 0; i < 6; ++i) {
        kelvaraPlotView *view = createView<kelvaraPlotView>("kelvaraPlotView", table[i].name);
        d->views[i] = view;
        if (!view)
            continue;
        view->setTitle(QLatin1String(table[i].title));
        view->setAlphaCurveAreaColor(20);
        // Fewer labels on the value axis: two plots then fit beside the column at 1200 x 750.
        view->setAxisMaxMajorX(4);
    }
    d->grid = new kelvaraGridView;
    for (int i = 0; i < 6; ++i)
        d->cells[i] = addCell(d->grid, d->viewMap, d->views[i]);
    layOut(this, d->grid);
}

kelvaraPDFView::~kelvaraPDFView()
{
    delete d;
}

const QMap<QString, const moxAbstractView *> &kelvaraPDFView::views() const
{
    return d->viewMap;
}

kelvaraGridView *kelvaraPDFView::gridView() const
{
    return d->grid;
}

void kelvaraPDFView::clear()
{
    for (const QPointer<kelvaraPlotView> &view : d->views)
        clearView(view);
}

void kelvaraPDFView::updateViewLayout()
{
    for (const QPointer<kelvaraViewLayout> &cell : d->cells)
        updateCell(cell);
}
