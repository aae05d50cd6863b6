/*
 * Tests the settings drawer, the cell that puts a drawer beside a view, and the grid that lays out
 * such cells and exports them. Control travels upward: an action in a drawer's side pane changes
 * the drawer, the cell passes the change on with itself as an argument, and the grid rearranges
 * its cells. The export tests answer or drive the file dialog through a subclass of
 * kelvaraGridView and then look at the files in a temporary directory. Views belong to the test
 * and cells to the grid, so either may be destroyed first, and both orders are covered.
 */
#include "gridViewFixture.h"

#include "../../../kelvaraPlot/tests/fileSignature.h"

#include <kelvaraGui/kelvaraChartViewInspectorSettings>
#include <kelvaraGui/kelvaraPlotViewInspectorSettings>
#include <kelvaraGui/kelvaraStack>
#include <kelvaraGui/kelvaraViewSidePane>
#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraMultipleViews>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

// Lets a QVariant hold the cell pointer, which cellFullScreen reads back from the spy with
// value<kelvaraViewLayout *>().
Q_DECLARE_METATYPE(kelvaraViewLayout *)

namespace {

// Picks one boolean argument out of each recorded emission, in the order of emission, so that a
// whole sequence is compared at once: emissions with true and then false give {true, false}. The
// argument counts from zero and must exist in the signal.
QList<bool> flags(const QSignalSpy &spy, int argument = 0)
{
    QList<bool> list;
    for (const QList<QVariant> &call : spy)
        list << call.at(argument).toBool();
    return list;
}

// Cells of plot views in a grid; the test owns the views, the grid the cells.
struct Cells
{
    // The tests declare Cells after the grid, so these views are destroyed before the cells that
    // show them. A cell must therefore survive the loss of its view.
    std::vector<std::unique_ptr<kelvaraPlotView>> views;
    // Plain pointers in the order of adding, so cells[i] shows views[i]. They are not deleted here
    // and dangle once the grid is gone.
    QList<kelvaraViewLayout *> cells;

    // Appends n cells, each given its view before it enters the grid. With n = 3 the titles run
    // from "Plot 1" to "Plot 3" and the indexes from 0 to 2.
    void fill(kelvaraGridView &grid, int n)
    {
        for (int i = 0; i < n; ++i) {
            views.emplace_back(new kelvaraPlotView);
            views.back()->setTitle(QString("Plot %1").arg(i + 1));
            cells << new kelvaraViewLayout;
            cells.back()->setView(views.back().get());
            grid.addViewLayout(cells.back());
        }
    }
};

// A view of no plot type.
class OtherView : public moxAbstractView
{
public:
    // The widget is a member and not a heap object, so a parent must never delete it.
    // cellWithoutViewUpdatesNothing declares the view after the cell for this reason: the view
    // goes first and its widget leaves the parent.
    QWidget *widget() override { return &shown; }
    QWidget shown;
};

// A grid whose export goes through Qt's own dialog, driven like a user: choose the directory and the
// filter, type a name, press Return, and answer a replace question with the given button.
class DrivenGridView : public kelvaraGridView
{
public:
    QString directory;
    // Must equal an entry of the dialog's filter box exactly, or the dialog is rejected.
    QString filter;
    QString typed;
    // A box without this button is left alone by the polling timer.
    QMessageBox::StandardButton answer = QMessageBox::No;
    // The text of each message box answered, so its size is the number of questions put to the
    // user.
    QStringList questions;
    QStringList failures;

protected:
    // Queues the user's steps and then hands over to the inherited method. The steps run when that
    // call processes events, so they have to be queued before it. The result is the inherited one,
    // which keeps the program's own handling of names and replace questions under test.
    bool askExportFile(QFileDialog &dialog, QString *name, QString *selectedFilter) override
    {
        // A replace question runs its own event loop inside the Return key press, so code after
        // the key press cannot answer it. This timer fires within that loop and presses the button
        // from there.
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [this]() {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                // The visibility test keeps a box that is already closed but not yet deleted from
                // being answered and counted a second time.
                if (box && box->isVisible() && box->button(answer)) {
                    // The text is taken before the click, because the click closes the box.
                    questions << box->text();
                    box->button(answer)->click();
                }
            }
        });
        // The dialog is the context object, so the steps are dropped if it is destroyed before
        // they run.
        QTimer::singleShot(0, &dialog, [this, &dialog, &answering]() {
            dialog.setDirectory(directory);
            // These are the object names inside Qt's own dialog. A native dialog has no such
            // children, and the check below then rejects it.
            auto *types = dialog.findChild<QComboBox *>("fileTypeCombo");
            auto *edit = dialog.findChild<QLineEdit *>("fileNameEdit");
            if (!types || !edit || types->findText(filter) < 0) {
                // Rejecting ends the dialog instead of leaving the test hanging. The caller then
                // finds no question recorded and fails on that count.
                dialog.reject();
                return;
            }
            // The arrow key chooses the filter as a user does, with the combo box's activation signals.
            const int index = types->findText(filter);
            // The key press has to move the selection by one entry, so the box is first put on a
            // neighbour. For index 2 it starts at 1 and goes down; for index 0 it starts at 1 and
            // goes up, which needs a second entry.
            if (index > 0) {
                types->setCurrentIndex(index - 1);
                QTest::keyClick(types, Qt::Key_Down);
            } else {
                types->setCurrentIndex(1);
                QTest::keyClick(types, Qt::Key_Up);
            }
            // Without this check a key press that had no effect would let the export go on with
            // the neighbouring filter.
            if (types->currentIndex() != index) {
                dialog.reject();
                return;
            }
            // The name is entered after the filter, since QFileDialog can rewrite the suffix of a
            // name already there when another filter is chosen.
            edit->setText(typed);
            // Started before the key press, which does not return while a question is open.
            answering.start(20);
            QTest::keyClick(edit, Qt::Key_Return);
            answering.stop();
            // Answered No, the dialog stays open for another name.
            if (dialog.isVisible())
                dialog.reject();
        });
        return kelvaraGridView::askExportFile(dialog, name, selectedFilter);
    }
    // Records the name instead of telling the user, so a failed export shows up in the test's
    // check on failures.
    void reportExportFailure(const QString &name) override { failures << name; }
};

} // namespace

