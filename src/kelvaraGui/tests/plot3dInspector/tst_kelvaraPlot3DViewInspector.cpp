/*
 * Checks the inspector for 3D plots against a real surface view: what it shows when it receives a
 * view, what it writes back and how many redraws that costs. Most tests build a Window, hand its
 * view to the inspector with setView(), act on fields found by section title and row label, and
 * then read the view again. A view that counts its redraws and a snapshot of all inspected
 * settings make unwanted changes visible. The last tests hand an inspector no view or one of the
 * wrong kind, which must have no effect.
 */
#include "../inspectorFields.h"

#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraPlot3DViewInspectorSettings>
#include <kelvaraGui/kelvaraPlotViewInspectorSettings>
#include <kelvaraGui/kelvaraSpinBox>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxGui/moxColorButton>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

namespace {

// Counts the redraws the inspector asks for.
class CountingView : public kelvaraPlot3DView
{
public:
    explicit CountingView(QWidget *parent) : kelvaraPlot3DView(parent) {}
    // Starts at 0 with the view and is reset by tests that want to count from a later point.
    int redraws = 0;
    void update() override
    {
        // Counts first and then passes the call on, so the surface is still drawn as usual.
        ++redraws;
        kelvaraPlot3DView::update();
    }
};

// A shown window with a surface and its inspector beside it.
struct Window
{
    QWidget window;
    CountingView *view;
    kelvaraPlot3DViewInspectorSettings inspector;
    // The view gets the addresses of these vectors. As members they stay valid until the
    // destructor has deleted the view.
    moxContainerVector<double> x, y, z;

    Window()
    {
        QHBoxLayout *layout = new QHBoxLayout(&window);
        view = new CountingView(&window);
        layout->addWidget(view->widget());
        for (int i = 0; i < 5; ++i) {
            x.append(i);
            y.append(i);
        }
        // Fills a 5 by 5 surface with the product of the two grid indices. For i = 7 that is 7 % 5
        // = 2 times 7 / 5 = 1, giving 2.
        for (int i = 0; i < 25; ++i)
            z.append((i % 5) * (i / 5));
        view->setData(&x, &y, &z);
        window.resize(500, 400);
        window.show();
    }
    // The body of a destructor runs before the members are destroyed, so the view goes first,
    // ahead of its data, the inspector and the parent window.
    ~Window() { delete view; }
};

// A snapshot of what the inspector can touch. It is filled by position, so the order of the fields
// must match both the list in of() and the expected values written out in the Return test.
struct Settings
{
    QString title, x, y, z, legend;
    int titleSize, axesSize, legendSize;
    bool legendShown, boxShown;
    int orientation;
    QColor background, foreground;

    static Settings of(const kelvaraPlot3DView &v)
    {
        return {v.title(),
                v.axisTitleX(),
                v.axisTitleY(),
                v.axisTitleZ(),
                v.legendTitle(),
                v.titleSize(),
                v.axisTitleSize(),
                v.legendSize(),
                v.isLegendVisible(),
                v.isBoxVisible(),
                int(v.legendOrientation()),
                v.backgroundColor(),
                v.foregroundColor()};
    }
    // Compares every field. A setting added to the struct has to be added here as well, or a
    // change to it would go unnoticed.
    bool operator==(const Settings &o) const
    {
        return title == o.title && x == o.x && y == o.y && z == o.z && legend == o.legend &&
               titleSize == o.titleSize && axesSize == o.axesSize && legendSize == o.legendSize &&
               legendShown == o.legendShown && boxShown == o.boxShown && orientation == o.orientation &&
               background == o.background && foreground == o.foreground;
    }
};

// Sets values that can be told from a fresh view, such as a title size of 19 where an untouched
// view has 17.
void configure(kelvaraPlot3DView *view)
{
    view->setTitle("Value function");
    view->setAxisTitleX("Emission");
    view->setAxisTitleY("Spot");
    view->setAxisTitleZ("V");
    view->setLegendTitle("Level");
    view->setTitleSize(19);
    view->setAxisTitleSize(12);
    view->setLegendSize(14);
    view->setLegendVisible(false);
    view->setBoxVisible(false);
    view->setLegendOrientation(kelvaraPlot3DView::Horizontal);
    view->setBackgroundColor(QColor("#fafafa"));
    view->setForegroundColor(QColor("#101010"));
}

// Presses a check box with the mouse, taking the id as its position among the boxes of the group.
// The callers show the inspector first.
void click(kelvaraCheckBoxGroup *group, int id)
{
    QTest::mouseClick(group->findChildren<QCheckBox *>().at(id), Qt::LeftButton);
}

} // namespace

