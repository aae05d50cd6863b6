/*
 * Edits the titles, sizes and colours of one chart, or of a panel of charts together. setView()
 * chooses between the two by the view's type and calls update(), which fills the fields; a change
 * in a field then runs updateView(), which writes the fields back to the view. The ready flag
 * keeps the two directions apart, as filling a field can fire its change signal. For a panel with
 * two or more charts, updateChartsName() keeps a name row per chart; these rows and the column
 * number have slots of their own.
 */
#include "kelvaraChartViewInspectorSettings.h"
#include "kelvaraChartViewInspectorSettings_p.h"

#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraSpinBox>

#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraMultipleViews>
#include <moxGui/moxColorButton>

namespace {

// The closing blank is part of the tag: rowTag() adds just the number, giving "Chart 1".
const QString chartRow = QStringLiteral("Chart ");

} // namespace

kelvaraChartViewInspectorSettings::kelvaraChartViewInspectorSettings(QWidget *parent)
    : kelvaraAbstractViewInspectorSettings(parent), d(new kelvaraChartViewInspectorSettingsPrivate)
{
    d->mainTitle = newTitleField();
    d->titleSize = newSizeField(15, 35, 20);
    d->chartNameSize = newSizeField(10, 35, 17);
    d->legendSize = newSizeField(10, 20, 15);
    d->background = new moxColorButton;
    d->foreground = new moxColorButton;
    d->border = new moxColorButton;
    d->columns = newSizeField(1, 5, 1, QString());

    kelvaraGroupBox *title = new kelvaraGroupBox("Title", 2);
    title->addRow("Main", d->mainTitle);
    d->sizes = new kelvaraGroupBox("Sizes", 2);
    d->sizes->addRow("Title", d->titleSize);
    d->sizes->addRow("Chart name", d->chartNameSize);
    d->sizes->addRow("Legend", d->legendSize);
    d->chartsName = new kelvaraGroupBox("Charts name", 2);
    kelvaraGroupBox *colors = new kelvaraGroupBox("Colors", 2);
    colors->addRow("Background", d->background);
    colors->addRow("Foreground", d->foreground);
    colors->addRow("Border", d->border);
    d->views = new kelvaraGroupBox("Views", 2);
    d->views->addRow("Columns", d->columns);
    d->sections = {title, d->sizes, d->chartsName, colors, d->views};
    setSections(d->sections);

    const auto valueChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    connect(d->mainTitle, &QLineEdit::textChanged, this, &kelvaraChartViewInspectorSettings::updateView);
    connect(d->titleSize, valueChanged, this, &kelvaraChartViewInspectorSettings::updateView);
    connect(d->chartNameSize, valueChanged, this, &kelvaraChartViewInspectorSettings::updateView);
    connect(d->legendSize, valueChanged, this, &kelvaraChartViewInspectorSettings::updateView);
    connect(d->background, &moxColorButton::colorChanged, this,
            &kelvaraChartViewInspectorSettings::updateView);
    connect(d->foreground, &moxColorButton::colorChanged, this,
            &kelvaraChartViewInspectorSettings::updateView);
    connect(d->border, &moxColorButton::colorChanged, this, &kelvaraChartViewInspectorSettings::updateView);
    // The column number has its own slot, so edits of the other fields do not set it again on the
    // panel.
    connect(d->columns, valueChanged, this, &kelvaraChartViewInspectorSettings::updateNumberOfColumnsOfViews);
}

kelvaraChartViewInspectorSettings::~kelvaraChartViewInspectorSettings()
{
    delete d;
}

// A view that is neither a panel nor a chart leaves both bindings empty, and update() then returns
// without touching the fields.
void kelvaraChartViewInspectorSettings::setView(moxAbstractView *view)
{
    d->panel = dynamic_cast<kelvaraMultipleViews *>(view);
    // Keeps the kind of binding apart from the pointer: once the panel is gone, update() and
    // updateView() stop instead of taking the path for a single chart.
    d->boundToPanel = d->panel != nullptr;
    d->charts.clear();
    if (!d->panel) {
        if (kelvaraChartView *chart = dynamic_cast<kelvaraChartView *>(view))
            d->charts.append(chart);
    }
    update();
}

