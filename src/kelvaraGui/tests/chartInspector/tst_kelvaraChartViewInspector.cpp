/*
 * Drives the chart inspector through its own fields and compares the result with the views it
 * edits. A test builds a view or a panel of charts, hands it to the inspector with setView(), then
 * finds fields by section and row label and changes them as a user would. Edits show up in the
 * charts or the panel, while update() takes the other direction and refreshes the inspector.
 * Visibility checks need show() first, because Qt reports a child of a hidden window as not
 * visible.
 */
#include "../inspectorFields.h"

#include <kelvaraGui/kelvaraChartViewInspectorSettings>
#include <kelvaraGui/kelvaraSpinBox>
#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraMultipleViews>
#include <kelvaraPlot/kelvaraMultipleViews_p.h>
#include <kelvaraPlot/kelvaraPlotGrid>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxCore/moxAbstractViewFactory>
#include <moxGui/moxColorButton>

#include <QLineEdit>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// A panel of charts titled after the given names; chart k has title size 18 + k, legend size 11 + k.
struct Panel
{
    // Declared before the vector, so it is destroyed after it: the charts are deleted while the
    // panel still exists.
    kelvaraMultipleViews panel;
    std::vector<std::unique_ptr<moxAbstractView>> views;

    // Three names give title sizes 18, 19, 20 and legend sizes 11, 12, 13. The values differ from
    // each other and from the panel's 25, so a field's value tells which view it was read from.
    explicit Panel(const QStringList &names)
    {
        panel.setTitle("Capacity");
        panel.setTitleSize(25);
        for (int k = 0; k < names.size(); ++k) {
            kelvaraChartView *chart = new kelvaraChartView;
            chart->setTitle(names.at(k));
            chart->setTitleSize(18 + k);
            chart->setLegendSize(11 + k);
            add(chart);
        }
    }
    void add(moxAbstractView *view)
    {
        // The vector becomes the owner first; the panel then gets the plain pointer. Indices in
        // the vector follow the order of adding.
        views.emplace_back(view);
        panel.addView(view);
    }
    // The cast is unchecked, so k must be the zero-based index of a view that is a chart. An index
    // past the end throws from at().
    kelvaraChartView *chart(int k) const { return static_cast<kelvaraChartView *>(views.at(k).get()); }
    int columns()
    {
        // The column count is read from the grid inside the panel's widget, so it reflects the
        // real layout and not a stored setting.
        return static_cast<kelvaraMultipleViewsPrivate *>(panel.widget())->grid->numberOfColumns();
    }
};

// Rows count from 1 while Panel::chart() counts from 0: row "Chart 2" belongs to chart(1).
QLineEdit *nameRow(QWidget *inspector, int j)
{
    return field<QLineEdit>(inspector, "Charts name", "Chart " + QString::number(j));
}

// A copy of the values a chart edit can change. Comparing two copies shows in one check that an
// edit changed these fields and no others among them.
struct ChartState
{
    QString title;
    int titleSize, legendSize;
    QColor background, foreground;
    static ChartState of(const kelvaraChartView &c)
    {
        return {c.title(), c.titleSize(), c.legendSize(), c.backgroundColor(), c.foregroundColor()};
    }
    bool operator==(const ChartState &o) const
    {
        return title == o.title && titleSize == o.titleSize && legendSize == o.legendSize &&
               background == o.background && foreground == o.foreground;
    }
};

} // namespace

