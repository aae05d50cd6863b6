/*
 * Checks the container that shows several views in one grid under a title band, and the grid on
 * its own. A view's widget is put into a frame, the frame goes into the grid, and the tests reach
 * both through findChild and the grid's layout. Much of it concerns ownership: the container owns
 * the frames, while the widgets inside remain the property of their views and must survive clear()
 * and the container's destruction. The types are registered once in initTestCase, before the
 * factory test asks for them by name.
 */
#include <kelvaraPlot/kelvaraExporter>
#include <kelvaraPlot/kelvaraMultipleViews>
#include <kelvaraPlot/kelvaraMultipleViewsTitle>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotGrid>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxCore/moxAbstractViewFactory>

#include "fileSignature.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QtTest>

namespace {

// A view over a plain widget that counts its updates.
class countingView : public moxAbstractView
{
public:
    countingView() : label(new QLabel("view")) {}
    // The QPointer turns null if someone else has deleted the label, and deleting null does
    // nothing, so a wrongly deleted widget shows up as a failed check and not as a double delete.
    ~countingView() override { delete label.data(); }
    QString identifier() const override { return "countingView"; }
    QWidget* widget() override { return label; }
    void update() override { ++updates; }
    QPointer<QLabel> label;
    int updates = 0;
};

typedef QList<QList<int>> Cells; // row, column, row span, column span per widget

// Reads back where the layout has put the widgets, in the order they are passed in. They have to
// be in the layout already: for a widget that is not, indexOf gives -1 and there is no position to
// read.
Cells cellsOf(kelvaraPlotGrid& grid, const QList<QWidget*>& widgets)
{
    QGridLayout* layout = qobject_cast<QGridLayout*>(grid.viewport()->layout());
    Cells cells;
    for (QWidget* w : widgets) {
        int row, column, rowSpan, columnSpan;
        layout->getItemPosition(layout->indexOf(w), &row, &column, &rowSpan, &columnSpan);
        cells << QList<int>{row, column, rowSpan, columnSpan};
    }
    return cells;
}

// Style sheets are compared as text, so this must match the container's own string character for
// character, with %1 filled in by the colour's name.
const QString borderStyle = "QFrame#kelvaraViewFrame { border: 2px solid %1; border-radius: 4px; padding: 0px; }";

} // namespace

class tst_multipleviews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void createdThroughTheFactory();
    void placement_data();
    void placement();
    void changingColumnsReplaces();
    void removeWidgetDeletesIt();
    void rowStretch();
    void bordersFromTwoViewsOn();
    void coloursReachTheTitleBand();
    void titleBandHeightFollowsItsText();
    void updateReachesEveryView();
    void clearKeepsTheViewsWidgets();
    void destructionKeepsTheViewsWidgets();
    void deletedViewLeavesTheList();
    void exportsEveryFormat_data();
    void exportsEveryFormat();

private:
    QTemporaryDir dir;
};

// Runs once before the other tests. The first registration returns true and a repeated one false,
// so these two lines depend on nothing having registered the type before them.
void tst_multipleviews::initTestCase()
{
    QVERIFY(kelvaraMultipleViews::registered());
    QVERIFY(!kelvaraMultipleViews::registered());
    kelvaraPlotView::registered();
}

void tst_multipleviews::createdThroughTheFactory()
{
    moxAbstractViewFactory* factory = moxAbstractViewFactory::instance();
    // The first argument is the registered type and the second the name under which the object is
    // later removed. The cast gives null if the factory returns nothing or another type.
    kelvaraMultipleViews* multiple = qobject_cast<kelvaraMultipleViews*>(factory->create("kelvaraMultipleViews", "m"));
    QVERIFY(multiple);
    QCOMPARE(multiple->identifier(), QString("kelvaraMultipleViews"));
    QCOMPARE(multiple->titleSize(), 24);
    QCOMPARE(multiple->borderColor(), QColor(Qt::lightGray));
    QCOMPARE(multiple->widget()->styleSheet(), QString("background: #ffffff; color: #000000;"));
    kelvaraPlotView* plot = qobject_cast<kelvaraPlotView*>(factory->create("kelvaraPlotView", "p"));
    multiple->addView(plot);
    QCOMPARE(multiple->views().size(), 1);
    QVERIFY(!multiple->onExport()); // hidden: no dialog, nothing written
    factory->remove("m");
    factory->remove("p");
}