void kelvaraChartViewInspectorSettings::update()
{
    if (d->boundToPanel) {
        if (!d->panel)
            return;
        // Follows charts added after setView; views of other types are left out.
        d->charts.clear();
        for (moxAbstractView *view : d->panel->views()) {
            if (kelvaraChartView *chart = dynamic_cast<kelvaraChartView *>(view))
                d->charts.append(chart);
        }
    } else if (d->charts.isEmpty() || !d->charts.first()) {
        return;
    }
    // The setters below can fire change signals; without this, the first one would run
    // updateView() and write fields not yet filled over the view's values.
    d->ready = false;

    if (d->panel) {
        setMainTitle(d->panel->title());
        setTitleSize(d->panel->titleSize());
        // The charts share these two fields, so the last chart's sizes remain: legend sizes 12 and
        // 16 show 16. The next edit then gives that size to all of them.
        for (const QPointer<kelvaraChartView> &chart : qAsConst(d->charts)) {
            setChartNameSize(chart->titleSize());
            setLegendSize(chart->legendSize());
        }
        setBackgroundColor(d->panel->backgroundColor());
        setForegroundColor(d->panel->foregroundColor());
        setBorderColor(d->panel->borderColor());
        updateChartsName();
    } else {
        kelvaraChartView *chart = d->charts.first();
        setMainTitle(chart->title());
        setTitleSize(chart->titleSize());
        setLegendSize(chart->legendSize());
        setBackgroundColor(chart->backgroundColor());
        setForegroundColor(chart->foregroundColor());
    }
    d->ready = true;
}

void kelvaraChartViewInspectorSettings::updateView()
{
    if (!d->ready)
        return;
    if (d->boundToPanel) {
        if (!d->panel)
            return;
        kelvaraMultipleViews *panel = d->panel;
        panel->setTitle(d->mainTitle->text());
        // For a panel, "Title" sizes the panel's title and "Chart name" the charts' titles; for a
        // single chart, "Title" sizes the chart's own title.
        panel->setTitleSize(d->titleSize->value());
        for (const QPointer<kelvaraChartView> &chart : qAsConst(d->charts)) {
            if (!chart)
                continue;
            chart->setTitleSize(d->chartNameSize->value());
            chart->setLegendSize(d->legendSize->value());
            chart->setBackgroundColor(d->background->color());
            chart->setForegroundColor(d->foreground->color());
        }
        panel->setBackgroundColor(d->background->color());
        panel->setForegroundColor(d->foreground->color());
        panel->setBorderColor(d->border->color());
        updateChartsName();
        return;
    }
    if (d->charts.isEmpty() || !d->charts.first())
        return;
    kelvaraChartView *chart = d->charts.first();
    chart->setTitle(d->mainTitle->text());
    chart->setTitleSize(d->titleSize->value());
    chart->setLegendSize(d->legendSize->value());
    chart->setBackgroundColor(d->background->color());
    chart->setForegroundColor(d->foreground->color());
}

