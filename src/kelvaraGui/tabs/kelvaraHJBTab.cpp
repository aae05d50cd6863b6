/*
 * Builds the HJB solver tab, applies the rules that tie its fields together, and checks the input
 * before it asks for a run. The widgets themselves hold the values, apart from the value
 * function's file name, so getters read what is currently entered and setters write to the widgets
 * after recording the call. The default number of time steps is derived from the mirrored
 * reference period and the spot tab's time step. A run button first leads to the checks; only when
 * they pass is a signal emitted, and whoever is connected does the calculation. The composer, spot
 * and portfolio tabs are supplied after construction.
 */
#include "kelvaraHJBTab.h"

#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraComposerTab>
#include <kelvaraGui/kelvaraDateEdit>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraHJBView>
#include <kelvaraGui/kelvaraLineEdit>
#include "kelvaraPortfolioTab.h"
#include <kelvaraGui/kelvaraPushButton>
#include "kelvaraReferencePeriodMirror.h"
#include <kelvaraGui/kelvaraScrollArea>
#include "kelvaraSpotTab.h"
#include "kelvaraTabFields_p.h"
#include "kelvaraTabFrame.h"

#include <kelvaraPlot/kelvaraPlot3DView.h>

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeEdit>

#include <climits>
#include <cmath>
#include <memory>

// The three tabs are borrowed and may be null. The widgets are created by the constructor, and all
// but the grid section are handed to the column and the layout.
class kelvaraHJBTabPrivate
{
public:
    kelvaraSpotTab *spotTab = nullptr;
    kelvaraComposerTab *composerTab = nullptr;
    kelvaraPortfolioTab *portfolioTab = nullptr;
    kelvaraHJBView *panel = nullptr;
    kelvaraScrollArea *scroll = nullptr;
    kelvaraReferencePeriodMirror *referencePeriod = nullptr;
    kelvaraComboBox *scheme = nullptr;
    kelvaraLineEdit *theta = nullptr;
    kelvaraLineEdit *cfl = nullptr;
    // Id 0 is "Yes" and id 1 is "No", the order of the labels in the constructor; the save group
    // below uses the same ids. Treating the id as a boolean would invert its meaning.
    kelvaraCheckBoxGroup *timeStepsImposed = nullptr;
    // Kept with its fraction and updated even while the user imposes a number, so that going back
    // to "No" can restore a current value.
    double defaultMaximum = 0;
    kelvaraLineEdit *maximum = nullptr;
    kelvaraLineEdit *tolerance = nullptr;
    kelvaraLineEdit *policyIterations = nullptr;
    kelvaraComboBox *linearSolver = nullptr;
    // Never in the column, so owned here; its combo box goes with it.
    std::unique_ptr<kelvaraGroupBox> grid;
    kelvaraComboBox *gridDimension = nullptr;
    kelvaraLineEdit *emissionMin = nullptr;
    kelvaraLineEdit *emissionMax = nullptr;
    kelvaraLineEdit *emissionValues = nullptr;
    kelvaraLineEdit *spotMin = nullptr;
    kelvaraLineEdit *spotMax = nullptr;
    kelvaraLineEdit *spotValues = nullptr;
    kelvaraLineEdit *refresh = nullptr;
    kelvaraCheckBoxGroup *save = nullptr;
    kelvaraPushButton *fileButton = nullptr;
    // The full path; the button shows only the base name, so the path cannot be recovered from the
    // button.
    QString fileName;
    kelvaraLineEdit *allowedSize = nullptr;
    kelvaraComboBox *isolinesSurface = nullptr;
    kelvaraComboBox *isolinesX = nullptr;
    kelvaraComboBox *isolinesY = nullptr;
    kelvaraLineEdit *isolinesValues = nullptr;
    // Only the record of calls is used here, since the values live in the widgets.
    kelvaraTabFields calls;

    void record(const char *setter, const QString &argument) { calls.record(setter, argument); }
};

