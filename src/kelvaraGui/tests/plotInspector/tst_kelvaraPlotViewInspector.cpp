/*
 * Drives the plot view inspector through its fields and signals and checks that the plot view and
 * the inspector stay in step. Plot stands in for a simulation panel: run() swaps the curves in the
 * view, and the slots then call setView() or update() and compare field contents with view
 * settings. Fields are looked up by section title and row label, so those texts are part of what
 * is tested. The slots share no state; they build their own plot and inspector. The last ones
 * cover a null view, a view of another type and a view deleted while the inspector lives.
 */
#include "../inspectorFields.h"

#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraPlotViewInspectorSettings>
#include <kelvaraGui/kelvaraSpinBox>
#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxGui/moxColorButton>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// A plot and the curves of its runs; the test owns the curves, as the panels do.
struct Plot
{
    // Declared before the curves, so on destruction the curves go first, while the view still
    // exists.
    kelvaraPlotView view;
    // Curves of earlier runs stay here after run(), so an index into this vector matches the
    // view's curve list only after a single run. Slots with several runs ask plotCurveList()
    // instead.
    std::vector<std::unique_ptr<kelvaraPlotCurve>> curves;

    // Replaces the curves in the view as a new simulation run would. The old curve objects stay
    // alive in the vector, and the inspector is not told: the caller has to call update().
    void run(const QStringList &titles)
    {
        view.clear();
        for (const QString &title : titles) {
            curves.emplace_back(new kelvaraPlotCurve(title));
            // size() already counts the new curve, so the first curve ever built ends at (1, 1),
            // the second at (1, 2), and so on across runs.
            curves.back()->setData({QPointF(0, 0), QPointF(1, curves.size())});
            view << curves.back().get();
        }
    }
    QStringList titles() const
    {
        QStringList list;
        for (kelvaraPlotCurve *c : view.plotCurveList())
            list << c->title();
        return list;
    }
};

// Rows count from 1 while curve lists count from 0, so row j belongs to curve j - 1. The result is
// null when no such row was ever made.
QLineEdit *nameRow(QWidget *inspector, int j)
{
    return field<QLineEdit>(inspector, "Curves name", "Curve " + QString::number(j));
}

moxColorButton *colourRow(QWidget *inspector, int j)
{
    return field<moxColorButton>(inspector, "Curves color", "Curve " + QString::number(j));
}

void click(kelvaraCheckBoxGroup *group, int id)
{
    // The id doubles as the position among the child check boxes, so it must be in range and
    // follow the order in which the boxes were added to the group.
    QTest::mouseClick(group->findChildren<QCheckBox *>().at(id), Qt::LeftButton);
}

} // namespace

