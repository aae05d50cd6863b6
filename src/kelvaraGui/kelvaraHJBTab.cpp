/*
 * Keeps the settings of the HJB analysis as named texts and shows them beside a result panel.
 * Getters and setters meet in the shared field store f, where the key string links the two. Graphs
 * data takes another route: import and export go through the composer tab, so setComposerTab must
 * be called before either can succeed. The reference period belongs to the spot tab and is
 * followed by a mirror once setSpotTab is called.
 */
#include "kelvaraHJBTab.h"

#include "kelvaraComposerTab.h"
#include "kelvaraGroupBox.h"
#include "kelvaraHJBView.h"
#include "kelvaraReferencePeriodMirror.h"
#include "kelvaraScrollArea.h"
#include "kelvaraSpotTab.h"
#include "kelvaraTabFields_p.h"
#include "kelvaraTabFrame.h"

// Defined here so that users of the header do not depend on the field store. The composer and spot
// tabs are plain pointers that this class neither deletes nor resets, so they must outlive their
// last use here.
class kelvaraHJBTabPrivate
{
public:
    kelvaraComposerTab *composerTab = nullptr;
    kelvaraHJBView *panel = nullptr;
    kelvaraSpotTab *spotTab = nullptr;
    kelvaraReferencePeriodMirror *referencePeriod = nullptr;
    kelvaraScrollArea *scroll = nullptr;
    kelvaraTabFields f;
};

kelvaraHJBTab::kelvaraHJBTab(QWidget *parent) : QFrame(parent), d(new kelvaraHJBTabPrivate)
{
    // Created first because the graphs section and the layout below both take it as an argument.
    d->panel = new kelvaraHJBView(this);
    // The frame: the mirrored period first, the graphs-data rows last, the panel beside them.
    d->referencePeriod = new kelvaraReferencePeriodMirror;
    d->scroll = kelvaraTabFrame::createColumn(kelvaraTabFrame::HJB,
                                              QList<kelvaraGroupBox *>()
                                                  << d->referencePeriod
                                                  << kelvaraTabFrame::createGraphsSection(this, d->panel));
    kelvaraTabFrame::layOut(kelvaraTabFrame::HJB, this, d->scroll, d->panel);
    connect(d->panel, &kelvaraHJBView::showAreaData, this, &kelvaraHJBTab::onShowAreaData);
    // Starting texts go straight into the fields instead of through the setters, so they do not
    // appear in setterCalls. Fields not listed, such as cfl, get no starting text here. The two
    // axes start on different values, 0 for x and 1 for y.
    d->f.fields.insert("numberOfTimeStepsImposed", "1");
    d->f.fields.insert("writeValueFunctionHJBFile", "1");
    d->f.fields.insert("gridDimension", "1");
    d->f.fields.insert("isolinesGraph", "Value function");
    d->f.fields.insert("isolinesXaxis", "0");
    d->f.fields.insert("isolinesYaxis", "1");
}

kelvaraHJBTab::~kelvaraHJBTab()
{
    // The panel and the rest of the frame are not deleted here; as child widgets they go with the
    // tab.
    delete d;
}

void kelvaraHJBTab::setComposerTab(kelvaraComposerTab *tab)
{
    d->composerTab = tab;
}

kelvaraComposerTab *kelvaraHJBTab::composerTab() const
{
    return d->composerTab;
}

// Stores the tab and points the mirror at it in one step, so spotTab and the mirrored period refer
// to the same tab.
void kelvaraHJBTab::setSpotTab(kelvaraSpotTab *tab)
{
    d->spotTab = tab;
    d->referencePeriod->follow(tab);
}

kelvaraSpotTab *kelvaraHJBTab::spotTab() const
{
    return d->spotTab;
}

kelvaraReferencePeriodMirror *kelvaraHJBTab::referencePeriod() const
{
    return d->referencePeriod;
}

// The argument works the opposite way to the signal's name: true hides the settings column, false
// brings it back.
void kelvaraHJBTab::onShowAreaData(bool hide)
{
    d->scroll->setVisible(!hide);
}

// The dialog is given this tab and the HJB kind; the overload with a path does the actual import.
void kelvaraHJBTab::addGraphsData()
{
    kelvaraTabFrame::openAddGraphsDialog(this, kelvaraTabFrame::HJB);
}

