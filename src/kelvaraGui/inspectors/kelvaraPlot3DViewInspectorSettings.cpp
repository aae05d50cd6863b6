/*
 * Moves the titles, sizes, states and colours of a 3D plot view between the view and the form's
 * fields. setView() stores the view and calls update(), which loads every field from it. An edit
 * goes the other way through updateView(), which writes all the fields at once. The ready flag
 * keeps the two paths apart: update() lowers it while it fills the fields, so their signals do not
 * write half-loaded values back. Without a view neither path does anything.
 */
#include "kelvaraPlot3DViewInspectorSettings.h"
#include "kelvaraPlot3DViewInspectorSettings_p.h"

#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include <kelvaraGui/kelvaraSpinBox>

#include <kelvaraPlot/kelvaraPlot3DView>
#include <moxGui/moxColorButton>

// Creates the fields, places them in sections, then connects them all to the one slot
// updateView(). The initial values last only until update() loads a view; as d->view is null until
// setView(), no field signal can write to a view before that.
kelvaraPlot3DViewInspectorSettings::kelvaraPlot3DViewInspectorSettings(QWidget *parent)
    : kelvaraAbstractViewInspectorSettings(parent), d(new kelvaraPlot3DViewInspectorSettingsPrivate)
{
    d->mainTitle = newTitleField();
    d->axisTitleX = newTitleField();
    d->axisTitleY = newTitleField();
    d->axisTitleZ = newTitleField();
    d->legendTitle = newTitleField();
    d->titleSize = newSizeField(8, 25, 20);
    d->axesTitleSize = newSizeField(8, 25, 15);
    d->legendSize = newSizeField(8, 25, 20);
    d->boxState = newStateField(false);
    d->legendState = newStateField(true);
    d->background = new moxColorButton;
    d->foreground = new moxColorButton;
    // updateView() casts the index to LegendOrientation, so the entries must keep the order of
    // that enum. No section takes this field, hence the inspector is its parent and deletes it.
    d->legendOrientation = new kelvaraComboBox(QStringList() << "BottomRight"
                                                             << "LeftRight",
                                               this);
    d->legendOrientation->setObjectName("legendOrientation");
    d->legendOrientation->hide();

    kelvaraGroupBox *titles = new kelvaraGroupBox("Titles", 2);
    titles->addRow("Main", d->mainTitle);
    titles->addRow("X-axis", d->axisTitleX);
    titles->addRow("Y-axis", d->axisTitleY);
    titles->addRow("Z-axis", d->axisTitleZ);
    titles->addRow("Legend", d->legendTitle);
    kelvaraGroupBox *sizes = new kelvaraGroupBox("Sizes", 2);
    sizes->addRow("Title", d->titleSize);
    sizes->addRow("Axes title", d->axesTitleSize);
    sizes->addRow("Legend", d->legendSize);
    kelvaraGroupBox *box = new kelvaraGroupBox("Box", 2);
    box->addRow("State", d->boxState);
    kelvaraGroupBox *legend = new kelvaraGroupBox("Legend", 2);
    legend->addRow("State", d->legendState);
    kelvaraGroupBox *colors = new kelvaraGroupBox("Colors", 2);
    colors->addRow("Background", d->background);
    colors->addRow("Foreground", d->foreground);
    d->sections = {titles, sizes, box, legend, colors};
    setSections(d->sections);

    // In Qt 5 valueChanged has an int and a string form, so the int one has to be picked out.
    // Title fields answer to Return alone, yet updateView() writes every field: a title typed
    // without Return reaches the view with the next change of a size or colour.
    const auto valueChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    for (QLineEdit *field : {static_cast<QLineEdit *>(d->mainTitle), static_cast<QLineEdit *>(d->axisTitleX),
                             static_cast<QLineEdit *>(d->axisTitleY), static_cast<QLineEdit *>(d->axisTitleZ),
                             static_cast<QLineEdit *>(d->legendTitle)})
        connect(field, &QLineEdit::returnPressed, this, &kelvaraPlot3DViewInspectorSettings::updateView);
    for (QSpinBox *field : {static_cast<QSpinBox *>(d->titleSize), static_cast<QSpinBox *>(d->axesTitleSize),
                            static_cast<QSpinBox *>(d->legendSize)})
        connect(field, valueChanged, this, &kelvaraPlot3DViewInspectorSettings::updateView);
    connect(d->boxState, &kelvaraCheckBoxGroup::checkBoxClicked, this,
            &kelvaraPlot3DViewInspectorSettings::updateView);
    connect(d->legendState, &kelvaraCheckBoxGroup::checkBoxClicked, this,
            &kelvaraPlot3DViewInspectorSettings::updateView);
    connect(d->background, &moxColorButton::colorChanged, this,
            &kelvaraPlot3DViewInspectorSettings::updateView);
    connect(d->foreground, &moxColorButton::colorChanged, this,
            &kelvaraPlot3DViewInspectorSettings::updateView);
    connect(d->legendOrientation, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &kelvaraPlot3DViewInspectorSettings::updateView);
}

kelvaraPlot3DViewInspectorSettings::~kelvaraPlot3DViewInspectorSettings()
{
    // Frees the struct alone; its QPointer does not own the view.
    delete d;
}

