/*
 * Arranges view cells in a shared grid, switches between one cell and all of them, and exports the
 * grid's viewport. Cells enter through addViewLayout(), which also routes their full-screen signal
 * to switchFullScreenView(); the other methods reach them through viewLayouts(), which drops
 * deleted ones. The interactive exportView() prepares the layout, asks for a name, hands it to the
 * overload that writes the file, and then restores the cells. Its dialog and its failure message
 * are virtual, so a subclass can replace both.
 */
#include "kelvaraGridView.h"
#include "kelvaraGridView_p.h"

#include <kelvaraGui/kelvaraGrid>
#include "kelvaraViewLayout.h"

#include <kelvaraPlot/kelvaraExporter>
#include <kelvaraPlot/kelvaraPlotView>

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QVBoxLayout>

kelvaraGridView::kelvaraGridView(QWidget *parent) : QFrame(parent), d(new kelvaraGridViewPrivate)
{
    d->grid = new kelvaraGrid(2, true);
    d->oneWindowVisible = false;

    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->grid);
}

kelvaraGridView::~kelvaraGridView()
{
    delete d;
}

void kelvaraGridView::setNumberOfColumns(const int &columns)
{
    d->grid->setNumberOfColumns(columns);
}

void kelvaraGridView::setOneWindowVisible(bool on)
{
    d->oneWindowVisible = on;
}

void kelvaraGridView::addViewLayout(kelvaraViewLayout *cell)
{
    // Adding a cell twice would list it twice and connect its signal twice.
    if (!cell || d->cells.contains(cell))
        return;
    d->grid->addWidget(cell);
    d->cells.append(cell);
    connect(cell, &kelvaraViewLayout::switchFullScreen, this, &kelvaraGridView::switchFullScreenView);
}

QList<kelvaraViewLayout *> kelvaraGridView::viewLayouts() const
{
    QList<kelvaraViewLayout *> cells;
    for (const QPointer<kelvaraViewLayout> &cell : d->cells) {
        // The guarded pointer of a deleted cell turns null but keeps its place in d->cells.
        if (cell)
            cells.append(cell);
    }
    return cells;
}

kelvaraGrid *kelvaraGridView::grid() const
{
    return d->grid;
}

// With cells A, B and C, (A, true) leaves only A visible and (A, false) brings back all three, or
// A alone while oneWindowVisible is set. A null cell with fullScreen false shows all cells if that
// flag is clear.
void kelvaraGridView::switchFullScreenView(kelvaraViewLayout *cell, bool fullScreen)
{
    QList<kelvaraViewLayout *> shown;
    if (cell)
        shown.append(cell);
    QList<kelvaraViewLayout *> others = viewLayouts();
    others.removeAll(cell);
    if (!d->oneWindowVisible && !fullScreen)
        shown += others;

    for (kelvaraViewLayout *other : others)
        other->hide();
    // The signal goes out as false first and is then corrected, so receivers end on true only if a
    // shown cell is in full-screen state.
    emit showAreaData(false);
    for (kelvaraViewLayout *view : shown) {
        view->show();
        if (view->fullScreenState())
            emit showAreaData(true);
    }
    d->grid->updateGrid();
}

QString kelvaraGridView::exportFileName(const QString &fileName, const QString &selectedFilter)
{
    return kelvaraPlotView::fileNameWithFilterSuffix(fileName, selectedFilter);
}

void kelvaraGridView::exportView()
{
    const QList<kelvaraViewLayout *> cells = viewLayouts();
    // Six cells at three per row need two rows instead of three, which shapes the exported picture
    // because the viewport is written as laid out.
    const bool many = cells.size() > 4;
    for (kelvaraViewLayout *cell : cells)
        cell->showSettings(false);
    if (many)
        d->grid->setNumberOfColumns(3);
    emit showAreaData(true);

    QFileDialog dialog(d->grid->viewport(), QStringLiteral("Export Graphs"), QDir::homePath(),
                       kelvaraPlotView::exportFilters());
    dialog.setStyleSheet(QStringLiteral("background-color: none ; color: none; background: none;"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    kelvaraPlotView::useFilterSuffix(dialog);

    QString fileName;
    QString selectedFilter;
    if (askExportFile(dialog, &fileName, &selectedFilter)) {
        // The suffix is settled before writing, so a failure message names the file that was
        // really tried.
        fileName = exportFileName(fileName, selectedFilter);
        if (!exportView(fileName))
            reportExportFailure(fileName);
    }

    // The cells are fetched again because the dialog runs its own event loop, during which a cell
    // may be deleted; the earlier list holds plain pointers.
    for (kelvaraViewLayout *cell : viewLayouts())
        cell->showSettings(true);
    if (many)
        d->grid->setNumberOfColumns(2);
    emit showAreaData(false);
}

bool kelvaraGridView::askExportFile(QFileDialog &dialog, QString *fileName, QString *selectedFilter)
{
    // An accepted dialog without a selected file counts as cancelled, and the output strings stay
    // untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    *fileName = dialog.selectedFiles().first();
    *selectedFilter = dialog.selectedNameFilter();
    return true;
}

void kelvaraGridView::reportExportFailure(const QString &fileName)
{
    QMessageBox::warning(d->grid->viewport(), QStringLiteral("Kel Vara"),
                         QStringLiteral("The graphs could not be exported to %1.").arg(fileName));
}

bool kelvaraGridView::exportView(const QString &fileName)
{
    // The writers go through a save file: a failed export leaves no file and an old one as it was.
    if (kelvaraExporter::exportWidget(fileName, d->grid->viewport()))
        return true;
    qDebug().noquote() << "Unable to export the graphs to" << fileName;
    return false;
}
