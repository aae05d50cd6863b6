/*
 * Moves titles, sizes, legend, grid and colours, and the name and colour of the curves, between a
 * 2D plot view and the form. setView() leads to update(), which loads the fields with ready false,
 * then sets it true and calls updateView() to write them back. updateView() also runs on edits and
 * ends in updateCurves(), which keeps rows 1 to n in step with curves 0 to n - 1. Edits in a curve
 * row bypass updateView() and ready: they go directly to the curves through updateCurveName() and
 * updateCurvesColor().
 */
#include "kelvaraPlotViewInspectorSettings.h"
#include "kelvaraPlotViewInspectorSettings_p.h"

#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraSpinBox>

#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxGui/moxColorButton>

namespace {

const QString curveRow = QStringLiteral("Curve ");
// The bottom axis of a Qwt plot.
const int axisX = 2;

} // namespace

// The sections for the curves start without curve rows; updateCurves() adds them once a view has
// curves. The other fields are fixed and share the slot updateView().
kelvaraPlotViewInspectorSettings::kelvaraPlotViewInspectorSettings(QWidget *parent)
    : kelvaraAbstractViewInspectorSettings(parent), d(new kelvaraPlotViewInspectorSettingsPrivate)
{
    d->mainTitle = newTitleField();
    d->axisTitleX = newTitleField();
    d->axisTitleY = newTitleField();
    d->titleSize = newSizeField(8, 25, 20);
    d->axesTitleSize = newSizeField(8, 25, 15);
    d->legendSize = newSizeField(8, 25, 20);
    d->gridState = newStateField(false);
    d->legendState = newStateField(true);
    // updateView() casts the index, from 0 for "Right" to 3 for "Top", to LegendPosition, so the
    // entries must keep the order of that enum.
    d->legendPosition = new kelvaraComboBox(QStringList() << "Right"
                                                          << "Bottom"
                                                          << "Left"
                                                          << "Top");
    d->alphaCurveAreaColor = newSizeField(0, 255, 0, QString());
    d->background = new moxColorButton;
    d->foreground = new moxColorButton;

    kelvaraGroupBox *titles = new kelvaraGroupBox("Titles", 2);
    titles->addRow("Main", d->mainTitle);
    titles->addRow("X-axis", d->axisTitleX);
    titles->addRow("Y-axis", d->axisTitleY);
    kelvaraGroupBox *sizes = new kelvaraGroupBox("Sizes", 2);
    sizes->addRow("Title", d->titleSize);
    sizes->addRow("Axes title", d->axesTitleSize);
    sizes->addRow("Legend", d->legendSize);
    kelvaraGroupBox *grid = new kelvaraGroupBox("Grid", 2);
    grid->addRow("State", d->gridState);
    kelvaraGroupBox *legend = new kelvaraGroupBox("Legend", 2);
    legend->addRow("State", d->legendState);
    legend->addRow("Position", d->legendPosition);
    d->curvesName = new kelvaraGroupBox("Curves name", 2);
    d->curvesColor = new kelvaraGroupBox("Curves color", 2);
    // This extra row makes the colour section longer than the name section. Curve rows are
    // therefore found by tag, not by position, and counted in curvesName.
    d->curvesColor->addRow("Alpha color area", d->alphaCurveAreaColor);
    kelvaraGroupBox *colors = new kelvaraGroupBox("Colors", 2);
    colors->addRow("Background", d->background);
    colors->addRow("Foreground", d->foreground);
    d->sections = {titles, sizes, grid, legend, d->curvesName, d->curvesColor, colors};
    setSections(d->sections);

    const auto valueChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    // The titles wait for Return, but updateView() writes every field, so text typed without
    // Return goes along with the next change elsewhere in the form.
    connect(d->mainTitle, &QLineEdit::returnPressed, this, &kelvaraPlotViewInspectorSettings::updateView);
    connect(d->axisTitleX, &QLineEdit::returnPressed, this, &kelvaraPlotViewInspectorSettings::updateView);
    connect(d->axisTitleY, &QLineEdit::returnPressed, this, &kelvaraPlotViewInspectorSettings::updateView);
    connect(d->titleSize, valueChanged, this, &kelvaraPlotViewInspectorSettings::updateView);
    connect(d->axesTitleSize, valueChanged, this, &kelvaraPlotViewInspectorSettings::updateView);
    connect(d->legendSize, valueChanged, this, &kelvaraPlotViewInspectorSettings::updateView);
    connect(d->gridState, &kelvaraCheckBoxGroup::checkBoxClicked, this,
            &kelvaraPlotViewInspectorSettings::updateView);
    connect(d->legendState, &kelvaraCheckBoxGroup::checkBoxClicked, this,
            &kelvaraPlotViewInspectorSettings::updateView);
    connect(d->legendPosition, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &kelvaraPlotViewInspectorSettings::updateView);
    connect(d->alphaCurveAreaColor, valueChanged, this, &kelvaraPlotViewInspectorSettings::updateView);
    connect(d->background, &moxColorButton::colorChanged, this,
            &kelvaraPlotViewInspectorSettings::updateView);
    connect(d->foreground, &moxColorButton::colorChanged, this,
            &kelvaraPlotViewInspectorSettings::updateView);
}