// Matches the name rows to the charts. Rows are added, hidden and shown again but not removed, so
// there can be more rows (r) than charts (n).
void kelvaraChartViewInspectorSettings::updateChartsName()
{
    const int n = d->charts.size();
    const int r = d->chartsName->numberOfRows();
    if (n <= 1) {
        d->chartsName->hide();
        d->sizes->setVisibleRow(d->chartNameSize, false);
        d->views->hide();
        return;
    }
    d->chartsName->show();
    d->sizes->setVisibleRow(d->chartNameSize, true);
    d->views->show();

    // Rows on screen that match the charts one for one carry the user's names to a new run.
    if (leadingVisibleRows(d->chartsName, chartRow) == n) {
        // Here the rows win over the charts' own titles. While the inspector is not on screen the
        // row count is 0, so the titles are read from the charts below instead.
        for (int k = 0; k < n; ++k)
            updateChartName(k);
        return;
    }

    // With r = 4 and n = 2, rows 3 and 4 are hidden and emptied, and rows 1 and 2 refilled. With r
    // = 2 and n = 4, rows 1 and 2 are refilled, and rows 3 and 4 created.
    for (int j = n + 1; j <= r; ++j) {
        QWidget *name = d->chartsName->fieldFromTag(rowTag(chartRow, j));
        d->chartsName->setVisibleRow(name, false);
        if (QLineEdit *edit = qobject_cast<QLineEdit *>(name))
            edit->clear();
    }
    for (int j = 1; j <= qMin(n, r); ++j) {
        QWidget *name = d->chartsName->fieldFromTag(rowTag(chartRow, j));
        d->chartsName->setVisibleRow(name, true);
        const QPointer<kelvaraChartView> &chart = d->charts.at(j - 1);
        if (QLineEdit *edit = qobject_cast<QLineEdit *>(name))
            setText(edit, chart ? chart->title() : QString());
    }
    for (int j = r + 1; j <= n; ++j) {
        const QPointer<kelvaraChartView> &chart = d->charts.at(j - 1);
        kelvaraLineEdit *name = newTitleField();
        setText(name, chart ? chart->title() : QString());
        d->chartsName->addRow(rowTag(chartRow, j), name, QString(), 0, fieldWidth);
        // Connected once, when the row is made, since later runs reuse it. The lambda holds a
        // position, not a chart, so the row names whichever chart stands there when the edit ends.
        connect(name, &QLineEdit::editingFinished, this, [this, j]() { updateChartName(j - 1); });
        // Shown with the section at once, not when the layout gets round to it.
        d->chartsName->setVisibleRow(name, true);
    }
}

// The index counts from 0 and the row tags from 1: index 2 reads "Chart 3". The range test matters
// because rows can outnumber the charts.
void kelvaraChartViewInspectorSettings::updateChartName(int index)
{
    if (index < 0 || index >= d->charts.size())
        return;
    kelvaraChartView *chart = d->charts.at(index);
    QLineEdit *name = qobject_cast<QLineEdit *>(d->chartsName->fieldFromTag(rowTag(chartRow, index + 1)));
    if (!chart || !name)
        return;
    chart->setTitle(name->text());
    chart->update();
}

void kelvaraChartViewInspectorSettings::updateNumberOfColumnsOfViews(int columns)
{
    if (d->panel && !d->charts.isEmpty())
        d->panel->setNumberOfColumnsOfViews(columns);
}

// Called outside update() while ready is set, a new text fires textChanged and so reaches the view
// through updateView(); the size setters below work the same way.
void kelvaraChartViewInspectorSettings::setMainTitle(const QString &text)
{
    setText(d->mainTitle, text);
}

void kelvaraChartViewInspectorSettings::setTitleSize(int size)
{
    d->titleSize->setValue(size);
}

void kelvaraChartViewInspectorSettings::setChartNameSize(int size)
{
    d->chartNameSize->setValue(size);
}

void kelvaraChartViewInspectorSettings::setLegendSize(int size)
{
    d->legendSize->setValue(size);
}

void kelvaraChartViewInspectorSettings::setBackgroundColor(const QColor &colour)
{
    d->background->setColor(colour);
}

void kelvaraChartViewInspectorSettings::setForegroundColor(const QColor &colour)
{
    d->foreground->setColor(colour);
}

// The border colour is exchanged only with a panel; for a single chart this field has no effect.
void kelvaraChartViewInspectorSettings::setBorderColor(const QColor &colour)
{
    d->border->setColor(colour);
}