class tst_kelvaraChartViewInspector : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the other tests; if a check fails here, Qt Test runs none of them.
    void initTestCase()
    {
        QVERIFY(kelvaraChartView::registered());
        QVERIFY(kelvaraMultipleViews::registered());
    }

    // Fields shared by the charts show the last chart's values: 18 + 2 = 20 and 11 + 2 = 13. The
    // first chart must still have size 18 at the end, which shows that loading 20 into the spin
    // box did not write it to the charts.
    void panelOfThreeShowsChartRowsAndSizes()
    {
        Panel p({"Coal", "Gas", "Wind"});
        kelvaraChartViewInspectorSettings inspector;
        inspector.setView(&p.panel);
        // Filled from the charts before the inspector is on screen.
        QCOMPARE(section(&inspector, "Charts name")->numberOfRows(), 3);
        QCOMPARE(nameRow(&inspector, 1)->text(), QString("Coal"));
        QCOMPARE(nameRow(&inspector, 3)->text(), QString("Wind"));
        QCOMPARE(field<kelvaraSpinBox>(&inspector, "Sizes", "Chart name")->value(), 20);
        QCOMPARE(field<kelvaraSpinBox>(&inspector, "Sizes", "Legend")->value(), 13);
        QCOMPARE(field<kelvaraSpinBox>(&inspector, "Sizes", "Title")->value(), 25);
        QCOMPARE(field<QLineEdit>(&inspector, "Title", "Main")->text(), QString("Capacity"));

        inspector.show();
        QVERIFY(section(&inspector, "Charts name")->isVisible());
        QVERIFY(section(&inspector, "Views")->isVisible());
        QVERIFY(rowShown(&inspector, "Sizes", "Chart name"));
        for (int j = 1; j <= 3; ++j)
            QVERIFY(rowShown(&inspector, "Charts name", "Chart " + QString::number(j)));
        // Nothing is written back by update().
        QCOMPARE(p.chart(0)->titleSize(), 18);
    }

    void panelOfOneHidesChartSections()
    {
        Panel p({"Coal"});
        kelvaraChartViewInspectorSettings inspector;
        inspector.setView(&p.panel);
        // Without this the negative checks below would pass for any section, as nothing is visible
        // before the window is.
        inspector.show();
        QVERIFY(!section(&inspector, "Charts name")->isVisible());
        QVERIFY(!section(&inspector, "Views")->isVisible());
        QVERIFY(!rowShown(&inspector, "Sizes", "Chart name"));
        QVERIFY(rowShown(&inspector, "Sizes", "Legend"));
    }

    // The panel holds Coal, a plot view and Gas. Gas is third in the panel but gets row 2, so rows
    // number the charts and not the positions in the panel.
    void otherViewTypesAreLeftOut()
    {
        Panel p({"Coal"});
        p.add(new kelvaraPlotView);
        kelvaraChartView *gas = new kelvaraChartView;
        gas->setTitle("Gas");
        p.add(gas);
        kelvaraChartViewInspectorSettings inspector;
        inspector.setView(&p.panel);
        QCOMPARE(section(&inspector, "Charts name")->numberOfRows(), 2);
        QCOMPARE(nameRow(&inspector, 2)->text(), QString("Gas"));
    }

    void typingInMainRetitlesPanelAtEveryKeystroke()
    {
        Panel p({"Coal", "Gas"});
        kelvaraChartViewInspectorSettings inspector;
        inspector.setView(&p.panel);
        inspector.show();
        QLineEdit *main = field<QLineEdit>(&inspector, "Title", "Main");
        // clear() emits textChanged but not textEdited, so the next check needs the inspector to
        // follow changes made by code as well as typing.
        main->clear();
        QCOMPARE(p.panel.title(), QString());
        QTest::keyClick(main, 'M');
        QCOMPARE(p.panel.title(), QString("M"));
        QTest::keyClick(main, 'W');
        QCOMPARE(p.panel.title(), QString("MW"));
    }

    void sizesGoToChartsOrPanel()
    {
        Panel p({"Coal", "Gas", "Wind"});
        kelvaraChartViewInspectorSettings inspector;
        inspector.setView(&p.panel);
        field<kelvaraSpinBox>(&inspector, "Sizes", "Chart name")->setValue(30);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(p.chart(k)->titleSize(), 30);
            // The legends began as 11, 12 and 13. Editing only the name size also gives each chart
            // the 13 shown in the legend field, so one edit writes both sizes.
            QCOMPARE(p.chart(k)->legendSize(), 13);
        }
        field<kelvaraSpinBox>(&inspector, "Sizes", "Title")->setValue(16);
        QCOMPARE(p.panel.titleSize(), 16);
        QCOMPARE(p.chart(0)->titleSize(), 30);

        moxColorButton *border = field<moxColorButton>(&inspector, "Colors", "Border");
        // The button and the signal carry the same colour, so the result is the same whether the
        // handler reads one or the other.
        border->setColor(QColor("#445566"));
        emit border->colorChanged(QColor("#445566"));
        QCOMPARE(p.panel.borderColor(), QColor("#445566"));
    }

    void chartNamesGoToChartsAndSurviveRun()
    {
        Panel p({"Coal", "Gas", "Wind"});
        kelvaraChartViewInspectorSettings inspector;
        inspector.setView(&p.panel);
        inspector.show();
        nameRow(&inspector, 2)->setText("Gas turbines");
        // setText() does not emit editingFinished; Qt sends it on Return or loss of focus, so the
        // test emits it itself.
        emit nameRow(&inspector, 2)->editingFinished();
        QCOMPARE(p.chart(1)->title(), QString("Gas turbines"));

        // The chart is renamed behind the inspector's back. After update(), an edit of an
        // unrelated field puts the typed name back, so the name entered in the inspector wins over
        // the chart's own title.
        p.chart(1)->setTitle("Gas");
        inspector.update();
        field<kelvaraSpinBox>(&inspector, "Sizes", "Legend")->setValue(12);
        QCOMPARE(p.chart(1)->title(), QString("Gas turbines"));
    }

    void columnsLayOutPanelAndAreNotReadBack()
    {
        Panel p({"Coal", "Gas", "Wind"});
        p.panel.setNumberOfColumnsOfViews(3);
        kelvaraChartViewInspectorSettings inspector;
        inspector.setView(&p.panel);
        kelvaraSpinBox *columns = field<kelvaraSpinBox>(&inspector, "Views", "Columns");
        // The panel was given 3 columns, yet the field starts at 1: the inspector does not read
        // the count from the panel.
        QCOMPARE(columns->value(), 1);
        QCOMPARE(columns->maximum(), 5);
        columns->setValue(2);
        QCOMPARE(p.columns(), 2);
        inspector.update();
        QCOMPARE(columns->value(), 2);
        QCOMPARE(p.columns(), 2);
    }

    void singleChartTakesOnlyItsFields()
    {
        kelvaraChartView chart;
        chart.setTitle("Park");
        chart.setTitleSize(22);
        chart.setLegendSize(14);
        kelvaraChartViewInspectorSettings inspector;
        inspector.setView(&chart);
        QCOMPARE(field<QLineEdit>(&inspector, "Title", "Main")->text(), QString("Park"));
        QCOMPARE(field<kelvaraSpinBox>(&inspector, "Sizes", "Title")->value(), 22);
        QCOMPARE(field<kelvaraSpinBox>(&inspector, "Sizes", "Legend")->value(), 14);

        field<QLineEdit>(&inspector, "Title", "Main")->setText("Plants");
        field<kelvaraSpinBox>(&inspector, "Sizes", "Legend")->setValue(18);
        moxColorButton *foreground = field<moxColorButton>(&inspector, "Colors", "Foreground");
        foreground->setColor(QColor("#00ff00"));
        emit foreground->colorChanged(QColor("#00ff00"));
        // The title size stays 22 because its field was not touched, and the white background is
        // expected although the test never sets it.
        const ChartState edited{"Plants", 22, 18, QColor(Qt::white), QColor("#00ff00")};
        QVERIFY(ChartState::of(chart) == edited);

        // Chart name size, border and columns concern a panel. With a single chart as the view,
        // changing them must leave the state as it was.
        field<kelvaraSpinBox>(&inspector, "Sizes", "Chart name")->setValue(33);
        moxColorButton *border = field<moxColorButton>(&inspector, "Colors", "Border");
        border->setColor(QColor("#ff0000"));
        emit border->colorChanged(QColor("#ff0000"));
        field<kelvaraSpinBox>(&inspector, "Views", "Columns")->setValue(3);
        QVERIFY(ChartState::of(chart) == edited);
        QCOMPARE(section(&inspector, "Charts name")->numberOfRows(), 0);
    }

    void editAfterFactoryRemovedChartsTouchesNoDeletedChart()
    {
        moxAbstractViewFactory *factory = moxAbstractViewFactory::instance();
        kelvaraMultipleViews *panel =
            dynamic_cast<kelvaraMultipleViews *>(factory->create("kelvaraMultipleViews", "portfolioCharts"));
        QVERIFY(panel);
        QStringList names;
        for (int k = 0; k < 3; ++k) {
            names << "portfolioChart" + QString::number(k);
            moxAbstractView *chart = factory->create("kelvaraChartView", names.last());
            QVERIFY(chart);
            panel->addView(chart);
        }
        kelvaraChartViewInspectorSettings inspector;
        inspector.setView(panel);
        inspector.show();

        // The portfolio panel's clear(): the charts go through the factory, the panel empties.
        for (const QString &name : names)
            factory->remove(name);
        panel->clear();

        // No update() has run since the charts were removed, so the inspector still has its three
        // name rows and the edits below go through handlers set up for deleted charts. The title
        // must still reach the panel, which does exist.
        QTest::keyClick(field<QLineEdit>(&inspector, "Title", "Main"), 'x');
        field<kelvaraSpinBox>(&inspector, "Sizes", "Chart name")->setValue(12);
        field<kelvaraSpinBox>(&inspector, "Sizes", "Legend")->setValue(12);
        nameRow(&inspector, 2)->setText("gone");
        emit nameRow(&inspector, 2)->editingFinished();
        field<kelvaraSpinBox>(&inspector, "Views", "Columns")->setValue(2);
        QCOMPARE(panel->title(), QString("x"));

        inspector.update();
        QVERIFY(!section(&inspector, "Charts name")->isVisible());
        factory->remove("portfolioCharts");
        // The panel itself gone: every edit does nothing.
        field<kelvaraSpinBox>(&inspector, "Sizes", "Title")->setValue(30);
        inspector.update();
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
        // Built for both data rows; in the null row it is never handed over, so its title check
        // matters only for the plot row.
        kelvaraPlotView other;
        kelvaraChartViewInspectorSettings inspector;
        inspector.setView(plot ? &other : nullptr);
        QTest::keyClick(field<QLineEdit>(&inspector, "Title", "Main"), 'x');
        field<kelvaraSpinBox>(&inspector, "Views", "Columns")->setValue(2);
        inspector.update();
        inspector.updateChartsName();
        QCOMPARE(other.title(), QString());
        QCOMPARE(section(&inspector, "Charts name")->numberOfRows(), 0);
    }
};

// Supplies main() with the application object the widgets need. The moc include follows because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_kelvaraChartViewInspector)
#include "tst_kelvaraChartViewInspector.moc"