// No init() or member is needed, because the slots keep their objects on the stack.
class tst_kelvaraPlotViewInspector : public QObject
{
    Q_OBJECT

private slots:
    void sectionsAndInitialFields()
    {
        kelvaraPlotViewInspectorSettings inspector;
        QStringList titles;
        // findChildren() walks the children in order, so the comparison below fixes the order of
        // the sections as well as their titles.
        for (kelvaraGroupBox *box : inspector.findChildren<kelvaraGroupBox *>())
            titles << box->title();
        QCOMPARE(titles,
                 QStringList({"Titles", "Sizes", "Grid", "Legend", "Curves name", "Curves color", "Colors"}));
        kelvaraSpinBox *title = field<kelvaraSpinBox>(&inspector, "Sizes", "Title");
        QVERIFY(title);
        QCOMPARE(title->value(), 20);
        QCOMPARE(title->suffix(), QString(" px"));
        QCOMPARE(title->maximum(), 25);
        QCOMPARE(field<kelvaraSpinBox>(&inspector, "Sizes", "Axes title")->value(), 15);
        // Id 0 is the off box and id 1 the on box, as the legend slot shows by clicking them: the
        // grid starts hidden and the legend shown.
        QCOMPARE(field<kelvaraCheckBoxGroup>(&inspector, "Grid", "State")->checkedId(), 0);
        QCOMPARE(field<kelvaraCheckBoxGroup>(&inspector, "Legend", "State")->checkedId(), 1);
        QCOMPARE(field<kelvaraComboBox>(&inspector, "Legend", "Position")->currentText(), QString("Right"));
        kelvaraSpinBox *alpha = field<kelvaraSpinBox>(&inspector, "Curves color", "Alpha color area");
        QCOMPARE(alpha->maximum(), 255);
        QCOMPARE(alpha->suffix(), QString());
        QCOMPARE(field<QWidget>(&inspector, "Titles", "Main")->width(), 125);
        QCOMPARE(inspector.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QVERIFY(!inspector.parentWidget());
    }

    void firstUpdateFillsRowsOfBothSections()
    {
        Plot plot;
        plot.run({"Spot", "Mean", "Quantile"});
        plot.view.setTitle("Prices");
        plot.view.setAxisTitleX("Time");
        kelvaraPlotViewInspectorSettings inspector;
        // setView() alone has to fill the fields; update() is deliberately not called in this
        // slot.
        inspector.setView(&plot.view);

        QCOMPARE(field<QLineEdit>(&inspector, "Titles", "Main")->text(), QString("Prices"));
        QCOMPARE(field<QLineEdit>(&inspector, "Titles", "X-axis")->text(), QString("Time"));
        QCOMPARE(section(&inspector, "Curves name")->numberOfRows(), 3);
        for (int j = 1; j <= 3; ++j) {
            // Indexing plot.curves directly is valid because run() was called once.
            QCOMPARE(nameRow(&inspector, j)->text(), plot.curves.at(j - 1)->title());
            QCOMPARE(colourRow(&inspector, j)->color(), plot.curves.at(j - 1)->color());
        }
        QVERIFY(!nameRow(&inspector, 4));
        // Generated rows line up with the fixed fields.
        QCOMPARE(nameRow(&inspector, 1)->maximumWidth(), 125);
        QCOMPARE(colourRow(&inspector, 3)->maximumWidth(), 125);
        // The first update writes every field back once: the view keeps its settings.
        QCOMPARE(plot.view.title(), QString("Prices"));
        QCOMPARE(plot.titles(), QStringList({"Spot", "Mean", "Quantile"}));
    }

    // Changes the view behind the inspector's back, so that the fields hold older values when
    // update() starts. If a field's change handler wrote the remaining fields back midway, the 11,
    // 11 and 9 set here would be lost.
    void updateReadsEveryFieldBeforeWritingAny()
    {
        Plot plot;
        plot.run({"a"});
        kelvaraPlotViewInspectorSettings inspector;
        inspector.setView(&plot.view);
        // Filling the title size first must not write the older axes and legend fields into the view.
        plot.view.setTitleSize(22);
        plot.view.setAxisTitleSizeX(11);
        plot.view.setAxisTitleSizeY(11);
        plot.view.setLegendVisible(true);
        plot.view.setLegendSize(9);
        plot.view.setGridVisible(true);
        inspector.update();
        QCOMPARE(plot.view.titleSize(), 22);
        // Indices 2 and 0 address the two axes whose sizes were set through the X and Y setters.
        QCOMPARE(plot.view.axisTitleSize(2), 11);
        QCOMPARE(plot.view.axisTitleSize(0), 11);
        QCOMPARE(plot.view.legendSize(), 9);
        QVERIFY(plot.view.isGridVisible());
        QCOMPARE(field<kelvaraSpinBox>(&inspector, "Sizes", "Axes title")->value(), 11);
    }

    // With the same number of curves as before, the rows win: the new run takes over their names
    // and colours. With another number the curves win, as fewerCurvesHideRowsMoreShowAndAdd()
    // checks.
    void newRunTakesNamesAndColoursOfTheRows()
    {
        Plot plot;
        plot.run({"a", "b", "c"});
        kelvaraPlotViewInspectorSettings inspector;
        inspector.setView(&plot.view);
        inspector.show();

        nameRow(&inspector, 2)->setText("edited");
        // setText() does not emit editingFinished(), so the end of the edit is signalled by hand.
        emit nameRow(&inspector, 2)->editingFinished();
        QCOMPARE(plot.titles(), QStringList({"a", "edited", "c"}));
        colourRow(&inspector, 3)->setColor(QColor("#123456"));

        plot.run({"x", "y", "z"});
        inspector.update();
        // The titles x, y and z of the new run are replaced by the row texts, three rows for three
        // curves.
        QCOMPARE(plot.titles(), QStringList({"a", "edited", "c"}));
        QCOMPARE(plot.view.plotCurveList().at(2)->color(), QColor("#123456"));
        QCOMPARE(plot.view.plotCurveList().at(0)->color(), colourRow(&inspector, 1)->color());
    }

    void fewerCurvesHideRowsMoreShowAndAdd()
    {
        Plot plot;
        plot.run({"a", "b", "c"});
        kelvaraPlotViewInspectorSettings inspector;
        inspector.setView(&plot.view);
        inspector.show();

        // Going from three curves to two refills rows 1 and 2 from the new curves and hides row 3,
        // which stays in the section with an empty text.
        plot.run({"p", "q"});
        inspector.update();
        QVERIFY(rowShown(&inspector, "Curves name", "Curve 2"));
        QVERIFY(!rowShown(&inspector, "Curves name", "Curve 3"));
        QVERIFY(!rowShown(&inspector, "Curves color", "Curve 3"));
        QVERIFY(nameRow(&inspector, 3)->text().isEmpty());
        QCOMPARE(nameRow(&inspector, 1)->text(), QString("p"));
        QCOMPARE(colourRow(&inspector, 2)->color(), plot.view.plotCurveList().at(1)->color());
        QCOMPARE(plot.titles(), QStringList({"p", "q"}));

        // A name edit completing on the hidden row has no curve to change.
        nameRow(&inspector, 3)->setText("stray");
        emit nameRow(&inspector, 3)->editingFinished();
        QCOMPARE(plot.titles(), QStringList({"p", "q"}));

        plot.run({"w", "x", "y", "z"});
        inspector.update();
        // Row 3 is shown again and row 4 is added. Adding rows without reusing the hidden one
        // would give 5 here.
        QCOMPARE(section(&inspector, "Curves name")->numberOfRows(), 4);
        for (int j = 1; j <= 4; ++j) {
            QVERIFY(rowShown(&inspector, "Curves name", "Curve " + QString::number(j)));
            QVERIFY(rowShown(&inspector, "Curves color", "Curve " + QString::number(j)));
        }
        // The text "stray" left in the hidden row must give way to the title of the new third
        // curve.
        QCOMPARE(nameRow(&inspector, 3)->text(), QString("y"));
        QCOMPARE(nameRow(&inspector, 4)->text(), QString("z"));
        QCOMPARE(plot.titles(), QStringList({"w", "x", "y", "z"}));
    }

    void plotWithoutCurvesHidesCurveSections()
    {
        Plot plot;
        kelvaraPlotViewInspectorSettings inspector;
        inspector.setView(&plot.view);
        // isVisible() is false for children of a window that is not shown, so without this call
        // the negative checks would prove nothing and the check of "Colors" would fail.
        inspector.show();
        QVERIFY(!section(&inspector, "Curves name")->isVisible());
        QVERIFY(!section(&inspector, "Curves color")->isVisible());
        QVERIFY(!field<QWidget>(&inspector, "Curves color", "Alpha color area")->isVisible());
        QVERIFY(section(&inspector, "Colors")->isVisible());

        plot.run({"a"});
        inspector.update();
        QVERIFY(section(&inspector, "Curves name")->isVisible());
        QVERIFY(rowShown(&inspector, "Curves color", "Alpha color area"));
    }

    // One field serves two axis sizes. The first update reads 12 and writes it to both axes, so
    // the 18 is gone before the field is touched.
    void axesTitleSetsBothAxes()
    {
        Plot plot;
        plot.view.setAxisTitleSizeX(12);
        plot.view.setAxisTitleSizeY(18);
        kelvaraPlotViewInspectorSettings inspector;
        inspector.setView(&plot.view);
        QCOMPARE(plot.view.axisTitleSize(2), 12);
        QCOMPARE(plot.view.axisTitleSize(0), 12);

        field<kelvaraSpinBox>(&inspector, "Sizes", "Axes title")->setValue(21);
        QCOMPARE(plot.view.axisTitleSize(2), 21);
        QCOMPARE(plot.view.axisTitleSize(0), 21);
        QCOMPARE(plot.view.titleSize(), field<kelvaraSpinBox>(&inspector, "Sizes", "Title")->value());
    }

    void returnInTitleWritesTitles()
    {
        Plot plot;
        kelvaraPlotViewInspectorSettings inspector;
        inspector.setView(&plot.view);
        QLineEdit *yAxis = field<QLineEdit>(&inspector, "Titles", "Y-axis");
        yAxis->setText("Price");
        // Typing alone must leave the view unchanged; the title is written when returnPressed()
        // arrives.
        QCOMPARE(plot.view.axisTitleY(), QString());
        emit yAxis->returnPressed();
        QCOMPARE(plot.view.axisTitleY(), QString("Price"));
    }

    void legendHideAndShowAtChosenPosition()
    {
        Plot plot;
        plot.run({"a", "b"});
        // The legend starts visible so that the click on box 0 below is a real change of state.
        plot.view.setLegendVisible(true);
        kelvaraPlotViewInspectorSettings inspector;
        inspector.setView(&plot.view);
        inspector.show();
        field<kelvaraComboBox>(&inspector, "Legend", "Position")->setCurrentIndex(1);
        QCOMPARE(plot.view.legendPosition(), 1);

        kelvaraCheckBoxGroup *state = field<kelvaraCheckBoxGroup>(&inspector, "Legend", "State");
        click(state, 0);
        QVERIFY(!plot.view.isLegendVisible());
        click(state, 1);
        QVERIFY(plot.view.isLegendVisible());
        // Hiding and showing must not put the legend back to its default position.
        QCOMPARE(plot.view.legendPosition(), 1);

        click(field<kelvaraCheckBoxGroup>(&inspector, "Grid", "State"), 1);
        QVERIFY(plot.view.isGridVisible());
    }

    // Only the second button emits colorChanged(), yet the first three curves must all end up with
    // the colours of their buttons, since the handler goes through the rows and not just the
    // sender.
    void colourChangeRewritesEveryCurveFromItsButton()
    {
        Plot plot;
        plot.run({"a", "b", "c"});
        kelvaraPlotViewInspectorSettings inspector;
        inspector.setView(&plot.view);
        colourRow(&inspector, 1)->setColor(QColor("#111111"));
        colourRow(&inspector, 3)->setColor(QColor("#333333"));
        // A curve of a new run that has no row yet keeps its colour.
        plot.curves.emplace_back(new kelvaraPlotCurve("d"));
        // Adding the curve without update() leaves four curves facing three rows, so the handler
        // must stop at the last row.
        plot.view << plot.curves.back().get();
        const QColor fourth = plot.curves.back()->color();

        colourRow(&inspector, 2)->setColor(QColor("#222222"));
        emit colourRow(&inspector, 2)->colorChanged(QColor("#222222"));
        const QList<kelvaraPlotCurve *> curves = plot.view.plotCurveList();
        QCOMPARE(curves.at(0)->color(), QColor("#111111"));
        QCOMPARE(curves.at(1)->color(), QColor("#222222"));
        QCOMPARE(curves.at(2)->color(), QColor("#333333"));
        QCOMPARE(curves.at(3)->color(), fourth);
    }

    void colourAndAlphaFieldsReachTheView()
    {
        Plot plot;
        plot.run({"a"});
        kelvaraPlotViewInspectorSettings inspector;
        inspector.setView(&plot.view);
        moxColorButton *background = field<moxColorButton>(&inspector, "Colors", "Background");
        background->setColor(QColor("#202020"));
        emit background->colorChanged(QColor("#202020"));
        QCOMPARE(plot.view.backgroundColor(), QColor("#202020"));
        // setValue() emits the change signal itself because the value differs; the colour button
        // above is signalled by hand.
        field<kelvaraSpinBox>(&inspector, "Curves color", "Alpha color area")->setValue(128);
        QCOMPARE(plot.view.alphaCurveAreaColor(), 128);
    }

    void nullOrOtherViewLeavesInspectorInert_data()
    {
        QTest::addColumn<bool>("chart");
        QTest::newRow("null") << false;
        QTest::newRow("chart view") << true;
    }
    void nullOrOtherViewLeavesInspectorInert()
    {
        QFETCH(bool, chart);
        kelvaraChartView other;
        kelvaraPlotViewInspectorSettings inspector;
        // The chart view is accepted as an argument but is not a plot view, so it must be treated
        // like null.
        inspector.setView(chart ? &other : nullptr);
        field<QLineEdit>(&inspector, "Titles", "Main")->setText("x");
        emit field<QLineEdit>(&inspector, "Titles", "Main")->returnPressed();
        // 9 differs from the initial 20, so the change handler really runs, with no plot view to
        // write to.
        field<kelvaraSpinBox>(&inspector, "Sizes", "Title")->setValue(9);
        inspector.update();
        inspector.updateCurves();
        QCOMPARE(section(&inspector, "Curves name")->numberOfRows(), 0);
        // A handler that wrote to the chart view would have left 9 here instead of its own title
        // size.
        QCOMPARE(other.titleSize(), 24);
    }

    void viewDeletedElsewhereLeavesInspectorInert()
    {
        // Kept on the heap so that the view can be destroyed before the inspector.
        auto plot = std::make_unique<Plot>();
        plot->run({"a", "b"});
        kelvaraPlotViewInspectorSettings inspector;
        inspector.setView(&plot->view);
        plot.reset();
        // The rows outlive the view, so their handlers still fire. There is nothing to compare:
        // the slot passes when none of these calls touches the deleted view or curves.
        field<kelvaraSpinBox>(&inspector, "Sizes", "Title")->setValue(9);
        emit nameRow(&inspector, 1)->editingFinished();
        emit colourRow(&inspector, 1)->colorChanged(Qt::red);
        inspector.update();
    }
};

QTEST_MAIN(tst_kelvaraPlotViewInspector)
#include "tst_kelvaraPlotViewInspector.moc"