// Qt Test calls initTestCase first and then the slots in the order declared here. A slot ending in
// _data fills the table for its namesake, which runs once per row.
class tst_kelvaraViewCells : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Drawer
    void drawerStartsClosed();
    void openingWithoutViewStaysClosed();
    void openingSlidesToTheInspectorWidth();
    void newViewReplacesTheInspector();
    void multipleViewsGetTheChartInspector();
    void viewWithoutInspector();
    void fullScreenAlternates();
    void removeWidgetsKeepsThePages();

    // Cell
    void newCell();
    void cellShowsTheViewAfterTheDrawer();
    void cellFullScreen();
    void showSettingsHidesTheDrawer();
    void cellWithoutViewUpdatesNothing();
    void cellsAndViewsInEitherOrder_data();
    void cellsAndViewsInEitherOrder();

    // Grid
    void threeCellsInTwoColumns();
    void fullScreenThroughTheCell();
    void oneWindowVisibleKeepsOthersHidden();
    void suffixCompletion_data();
    void suffixCompletion();
    void exportColumns_data();
    void exportColumns();
    void unwritableTarget_data();
    void unwritableTarget();
    void exportAsksBeforeReplacing_data();
    void exportAsksBeforeReplacing();

private:
    // Removed with its contents when the test object is destroyed. Tests that list a whole
    // directory use a QTemporaryDir of their own, so files left here do not disturb them.
    QTemporaryDir dir;
};

void tst_kelvaraViewCells::initTestCase()
{
    // QSignalSpy looks up argument types at run time, so the pointer type has to be registered
    // before a spy is set on the cell's signal.
    qRegisterMetaType<kelvaraViewLayout *>();
    // A failure here makes Qt Test skip the test functions.
    QVERIFY(dir.isValid());
}