kelvaraPlotViewInspectorSettings::~kelvaraPlotViewInspectorSettings()
{
    delete d;
}

void kelvaraPlotViewInspectorSettings::setView(moxAbstractView *view)
{
    // Null when the view is of another class; the guards in update(), updateView() and the curve
    // methods then make them return at once.
    d->view = dynamic_cast<kelvaraPlotView *>(view);
    update();
}

void kelvaraPlotViewInspectorSettings::update()
{
    if (!d->view)
        return;
    // Stays false over all the setters: the spin boxes and the legend position emit as their
    // values change, and updateView() would then write fields not yet loaded over the view's own
    // values.
    d->ready = false;
    kelvaraPlotView *view = d->view;
    setMainTitle(view->title());
    setAxisTitleX(view->axisTitleX());
    setAxisTitleY(view->axisTitleY());
    setTitleSize(view->titleSize());
    // One field serves both axes: the bottom axis is read here and updateView() writes the value
    // to X and Y. With 15 at the bottom and 12 at the left, both are 15 after update().
    setAxesTitleSize(view->axisTitleSize(axisX));
    setLegendVisible(view->isLegendVisible());
    setLegendSize(view->legendSize());
    setLegendPosition(view->legendPosition());
    setGridVisible(view->isGridVisible());
    setAlphaCurveAreaColor(int(view->alphaCurveAreaColor()));
    setBackgroundColor(view->backgroundColor());
    setForegroundColor(view->foregroundColor());
    updateCurves();
    // Must be true before the call below, or updateView() would return at once. The write-back
    // brings the view in line with the form, for example where a spin box clamped a value, and
    // runs updateCurves() a second time.
    d->ready = true;
    updateView();
}

void kelvaraPlotViewInspectorSettings::updateView()
{
    if (!d->view || !d->ready)
        return;
    kelvaraPlotView *view = d->view;
    view->setTitle(d->mainTitle->text());
    view->setAxisTitleX(d->axisTitleX->text());
    view->setAxisTitleY(d->axisTitleY->text());
    view->setTitleSize(d->titleSize->value());
    view->setAxisTitleSizeX(d->axesTitleSize->value());
    view->setAxisTitleSizeY(d->axesTitleSize->value());
    // State first: showing the legend puts it on the right, the position then moves it.
    view->setLegendVisible(d->legendState->checkedId() != 0);
    view->setLegendSize(d->legendSize->value());
    view->setLegendPosition(kelvaraPlotView::LegendPosition(d->legendPosition->currentIndex()));
    view->setGridVisible(d->gridState->checkedId() != 0);
    view->setAlphaCurveAreaColor(d->alphaCurveAreaColor->value());
    view->setBackgroundColor(d->background->color());
    view->setForegroundColor(d->foreground->color());
    // Also adjusts the rows if the view has gained or lost curves since the last call.
    updateCurves();
}