namespace {

typedef kelvaraTabFrame::Rows Rows;

QPair<QString, QWidget *> row(const char *label, QWidget *field)
{
    return qMakePair(QString::fromUtf8(label), field);
}

// The three buttons made here share the object name "run", so a search by that name alone cannot
// tell them apart.
kelvaraPushButton *runButton(const char *text)
{
    kelvaraPushButton *button = new kelvaraPushButton(QString::fromLatin1(text));
    button->setObjectName(QStringLiteral("run"));
    return button;
}

// The position is what isolinesXaxis() and isolinesYaxis() return: 0 for X, 1 for Y and 2 for Z.
QStringList axes()
{
    return QStringList() << "X-axis of surface plot"
                         << "Y-axis of surface plot"
                         << "Z-axis of surface plot";
}

// Hours since the epoch of a local date and hour; signed, so periods before 1970 stay right.
double hoursOf(const QDate &date, const QTime &time)
{
    // Local time makes the count follow clock changes: a day on which the clocks go forward an
    // hour spans 23 hours. Dividing as a double keeps part hours, so 5400 seconds give 1.5.
    return double(QDateTime(date, time, Qt::LocalTime).toSecsSinceEpoch()) / 3600.0;
}

// Cuts toward zero, so 364.96 gives 364 and -2.5 gives -2. NaN, infinity and magnitudes from 2^63
// up give 0, because converting such a double to a 64-bit integer is undefined.
qint64 truncated64(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 9.2233720368547758e18)
        return 0;
    return qint64(value);
}

} // namespace