// Without a view the drawer is closed, which the tests read from a stack width of 0. The side pane
// keeps its width, so its actions stay within reach.
void tst_kelvaraViewCells::drawerStartsClosed()
{
    kelvaraViewSettings drawer;
    QCOMPARE(drawer.stack()->width(), 0);
    QVERIFY(!drawer.currentViewInspector());
    QCOMPARE(drawer.inspectorWidth(), 0.0);
    QVERIFY(!drawer.fullScreenState());
    kelvaraViewSidePane *pane = drawer.sidePane();
    QCOMPARE(pane->settingsAction()->text(), QString("Setting..."));
    QCOMPARE(pane->settingsAction()->toolTip(), QString("Plot view settings"));
    QVERIFY(pane->settingsAction()->isCheckable());
    QVERIFY(!pane->settingsAction()->isChecked());
    QVERIFY(!pane->settingsAction()->icon().isNull());
    QCOMPARE(pane->exportAction()->text(), QString("Export..."));
    QCOMPARE(pane->exportAction()->toolTip(), QString("Export graph"));
    QVERIFY(!pane->exportAction()->icon().isNull());
    QCOMPARE(pane->fullScreenAction()->text(), QString("Show fullscreen"));
    // The full-screen pictures belong to the GUI program.
    QVERIFY(pane->fullScreenAction()->icon().isNull());
    // Hint and actual width are separate values, 30 against 25, and both are fixed here. Changing
    // one must not move the other.
    QCOMPARE(pane->sizeHint(), QSize(30, 100));
    QCOMPARE(pane->width(), 25);
    QCOMPARE(pane->orientation(), Qt::Vertical);
}

void tst_kelvaraViewCells::openingWithoutViewStaysClosed()
{
    kelvaraViewSettings drawer;
    drawer.show();
    drawer.sidePane()->settingsAction()->trigger();
    // A fixed wait, because the width is 0 before the trigger as well: QTRY_COMPARE would succeed
    // at once and miss a drawer that opens later.
    QTest::qWait(1100);
    QCOMPARE(drawer.stack()->width(), 0);
}

void tst_kelvaraViewCells::openingSlidesToTheInspectorWidth()
{
    kelvaraPlotView plot;
    kelvaraViewSettings drawer;
    drawer.updateView(&plot);
    drawer.show();
    // inspectorWidth() is a floating-point number while a widget's width is whole, so it is cut to
    // an int before the comparison.
    const int open = int(drawer.inspectorWidth());
    // The width includes a margin of 10, as newViewReplacesTheInspector shows. More than 10 means
    // that the inspector itself asks for room, without which opening could not be told from
    // staying closed.
    QVERIFY(open > 10);
    drawer.sidePane()->settingsAction()->trigger();
    // The stack gets its width gradually, so the comparison is repeated while events run. The
    // second trigger waits until the drawer is fully open.
    QTRY_COMPARE(drawer.stack()->width(), open);
    drawer.sidePane()->settingsAction()->trigger();
    QTRY_COMPARE(drawer.stack()->width(), 0);
}

void tst_kelvaraViewCells::newViewReplacesTheInspector()
{
    kelvaraPlotView plot;
    kelvaraChartView chart;
    kelvaraViewSettings drawer;
    drawer.updateView(&plot);
    // A QPointer turns null when its widget is destroyed. No event loop runs before the check
    // below, so the old inspector must be deleted within updateView and not later.
    QPointer<QWidget> first = drawer.currentViewInspector();
    QVERIFY(qobject_cast<kelvaraPlotViewInspectorSettings *>(first));
    drawer.updateView(&chart);
    QVERIFY(!first);
    QCOMPARE(drawer.stack()->count(), 1);
    kelvaraAbstractViewInspectorSettings *inspector = drawer.currentViewInspector();
    QVERIFY(qobject_cast<kelvaraChartViewInspectorSettings *>(inspector));
    // The margin is added to the inspector's own hint: a hint of 240 gives a width of 250.
    QCOMPARE(drawer.inspectorWidth(), 10.0 + inspector->sizeHint().width());
}

void tst_kelvaraViewCells::multipleViewsGetTheChartInspector()
{
    kelvaraMultipleViews panel;
    kelvaraViewSettings drawer;
    drawer.updateView(&panel);
    // The cast of a null pointer is null, so this also fails when the drawer has no inspector at
    // all.
    QVERIFY(qobject_cast<kelvaraChartViewInspectorSettings *>(drawer.currentViewInspector()));
}