// Works in one of two directions. When the leading visible rows number exactly n, the fields win
// and are written to the curves. Otherwise the curves win, and rows are hidden, refilled or added
// until there is one per curve: 4 rows and 2 curves hide rows 3 and 4 and reload 1 and 2, while 2
// rows and 3 curves reload both and add row 3.
void kelvaraPlotViewInspectorSettings::updateCurves()
{
    if (!d->view)
        return;
    const QList<kelvaraPlotCurve *> curves = d->view->plotCurveList();
    const int n = curves.size();
    const int r = d->curvesName->numberOfRows();
    // Only the two sections go out of sight; their rows and contents stay.
    if (n == 0) {
        d->curvesName->hide();
        d->curvesColor->hide();
        return;
    }
    d->curvesName->show();
    d->curvesColor->show();

    // Rows on screen that match the curves one for one carry the user's names and colours to a new run.
    if (leadingVisibleRows(d->curvesName, curveRow) == n) {
        for (int k = 0; k < n; ++k) {
            updateCurveName(k);
            updateCurveColor(k);
        }
        return;
    }

    // Surplus rows, such as 3 and 4 for n = 2 and r = 4. clear() does not emit editingFinished, so
    // emptying a row renames no curve.
    for (int j = n + 1; j <= r; ++j) {
        QWidget *name = d->curvesName->fieldFromTag(rowTag(curveRow, j));
        d->curvesName->setVisibleRow(name, false);
        if (QLineEdit *edit = qobject_cast<QLineEdit *>(name))
            edit->clear();
        d->curvesColor->setVisibleRow(d->curvesColor->fieldFromTag(rowTag(curveRow, j)), false);
    }
    // Reuses the rows already made, from 1 to the smaller of n and r. Their connections stay valid
    // because row j stands for curve j - 1 whatever curves the view holds.
    for (int j = 1; j <= qMin(n, r); ++j) {
        kelvaraPlotCurve *curve = curves.at(j - 1);
        QWidget *name = d->curvesName->fieldFromTag(rowTag(curveRow, j));
        QWidget *colour = d->curvesColor->fieldFromTag(rowTag(curveRow, j));
        d->curvesName->setVisibleRow(name, true);
        d->curvesColor->setVisibleRow(colour, true);
        if (QLineEdit *edit = qobject_cast<QLineEdit *>(name))
            setText(edit, curve->title());
        if (moxColorButton *button = qobject_cast<moxColorButton *>(colour))
            button->setColor(curve->color());
    }
    // Runs only when there are more curves than rows made so far: n = 5 and r = 3 add rows 4 and
    // 5.
    for (int j = r + 1; j <= n; ++j) {
        kelvaraPlotCurve *curve = curves.at(j - 1);
        kelvaraLineEdit *name = newTitleField();
        setText(name, curve->title());
        d->curvesName->addRow(rowTag(curveRow, j), name, QString(), 0, fieldWidth);
        // j is captured by value, which ties the row to its index for good. editingFinished comes
        // on Return and also on leaving the field, so a curve name, unlike the titles, needs no
        // Return.
        connect(name, &QLineEdit::editingFinished, this, [this, j]() { updateCurveName(j - 1); });
        moxColorButton *colour = new moxColorButton;
        // Set before the connect below, so that the first colour cannot start updateCurvesColor()
        // while the row is still being built.
        colour->setColor(curve->color());
        d->curvesColor->addRow(rowTag(curveRow, j), colour, QString(), 0, fieldWidth);
        connect(colour, &moxColorButton::colorChanged, this,
                &kelvaraPlotViewInspectorSettings::updateCurvesColor);
        // Shown with the section at once, not when the layout gets round to it.
        d->curvesName->setVisibleRow(name, true);
        d->curvesColor->setVisibleRow(colour, true);
    }
}