void kelvaraHJBTab::addGraphsData(const QString &path)
{
    // Without a composer tab the request is dropped silently, unlike an export, which reports
    // failure. The last argument marks the data as belonging to this tab.
    if (d->composerTab)
        d->composerTab->compositionAddGraphs(path, kelvaraComposerTab::HJBGraphsData);
}

void kelvaraHJBTab::exportGraphsData()
{
    const QString path = kelvaraTabFrame::execExportGraphsDialog(this, kelvaraTabFrame::HJB);
    // An empty path means there is nothing to write, so no file is touched and no error box
    // appears. The result of the write is ignored because the overload reports a failure itself.
    if (!path.isEmpty())
        exportGraphsData(path);
}

bool kelvaraHJBTab::exportGraphsData(const QString &path)
{
    // The && stops at a missing composer tab, so that case counts as not written and ends in the
    // same error box and false result as a failed save.
    const bool written = d->composerTab && d->composerTab->compositionSave(path, moxComposerWriter::PlainText,
                                                                           kelvaraComposerTab::HJBGraphsData);
    if (!written)
        kelvaraTabFrame::critical(QStringLiteral("Unable to write file ") + path);
    return written;
}

kelvaraHJBView *kelvaraHJBTab::hjbView() const
{
    return d->panel;
}

QStringList kelvaraHJBTab::setterCalls() const
{
    return d->f.calls;
}

void kelvaraHJBTab::clearSetterCalls()
{
    // Empties the record of calls alone; the field values stay as they are.
    d->f.calls.clear();
}

// The key must match the one in setCFL exactly. A misspelt key still compiles, but the getter
// would then look up a field that the setter does not write. The same holds for every getter and
// setter pair below.
double kelvaraHJBTab::cfl() const
{
    return d->f.real("cfl");
}

double kelvaraHJBTab::theta() const
{
    return d->f.real("theta");
}

double kelvaraHJBTab::tolerance() const
{
    return d->f.real("tolerance");
}

double kelvaraHJBTab::allowedSize() const
{
    return d->f.real("allowedSize");
}

double kelvaraHJBTab::emissionMinValue() const
{
    return d->f.real("emissionMinValue");
}

double kelvaraHJBTab::emissionMaxValue() const
{
    return d->f.real("emissionMaxValue");
}

double kelvaraHJBTab::spotMinValue() const
{
    return d->f.real("spotMinValue");
}

double kelvaraHJBTab::spotMaxValue() const
{
    return d->f.real("spotMaxValue");
}

// Reads "1" until a setter replaces it, as the constructor supplies that text.
int kelvaraHJBTab::numberOfTimeStepsImposed() const
{
    return d->f.integer("numberOfTimeStepsImposed");
}

int kelvaraHJBTab::writeValueFunctionHJBFile() const
{
    return d->f.integer("writeValueFunctionHJBFile");
}

int kelvaraHJBTab::gridDimension() const
{
    return d->f.integer("gridDimension");
}

int kelvaraHJBTab::linearSolver() const
{
    return d->f.integer("linearSolver");
}

int kelvaraHJBTab::isolinesXaxis() const
{
    return d->f.integer("isolinesXaxis");
}

int kelvaraHJBTab::isolinesYaxis() const
{
    return d->f.integer("isolinesYaxis");
}

// This getter and the next three read through truncated, while the integer getters above use
// integer. The setters make no such difference: both groups write with setInteger.
int kelvaraHJBTab::numberOfPolicyIterations() const
{
    return d->f.truncated("numberOfPolicyIterations");
}

int kelvaraHJBTab::emissionNumberOfValues() const
{
    return d->f.truncated("emissionNumberOfValues");
}

int kelvaraHJBTab::spotNumberOfValues() const
{
    return d->f.truncated("spotNumberOfValues");
}

int kelvaraHJBTab::viewRefreshTimeStep() const
{
    return d->f.truncated("viewRefreshTimeStep");
}

QString kelvaraHJBTab::valueFunctionHJBFileName() const
{
    return d->f.text("valueFunctionHJBFileName");
}

QString kelvaraHJBTab::isolinesGraph() const
{
    return d->f.text("isolinesGraph");
}

// Handed out as the stored text; splitting or converting it is left to the caller.
QString kelvaraHJBTab::isolinesZvalues() const
{
    return d->f.text("isolinesZvalues");
}

// The first string is the name under which the call is recorded, the second the field key. They
// are separate because they can differ in case: "setCFL" writes the field "cfl".
void kelvaraHJBTab::setCFL(const double &value)
{
    d->f.setReal("setCFL", "cfl", value);
}