void tst_kelvaraViewCells::viewWithoutInspector()
{
    kelvaraPlotView plot;
    OtherView other;
    kelvaraViewSettings drawer;
    // The plot comes first so that there is an inspector to lose. On a fresh drawer the checks for
    // an empty stack would pass without any work by updateView.
    drawer.updateView(&plot);
    drawer.updateView(&other);
    QCOMPARE(drawer.stack()->count(), 0);
    QVERIFY(!drawer.currentViewInspector());
    QCOMPARE(drawer.inspectorWidth(), 0.0);
    QVERIFY(!drawer.sidePane()->settingsAction()->isEnabled());
    // A null view is accepted and leaves the stack empty. The plot that follows must then enable
    // the settings action again.
    drawer.updateView(nullptr);
    QCOMPARE(drawer.stack()->count(), 0);
    drawer.updateView(&plot);
    QVERIFY(drawer.sidePane()->settingsAction()->isEnabled());
}

// The action's text offers what the next trigger will do, so it reads "Restore view" while the
// state is full screen. The state, the text and the signal must change together.
void tst_kelvaraViewCells::fullScreenAlternates()
{
    kelvaraViewSettings drawer;
    QSignalSpy spy(&drawer, &kelvaraViewSettings::switchFullScreen);
    QAction *action = drawer.sidePane()->fullScreenAction();
    action->trigger();
    QCOMPARE(action->text(), QString("Restore view"));
    QVERIFY(drawer.fullScreenState());
    action->trigger();
    QCOMPARE(flags(spy), QList<bool>({true, false}));
    QCOMPARE(action->text(), QString("Show fullscreen"));
    QVERIFY(!drawer.fullScreenState());
}

void tst_kelvaraViewCells::removeWidgetsKeepsThePages()
{
    kelvaraStack stack;
    // QPointers show whether removeWidgets has deleted a page, which a plain pointer could not
    // tell.
    QPointer<QWidget> pages[3] = {new QWidget, new QWidget, new QWidget};
    for (QWidget *page : pages)
        stack.addWidget(page);
    QCOMPARE(stack.count(), 3);
    stack.removeWidgets();
    QCOMPARE(stack.count(), 0);
    for (const QPointer<QWidget> &page : pages) {
        QVERIFY(page);
        // The pages are still the test's to free. A destroyed widget leaves its parent, so this
        // holds even if the stack is still the parent.
        delete page.data();
    }
}