class tst_kelvaraPlot3DViewInspector : public QObject
{
    Q_OBJECT

private slots:
    void setViewShowsSettingsAndChangesNothing()
    {
        Window w;
        configure(w.view);
        // Taken before setView(), because filling the fields could itself trigger writes back to
        // the view. The comparison afterwards rules that out.
        const Settings before = Settings::of(*w.view);
        w.inspector.setView(w.view);
        QVERIFY(Settings::of(*w.view) == before);
        // The count runs from the creation of the view, so setting up the window, configuring the
        // view and handing it over may cost one redraw in total.
        QCOMPARE(w.view->redraws, 1);

        QWidget *i = &w.inspector;
        QCOMPARE(field<QLineEdit>(i, "Titles", "Main")->text(), QString("Value function"));
        QCOMPARE(field<QLineEdit>(i, "Titles", "X-axis")->text(), QString("Emission"));
        QCOMPARE(field<QLineEdit>(i, "Titles", "Z-axis")->text(), QString("V"));
        QCOMPARE(field<QLineEdit>(i, "Titles", "Legend")->text(), QString("Level"));
        QCOMPARE(field<kelvaraSpinBox>(i, "Sizes", "Title")->value(), 19);
        QCOMPARE(field<kelvaraSpinBox>(i, "Sizes", "Axes title")->value(), 12);
        QCOMPARE(field<kelvaraSpinBox>(i, "Sizes", "Legend")->value(), 14);
        // A setting that is off in the view appears as "Hide" in its group.
        QCOMPARE(field<kelvaraCheckBoxGroup>(i, "Box", "State")->currentText(), QString("Hide"));
        QCOMPARE(field<kelvaraCheckBoxGroup>(i, "Legend", "State")->currentText(), QString("Hide"));
        QCOMPARE(field<moxColorButton>(i, "Colors", "Foreground")->color(), QColor("#101010"));
        // The legend section holds the state row alone. The orientation has no row there, as the
        // orientation test below checks in more detail.
        QCOMPARE(section(i, "Legend")->numberOfRows(), 1);
    }

    void returnInZAxisWritesAllSettingsAndRedrawsOnce()
    {
        Window w;
        w.inspector.setView(w.view);
        QWidget *i = &w.inspector;
        // Fields changed without their signals, as if edited before the Return.
        field<QLineEdit>(i, "Titles", "Main")->setText("Indifference price");
        field<QLineEdit>(i, "Titles", "X-axis")->setText("E");
        field<QLineEdit>(i, "Titles", "Y-axis")->setText("S");
        field<QLineEdit>(i, "Titles", "Z-axis")->setText("P");
        field<QLineEdit>(i, "Titles", "Legend")->setText("Price");
        for (const auto &size : {qMakePair(QString("Title"), 23), qMakePair(QString("Axes title"), 10),
                                 qMakePair(QString("Legend"), 16)}) {
            kelvaraSpinBox *spin = field<kelvaraSpinBox>(i, "Sizes", size.first);
            // Changing a size normally writes to the view at once. The blocker holds that back and
            // ends with each round of the loop, so all the values wait for the Return.
            const QSignalBlocker blocker(spin);
            spin->setValue(size.second);
        }
        field<kelvaraCheckBoxGroup>(i, "Box", "State")->setCheckedId(0);
        field<kelvaraCheckBoxGroup>(i, "Legend", "State")->setCheckedId(0);
        field<moxColorButton>(i, "Colors", "Background")->setColor(QColor("#000040"));
        field<moxColorButton>(i, "Colors", "Foreground")->setColor(QColor("#ffff00"));
        // The orientation is not edited in this test, so the value from before the Return is also
        // the expected one after it.
        const int orientation = int(w.view->legendOrientation());
        // Drops the redraws caused so far, so that the next check counts only those of the Return.
        w.view->redraws = 0;

        // One Return in one field must write all fields, not just its own, and do so with a single
        // redraw.
        emit field<QLineEdit>(i, "Titles", "Z-axis")->returnPressed();
        QCOMPARE(w.view->redraws, 1);
        const Settings expected{"Indifference price",
                                "E",
                                "S",
                                "P",
                                "Price",
                                23,
                                10,
                                16,
                                false,
                                false,
                                orientation,
                                QColor("#000040"),
                                QColor("#ffff00")};
        QVERIFY(Settings::of(*w.view) == expected);
    }