// Looks the curve up by position on each call, since the rows hold no curve pointers that could
// outlive their curves.
void kelvaraPlotViewInspectorSettings::updateCurveName(int index)
{
    if (!d->view)
        return;
    const QList<kelvaraPlotCurve *> curves = d->view->plotCurveList();
    // Rows count from 1, so index 0 is row 1. qobject_cast passes a null field on as null, and the
    // test below catches a missing row together with a bad index.
    QLineEdit *name = qobject_cast<QLineEdit *>(d->curvesName->fieldFromTag(rowTag(curveRow, index + 1)));
    if (index < 0 || index >= curves.size() || !name)
        return;
    curves.at(index)->setTitle(name->text());
}

// Serves both the button signal, through updateCurvesColor(), and the pass in updateCurves() that
// writes the rows to the curves.
void kelvaraPlotViewInspectorSettings::updateCurveColor(int index)
{
    if (!d->view)
        return;
    const QList<kelvaraPlotCurve *> curves = d->view->plotCurveList();
    moxColorButton *colour =
        qobject_cast<moxColorButton *>(d->curvesColor->fieldFromTag(rowTag(curveRow, index + 1)));
    if (index < 0 || index >= curves.size() || !colour)
        return;
    curves.at(index)->setColor(colour->color());
    d->view->update();
}

void kelvaraPlotViewInspectorSettings::updateCurvesColor(const QColor &colour)
{
    Q_UNUSED(colour)
    if (!d->view)
        return;
    // colorChanged does not tell which row it came from, hence the pass over all of them. Counting
    // curves rather than rows leaves hidden surplus rows out.
    const int n = d->view->plotCurveList().size();
    for (int i = 0; i < n; ++i)
        updateCurveColor(i);
}

// Setting the text of a QLineEdit does not emit returnPressed, so a title set from code waits for
// the next updateView().
void kelvaraPlotViewInspectorSettings::setMainTitle(const QString &text)
{
    setText(d->mainTitle, text);
}

void kelvaraPlotViewInspectorSettings::setAxisTitleX(const QString &text)
{
    setText(d->axisTitleX, text);
}

void kelvaraPlotViewInspectorSettings::setAxisTitleY(const QString &text)
{
    setText(d->axisTitleY, text);
}

void kelvaraPlotViewInspectorSettings::setTitleSize(int size)
{
    d->titleSize->setValue(size);
}

// Stands for both axes, as updateView() writes this field to X and Y.
void kelvaraPlotViewInspectorSettings::setAxesTitleSize(int size)
{
    d->axesTitleSize->setValue(size);
}

void kelvaraPlotViewInspectorSettings::setLegendSize(int size)
{
    d->legendSize->setValue(size);
}

void kelvaraPlotViewInspectorSettings::setLegendVisible(bool visible)
{
    setState(d->legendState, visible);
}

// The position is an index into the entries, so 1 selects "Bottom". Outside update() a change goes
// on to the view through currentIndexChanged.
void kelvaraPlotViewInspectorSettings::setLegendPosition(int position)
{
    d->legendPosition->setCurrentIndex(position);
}

void kelvaraPlotViewInspectorSettings::setGridVisible(bool visible)
{
    setState(d->gridState, visible);
}

// Outside update() a changed value emits valueChanged, and updateView() then writes the whole form
// to the view, curve rows included.
void kelvaraPlotViewInspectorSettings::setAlphaCurveAreaColor(int alpha)
{
    d->alphaCurveAreaColor->setValue(alpha);
}

void kelvaraPlotViewInspectorSettings::setBackgroundColor(const QColor &colour)
{
    d->background->setColor(colour);
}

void kelvaraPlotViewInspectorSettings::setForegroundColor(const QColor &colour)
{
    d->foreground->setColor(colour);
}