void tst_kelvaraViewCells::newCell()
{
    kelvaraViewLayout cell;
    QCOMPARE(cell.objectName(), QString("frameViewLayout"));
    QCOMPARE(cell.layout()->count(), 1);
    // The drawer is item 0 from the start. A view's widget comes after it as item 1, and other
    // tests rely on these positions.
    QCOMPARE(cell.layout()->itemAt(0)->widget(), cell.settings());
    QVERIFY(!cell.view());
    QCOMPARE(cell.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(cell.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

void tst_kelvaraViewCells::cellShowsTheViewAfterTheDrawer()
{
    // The plot is declared before the cell and the chart after it, so the plot outlives the cell
    // while the chart is destroyed first.
    kelvaraPlotView plot;
    kelvaraViewLayout cell;
    cell.setView(&plot);
    QCOMPARE(cell.view(), &plot);
    QCOMPARE(cell.layout()->count(), 2);
    QCOMPARE(cell.layout()->itemAt(0)->widget(), cell.settings());
    QCOMPARE(cell.layout()->itemAt(1)->widget(), plot.widget());
    QVERIFY(qobject_cast<kelvaraPlotViewInspectorSettings *>(cell.settings()->currentViewInspector()));

    // A second view gives the first one's widget back.
    kelvaraChartView chart;
    cell.setView(&chart);
    QCOMPARE(cell.layout()->count(), 2);
    QCOMPARE(cell.layout()->itemAt(1)->widget(), chart.widget());
    // A widget without a parent is a window of its own. It has to be hidden too, or replacing a
    // view would leave a stray window on the screen.
    QVERIFY(!plot.widget()->parentWidget());
    QVERIFY(plot.widget()->isHidden());
}

// The cell repeats the drawer's signal with itself as argument 0 and the state as argument 1, the
// same pair that kelvaraGridView::switchFullScreenView takes.
void tst_kelvaraViewCells::cellFullScreen()
{
    kelvaraPlotView plot;
    kelvaraViewLayout cell;
    cell.setView(&plot);
    QSignalSpy spy(&cell, &kelvaraViewLayout::switchFullScreen);
    cell.settings()->sidePane()->fullScreenAction()->trigger();
    QVERIFY(cell.fullScreenState());
    cell.settings()->sidePane()->fullScreenAction()->trigger();
    QVERIFY(!cell.fullScreenState());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<kelvaraViewLayout *>(), &cell);
    QCOMPARE(spy.at(1).at(0).value<kelvaraViewLayout *>(), &cell);
    QCOMPARE(flags(spy, 1), QList<bool>({true, false}));
}

void tst_kelvaraViewCells::showSettingsHidesTheDrawer()
{
    kelvaraPlotView plot;
    kelvaraViewLayout cell;
    cell.setView(&plot);
    // Children of a hidden widget are not visible. Unless the cell is shown, the checks after
    // showSettings(false) would hold for the wrong reason.
    cell.show();
    cell.showSettings(false);
    QVERIFY(!cell.settings()->isVisible());
    QVERIFY(!cell.settings()->sidePane()->isVisible());
    cell.showSettings(true);
    QVERIFY(cell.settings()->sidePane()->isVisible());
    // Bringing the drawer back restores the pane but does not open the stack.
    QCOMPARE(cell.settings()->stack()->width(), 0);
}

// updateView must do no harm in a cell with no view and in one whose view has no inspector. In the
// second case the widget stays in the layout.
void tst_kelvaraViewCells::cellWithoutViewUpdatesNothing()
{
    kelvaraViewLayout cell;
    cell.updateView();
    OtherView other;
    cell.setView(&other);
    cell.updateView();
    QVERIFY(!cell.settings()->currentViewInspector());
    QCOMPARE(cell.layout()->itemAt(1)->widget(), &other.shown);
}

// Crosses the order of deletion with the kind of view; cellFirst means that the grid, and its cell
// with it, goes before the view.
void tst_kelvaraViewCells::cellsAndViewsInEitherOrder_data()
{
    QTest::addColumn<bool>("cellFirst");
    QTest::addColumn<bool>("chart");
    QTest::newRow("cell, then plot") << true << false;
    QTest::newRow("plot, then cell") << false << false;
    QTest::newRow("cell, then chart") << true << true;
    QTest::newRow("chart, then cell") << false << true;
}

// AddressSanitizer reports what this test would get wrong.
void tst_kelvaraViewCells::cellsAndViewsInEitherOrder()
{
    QFETCH(bool, cellFirst);
    QFETCH(bool, chart);
    // Lives on the stack beyond both deletions, so the view that shows it must not delete it.
    kelvaraPlotCurve curve("c");
    // Both branches are cast because the conditional operator needs a common type.
    moxAbstractView *view = chart ? static_cast<moxAbstractView *>(new kelvaraChartView)
                                  : static_cast<moxAbstractView *>(new kelvaraPlotView);
    if (!chart)
        *static_cast<kelvaraPlotView *>(view) << &curve;
    kelvaraGridView *grid = new kelvaraGridView;
    kelvaraViewLayout *cell = new kelvaraViewLayout;
    cell->setView(view);
    grid->addViewLayout(cell);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid));
    // Destroying the cell must hand the widget back, without a parent and hidden, so that deleting
    // the view afterwards does not free it twice.
    if (cellFirst) {
        delete grid;
        QVERIFY(view->widget());
        QVERIFY(!view->widget()->parentWidget());
        QVERIFY(view->widget()->isHidden());
        delete view;
    } else {
        delete view;
        // The deleted view's widget has left the layout, and updateView must not reach for the
        // view that is gone.
        QCOMPARE(cell->layout()->count(), 1);
        cell->updateView();
        delete grid;
    }
}

void tst_kelvaraViewCells::threeCellsInTwoColumns()
{
    kelvaraGridView grid;
    Cells cells;
    cells.fill(grid, 3);
    QCOMPARE(placement(grid, cells.cells[0]), QRect(0, 0, 1, 1));
    QCOMPARE(placement(grid, cells.cells[1]), QRect(1, 0, 1, 1));
    // Cell 2 falls into row 2 / 2 = 1, column 2 % 2 = 0. It is alone in that row and so spans both
    // columns; the QRect reads column, row, column span, row span.
    QCOMPARE(placement(grid, cells.cells[2]), QRect(0, 1, 2, 1));
}