    void boxStateDrawsBoxOrFrame()
    {
        Window w;
        w.inspector.setView(w.view);
        w.inspector.show();
        kelvaraCheckBoxGroup *box = field<kelvaraCheckBoxGroup>(&w.inspector, "Box", "State");
        // Id 0 hides the box and id 1 brings it back, and each click takes effect at once without
        // a Return.
        click(box, 0);
        QVERIFY(!w.view->isBoxVisible());
        click(box, 1);
        QVERIFY(w.view->isBoxVisible());
    }

    void orientationHolderHiddenAndOrientationKept_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::newRow("vertical") << 0;
        QTest::newRow("horizontal") << 1;
    }
    void orientationHolderHiddenAndOrientationKept()
    {
        QFETCH(int, orientation);
        Window w;
        // Set before setView(), so that the inspector takes over this orientation from the view.
        w.view->setLegendOrientation(kelvaraPlot3DView::LegendOrientation(orientation));
        w.inspector.setView(w.view);
        w.inspector.show();
        // Found by object name, since it belongs to no section. This hidden combo box carries the
        // orientation along, so that writing the other settings back does not change it.
        QComboBox *holder = w.inspector.findChild<QComboBox *>("legendOrientation");
        QVERIFY(holder);
        QVERIFY(!holder->isVisible());
        QCOMPARE(holder->currentIndex(), orientation);
        for (kelvaraGroupBox *box : w.inspector.findChildren<kelvaraGroupBox *>())
            QVERIFY(!box->isAncestorOf(holder));

        // Two separate edits, each writing to the view. The orientation must survive both, and the
        // legend must stay hidden when the title size changes.
        click(field<kelvaraCheckBoxGroup>(&w.inspector, "Legend", "State"), 0);
        field<kelvaraSpinBox>(&w.inspector, "Sizes", "Title")->setValue(24);
        QCOMPARE(w.view->titleSize(), 24);
        QVERIFY(!w.view->isLegendVisible());
        QCOMPARE(int(w.view->legendOrientation()), orientation);
        QVERIFY(!holder->isVisible());
    }

    void nullOrOtherViewLeavesInspectorInert_data()
    {
        QTest::addColumn<bool>("plot");
        QTest::newRow("null") << false;
        QTest::newRow("2D plot view") << true;
    }
    void nullOrOtherViewLeavesInspectorInert()
    {
        QFETCH(bool, plot);
        kelvaraPlotView other;
        kelvaraPlot3DViewInspectorSettings inspector;
        // In the null row the inspector does not get to know the other view, so what counts there
        // is that the calls below return without trouble.
        inspector.setView(plot ? &other : nullptr);
        field<QLineEdit>(&inspector, "Titles", "Main")->setText("x");
        emit field<QLineEdit>(&inspector, "Titles", "Main")->returnPressed();
        // Covers the second way of writing, a changed size, after the Return in a title field. The
        // explicit update() is the third.
        field<kelvaraSpinBox>(&inspector, "Sizes", "Title")->setValue(9);
        inspector.update();
        // An empty title and a size of 17 are the values of an untouched plot view, so neither "x"
        // nor 9 has reached it.
        QCOMPARE(other.title(), QString());
        QCOMPARE(other.titleSize(), 17);
    }

    // The 2D inspector does not take a 3D view either.
    void plotInspectorIgnoresSurface()
    {
        Window w;
        kelvaraPlotViewInspectorSettings inspector;
        inspector.setView(w.view);
        // Only redraws after the refused view was handed over are of interest.
        w.view->redraws = 0;
        field<kelvaraSpinBox>(&inspector, "Sizes", "Title")->setValue(9);
        // The new size 9 stays in the inspector's own field, and the surface keeps its 17 and is
        // not redrawn.
        QCOMPARE(w.view->titleSize(), 17);
        QCOMPARE(w.view->redraws, 0);
    }
};

QTEST_MAIN(tst_kelvaraPlot3DViewInspector)
#include "tst_kelvaraPlot3DViewInspector.moc"