// The order matters: the widgets come first, then the sections that hold them, the connections,
// and last the starting values, which go through the public setters so that the same rules apply
// to them as to later calls. The maximum number of time steps gets its value only when setSpotTab
// is called.
kelvaraHJBTab::kelvaraHJBTab(QWidget *parent) : QFrame(parent), d(new kelvaraHJBTabPrivate)
{
    d->referencePeriod = new kelvaraReferencePeriodMirror;

    d->scheme = new kelvaraComboBox(QStringList() << "Implicit"
                                                  << "Explicit");
    d->theta = new kelvaraLineEdit;
    d->cfl = new kelvaraLineEdit;
    d->timeStepsImposed = new kelvaraCheckBoxGroup(QStringList() << "Yes"
                                                                 << "No",
                                                   0);
    d->maximum = new kelvaraLineEdit;
    d->tolerance = new kelvaraLineEdit;
    d->policyIterations = new kelvaraLineEdit;
    d->linearSolver = new kelvaraComboBox(QStringList() << "BGSTAB"
                                                        << "GMRES"
                                                        << "CG"
                                                        << "Jacobi"
                                                        << "Gauss-Seidel");
    kelvaraGroupBox *parameters = kelvaraTabFrame::createSection(
        QStringLiteral("Parameters"),
        Rows() << row("Scheme", d->scheme) << row("Theta", d->theta) << row("CFL number", d->cfl)
               << row("Number of time steps imposed", d->timeStepsImposed)
               << row("Maximum number of time steps", d->maximum) << row("Tolerance", d->tolerance)
               << row("Number of policy iterations", d->policyIterations)
               << row("Linear solver", d->linearSolver),
        QStringLiteral("HJBTabParameters"));

    d->gridDimension = new kelvaraComboBox(QStringList() << "1"
                                                         << "2"
                                                         << "3");
    // This section is built but not passed to createColumn, so it does not appear there; its combo
    // box still answers gridDimension().
    d->grid.reset(kelvaraTabFrame::createSection(QStringLiteral("Grid"),
                                                 Rows() << row("Dimension", d->gridDimension),
                                                 QStringLiteral("HJBTabGrid")));

    d->emissionMin = new kelvaraLineEdit;
    d->emissionMax = new kelvaraLineEdit;
    d->emissionValues = new kelvaraLineEdit;
    kelvaraGroupBox *emission = kelvaraTabFrame::createSection(
        QStringLiteral("Emission interval"),
        Rows() << row("Minimum value", d->emissionMin) << row("Maximum value", d->emissionMax)
               << row("Number of values", d->emissionValues),
        QStringLiteral("HJBTabEmissionInterval"));
    d->spotMin = new kelvaraLineEdit;
    d->spotMax = new kelvaraLineEdit;
    d->spotValues = new kelvaraLineEdit;
    kelvaraGroupBox *spot = kelvaraTabFrame::createSection(
        QStringLiteral("Spot price interval"),
        Rows() << row("Minimum value", d->spotMin) << row("Maximum value", d->spotMax)
               << row("Number of values", d->spotValues),
        QStringLiteral("HJBTabSpotPriceInterval"));

    d->refresh = new kelvaraLineEdit;
    d->save = new kelvaraCheckBoxGroup(QStringList() << "Yes"
                                                     << "No",
                                       1);
    d->fileButton = new kelvaraPushButton(QStringLiteral("File name"));
    kelvaraPushButton *hjbRun = runButton("Run");
    kelvaraGroupBox *solver = kelvaraTabFrame::createSection(
        QStringLiteral("Solver"),
        Rows() << row("View refresh time step", d->refresh) << row("Save value function", d->save)
               << row("Value function file name", d->fileButton) << row("Simulate", hjbRun),
        QStringLiteral("HJBTabSolver"));

    d->allowedSize = new kelvaraLineEdit;
    kelvaraPushButton *priceRun = runButton("Apply");
    kelvaraGroupBox *price = kelvaraTabFrame::createSection(
        QStringLiteral("Indifference price"),
        Rows() << row("Allowed size", d->allowedSize) << row("Update", priceRun),
        QStringLiteral("HJBTabIndifferencePrice"));

    d->isolinesSurface = new kelvaraComboBox(QStringList() << "Value function"
                                                           << "Indifference price");
    d->isolinesX = new kelvaraComboBox(axes());
    d->isolinesY = new kelvaraComboBox(axes());
    d->isolinesValues = new kelvaraLineEdit;
    kelvaraPushButton *isolinesRun = runButton("Run");
    kelvaraGroupBox *isolines = kelvaraTabFrame::createSection(
        QStringLiteral("Isolines"),
        Rows() << row("Surface plot", d->isolinesSurface) << row("X-axis", d->isolinesX)
               << row("Y-axis", d->isolinesY) << row("Values", d->isolinesValues)
               << row("Simulate", isolinesRun),
        QStringLiteral("HJBTabIsolines"));

    // Needed before the graphs section, which takes the panel as an argument.
    d->panel = new kelvaraHJBView;
    kelvaraGroupBox *graphs = kelvaraTabFrame::createGraphsSection(this, d->panel);
    // The grid section is sized separately because it is not among the sections given to the
    // column.
    kelvaraGroupBox::resizeGroupBoxes(QList<kelvaraGroupBox *>() << d->grid.get(), 0, 100);
    d->scroll = kelvaraTabFrame::createColumn(kelvaraTabFrame::HJB, QList<kelvaraGroupBox *>()
                                                                         << d->referencePeriod << parameters
                                                                         << emission << spot << solver << price
                                                                         << isolines << graphs);
    kelvaraTabFrame::layOut(kelvaraTabFrame::HJB, this, d->scroll, d->panel);

    connect(d->scheme, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { onSchemeChanged(index); });
    connect(d->timeStepsImposed, &kelvaraCheckBoxGroup::checkBoxClicked, this,
            &kelvaraHJBTab::onNumberOfTimeStepsImposedClicked);
    connect(d->gridDimension, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { onGridDimensionChanged(index); });
    connect(d->save, &kelvaraCheckBoxGroup::checkBoxClicked, this,
            &kelvaraHJBTab::onWriteValueFunctionHJBFileClicked);
    connect(d->fileButton, &QPushButton::clicked, this, &kelvaraHJBTab::onValueFunctionHJBFile);
    connect(hjbRun, &QPushButton::clicked, this, &kelvaraHJBTab::onHJBRunClicked);
    connect(priceRun, &QPushButton::clicked, this, &kelvaraHJBTab::onHJBIndifferencePriceRunClicked);
    connect(isolinesRun, &QPushButton::clicked, this, &kelvaraHJBTab::onHJBIsolinesRunClicked);
    connect(d->panel, &kelvaraHJBView::showAreaData, this, &kelvaraHJBTab::onShowAreaData);

    // Called directly because a combo box sends no change signal when its index stays the same. It
    // sets theta to 0 and locks the field.
    onSchemeChanged(0);
    setCFL(0.7);
    setTolerance(0.00001);
    setNumberOfPolicyIterations(15);
    setLinearSolver(0);
    setGridDimension(1);
    // 1 is "No", so the file button starts disabled.
    setWriteValueFunctionHJBFile(1);
    setIsolinesGraph(QStringLiteral("Indifference price"));
    // Index 2 is the Z-axis entry.
    setIsolinesYaxis(2);
    setViewRefreshTimeStep(10);
    // Must not be 0, which the indifference price run refuses as undefined.
    setAllowedSize(1);
    // The record holds the callers' calls only.
    d->calls.calls.clear();
}