void kelvaraPlot3DViewInspectorSettings::setView(moxAbstractView *view)
{
    // A null view, or one of another class, gives null here. update() then returns early, so the
    // fields go on showing the former values, and updateView() writes nothing.
    d->view = dynamic_cast<kelvaraPlot3DView *>(view);
    update();
}

void kelvaraPlot3DViewInspectorSettings::update()
{
    if (!d->view)
        return;
    // QSpinBox::setValue() emits valueChanged when the value differs. If the field holds 20 and
    // the view 18, setTitleSize(18) would run updateView() at once and put the old axis and legend
    // sizes into the view before the lines below have read them. With ready false that call
    // returns.
    d->ready = false;
    kelvaraPlot3DView *view = d->view;
    setMainTitle(view->title());
    setAxisTitleX(view->axisTitleX());
    setAxisTitleY(view->axisTitleY());
    setAxisTitleZ(view->axisTitleZ());
    setLegendTitle(view->legendTitle());
    setTitleSize(view->titleSize());
    setAxesTitleSize(view->axisTitleSize());
    setLegendSize(view->legendSize());
    setLegendVisible(view->isLegendVisible());
    setLegendOrientation(view->legendOrientation());
    setBoxVisible(view->isBoxVisible());
    setBackgroundColor(view->backgroundColor());
    setForegroundColor(view->foregroundColor());
    // Nothing was written back to the view above. If a spin box had to clamp a size to its range,
    // field and view differ until the next edit, when updateView() writes the clamped value.
    view->update();
    d->ready = true;
}

// Rewrites the whole set whichever field changed, so one slot serves them all and needs no sender.
void kelvaraPlot3DViewInspectorSettings::updateView()
{
    if (!d->view || !d->ready)
        return;
    kelvaraPlot3DView *view = d->view;
    view->setTitle(d->mainTitle->text());
    view->setAxisTitleX(d->axisTitleX->text());
    view->setAxisTitleY(d->axisTitleY->text());
    view->setAxisTitleZ(d->axisTitleZ->text());
    view->setLegendTitle(d->legendTitle->text());
    view->setTitleSize(d->titleSize->value());
    view->setAxisTitleSize(d->axesTitleSize->value());
    view->setLegendSize(d->legendSize->value());
    // Id 0 alone stands for off; any other id shows the legend. The box below follows the same
    // rule.
    view->setLegendVisible(d->legendState->checkedId() != 0);
    // currentIndex() is -1 when nothing is selected, as after setCurrentIndex(2) on this box of
    // two entries. qMax turns that into 0, so the cast gets no negative value.
    view->setLegendOrientation(
        kelvaraPlot3DView::LegendOrientation(qMax(0, d->legendOrientation->currentIndex())));
    view->setBoxVisible(d->boxState->checkedId() != 0);
    view->setBackgroundColor(d->background->color());
    view->setForegroundColor(d->foreground->color());
    view->update();
}

// Setting the text of a QLineEdit does not emit returnPressed, so a title set from code reaches
// the view only with the next updateView(). The other title setters work alike.
void kelvaraPlot3DViewInspectorSettings::setMainTitle(const QString &text)
{
    setText(d->mainTitle, text);
}

void kelvaraPlot3DViewInspectorSettings::setAxisTitleX(const QString &text)
{
    setText(d->axisTitleX, text);
}

void kelvaraPlot3DViewInspectorSettings::setAxisTitleY(const QString &text)
{
    setText(d->axisTitleY, text);
}

void kelvaraPlot3DViewInspectorSettings::setAxisTitleZ(const QString &text)
{
    setText(d->axisTitleZ, text);
}

void kelvaraPlot3DViewInspectorSettings::setLegendTitle(const QString &text)
{
    setText(d->legendTitle, text);
}

// Outside update() a changed size goes straight on to the view: from 20 to 22, valueChanged runs
// updateView(). Setting the same value again emits nothing.
void kelvaraPlot3DViewInspectorSettings::setTitleSize(int size)
{
    d->titleSize->setValue(size);
}

void kelvaraPlot3DViewInspectorSettings::setAxesTitleSize(int size)
{
    d->axesTitleSize->setValue(size);
}

void kelvaraPlot3DViewInspectorSettings::setLegendSize(int size)
{
    d->legendSize->setValue(size);
}

void kelvaraPlot3DViewInspectorSettings::setLegendVisible(bool visible)
{
    setState(d->legendState, visible);
}

// Although the field is hidden, a new index set outside update() still passes through
// currentIndexChanged to updateView().
void kelvaraPlot3DViewInspectorSettings::setLegendOrientation(int orientation)
{
    d->legendOrientation->setCurrentIndex(orientation);
}

void kelvaraPlot3DViewInspectorSettings::setBoxVisible(bool visible)
{
    setState(d->boxState, visible);
}

void kelvaraPlot3DViewInspectorSettings::setBackgroundColor(const QColor &colour)
{
    d->background->setColor(colour);
}

void kelvaraPlot3DViewInspectorSettings::setForegroundColor(const QColor &colour)
{
    d->foreground->setColor(colour);
}