void tst_multipleviews::placement_data()
{
    QTest::addColumn<int>("widgets");
    QTest::addColumn<int>("columns");
    QTest::addColumn<Cells>("cells");
    // The last widget stretches over the columns left free in its row: the fifth of five in two
    // columns sits at row 2, column 0 and spans 2.
    QTest::newRow("five in two") << 5 << 2
                                 << Cells{{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}, {2, 0, 1, 2}};
    QTest::newRow("three in three") << 3 << 3 << Cells{{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}};
    // The fourth widget is alone in row 1, so it takes the whole width of three columns.
    QTest::newRow("four in three") << 4 << 3 << Cells{{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {1, 0, 1, 3}};
    QTest::newRow("one in two") << 1 << 2 << Cells{{0, 0, 1, 2}};
    // Zero columns are treated as one, so the widgets stand below each other and no division by
    // zero can come from the placing.
    QTest::newRow("column count below one") << 2 << 0 << Cells{{0, 0, 1, 1}, {1, 0, 1, 1}};
}

void tst_multipleviews::placement()
{
    QFETCH(int, widgets);
    QFETCH(int, columns);
    QFETCH(Cells, cells);
    kelvaraPlotGrid grid(columns);
    QList<QWidget*> list;
    for (int i = 0; i < widgets; ++i) {
        list << new QLabel(QString::number(i));
        grid.addWidget(list.last());
    }
    QCOMPARE(grid.numberOfWidgets(), widgets);
    QCOMPARE(cellsOf(grid, list), cells);
    QCOMPARE(grid.widget(0), list.first());
    // The index after the last widget gives null, not an access past the end.
    QVERIFY(!grid.widget(widgets));
}

void tst_multipleviews::changingColumnsReplaces()
{
    kelvaraPlotGrid grid(2);
    QList<QWidget*> list;
    for (int i = 0; i < 5; ++i) {
        list << new QLabel(QString::number(i));
        grid.addWidget(list.last());
    }
    grid.setNumberOfColumns(3);
    // Three columns put the fifth widget at row 1, column 1, where it spans the two columns that
    // remain. setNumberOfColumns has placed the widgets anew by itself, without a call to
    // placeWidgets.
    QCOMPARE(cellsOf(grid, list),
             (Cells{{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 2}}));
    grid.clear();
    // clear() empties the layout only: the five widgets are still counted and still children of
    // the viewport, so placeWidgets can put them back.
    QCOMPARE(grid.numberOfWidgets(), 5);
    QCOMPARE(grid.viewport()->layout()->count(), 0);
    QCOMPARE(list.first()->parentWidget(), grid.viewport());
    grid.placeWidgets();
    QCOMPARE(grid.viewport()->layout()->count(), 5);
}

void tst_multipleviews::removeWidgetDeletesIt()
{
    kelvaraPlotGrid grid(2);
    QPointer<QLabel> a = new QLabel("a");
    QPointer<QLabel> b = new QLabel("b");
    QPointer<QLabel> c = new QLabel("c");
    grid.addWidget(a);
    grid.addWidget(b);
    grid.addWidget(c);
    grid.removeWidget(a);
    // The widget is gone as soon as removeWidget returns, with no event loop needed, and the
    // widgets after it move up into the free cell.
    QVERIFY(!a);
    QCOMPARE(cellsOf(grid, {b, c}), (Cells{{0, 0, 1, 1}, {0, 1, 1, 1}}));
    // This label lives on the stack, so a grid that deleted widgets it does not hold would crash
    // here.
    QLabel outsider("x");
    grid.removeWidget(&outsider); // not on the grid: nothing happens
    QCOMPARE(grid.numberOfWidgets(), 2);
    grid.removeAllWidgets();
    QVERIFY(!b && !c);
    QCOMPARE(grid.numberOfWidgets(), 0);
}

void tst_multipleviews::rowStretch()
{
    kelvaraPlotGrid grid(1);
    QLabel* a = new QLabel("a");
    QLabel* b = new QLabel("b");
    grid.addWidget(a);
    grid.addWidget(b);
    // A child widget counts as visible only once its parent is shown, so the grid is shown before
    // the stretches are read.
    grid.show();
    QGridLayout* layout = qobject_cast<QGridLayout*>(grid.viewport()->layout());
    grid.update();
    QCOMPARE(layout->rowStretch(0), 1);
    QCOMPARE(layout->rowStretch(1), 1);
    b->hide();
    grid.update();
    // With one of the two labels hidden the stretch falls back to 0 for both rows, including the
    // row whose label can still be seen.
    QCOMPARE(layout->rowStretch(0), 0);
    QCOMPARE(layout->rowStretch(1), 0);
}

void tst_multipleviews::bordersFromTwoViewsOn()
{
    kelvaraMultipleViews multiple;
    countingView one, two;
    kelvaraPlotGrid* grid = multiple.widget()->findChild<kelvaraPlotGrid*>();
    QVERIFY(grid);
    multiple.addView(&one);
    // A single view gets a frame without a border. The second one brings the border to both
    // frames, so adding a view also has to restyle the frame that is already there.
    QVERIFY(grid->widget(0)->styleSheet().isEmpty());
    // grid->widget() returns the frame; the view's own widget is its child.
    QCOMPARE(one.label->parentWidget(), grid->widget(0));
    multiple.addView(&two);
    QCOMPARE(grid->widget(0)->styleSheet(), borderStyle.arg("#c0c0c0"));
    QCOMPARE(grid->widget(1)->styleSheet(), borderStyle.arg("#c0c0c0"));
    multiple.setBorderColor(QColor("#ff8000"));
    // A new colour reaches frames that already exist, not only those added later.
    QCOMPARE(grid->widget(0)->styleSheet(), borderStyle.arg("#ff8000"));
    QCOMPARE(grid->widget(1)->styleSheet(), borderStyle.arg("#ff8000"));
    // The views are declared after the container and so are destroyed before it. Clearing first
    // releases their labels while both views still exist.
    multiple.clear();
}

void tst_multipleviews::coloursReachTheTitleBand()
{
    kelvaraMultipleViews multiple;
    kelvaraMultipleViewsTitle* title = multiple.widget()->findChild<kelvaraMultipleViewsTitle*>();
    QVERIFY(title);
    multiple.setBackgroundColor(QColor("#102030"));
    multiple.setForegroundColor(QColor("#f0e0d0"));
    const QString sheet = "background: #102030; color: #f0e0d0;";
    // Both colours end up in one style sheet, and the band gets the same text as the container, so
    // setting the second colour must not lose the first.
    QCOMPARE(multiple.widget()->styleSheet(), sheet);
    QCOMPARE(title->styleSheet(), sheet);
    QCOMPARE(title->backgroundColor(), QColor("#102030"));
    QCOMPARE(multiple.foregroundColor(), QColor("#f0e0d0"));
}

void tst_multipleviews::titleBandHeightFollowsItsText()
{
    kelvaraMultipleViews multiple;
    multiple.setTitle("Three portfolios");
    kelvaraMultipleViewsTitle* title = multiple.widget()->findChild<kelvaraMultipleViewsTitle*>();
    // Until it is painted for the first time the band has a provisional height of 100.
    QCOMPARE(title->height(), 100);
    QCOMPARE(title->minimumHeight(), 100);
    multiple.widget()->resize(600, 400);
    // grab() renders the widget without showing it, which makes the band measure its text and set
    // its final height.
    title->grab();
    QFont font = title->font();
    font.setFamily("verdana");
    font.setPixelSize(24);
    // Repeats the band's own measurement with the same font, rectangle and flags, then adds the 5
    // pixels the text starts below the top. If the band's drawing changes, these numbers have to
    // change with it.
    const int expected = QFontMetrics(font)
                             .boundingRect(QRect(0, 5, title->width(), 24), 0x1084, "Three portfolios")
                             .height() + 5;
    // Equal minimum and maximum fix the height, so the layout can neither stretch nor squeeze the
    // band.
    QCOMPARE(title->minimumHeight(), expected);
    QCOMPARE(title->maximumHeight(), expected);
    // Guards against a test that would pass because the height never moved from its starting
    // value.
    QVERIFY(expected < 100);
}

void tst_multipleviews::updateReachesEveryView()
{
    kelvaraMultipleViews multiple;
    countingView one, two;
    multiple.addView(&one);
    multiple.addView(&two);
    // The counts are taken after both views are added, so updates made while adding do not matter;
    // only the difference of one is checked.
    const int beforeOne = one.updates;
    const int beforeTwo = two.updates;
    multiple.update();
    QCOMPARE(one.updates, beforeOne + 1);
    QCOMPARE(two.updates, beforeTwo + 1);
    QCOMPARE(multiple.views(), (QList<moxAbstractView*>{&one, &two}));
    multiple.clear();
}

void tst_multipleviews::clearKeepsTheViewsWidgets()
{
    kelvaraMultipleViews multiple;
    kelvaraPlotView plot;
    kelvaraPlotCurve curve("c");
    plot << &curve;
    countingView other;
    multiple.addView(&plot);
    multiple.addView(&other);
    kelvaraPlotGrid* grid = multiple.widget()->findChild<kelvaraPlotGrid*>();
    // The frame belongs to the container and has to be deleted by clear(), while the widget inside
    // it must be taken out first or it would go down with its parent.
    QPointer<QWidget> frame = grid->widget(0);
    multiple.clear();
    QVERIFY(!frame);
    QVERIFY(multiple.views().isEmpty());
    QCOMPARE(grid->numberOfWidgets(), 0);
    QVERIFY(other.label);
    QVERIFY(plot.widget());
    // The plot view still works with its widget.
    plot.update();
    // An empty file name is refused, while the real path after it proves that the plot can still
    // be drawn into a file.
    QVERIFY(!plot.onRenderer(QString()));
    QVERIFY(plot.onRenderer(dir.filePath("after-clear.png")));
    plot.clear();
}

void tst_multipleviews::destructionKeepsTheViewsWidgets()
{
    countingView view;
    {
        // The container ends with this block, before the view does, so the checks after it see
        // what its destructor left behind.
        kelvaraMultipleViews multiple;
        multiple.addView(&view);
    }
    QVERIFY(view.label);
    // The label has no parent again, so the view's destructor is the only one left to delete it.
    QVERIFY(!view.label->parentWidget());
}

void tst_multipleviews::deletedViewLeavesTheList()
{
    kelvaraMultipleViews multiple;
    countingView* gone = new countingView;
    countingView kept;
    multiple.addView(gone);
    multiple.addView(&kept);
    // The view is deleted without being taken out of the container first. It has to leave the list
    // at once, or the update() below would call into a destroyed object.
    delete gone;
    QCOMPARE(multiple.views(), QList<moxAbstractView*>{&kept});
    multiple.update();
    multiple.clear();
}

void tst_multipleviews::exportsEveryFormat_data()
{
    QTest::addColumn<QByteArray>("format");
    // The one string serves as row name, export format, file suffix in lower case and expected
    // signature.
    for (const char* format : {"JPEG", "PNG", "BMP", "SVG", "PDF"})
        QTest::newRow(format) << QByteArray(format);
}

void tst_multipleviews::exportsEveryFormat()
{
    QFETCH(QByteArray, format);
    kelvaraMultipleViews multiple;
    multiple.setTitle("Views");
    multiple.setNumberOfColumnsOfViews(2);
    kelvaraPlotView a, b, c;
    multiple.addView(&a);
    multiple.addView(&b);
    multiple.addView(&c);
    // The widget is never shown, so it gets a definite size here instead of one from a window.
    multiple.widget()->resize(800, 600);
    const QString path = dir.filePath("multiple." + format.toLower());
    QVERIFY(kelvaraExporter::exportWidgetAsImage(path, multiple.widget(), format.constData()));
    QCOMPARE(fileSignature(path), QString(format));
    // The three plot views are destroyed before the container, so it gives their widgets back
    // first.
    multiple.clear();
}

QTEST_MAIN(tst_multipleviews)
#include "tst_multipleviews.moc"