void tst_kelvaraViewCells::fullScreenThroughTheCell()
{
    kelvaraGridView grid;
    Cells cells;
    cells.fill(grid, 4);
    QSignalSpy spy(&grid, &kelvaraGridView::showAreaData);
    QAction *fullScreen = cells.cells[1]->settings()->sidePane()->fullScreenAction();

    fullScreen->trigger();
    // Entering full screen emits two values and leaving it one. The spy is cleared in between so
    // that the second comparison starts from nothing.
    QCOMPARE(flags(spy), QList<bool>({false, true}));
    QList<bool> visible;
    // The grid is not shown here, so isVisible() would be false throughout. isVisibleTo asks
    // whether the cell would appear if the grid did.
    for (kelvaraViewLayout *cell : cells.cells)
        visible << cell->isVisibleTo(&grid);
    QCOMPARE(visible, QList<bool>({false, true, false, false}));
    for (int stretch : rowStretches(grid))
        QCOMPARE(stretch, 0);

    spy.clear();
    fullScreen->trigger();
    QCOMPARE(flags(spy), QList<bool>({false}));
    for (kelvaraViewLayout *cell : cells.cells)
        QVERIFY(cell->isVisibleTo(&grid));
    // Four cells in two columns fill two rows, and both get back the stretch that full screen had
    // set to 0.
    QCOMPARE(rowStretches(grid), QList<int>({1, 1}));
}

// With the mode on, leaving full screen keeps the other cells hidden. After it is switched off, a
// further call with false brings them back, although the cell is no longer in full screen.
void tst_kelvaraViewCells::oneWindowVisibleKeepsOthersHidden()
{
    kelvaraGridView grid;
    Cells cells;
    cells.fill(grid, 4);
    grid.setOneWindowVisible(true);
    grid.switchFullScreenView(cells.cells[0], true);
    grid.switchFullScreenView(cells.cells[0], false);
    QVERIFY(cells.cells[0]->isVisibleTo(&grid));
    for (int i = 1; i < 4; ++i)
        QVERIFY(!cells.cells[i]->isVisibleTo(&grid));
    grid.setOneWindowVisible(false);
    grid.switchFullScreenView(cells.cells[0], false);
    for (kelvaraViewLayout *cell : cells.cells)
        QVERIFY(cell->isVisibleTo(&grid));
}

// A name without a suffix takes the filter's, while a suffix already typed wins: graph.bmp under
// the PNG filter stays graph.bmp and is written as BMP.
void tst_kelvaraViewCells::suffixCompletion_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("signature");
    QTest::newRow("graph, PNG") << "graph"
                                << "PNG (*.png)"
                                << "graph.png"
                                << "PNG";
    QTest::newRow("graph.bmp, PNG") << "graph.bmp"
                                    << "PNG (*.png)"
                                    << "graph.bmp"
                                    << "BMP";
    QTest::newRow("graph, PDF") << "graph"
                                << "PDF Documents (*.pdf)"
                                << "graph.pdf"
                                << "PDF";
}

void tst_kelvaraViewCells::suffixCompletion()
{
    QFETCH(QString, chosen);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QString, signature);
    // The filters are the plot view's.
    QVERIFY(kelvaraPlotView::exportFilters().split(";;").contains(filter));
    QTemporaryDir target;
    AnsweredGridView grid;
    Cells cells;
    cells.fill(grid, 2);
    grid.resize(600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.fileName = target.filePath(chosen);
    grid.filter = filter;
    grid.exportView();
    QVERIFY(grid.failures.isEmpty());
    // Comparing the whole listing also rules out a stray file, such as "graph" beside "graph.png".
    QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList({written}));
    QCOMPARE(fileSignature(target.filePath(written)), signature);
}

void tst_kelvaraViewCells::exportColumns_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

// The grid changes to three columns and hides its drawers before the dialog opens. It must undo
// both whether the dialog is accepted or cancelled.
void tst_kelvaraViewCells::exportColumns()
{
    QFETCH(bool, accept);
    AnsweredGridView grid;
    Cells cells;
    cells.fill(grid, 6);
    grid.accept = accept;
    // The name differs by row, columns-1.png or columns-0.png, so the file of the accepted row
    // cannot mislead the cancelled one.
    grid.fileName = dir.filePath(QString("columns-%1.png").arg(accept));
    grid.filter = "PNG (*.png)";
    QSignalSpy spy(&grid, &kelvaraGridView::showAreaData);
    grid.exportView();
    QCOMPARE(grid.columnsDuringDialog, 3);
    QVERIFY(grid.drawersHiddenDuringDialog);
    QCOMPARE(grid.grid()->numberOfColumns(), 2);
    // Back in two columns, cell 5 is at row 5 / 2 = 2, column 5 % 2 = 1. In three columns it would
    // be at row 1, column 2.
    QCOMPARE(placement(grid, cells.cells[5]), QRect(1, 2, 1, 1));
    for (kelvaraViewLayout *cell : cells.cells)
        QVERIFY(!cell->settings()->isHidden());
    QCOMPARE(flags(spy), QList<bool>({true, false}));
    QCOMPARE(QFile::exists(grid.fileName), accept);
}