kelvaraHJBTab::~kelvaraHJBTab()
{
    // Deleting the private data also deletes the grid section through its unique_ptr, and with it
    // the dimension combo box.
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

// Besides storing the tab, this returns the time step choice to "No" and replaces whatever maximum
// was entered, so impose a number only after this call. With a null tab there are no connections
// to make, and the default is worked out with a step of 1.
void kelvaraHJBTab::setSpotTab(kelvaraSpotTab *tab)
{
    d->spotTab = tab;
    d->referencePeriod->follow(tab);
    if (tab) {
        // After the mirror's connections, so the mirror shows a change before it is read here.
        connect(tab, &kelvaraSpotTab::onStartDateChanged, this, &kelvaraHJBTab::updateDefaultMaximumNumberOfTimeSteps);
        connect(tab, &kelvaraSpotTab::onStartHourChanged, this, &kelvaraHJBTab::updateDefaultMaximumNumberOfTimeSteps);
        connect(tab, &kelvaraSpotTab::onEndDateChanged, this, &kelvaraHJBTab::updateDefaultMaximumNumberOfTimeSteps);
        connect(tab, &kelvaraSpotTab::onEndHourChanged, this, &kelvaraHJBTab::updateDefaultMaximumNumberOfTimeSteps);
        connect(tab, &kelvaraSpotTab::onSimulationTimeStepChanged, this,
                &kelvaraHJBTab::updateDefaultMaximumNumberOfTimeSteps);
    }
    // Must come before the choice is applied below, which copies the default into the field.
    updateDefaultMaximumNumberOfTimeSteps();
    d->timeStepsImposed->setCheckedId(1);
    onNumberOfTimeStepsImposedClicked(1);
}

kelvaraSpotTab *kelvaraHJBTab::spotTab() const
{
    return d->spotTab;
}

void kelvaraHJBTab::setPortfolioTab(kelvaraPortfolioTab *tab)
{
    d->portfolioTab = tab;
}

kelvaraPortfolioTab *kelvaraHJBTab::portfolioTab() const
{
    return d->portfolioTab;
}

kelvaraReferencePeriodMirror *kelvaraHJBTab::referencePeriod() const
{
    return d->referencePeriod;
}

kelvaraHJBView *kelvaraHJBTab::hjbView() const
{
    return d->panel;
}

void kelvaraHJBTab::clean()
{
    // Only the panel is emptied; the solver settings stay.
    d->calls.record("clean");
    d->panel->clear();
}

QStringList kelvaraHJBTab::setterCalls() const
{
    return d->calls.calls;
}

void kelvaraHJBTab::clearSetterCalls()
{
    d->calls.calls.clear();
}

// Rules

void kelvaraHJBTab::applyTheta(double value)
{
    // Keeps theta and the scheme consistent: exactly 0 means implicit, with the field locked, and
    // any other value means explicit. Changing the index calls onSchemeChanged, which for index 0
    // comes back here once; the index is then already 0, no further signal follows, and the
    // recursion ends. Nothing is recorded, so a change made by this rule does not look like a
    // caller's call.
    kelvaraTabFrame::setReal(d->theta, value);
    const bool implicit = value == 0.0;
    d->theta->setEnabled(!implicit);
    d->scheme->setCurrentIndex(implicit ? 0 : 1);
}

void kelvaraHJBTab::onSchemeChanged(const int &index)
{
    // Returning to implicit overwrites theta with 0. Any other index only unlocks the field and
    // leaves its number for the user to change.
    if (index == 0)
        applyTheta(0);
    else
        d->theta->setEnabled(true);
}

void kelvaraHJBTab::onNumberOfTimeStepsImposedClicked(int id)
{
    // With "Yes" the number in the field is kept and becomes editable. With "No" the default
    // replaces it and the field is locked.
    if (id == 0) {
        d->maximum->setEnabled(true);
        return;
    }
    kelvaraTabFrame::setInteger(d->maximum, truncated64(d->defaultMaximum));
    d->maximum->setEnabled(false);
}

void kelvaraHJBTab::updateDefaultMaximumNumberOfTimeSteps()
{
    // The dates come from the mirror and not from the spot tab, which is why the mirror has to be
    // updated first.
    const double start = hoursOf(d->referencePeriod->startDate()->date(), d->referencePeriod->startHour()->time());
    const double end = hoursOf(d->referencePeriod->endDate()->date(), d->referencePeriod->endHour()->time());
    const double step = d->spotTab ? d->spotTab->simulationTimeStep() : 1.0;
    // From 1 January 00:00 to 31 December 23:00 of a year of 365 days is 8759 hours. A step of 1
    // gives 8759, while a step of 24 gives about 364.96, shown as 364.
    d->defaultMaximum = (end - start) / step;
    // An imposed number is left alone; only the stored default changes then.
    if (d->timeStepsImposed->checkedId() == 1)
        onNumberOfTimeStepsImposedClicked(1);
}

void kelvaraHJBTab::onGridDimensionChanged(const int &)
{
    // Holds the choice at entry "2", in line with the two-dimensional grid that checkData
    // measures. The change sends the signal again, but the second pass finds index 1 already set
    // and sends nothing more.
    d->gridDimension->setCurrentIndex(1);
}

void kelvaraHJBTab::onWriteValueFunctionHJBFileClicked(int id)
{
    // Id 0 is "Yes", the only choice for which a file name is needed.
    d->fileButton->setEnabled(id == 0);
}

void kelvaraHJBTab::onValueFunctionHJBFile()
{
    QFileDialog dialog(this, tr("Value function file name"),
                       d->fileName.isEmpty() ? QString() : QFileInfo(d->fileName).path());
    dialog.setNameFilters(QStringList() << QStringLiteral("TXT file (*.txt)"));
    // The style sheet set next can only act on Qt's own dialog, not on one drawn by the platform.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setStyleSheet(QStringLiteral("background-color: none ; color: none; background: none;"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Goes through the public setter, so the choice is recorded and the button's text is updated
    // along with the path.
    setValueFunctionHJBFileName(withFilterSuffix(dialog.selectedFiles().first(), dialog.selectedNameFilter()));
}

QString kelvaraHJBTab::withFilterSuffix(const QString &name, const QString &filter)
{
    // A name that already has any suffix is kept, even if it differs from the filter: "run.dat"
    // stays as it is under a TXT filter.
    if (!QFileInfo(name).suffix().isEmpty() || filter.isEmpty())
        return name;
    // Takes the first extension of a filter, either after a bracket or from a bare pattern. "TXT
    // file (*.txt)" and "*.txt" both turn "run" into "run.txt". A filter such as "All (*)" does
    // not match and leaves the name alone.
    static const QRegularExpression pattern(QStringLiteral("(?:^\\*\\.(?!.*\\()|\\(\\*\\.)(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? name + QLatin1Char('.') + match.captured(1) : name;
}

// Checks and runs

bool kelvaraHJBTab::checkData()
{
    const char *refused = nullptr;
    // Read once and used for both the range test and the finite test.
    const double thetaValue = theta();
    // The first failing test decides the message. Comparisons such as !(cfl() > 0) are written
    // negated so that NaN, for which every ordering comparison is false, is refused too. Infinity
    // can pass the earlier tests, for example as a CFL number, and is caught by the finite test at
    // the end.
    if (numberOfPolicyIterations() <= 0)
        refused = "Number of policy iterations must be greater than 0";
    else if (viewRefreshTimeStep() <= 0)
        refused = "View refresh time step must be greater than 0";
    else if (!(cfl() > 0))
        refused = "CFL number must be greater than 0";
    else if (!(thetaValue >= 0 && thetaValue <= 1))
        refused = "Theta must lie between 0 and 1";
    else if (emissionNumberOfValues() < 2 || spotNumberOfValues() < 2)
        refused = "Number of values of an interval must be at least 2";
    else if (!(emissionMinValue() < emissionMaxValue()) || !(spotMinValue() < spotMaxValue()))
        refused = "Minimum value of an interval must be below its maximum value";
    else if (!std::isfinite(cfl()) || !std::isfinite(thetaValue) || !std::isfinite(tolerance()) ||
             !std::isfinite(emissionMinValue()) || !std::isfinite(emissionMaxValue()) ||
             !std::isfinite(spotMinValue()) || !std::isfinite(spotMaxValue()))
        refused = "Numbers must be finite (a number too large to hold reads as infinite)";
    if (refused) {
        kelvaraTabFrame::critical(QString::fromLatin1(refused));
        return false;
    }
    // The console solver's limit: the sparse matrix's coefficients fill one array of at most 2^31 - 1
    // bytes, a point and its neighbours per line.
    const long long maximumNonZeros = (INT_MAX - 24LL) / 8;
    // Widened to 64 bits because the product can exceed an int: 50000 x 50000 is already 2.5
    // billion.
    const long long nx = emissionNumberOfValues();
    const long long ny = spotNumberOfValues();
    // Each point has one coefficient for itself and one for each of its four neighbours; points on
    // the border lack some, 2 * nx + 2 * ny in total. A 3 x 3 grid gives 45 - 6 - 6 = 33: four
    // corners with 3, four edge points with 4 and the centre with 5. The limit above is
    // (2147483647 - 24) / 8 = 268435452.
    const long long nonZeros = 5 * nx * ny - 2 * nx - 2 * ny;
    if (nonZeros > maximumNonZeros) {
        kelvaraTabFrame::critical(QStringLiteral("The grid of %1 x %2 points is too large: its sparse matrix "
                                                 "would hold %3 coefficients, at most %4 fit (about 53.6 "
                                                 "million points).")
                                      .arg(nx)
                                      .arg(ny)
                                      .arg(nonZeros)
                                      .arg(maximumNonZeros));
        return false;
    }
    // Tested last among the tab's own checks because it touches the disk. A file created by this
    // test stays there, empty, even if the power plant check then refuses the run.
    if (writeValueFunctionHJBFile() == 0) {
        if (d->fileName.isEmpty()) {
            kelvaraTabFrame::critical(QStringLiteral("Value function file name must be specified."));
            return false;
        }
        // An existing file is opened for appending, which leaves it as it is; a missing one is created.
        QFile file(d->fileName);
        if (!file.open(file.exists() ? QIODevice::Append : QIODevice::WriteOnly)) {
            kelvaraTabFrame::critical(QStringLiteral("Wrong value function file name"));
            return false;
        }
        file.close();
    }
    // Without a portfolio tab there are no plants to check and the data passes.
    return !d->portfolioTab || d->portfolioTab->checkPowerPlants(kelvaraComposerTab::HJB);
}

bool kelvaraHJBTab::checkSurface(const QString &view)
{
    // The cast gives null when the view is of another class, so that case ends in the same message
    // as a surface with no points along X.
    const kelvaraPlot3DView *surface = dynamic_cast<const kelvaraPlot3DView *>(d->panel->views().value(view));
    if (surface && surface->numberOfPointsX() != 0)
        return true;
    kelvaraTabFrame::critical(QStringLiteral("Surface plot is empty!"));
    return false;
}

// The indifference price run depends on this: it is refused until the value function surface holds
// points.
bool kelvaraHJBTab::checkView()
{
    return checkSurface(QStringLiteral("HJBValueFunctionSurface"));
}

void kelvaraHJBTab::onHJBRunClicked()
{
    // The panel is cleared only after the checks, so a refused run leaves the former results on
    // display. Clearing comes before the signal, otherwise it would wipe what a directly connected
    // receiver draws.
    if (!checkData())
        return;
    d->panel->clear();
    emit hjbClicked();
}

void kelvaraHJBTab::onHJBIndifferencePriceRunClicked()
{
    if (!checkView())
        return;
    // The surface is checked first, so with both missing the user sees the surface message.
    if (allowedSize() == 0) {
        kelvaraTabFrame::critical(QStringLiteral("Allowed size must be defined!"));
        return;
    }
    emit hjbIndifferencePriceClicked();
}

void kelvaraHJBTab::onHJBIsolinesRunClicked()
{
    // Decided by the label's text, which must match the entry given to the combo box. Anything
    // else, including no selection, means the value function.
    const bool price = d->isolinesSurface->currentText() == QLatin1String("Indifference price");
    if (!checkSurface(price ? QStringLiteral("HJBIndifferencePriceSurface")
                            : QStringLiteral("HJBValueFunctionSurface")))
        return;
    // Repeated blanks are skipped, so "1  2.5 " gives the two levels "1" and "2.5".
    const QStringList levels = isolinesZvalues().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (levels.isEmpty()) {
        kelvaraTabFrame::critical(QStringLiteral("One value at least must be defined!"));
        return;
    }
    for (const QString &level : levels) {
        bool ok = false;
        level.toDouble(&ok);
        if (!ok) {
            kelvaraTabFrame::critical(QStringLiteral("Isoline values must be numbers separated by blanks."));
            return;
        }
    }
    // Only the isolines go; the surface they are taken from has to stay.
    d->panel->clearIsolines();
    emit hjbIsolinesClicked();
}

// Graphs data

void kelvaraHJBTab::onShowAreaData(bool hide)
{
    d->scroll->setVisible(!hide);
}

void kelvaraHJBTab::addGraphsData()
{
    kelvaraTabFrame::openAddGraphsDialog(this, kelvaraTabFrame::HJB);
}

void kelvaraHJBTab::addGraphsData(const QString &path)
{
    // Without a composer tab the path is ignored and no message appears.
    if (d->composerTab)
        d->composerTab->compositionAddGraphs(path, kelvaraComposerTab::HJBGraphsData);
}

void kelvaraHJBTab::exportGraphsData()
{
    const QString path = kelvaraTabFrame::execExportGraphsDialog(this, kelvaraTabFrame::HJB);
    if (!path.isEmpty())
        exportGraphsData(path);
}

bool kelvaraHJBTab::exportGraphsData(const QString &path)
{
    // A missing composer tab counts as a failed write, so the caller gets false and the user the
    // same message as for a file that cannot be written.
    const bool written = d->composerTab && d->composerTab->compositionSave(path, moxComposerWriter::PlainText,
                                                                           kelvaraComposerTab::HJBGraphsData);
    if (!written)
        kelvaraTabFrame::critical(kelvaraTabFrame::unableToWrite(path));
    return written;
}

// Getters

double kelvaraHJBTab::cfl() const
{
    return kelvaraTabFrame::real(d->cfl);
}

double kelvaraHJBTab::theta() const
{
    return kelvaraTabFrame::real(d->theta);
}

double kelvaraHJBTab::tolerance() const
{
    return kelvaraTabFrame::real(d->tolerance);
}

double kelvaraHJBTab::allowedSize() const
{
    return kelvaraTabFrame::real(d->allowedSize);
}

double kelvaraHJBTab::emissionMinValue() const
{
    return kelvaraTabFrame::real(d->emissionMin);
}

double kelvaraHJBTab::emissionMaxValue() const
{
    return kelvaraTabFrame::real(d->emissionMax);
}

double kelvaraHJBTab::spotMinValue() const
{
    return kelvaraTabFrame::real(d->spotMin);
}

double kelvaraHJBTab::spotMaxValue() const
{
    return kelvaraTabFrame::real(d->spotMax);
}

// Returns the id of the checked box: 0 when a number is imposed and 1 when the default is used.
int kelvaraHJBTab::numberOfTimeStepsImposed() const
{
    return d->timeStepsImposed->checkedId();
}

int kelvaraHJBTab::writeValueFunctionHJBFile() const
{
    return d->save->checkedId();
}

// An index and not the dimension itself: 1 stands for "2".
int kelvaraHJBTab::gridDimension() const
{
    return d->gridDimension->currentIndex();
}

// Follows the order of the list in the constructor, from 0 for "BGSTAB" to 4 for "Gauss-Seidel",
// so reordering that list changes what this number means.
int kelvaraHJBTab::linearSolver() const
{
    return d->linearSolver->currentIndex();
}

int kelvaraHJBTab::isolinesXaxis() const
{
    return d->isolinesX->currentIndex();
}

int kelvaraHJBTab::isolinesYaxis() const
{
    return d->isolinesY->currentIndex();
}

int kelvaraHJBTab::numberOfPolicyIterations() const
{
    return kelvaraTabFrame::truncatedInteger(d->policyIterations);
}

int kelvaraHJBTab::emissionNumberOfValues() const
{
    return kelvaraTabFrame::truncatedInteger(d->emissionValues);
}

int kelvaraHJBTab::spotNumberOfValues() const
{
    return kelvaraTabFrame::truncatedInteger(d->spotValues);
}

int kelvaraHJBTab::viewRefreshTimeStep() const
{
    return kelvaraTabFrame::truncatedInteger(d->refresh);
}

QString kelvaraHJBTab::valueFunctionHJBFileName() const
{
    return d->fileName;
}

QString kelvaraHJBTab::isolinesGraph() const
{
    return d->isolinesSurface->currentText();
}

QString kelvaraHJBTab::isolinesZvalues() const
{
    return d->isolinesValues->text();
}

long long kelvaraHJBTab::maximumNumberOfTimeSteps() const
{
    // A whole number exactly, beyond the 53 bits a double holds.
    bool whole = false;
    // Text such as 9007199254740993, which is 2^53 + 1, is read exactly here, while a double would
    // round it to 9007199254740992. Text that is not a plain whole number, such as "1e5", takes
    // the second route.
    const long long value = d->maximum->text().trimmed().toLongLong(&whole);
    return whole ? value : kelvaraTabFrame::truncatedInteger64(d->maximum);
}

// Setters

void kelvaraHJBTab::setCFL(const double &value)
{
    d->record("setCFL", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->cfl, value);
}

// Also moves the scheme: 0 selects "Implicit" and locks the field, while 0.5 selects "Explicit"
// and unlocks it.
void kelvaraHJBTab::setTheta(const double &value)
{
    d->record("setTheta", kelvaraTabFrame::realText(value));
    applyTheta(value);
}

void kelvaraHJBTab::setTolerance(const double &value)
{
    d->record("setTolerance", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->tolerance, value);
}

void kelvaraHJBTab::setAllowedSize(const double &value)
{
    d->record("setAllowedSize", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->allowedSize, value);
}

void kelvaraHJBTab::setEmissionMinValue(const double &value)
{
    d->record("setEmissionMinValue", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->emissionMin, value);
}

void kelvaraHJBTab::setEmissionMaxValue(const double &value)
{
    d->record("setEmissionMaxValue", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->emissionMax, value);
}

void kelvaraHJBTab::setSpotMinValue(const double &value)
{
    d->record("setSpotMinValue", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->spotMin, value);
}

void kelvaraHJBTab::setSpotMaxValue(const double &value)
{
    d->record("setSpotMaxValue", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->spotMax, value);
}

void kelvaraHJBTab::setNumberOfTimeStepsImposed(const int &value)
{
    d->record("setNumberOfTimeStepsImposed", QString::number(value));
    d->timeStepsImposed->setCheckedId(value);
    // Applies the rule at once: 0 unlocks the maximum, while 1 puts the default back over any
    // number entered before.
    onNumberOfTimeStepsImposedClicked(value);
}

void kelvaraHJBTab::setWriteValueFunctionHJBFile(const int &value)
{
    d->record("setWriteValueFunctionHJBFile", QString::number(value));
    d->save->setCheckedId(value);
    // Brings the file button in line with the choice, as a click on the box would.
    onWriteValueFunctionHJBFileClicked(value);
}

void kelvaraHJBTab::setGridDimension(const int &value)
{
    // Records the value asked for, although the selection always ends at index 1 whatever is
    // passed.
    d->record("setGridDimension", QString::number(value));
    d->gridDimension->setCurrentIndex(value);
    d->gridDimension->setCurrentIndex(1);
}

void kelvaraHJBTab::setLinearSolver(const int &value)
{
    d->record("setLinearSolver", QString::number(value));
    d->linearSolver->setCurrentIndex(value);
}

void kelvaraHJBTab::setIsolinesXaxis(const int &value)
{
    d->record("setIsolinesXaxis", QString::number(value));
    d->isolinesX->setCurrentIndex(value);
}

void kelvaraHJBTab::setIsolinesYaxis(const int &value)
{
    d->record("setIsolinesYaxis", QString::number(value));
    d->isolinesY->setCurrentIndex(value);
}

void kelvaraHJBTab::setNumberOfPolicyIterations(const int &value)
{
    d->record("setNumberOfPolicyIterations", QString::number(value));
    kelvaraTabFrame::setInteger(d->policyIterations, value);
}

void kelvaraHJBTab::setEmissionNumberOfValues(const int &value)
{
    d->record("setEmissionNumberOfValues", QString::number(value));
    kelvaraTabFrame::setInteger(d->emissionValues, value);
}

void kelvaraHJBTab::setSpotNumberOfValues(const int &value)
{
    d->record("setSpotNumberOfValues", QString::number(value));
    kelvaraTabFrame::setInteger(d->spotValues, value);
}

void kelvaraHJBTab::setViewRefreshTimeStep(const int &value)
{
    d->record("setViewRefreshTimeStep", QString::number(value));
    kelvaraTabFrame::setInteger(d->refresh, value);
}

void kelvaraHJBTab::setValueFunctionHJBFileName(const QString &value)
{
    d->record("setValueFunctionHJBFileName", value);
    d->fileName = value;
    // baseName stops at the first dot, so "results/run.v2.txt" is shown as "run". The button's
    // text is for display only; the path is read from fileName.
    d->fileButton->setText(QFileInfo(value).baseName());
}

void kelvaraHJBTab::setIsolinesGraph(const QString &value)
{
    d->record("setIsolinesGraph", value);
    // The label must match exactly, including case. An unknown one gives -1, which clears the
    // selection and makes isolinesGraph() return an empty text.
    d->isolinesSurface->setCurrentIndex(d->isolinesSurface->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Takes any text; whether it is a list of numbers is tested only when the isolines are run.
void kelvaraHJBTab::setIsolinesZvalues(const QString &value)
{
    d->record("setIsolinesZvalues", value);
    d->isolinesValues->setText(value);
}

// Choose "Yes" with setNumberOfTimeStepsImposed(0) before this call. While "No" is checked, the
// next change of period or time step writes the default over this number.
void kelvaraHJBTab::setMaximumNumberOfTimeSteps(const long long &value)
{
    d->record("setMaximumNumberOfTimeSteps", QString::number(value));
    kelvaraTabFrame::setInteger(d->maximum, value);
}