void kelvaraHJBTab::setTheta(const double &value)
{
    d->f.setReal("setTheta", "theta", value);
}

void kelvaraHJBTab::setTolerance(const double &value)
{
    d->f.setReal("setTolerance", "tolerance", value);
}

void kelvaraHJBTab::setAllowedSize(const double &value)
{
    d->f.setReal("setAllowedSize", "allowedSize", value);
}

// Minimum and maximum live under separate keys and are not compared here, so they can be set in
// either order. The spot limits work the same way.
void kelvaraHJBTab::setEmissionMinValue(const double &value)
{
    d->f.setReal("setEmissionMinValue", "emissionMinValue", value);
}

void kelvaraHJBTab::setEmissionMaxValue(const double &value)
{
    d->f.setReal("setEmissionMaxValue", "emissionMaxValue", value);
}

void kelvaraHJBTab::setSpotMinValue(const double &value)
{
    d->f.setReal("setSpotMinValue", "spotMinValue", value);
}

void kelvaraHJBTab::setSpotMaxValue(const double &value)
{
    d->f.setReal("setSpotMaxValue", "spotMaxValue", value);
}

void kelvaraHJBTab::setNumberOfTimeStepsImposed(const int &value)
{
    d->f.setInteger("setNumberOfTimeStepsImposed", "numberOfTimeStepsImposed", value);
}

void kelvaraHJBTab::setWriteValueFunctionHJBFile(const int &value)
{
    d->f.setInteger("setWriteValueFunctionHJBFile", "writeValueFunctionHJBFile", value);
}

void kelvaraHJBTab::setGridDimension(const int &value)
{
    d->f.setInteger("setGridDimension", "gridDimension", value);
}

void kelvaraHJBTab::setLinearSolver(const int &value)
{
    d->f.setInteger("setLinearSolver", "linearSolver", value);
}

// The axis is passed on unchanged, with no check here that it differs from the y axis or fits the
// grid dimension.
void kelvaraHJBTab::setIsolinesXaxis(const int &value)
{
    d->f.setInteger("setIsolinesXaxis", "isolinesXaxis", value);
}

void kelvaraHJBTab::setIsolinesYaxis(const int &value)
{
    d->f.setInteger("setIsolinesYaxis", "isolinesYaxis", value);
}

void kelvaraHJBTab::setNumberOfPolicyIterations(const int &value)
{
    d->f.setInteger("setNumberOfPolicyIterations", "numberOfPolicyIterations", value);
}

void kelvaraHJBTab::setEmissionNumberOfValues(const int &value)
{
    d->f.setInteger("setEmissionNumberOfValues", "emissionNumberOfValues", value);
}

void kelvaraHJBTab::setSpotNumberOfValues(const int &value)
{
    d->f.setInteger("setSpotNumberOfValues", "spotNumberOfValues", value);
}

void kelvaraHJBTab::setViewRefreshTimeStep(const int &value)
{
    d->f.setInteger("setViewRefreshTimeStep", "viewRefreshTimeStep", value);
}

void kelvaraHJBTab::setValueFunctionHJBFileName(const QString &value)
{
    d->f.setText("setValueFunctionHJBFileName", "valueFunctionHJBFileName", value);
}

// Replaces the starting text "Value function"; the name is not checked here against a list of
// graphs.
void kelvaraHJBTab::setIsolinesGraph(const QString &value)
{
    d->f.setText("setIsolinesGraph", "isolinesGraph", value);
}

void kelvaraHJBTab::setIsolinesZvalues(const QString &value)
{
    d->f.setText("setIsolinesZvalues", "isolinesZvalues", value);
}

// The one 64-bit field, hence its own reader: a count of 3000000000 fits long long but exceeds the
// largest 32-bit int, 2147483647.
long long kelvaraHJBTab::maximumNumberOfTimeSteps() const
{
    return d->f.truncated64("maximumNumberOfTimeSteps");
}

void kelvaraHJBTab::setMaximumNumberOfTimeSteps(const long long &value)
{
    d->f.setInteger("setMaximumNumberOfTimeSteps", "maximumNumberOfTimeSteps", value);
}

// Records the call under its own name, then clears the result panel. No field is written here, so
// the settings are not reset by this method.
void kelvaraHJBTab::clean()
{
    d->f.record("clean");
    d->panel->clear();
}