void tst_kelvaraViewCells::unwritableTarget_data()
{
    QTest::addColumn<QString>("name");
    // Tests run as root: a path below a regular file cannot be created whatever the permissions.
    QTest::newRow("below a file, PNG") << "file/graph.png";
    QTest::newRow("below a file, PDF") << "file/graph.pdf";
    QTest::newRow("below a file, PostScript") << "file/graph.ps";
    QTest::newRow("below a file, SVG") << "file/graph.svg";
    // The directory is writable in this row and the next, so the failure has to come from the
    // name.
    QTest::newRow("no writer for the suffix") << "graph.nosuchformat";
    QTest::newRow("no suffix") << "graph";
}

void tst_kelvaraViewCells::unwritableTarget()
{
    QFETCH(QString, name);
    QTemporaryDir target;
    QFile file(target.filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    AnsweredGridView grid;
    Cells cells;
    cells.fill(grid, 1);
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QString path = target.filePath(name);
    // Each call covers one message and fails the test if that message does not come, so it is
    // repeated before the second export.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Unable to export the graphs to .*"));
    QVERIFY(!grid.exportView(path));
    QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList({"file"}));

    // Through the dialog the user is told.
    grid.fileName = path;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Unable to export the graphs to .*"));
    grid.exportView();
    // A single entry shows that the direct call above returned false without reporting to the
    // user. The name is also unchanged, since no filter was set to complete it.
    QCOMPARE(grid.failures, QStringList({path}));
}

void tst_kelvaraViewCells::exportAsksBeforeReplacing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("signature");
    // Copied to int because a row's values must have exactly the type of their column.
    const int no = QMessageBox::No;
    const int yes = QMessageBox::Yes;
    // The user types "graph" but graph.png is the file at stake, so the suffix has to be completed
    // before the check for an existing file.
    QTest::newRow("graph, PNG, kept") << "graph"
                                      << "PNG (*.png)"
                                      << "graph.png" << no << QString();
    QTest::newRow("graph, PNG, replaced") << "graph"
                                          << "PNG (*.png)"
                                          << "graph.png" << yes << "PNG";
    QTest::newRow("graph, PDF, kept") << "graph"
                                      << "PDF Documents (*.pdf)"
                                      << "graph.pdf" << no << QString();
    QTest::newRow("graph.png, PNG, kept") << "graph.png"
                                          << "PNG (*.png)"
                                          << "graph.png" << no << QString();
}

void tst_kelvaraViewCells::exportAsksBeforeReplacing()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, existing);
    QFETCH(int, answer);
    QFETCH(QString, signature);
    QTemporaryDir target;
    QFile file(target.filePath(existing));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text is no picture format, so a kept file and a replaced one are easy to tell apart.
    QVERIFY(file.write("a user's graph") > 0);
    file.close();

    DrivenGridView grid;
    Cells cells;
    cells.fill(grid, 2);
    grid.resize(600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.directory = target.path();
    grid.filter = filter;
    grid.typed = typed;
    grid.answer = QMessageBox::StandardButton(answer);
    grid.exportView();

    // Exactly one: none would mean a silent overwrite, two that the same question was put twice.
    QCOMPARE(grid.questions.size(), 1);
    QVERIFY2(grid.questions.first().contains(existing), qPrintable(grid.questions.first()));
    QVERIFY(grid.failures.isEmpty());
    QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList({existing}));
    // Rows without a signature expect the file to be kept, so its old bytes are compared instead
    // of its format.
    if (signature.isEmpty()) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("a user's graph"));
    } else {
        QCOMPARE(fileSignature(target.filePath(existing)), signature);
    }
}

QTEST_MAIN(tst_kelvaraViewCells)
#include "tst_kelvaraViewCells.moc"
