#include "kelvaraSpotTab.h"

#include <kelvaraGui/kelvaraCheckBoxGroup>
#include <kelvaraGui/kelvaraComboBox>
#include <kelvaraGui/kelvaraComposerTab>
#include <kelvaraGui/kelvaraDateEdit>
#include <kelvaraGui/kelvaraGroupBox>
#include <kelvaraGui/kelvaraLineEdit>
#include "kelvaraMarketPrices.h"
#include <kelvaraGui/kelvaraPushButton>
#include <kelvaraGui/kelvaraScrollArea>
#include <kelvaraGui/kelvaraSpinBox>
#include <kelvaraGui/kelvaraSpotView>

#include "kelvaraTabFields_p.h"
#include "kelvaraTabFrame.h"

#include <kelvaraComposer/kelvaraComposer>
#include <kelvaraCore/kelvaraAbstractCalibration.h>
#include <kelvaraModelSpot/Spot.h>
#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerSceneNodeLeaf>

#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTimeEdit>

#include <cmath>
#include <memory>

namespace {

const char *const modelNames[7] = {
    "Black Scholes",           "Ornstein-Uhlebeck", "Modified O-U",        "Exponential O-U",
    "Exponential O-U\u00B2/2", "Exponential CIR",   "Exponential O-U V-G",
};

QString modelName(int code)
{
    return QString::fromUtf8(modelNames[code - 1]);
}

// The parameter rows of "Spot parameters", with the getter names of their fields.
const char *const parameterRows[8][2] = {
    {"Initial spot price", "initialSpotPrice"},
    {"Spot scale", "spotScale"},
    {"Volatility", "volatility"},
    {"Mean parameter", "meanParameter"},
    {"Mean reversion", "meanReversion"},
    {"Additional drift", "vgAdditionalDriftM"},
    {"Gamma shape", "vgGammaShapeKappa"},
    {"Brownian drift coefficient", "vgBrownianDriftCoefTheta"},
};

// Rows of "Calibration (spot parameters)": label stem, getter stem, start values.
const char *const boundRows[6][5] = {
    {"volatility", "Volatility", "1", "1e-16", "800"},
    {"mean parameter", "MeanParameter", "0", "-1000", "1000"},
    {"mean reversion", "MeanReversion", "1", "1e-16", "1e6"},
    {"additional drift", "VgAdditionalDriftM", "0", "-500", "500"},
    {"gamma shape", "VgGammaShapeKappa", "1", "1e-8", "3000"},
    {"brownian drift coeff", "VgBrownianDriftCoefTheta", "0", "-500", "500"},
};

// The console parameter file's form, with English names whatever the system locale.
const char *const dateFormat = "ddd MMM d yyyy";

QString dateText(const QDate &date)
{
    return QLocale::c().toString(date, QString::fromLatin1(dateFormat));
}

QDate parseDate(const QString &text)
{
    const QDate date = QLocale::c().toDate(text, QString::fromLatin1(dateFormat));
    return date.isValid() ? date : QDate::fromString(text, Qt::TextDate);
}

QTimeEdit *timeEditor(const QTime &time)
{
    QTimeEdit *editor = new QTimeEdit(time);
    editor->setDisplayFormat(QStringLiteral("HH:mm"));
    return editor;
}

} // namespace

class kelvaraSpotTabPrivate
{
public:
    kelvaraComposerTab *composerTab = nullptr;
    kelvaraSpotView *panel = nullptr;
    QStringList modelsOff;
    kelvaraComboBox *model = nullptr;
    kelvaraComboBox *type = nullptr;
    QTimeEdit *startDay = nullptr;
    QTimeEdit *endDay = nullptr;
    QTimeEdit *startNight = nullptr;
    QTimeEdit *endNight = nullptr;
    kelvaraCheckBoxGroup *state = nullptr;
    QStringList modelsOn;
    kelvaraPushButton *browse = nullptr;
    kelvaraComboBox *scaleType = nullptr;
    kelvaraPushButton *calibrationRun = nullptr;
    QString spotFile;
    QString epexFile;
    kelvaraScrollArea *scroll = nullptr;
    kelvaraGroupBox *modelSection = nullptr;
    kelvaraGroupBox *dayNightSection = nullptr;
    kelvaraGroupBox *parameters = nullptr;
    kelvaraGroupBox *parametersNight = nullptr;
    kelvaraGroupBox *spotSection = nullptr;
    // Never placed in the column, so owned here.
    std::unique_ptr<kelvaraGroupBox> bounds;
    std::unique_ptr<kelvaraGroupBox> optimizer;
    kelvaraDateEdit *startDate = nullptr;
    QTimeEdit *startHour = nullptr;
    kelvaraDateEdit *endDate = nullptr;
    QTimeEdit *endHour = nullptr;
    kelvaraComboBox *unit = nullptr;
    kelvaraSpinBox *timeStep = nullptr;
    // Every line edit, by the name of its getter.
    QHash<QString, kelvaraLineEdit *> fields;
    kelvaraComboBox *optimizerType = nullptr;
    const moxComposerScene *lastScene = nullptr;
    kelvaraTabFields calls;

    kelvaraLineEdit *field(const char *name) const { return fields.value(QLatin1String(name)); }
    void record(const char *setter, const QString &argument) { calls.record(setter, argument); }
    bool calibrationOn() const { return state->checkedId() == 0; }
    bool dayNight() const { return type->currentIndex() == kelvaraSpotTab::DayNight; }
};

kelvaraSpotTab::kelvaraSpotTab(QWidget *parent) : QFrame(parent), d(new kelvaraSpotTabPrivate)
{
    typedef kelvaraTabFrame::Rows Rows;
    const int year = QDate::currentDate().year() - 1;
    const QStringList models = QStringList() << modelName(4) << modelName(5) << modelName(6) << modelName(7);
    d->modelsOff = models;
    d->modelsOn = models;

    d->startDate = new kelvaraDateEdit(QDate(year, 1, 1));
    d->startHour = timeEditor(QTime(0, 0));
    d->endDate = new kelvaraDateEdit(QDate(year, 12, 31));
    d->endHour = timeEditor(QTime(23, 0));
    d->unit = new kelvaraComboBox(QStringList() << "Hour"
                                                << "Day"
                                                << "Week"
                                                << "Month"
                                                << "Year");
    d->unit->setCurrentIndex(4);
    kelvaraGroupBox *reference = kelvaraTabFrame::createSection(
        QStringLiteral("Reference period for the simulation"),
        Rows() << qMakePair(QStringLiteral("Start date"), (QWidget *)d->startDate)
               << qMakePair(QStringLiteral("Start hour"), (QWidget *)d->startHour)
               << qMakePair(QStringLiteral("End date"), (QWidget *)d->endDate)
               << qMakePair(QStringLiteral("End hour"), (QWidget *)d->endHour)
               << qMakePair(QStringLiteral("Unit of time"), (QWidget *)d->unit),
        QStringLiteral("spotTabReferencePeriod"));

    d->model = new kelvaraComboBox(d->modelsOff);
    d->model->setWhatsThis(QStringLiteral("Spot model"));
    d->type = new kelvaraComboBox(QStringList() << "Simple"
                                                << "Day/Night");
    d->modelSection =
        kelvaraTabFrame::createSection(QStringLiteral("Model"),
                                       Rows() << qMakePair(QStringLiteral("Model"), (QWidget *)d->model)
                                              << qMakePair(QStringLiteral("Type"), (QWidget *)d->type),
                                       QStringLiteral("spotTabModel"));

    d->state = new kelvaraCheckBoxGroup(QStringList() << "Yes"
                                                      << "No",
                                        1);
    d->browse = new kelvaraPushButton(QStringLiteral("Browse..."));
    d->scaleType = new kelvaraComboBox(QStringList() << "S0"
                                                     << "Mean");
    d->calibrationRun = new kelvaraPushButton(QStringLiteral("Run"));
    d->calibrationRun->setObjectName(QStringLiteral("run"));
    kelvaraGroupBox *calibration = kelvaraTabFrame::createSection(
        QStringLiteral("Calibration"),
        Rows() << qMakePair(QStringLiteral("State"), (QWidget *)d->state)
               << qMakePair(QStringLiteral("Epex spot file"), (QWidget *)d->browse)
               << qMakePair(QStringLiteral("Spot scale type"), (QWidget *)d->scaleType)
               << qMakePair(QStringLiteral("Simulate"), (QWidget *)d->calibrationRun),
        QStringLiteral("spotTabCalibration"));

    d->startDay = timeEditor(QTime(12, 0));
    d->startNight = timeEditor(QTime(0, 0));
    d->endDay = new QTimeEdit(QTime(0, 0), this);
    d->endNight = new QTimeEdit(QTime(12, 0), this);
    d->endDay->hide();
    d->endNight->hide();
    d->dayNightSection = kelvaraTabFrame::createSection(
        QStringLiteral("Day/Night period definition"),
        Rows() << qMakePair(QStringLiteral("Start day period"), (QWidget *)d->startDay)
               << qMakePair(QStringLiteral("Start night period"), (QWidget *)d->startNight),
        QStringLiteral("spotTabDayNight"));

    d->timeStep = new kelvaraSpinBox(1, 24, 1, QStringLiteral(" hour(s)"), 1);
    kelvaraPushButton *spotRun = new kelvaraPushButton(QStringLiteral("Run"));
    spotRun->setObjectName(QStringLiteral("run"));
    d->spotSection = kelvaraTabFrame::createSection(
        QStringLiteral("Spot"),
        Rows() << qMakePair(QStringLiteral("Simulation time step"), (QWidget *)d->timeStep)
               << qMakePair(QStringLiteral("Simulate"), (QWidget *)spotRun),
        QStringLiteral("spotTabSpot"));

    Rows day;
    Rows night;
    for (const auto &row : parameterRows) {
        kelvaraLineEdit *dayField = new kelvaraLineEdit;
        kelvaraLineEdit *nightField = new kelvaraLineEdit;
        d->fields.insert(QLatin1String(row[1]), dayField);
        d->fields.insert(QLatin1String(row[1]) + QStringLiteral("Night"), nightField);
        day << qMakePair(QString::fromLatin1(row[0]), (QWidget *)dayField);
        night << qMakePair(QString::fromLatin1(row[0]), (QWidget *)nightField);
    }
    d->parameters = kelvaraTabFrame::createSection(QStringLiteral("Spot parameters"), day,
                                                   QStringLiteral("spotTabSpotParameters"));
    d->parametersNight = kelvaraTabFrame::createSection(QStringLiteral("Spot parameters (night)"), night,
                                                        QStringLiteral("spotTabSpotParametersNight"));

    Rows bounds;
    for (const auto &row : boundRows) {
        const char *const prefixes[3] = {"Initial", "Min", "Max"};
        for (int b = 0; b < 3; ++b) {
            kelvaraLineEdit *field = new kelvaraLineEdit(QString::fromLatin1(row[2 + b]));
            d->fields.insert(QStringLiteral("calibration") + prefixes[b] + row[1], field);
            bounds << qMakePair(QString::fromLatin1(prefixes[b]) + QLatin1Char(' ') + row[0],
                                (QWidget *)field);
        }
    }
    d->bounds.reset(kelvaraTabFrame::createSection(QStringLiteral("Calibration (spot parameters)"), bounds,
                                                   QStringLiteral("spotTabCalibrationSpotParameters")));

    d->optimizerType = new kelvaraComboBox(QStringList() << "ES"
                                                         << "ES-CMA");
    d->optimizerType->setCurrentIndex(1);
    const char *const optimizerRows[4][3] = {{"Tolerance", "optimizerTolerance", "1e-6"},
                                             {"Max number of iterations", "optimizerMaxNumberOfIte", "2000"},
                                             {"Step", "optimizerStep", "10"},
                                             {"Population size", "optimizerPopulationSize", "30"}};
    Rows optimizer;
    optimizer << qMakePair(QStringLiteral("Type"), (QWidget *)d->optimizerType);
    for (const auto &row : optimizerRows) {
        kelvaraLineEdit *field = new kelvaraLineEdit(QString::fromLatin1(row[2]));
        d->fields.insert(QLatin1String(row[1]), field);
        optimizer << qMakePair(QString::fromLatin1(row[0]), (QWidget *)field);
    }
    d->optimizer.reset(kelvaraTabFrame::createSection(QStringLiteral("Calibration (optimizer)"), optimizer,
                                                      QStringLiteral("spotTabCalibrationOptimizer")));

    d->panel = new kelvaraSpotView;
    kelvaraGroupBox *graphs =
        kelvaraTabFrame::createGraphsSection(this, d->panel, QStringLiteral("spotTabGraphs"));

    // The two hidden sections keep their 100-pixel fields like the shown ones.
    kelvaraGroupBox::resizeGroupBoxes(QList<kelvaraGroupBox *>() << d->bounds.get() << d->optimizer.get(), 0,
                                      100);
    d->scroll = kelvaraTabFrame::createColumn(
        kelvaraTabFrame::ElectricityMarket,
        QList<kelvaraGroupBox *>() << reference << d->modelSection << calibration << d->dayNightSection
                                   << d->spotSection << d->parameters << d->parametersNight << graphs);
    kelvaraTabFrame::layOut(kelvaraTabFrame::ElectricityMarket, this, d->scroll, d->panel);

    connect(d->model, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { onModelChanged(d->model->currentText()); });
    connect(d->type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { onTypeChanged(d->type->currentText()); });
    connect(d->state, &kelvaraCheckBoxGroup::checkBoxClicked, this,
            &kelvaraSpotTab::onCalibrationStateClicked);
    connect(d->browse, &QPushButton::clicked, this, &kelvaraSpotTab::onSpotFile);
    connect(d->calibrationRun, &QPushButton::clicked, this, &kelvaraSpotTab::onCalibrationRunClicked);
    connect(d->optimizerType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { onOptimizerTypeChanged(d->optimizerType->currentText()); });
    connect(spotRun, &QPushButton::clicked, this, &kelvaraSpotTab::onSpotRunClicked);
    connect(d->panel, &kelvaraSpotView::showAreaData, this, &kelvaraSpotTab::onShowAreaData);

    connect(d->startDate, &QDateEdit::dateChanged, this, &kelvaraSpotTab::onStartDateChanged);
    connect(d->startHour, &QTimeEdit::timeChanged, this, &kelvaraSpotTab::onStartHourChanged);
    connect(d->endDate, &QDateEdit::dateChanged, this, &kelvaraSpotTab::onEndDateChanged);
    connect(d->endHour, &QTimeEdit::timeChanged, this, &kelvaraSpotTab::onEndHourChanged);
    connect(d->unit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { emit onUnitOfTimeChanged(d->unit->currentText()); });
    connect(d->timeStep, &QSpinBox::textChanged, this, &kelvaraSpotTab::onSimulationTimeStepChanged);

    d->type->setCurrentIndex(Simple);
    onTypeChanged(d->type->currentText());
    d->optimizerType->setCurrentIndex(1);
    onOptimizerTypeChanged(d->optimizerType->currentText());
    onCalibrationStateClicked(1);
}

kelvaraSpotTab::~kelvaraSpotTab()
{
    delete d;
}

void kelvaraSpotTab::setComposerTab(kelvaraComposerTab *tab)
{
    d->composerTab = tab;
}

kelvaraComposerTab *kelvaraSpotTab::composerTab() const
{
    return d->composerTab;
}

kelvaraSpotView *kelvaraSpotTab::spotView() const
{
    return d->panel;
}

void kelvaraSpotTab::clean()
{
    d->calls.record("clean");
    d->panel->clear();
}

QStringList kelvaraSpotTab::setterCalls() const
{
    return d->calls.calls;
}

void kelvaraSpotTab::clearSetterCalls()
{
    d->calls.calls.clear();
}

const moxComposerScene *kelvaraSpotTab::lastComposerScene() const
{
    return d->lastScene;
}

// Rules

void kelvaraSpotTab::onModelChanged(const QString &name)
{
    bool editable = true;
    bool meanReversionEditable = true;
    bool vgEditable = false;
    if (d->calibrationOn()) {
        editable = false;
        meanReversionEditable = false;
        d->timeStep->setValue(1);
        emit onSimulationTimeStepChanged(kelvaraTabFrame::realText(1));
    } else if (name.contains(QLatin1String("V-G"))) {
        vgEditable = true;
    } else if (name.contains(QLatin1String("rownian"))) {
        meanReversionEditable = false;
    }
    const bool vgShown = name.contains(QLatin1String("V-G"));

    if (name.contains(QLatin1String("/2"))) {
        if (!(calibrationInitialMeanParameter() > 0))
            kelvaraTabFrame::setReal(d->field("calibrationInitialMeanParameter"), 1);
        if (!(calibrationMinMeanParameter() > 0))
            kelvaraTabFrame::setReal(d->field("calibrationMinMeanParameter"), 1e-16);
    } else {
        if (calibrationInitialMeanParameter() > 0)
            kelvaraTabFrame::setReal(d->field("calibrationInitialMeanParameter"), 0);
        if (calibrationMinMeanParameter() > 0)
            kelvaraTabFrame::setReal(d->field("calibrationMinMeanParameter"), -1000);
    }

    const bool scaleEditable = name.contains(QLatin1String("Exponential")) && editable;
    d->timeStep->setEnabled(editable);
    for (const QString &suffix : {QString(), QStringLiteral("Night")}) {
        d->fields.value("initialSpotPrice" + suffix)->setEnabled(editable);
        d->fields.value("volatility" + suffix)->setEnabled(editable);
        d->fields.value("meanParameter" + suffix)->setEnabled(editable);
        d->fields.value("spotScale" + suffix)->setEnabled(scaleEditable);
        d->fields.value("meanReversion" + suffix)->setEnabled(meanReversionEditable);
        kelvaraGroupBox *section = suffix.isEmpty() ? d->parameters : d->parametersNight;
        for (const char *vg : {"vgAdditionalDriftM", "vgGammaShapeKappa", "vgBrownianDriftCoefTheta"}) {
            kelvaraLineEdit *field = d->fields.value(QLatin1String(vg) + suffix);
            field->setEnabled(vgEditable);
            section->setVisibleRow(field, vgShown);
        }
    }
}

void kelvaraSpotTab::onTypeChanged(const QString &type)
{
    const bool dayNight = type == QLatin1String("Day/Night");
    d->dayNightSection->setVisible(dayNight);
    d->parametersNight->setVisible(dayNight);
    d->parameters->setTitle(dayNight ? QStringLiteral("Spot parameters (day)")
                                     : QStringLiteral("Spot parameters"));
}

void kelvaraSpotTab::onOptimizerTypeChanged(const QString &type)
{
    d->field("optimizerPopulationSize")->setEnabled(!type.contains(QLatin1String("CMA")));
}

void kelvaraSpotTab::onCalibrationStateClicked(int id)
{
    const bool on = id == 0;
    const QString remembered = d->model->currentText();
    d->model->clear();
    if (on) {
        d->timeStep->setValue(1);
        d->model->addItems(d->modelsOn);
    } else {
        d->model->addItems(d->modelsOff);
    }
    d->panel->showCalibration(on);
    const int index = d->model->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        d->model->setCurrentIndex(index);
    d->browse->setEnabled(on);
    d->scaleType->setEnabled(on);
    d->calibrationRun->setEnabled(on);
    onModelChanged(d->model->currentText());
}

// A day/night run with equal start hours has no night period and builds no model.
static bool dayNightHoursDiffer(const kelvaraSpotTab *tab)
{
    if (tab->spotType() == kelvaraSpotTab::DayNight && tab->startHourDay() == tab->startHourNight()) {
        kelvaraTabFrame::critical(QStringLiteral("Start day period and start night period must differ."));
        return false;
    }
    return true;
}

void kelvaraSpotTab::onSpotRunClicked()
{
    if (!dayNightHoursDiffer(this))
        return;
    d->panel->clearSpot();
    if (d->dayNight())
        emit spotDayNightClicked();
    else
        emit spotClicked();
}

void kelvaraSpotTab::onCalibrationRunClicked()
{
    if (!dayNightHoursDiffer(this))
        return;
    if (!writeSpotFileFromEpexSpotFile())
        return;
    d->panel->clearCalibration();
    if (d->dayNight())
        emit calibrationDayNightClicked();
    else
        emit calibrationClicked();
}

void kelvaraSpotTab::onShowAreaData(bool hide)
{
    d->scroll->setVisible(!hide);
}

// Market prices

QFileDialog *kelvaraSpotTab::createEpexFileDialog()
{
    QFileDialog *dialog = new QFileDialog(this, tr("Choose Epex data file"), QFileInfo(d->epexFile).path(),
                                          QStringLiteral("CSV file (*.csv)"));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setStyleSheet(QStringLiteral("background-color: none ; color: none; background: none;"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

void kelvaraSpotTab::onSpotFile()
{
    std::unique_ptr<QFileDialog> dialog(createEpexFileDialog());
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        setEpexSpotFileName(dialog->selectedFiles().first());
}

bool kelvaraSpotTab::writeSpotFileFromEpexSpotFile()
{
    if (d->epexFile.isEmpty()) {
        kelvaraTabFrame::critical(QStringLiteral("An Epex spot file must be choosen."));
        return false;
    }
    const kelvaraMarketPrices::Conversion conversion =
        kelvaraMarketPrices::convert(d->epexFile, d->startDate->date(), d->startHour->time().hour(),
                                     d->endDate->date(), d->endHour->time().hour());
    if (conversion.status != kelvaraMarketPrices::Converted) {
        kelvaraTabFrame::critical(conversion.message);
        return false;
    }
    // Relative: the spot file lands in the working directory. Written first, so a failure changes nothing.
    const QString spotFile = QFileInfo(d->epexFile).baseName() + QStringLiteral(".txt");
    if (!kelvaraMarketPrices::writePrices(spotFile, conversion.prices)) {
        kelvaraTabFrame::critical(QStringLiteral("Unable to write file ") + spotFile);
        return false;
    }
    d->spotFile = spotFile;
    kelvaraTabFrame::setReal(d->field("initialSpotPrice"), conversion.prices.last());
    kelvaraTabFrame::setReal(d->field("initialSpotPriceNight"), conversion.prices.last());
    return true;
}

bool kelvaraSpotTab::writePrices(const QString &path, const QList<double> &prices)
{
    return kelvaraMarketPrices::writePrices(path, prices);
}

bool kelvaraSpotTab::writeSpotViewPrices(const QString &path)
{
    const QList<double> prices = d->panel->spotPlotViewPrices();
    if (prices.isEmpty())
        return false;
    return writePrices(path, prices);
}

// Graphs data

void kelvaraSpotTab::addGraphsData()
{
    kelvaraTabFrame::openAddGraphsDialog(this, kelvaraTabFrame::ElectricityMarket);
}

void kelvaraSpotTab::addGraphsData(const QString &path)
{
    if (d->composerTab)
        d->composerTab->compositionAddGraphs(path, kelvaraComposerTab::SpotGraphsData);
}

void kelvaraSpotTab::exportGraphsData()
{
    const QString path = kelvaraTabFrame::execExportGraphsDialog(this, kelvaraTabFrame::ElectricityMarket);
    if (!path.isEmpty())
        exportGraphsData(path);
}

bool kelvaraSpotTab::exportGraphsData(const QString &path)
{
    const bool written =
        d->composerTab && d->composerTab->compositionSave(path, moxComposerWriter::PlainText,
                                                          kelvaraComposerTab::SpotGraphsData);
    if (!written)
        kelvaraTabFrame::critical(QStringLiteral("Unable to write file ") + path);
    return written;
}

// Fitted parameters

// The parameters of a model in the order they are written into a section, for the setter record.
static QString parametersOf(const Spot *spot)
{
    QStringList values;
    for (double v : {spot->get_volatility(), spot->get_meanParameter(), spot->get_meanReversion(),
                     spot->get_vgAdditionalDrift_m(), spot->get_vgGammaShape_kappa(),
                     spot->get_vgBrownianDriftCoef_theta(), spot->get_spot_scale()})
        values << kelvaraTabFrame::realText(v);
    return values.join(QLatin1Char(' '));
}

// The calibration process behind a scene node, or null.
static kelvaraAbstractCalibration *calibrationOf(const moxComposerSceneNode *node)
{
    const moxComposerSceneNodeLeaf *leaf = dynamic_cast<const moxComposerSceneNodeLeaf *>(node);
    const moxComposerNodeLeafProcess *processNode =
        leaf ? dynamic_cast<const moxComposerNodeLeafProcess *>(leaf->wrapee()) : nullptr;
    return processNode ? qobject_cast<kelvaraAbstractCalibration *>(processNode->process()) : nullptr;
}

// Recorded with what it wrote: the fitted parameters, night model first for the day/night type.
void kelvaraSpotTab::readComposerSpotParameters()
{
    d->lastScene = d->composerTab ? d->composerTab->composer()->scene() : nullptr;
    const moxComposerSceneNode *node =
        d->composerTab ? d->composerTab->getSceneNode(QStringLiteral("calibration")) : nullptr;
    QString found;
    if (readCalibration(node)) {
        kelvaraAbstractCalibration *calibration = calibrationOf(node);
        if (d->dayNight()) {
            const Spot *model = calibration->spotDayNight();
            found = QLatin1String("night ") + parametersOf(model->get_spot_night()) +
                    QLatin1String(", day ") + parametersOf(model->get_spot_day());
        } else {
            found = parametersOf(calibration->spot());
        }
    }
    d->record("readComposerSpotParameters", found);
}

static void writeModel(const Spot *model, const QHash<QString, kelvaraLineEdit *> &fields,
                       const QString &suffix)
{
    kelvaraTabFrame::setReal(fields.value("volatility" + suffix), model->get_volatility());
    kelvaraTabFrame::setReal(fields.value("meanParameter" + suffix), model->get_meanParameter());
    kelvaraTabFrame::setReal(fields.value("meanReversion" + suffix), model->get_meanReversion());
    kelvaraTabFrame::setReal(fields.value("vgAdditionalDriftM" + suffix), model->get_vgAdditionalDrift_m());
    kelvaraTabFrame::setReal(fields.value("vgGammaShapeKappa" + suffix), model->get_vgGammaShape_kappa());
    kelvaraTabFrame::setReal(fields.value("vgBrownianDriftCoefTheta" + suffix),
                             model->get_vgBrownianDriftCoef_theta());
    kelvaraTabFrame::setReal(fields.value("spotScale" + suffix), model->get_spot_scale());
}

bool kelvaraSpotTab::readCalibration(const moxComposerSceneNode *node)
{
    const moxComposerSceneNodeLeaf *leaf = dynamic_cast<const moxComposerSceneNodeLeaf *>(node);
    if (!leaf)
        return false;
    const moxComposerNodeLeafProcess *processNode =
        dynamic_cast<const moxComposerNodeLeafProcess *>(leaf->wrapee());
    if (!processNode)
        return false;
    kelvaraAbstractCalibration *calibration =
        qobject_cast<kelvaraAbstractCalibration *>(processNode->process());
    if (!calibration)
        return false;
    if (d->dayNight()) {
        const Spot *model = calibration->spotDayNight();
        const Spot *dayModel = model ? model->get_spot_day() : nullptr;
        const Spot *nightModel = model ? model->get_spot_night() : nullptr;
        if (!dayModel || !nightModel)
            return false;
        writeModel(nightModel, d->fields, QStringLiteral("Night"));
        writeModel(dayModel, d->fields, QString());
    } else {
        const Spot *model = calibration->spot();
        if (!model)
            return false;
        writeModel(model, d->fields, QString());
    }
    return true;
}

// Reference period and choices

QString kelvaraSpotTab::startDate() const
{
    return dateText(d->startDate->date());
}

QString kelvaraSpotTab::startHour() const
{
    return d->startHour->time().toString(Qt::TextDate);
}

QString kelvaraSpotTab::endDate() const
{
    return dateText(d->endDate->date());
}

QString kelvaraSpotTab::endHour() const
{
    return d->endHour->time().toString(Qt::TextDate);
}

QString kelvaraSpotTab::unitOfTime() const
{
    return d->unit->currentText();
}

double kelvaraSpotTab::simulationTimeStep() const
{
    return d->timeStep->value();
}

kelvaraSpotTab::SpotType kelvaraSpotTab::spotType() const
{
    return d->dayNight() ? DayNight : Simple;
}

int kelvaraSpotTab::spotModel() const
{
    const QString name = d->model->currentText();
    for (int code = 1; code <= 7; ++code)
        if (name == modelName(code))
            return code;
    return 0;
}

int kelvaraSpotTab::spotScaleType() const
{
    return d->scaleType->currentIndex();
}

int kelvaraSpotTab::startHourDay() const
{
    return d->startDay->time().hour();
}

int kelvaraSpotTab::startHourNight() const
{
    return d->startNight->time().hour();
}

// The day period ends where the night starts, and the night where the day starts.
int kelvaraSpotTab::endHourDay() const
{
    return startHourNight();
}

int kelvaraSpotTab::endHourNight() const
{
    return startHourDay();
}

double kelvaraSpotTab::initialSpotPriceDayNight() const
{
    const int h = d->startHour->time().hour();
    const int day = startHourDay();
    const int night = startHourNight();
    const bool inDay = day < night ? (day <= h && h < night) : !(night <= h && h < day);
    return inDay ? initialSpotPrice() : initialSpotPriceNight();
}

int kelvaraSpotTab::calibrationState() const
{
    return d->state->checkedId();
}

QString kelvaraSpotTab::epexSpotFileName() const
{
    return d->epexFile;
}

QString kelvaraSpotTab::spotFileName() const
{
    return d->spotFile;
}

int kelvaraSpotTab::optimizerType() const
{
    return d->optimizerType->currentIndex();
}

void kelvaraSpotTab::setStartDate(const QString &date)
{
    d->record("setStartDate", date);
    const QDate parsed = parseDate(date);
    d->startDate->setDate(parsed);
    emit onStartDateChanged(parsed);
}

void kelvaraSpotTab::setStartHour(const QString &hour)
{
    d->record("setStartHour", hour);
    const QTime parsed = QTime::fromString(hour, Qt::TextDate);
    d->startHour->setTime(parsed);
    emit onStartHourChanged(parsed);
}

void kelvaraSpotTab::setEndDate(const QString &date)
{
    d->record("setEndDate", date);
    const QDate parsed = parseDate(date);
    d->endDate->setDate(parsed);
    emit onEndDateChanged(parsed);
}

void kelvaraSpotTab::setEndHour(const QString &hour)
{
    d->record("setEndHour", hour);
    const QTime parsed = QTime::fromString(hour, Qt::TextDate);
    d->endHour->setTime(parsed);
    emit onEndHourChanged(parsed);
}

// Case-sensitive: any other text leaves no selection.
void kelvaraSpotTab::setUnitOfTime(const QString &unit)
{
    d->record("setUnitOfTime", unit);
    d->unit->setCurrentIndex(d->unit->findText(unit, Qt::MatchExactly | Qt::MatchCaseSensitive));
    emit onUnitOfTimeChanged(unit);
}

// The spin box keeps whole hours from 1 to 24.
void kelvaraSpotTab::setSimulationTimeStep(const double &step)
{
    d->record("setSimulationTimeStep", kelvaraTabFrame::realText(step));
    const double whole = std::isfinite(step) ? std::trunc(step) : 1.0;
    d->timeStep->setValue(int(qBound(1.0, whole, 24.0)));
    emit onSimulationTimeStepChanged(kelvaraTabFrame::realText(step));
}

void kelvaraSpotTab::setSpotType(SpotType type)
{
    d->record("setSpotType", QString::number(int(type)));
    d->type->setCurrentIndex(type == DayNight ? 1 : 0);
    onTypeChanged(d->type->currentText());
}

// Codes outside 1 to 7 take "Exponential O-U"; codes 1 to 3 are not offered and select nothing.
void kelvaraSpotTab::setSpotModel(const int &code)
{
    d->record("setSpotModel", QString::number(code));
    const QString name = modelName(code < 1 || code > 7 ? 4 : code);
    d->model->setCurrentIndex(d->model->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    onModelChanged(d->model->currentText());
}

void kelvaraSpotTab::setSpotScaleType(const int &index)
{
    d->record("setSpotScaleType", QString::number(index));
    d->scaleType->setCurrentIndex(index);
}

void kelvaraSpotTab::setStartHourDay(const int &hour)
{
    d->record("setStartHourDay", QString::number(hour));
    d->startDay->setTime(QTime(hour, 0));
}

void kelvaraSpotTab::setStartHourNight(const int &hour)
{
    d->record("setStartHourNight", QString::number(hour));
    d->startNight->setTime(QTime(hour, 0));
}

// The end hours go to editors nobody reads.
void kelvaraSpotTab::setEndHourDay(const int &hour)
{
    d->record("setEndHourDay", QString::number(hour));
    d->endDay->setTime(QTime(hour, 0));
}

void kelvaraSpotTab::setEndHourNight(const int &hour)
{
    d->record("setEndHourNight", QString::number(hour));
    d->endNight->setTime(QTime(hour, 0));
}

// Ids other than 0 and 1 leave the choice as it is and apply the "No" rules.
void kelvaraSpotTab::setCalibrationState(const int &id)
{
    d->record("setCalibrationState", QString::number(id));
    d->state->setCheckedId(id);
    onCalibrationStateClicked(id);
}

void kelvaraSpotTab::setEpexSpotFileName(const QString &path)
{
    d->record("setEpexSpotFileName", path);
    d->epexFile = path;
    // A project without a market file gives an empty path: the button keeps saying what it does.
    d->browse->setText(path.isEmpty() ? QStringLiteral("Browse...") : QFileInfo(path).baseName());
}

void kelvaraSpotTab::setSpotFileName(const QString &path)
{
    d->record("setSpotFileName", path);
    d->spotFile = path;
}

void kelvaraSpotTab::setOptimizerType(const int &index)
{
    d->record("setOptimizerType", QString::number(index));
    d->optimizerType->setCurrentIndex(index);
    onOptimizerTypeChanged(d->optimizerType->currentText());
}

// Line-edit fields

double kelvaraSpotTab::initialSpotPrice() const
{
    return kelvaraTabFrame::real(d->field("initialSpotPrice"));
}

double kelvaraSpotTab::spotScale() const
{
    return kelvaraTabFrame::real(d->field("spotScale"));
}

double kelvaraSpotTab::volatility() const
{
    return kelvaraTabFrame::real(d->field("volatility"));
}

double kelvaraSpotTab::meanParameter() const
{
    return kelvaraTabFrame::real(d->field("meanParameter"));
}

double kelvaraSpotTab::meanReversion() const
{
    return kelvaraTabFrame::real(d->field("meanReversion"));
}

double kelvaraSpotTab::vgAdditionalDriftM() const
{
    return kelvaraTabFrame::real(d->field("vgAdditionalDriftM"));
}

double kelvaraSpotTab::vgGammaShapeKappa() const
{
    return kelvaraTabFrame::real(d->field("vgGammaShapeKappa"));
}

double kelvaraSpotTab::vgBrownianDriftCoefTheta() const
{
    return kelvaraTabFrame::real(d->field("vgBrownianDriftCoefTheta"));
}

double kelvaraSpotTab::initialSpotPriceNight() const
{
    return kelvaraTabFrame::real(d->field("initialSpotPriceNight"));
}

double kelvaraSpotTab::spotScaleNight() const
{
    return kelvaraTabFrame::real(d->field("spotScaleNight"));
}

double kelvaraSpotTab::volatilityNight() const
{
    return kelvaraTabFrame::real(d->field("volatilityNight"));
}

double kelvaraSpotTab::meanParameterNight() const
{
    return kelvaraTabFrame::real(d->field("meanParameterNight"));
}

double kelvaraSpotTab::meanReversionNight() const
{
    return kelvaraTabFrame::real(d->field("meanReversionNight"));
}

double kelvaraSpotTab::vgAdditionalDriftMNight() const
{
    return kelvaraTabFrame::real(d->field("vgAdditionalDriftMNight"));
}

double kelvaraSpotTab::vgGammaShapeKappaNight() const
{
    return kelvaraTabFrame::real(d->field("vgGammaShapeKappaNight"));
}

double kelvaraSpotTab::vgBrownianDriftCoefThetaNight() const
{
    return kelvaraTabFrame::real(d->field("vgBrownianDriftCoefThetaNight"));
}

double kelvaraSpotTab::calibrationInitialVolatility() const
{
    return kelvaraTabFrame::real(d->field("calibrationInitialVolatility"));
}

double kelvaraSpotTab::calibrationMinVolatility() const
{
    return kelvaraTabFrame::real(d->field("calibrationMinVolatility"));
}

double kelvaraSpotTab::calibrationMaxVolatility() const
{
    return kelvaraTabFrame::real(d->field("calibrationMaxVolatility"));
}

double kelvaraSpotTab::calibrationInitialMeanParameter() const
{
    return kelvaraTabFrame::real(d->field("calibrationInitialMeanParameter"));
}

double kelvaraSpotTab::calibrationMinMeanParameter() const
{
    return kelvaraTabFrame::real(d->field("calibrationMinMeanParameter"));
}

double kelvaraSpotTab::calibrationMaxMeanParameter() const
{
    return kelvaraTabFrame::real(d->field("calibrationMaxMeanParameter"));
}

double kelvaraSpotTab::calibrationInitialMeanReversion() const
{
    return kelvaraTabFrame::real(d->field("calibrationInitialMeanReversion"));
}

double kelvaraSpotTab::calibrationMinMeanReversion() const
{
    return kelvaraTabFrame::real(d->field("calibrationMinMeanReversion"));
}

double kelvaraSpotTab::calibrationMaxMeanReversion() const
{
    return kelvaraTabFrame::real(d->field("calibrationMaxMeanReversion"));
}

double kelvaraSpotTab::calibrationInitialVgAdditionalDriftM() const
{
    return kelvaraTabFrame::real(d->field("calibrationInitialVgAdditionalDriftM"));
}

double kelvaraSpotTab::calibrationMinVgAdditionalDriftM() const
{
    return kelvaraTabFrame::real(d->field("calibrationMinVgAdditionalDriftM"));
}

double kelvaraSpotTab::calibrationMaxVgAdditionalDriftM() const
{
    return kelvaraTabFrame::real(d->field("calibrationMaxVgAdditionalDriftM"));
}

double kelvaraSpotTab::calibrationInitialVgGammaShapeKappa() const
{
    return kelvaraTabFrame::real(d->field("calibrationInitialVgGammaShapeKappa"));
}

double kelvaraSpotTab::calibrationMinVgGammaShapeKappa() const
{
    return kelvaraTabFrame::real(d->field("calibrationMinVgGammaShapeKappa"));
}

double kelvaraSpotTab::calibrationMaxVgGammaShapeKappa() const
{
    return kelvaraTabFrame::real(d->field("calibrationMaxVgGammaShapeKappa"));
}

double kelvaraSpotTab::calibrationInitialVgBrownianDriftCoefTheta() const
{
    return kelvaraTabFrame::real(d->field("calibrationInitialVgBrownianDriftCoefTheta"));
}

double kelvaraSpotTab::calibrationMinVgBrownianDriftCoefTheta() const
{
    return kelvaraTabFrame::real(d->field("calibrationMinVgBrownianDriftCoefTheta"));
}

double kelvaraSpotTab::calibrationMaxVgBrownianDriftCoefTheta() const
{
    return kelvaraTabFrame::real(d->field("calibrationMaxVgBrownianDriftCoefTheta"));
}

double kelvaraSpotTab::optimizerTolerance() const
{
    return kelvaraTabFrame::real(d->field("optimizerTolerance"));
}

double kelvaraSpotTab::optimizerStep() const
{
    return kelvaraTabFrame::real(d->field("optimizerStep"));
}

int kelvaraSpotTab::optimizerMaxNumberOfIte() const
{
    return kelvaraTabFrame::integer(d->field("optimizerMaxNumberOfIte"));
}

int kelvaraSpotTab::optimizerPopulationSize() const
{
    return kelvaraTabFrame::integer(d->field("optimizerPopulationSize"));
}

void kelvaraSpotTab::setInitialSpotPrice(const double &value)
{
    d->record("setInitialSpotPrice", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("initialSpotPrice"), value);
}

void kelvaraSpotTab::setSpotScale(const double &value)
{
    d->record("setSpotScale", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("spotScale"), value);
}

void kelvaraSpotTab::setVolatility(const double &value)
{
    d->record("setVolatility", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("volatility"), value);
}

void kelvaraSpotTab::setMeanParameter(const double &value)
{
    d->record("setMeanParameter", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("meanParameter"), value);
}

void kelvaraSpotTab::setMeanReversion(const double &value)
{
    d->record("setMeanReversion", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("meanReversion"), value);
}

void kelvaraSpotTab::setVgAdditionalDriftM(const double &value)
{
    d->record("setVgAdditionalDriftM", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("vgAdditionalDriftM"), value);
}

void kelvaraSpotTab::setVgGammaShapeKappa(const double &value)
{
    d->record("setVgGammaShapeKappa", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("vgGammaShapeKappa"), value);
}

void kelvaraSpotTab::setVgBrownianDriftCoefTheta(const double &value)
{
    d->record("setVgBrownianDriftCoefTheta", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("vgBrownianDriftCoefTheta"), value);
}

void kelvaraSpotTab::setInitialSpotPriceNight(const double &value)
{
    d->record("setInitialSpotPriceNight", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("initialSpotPriceNight"), value);
}

void kelvaraSpotTab::setSpotScaleNight(const double &value)
{
    d->record("setSpotScaleNight", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("spotScaleNight"), value);
}

void kelvaraSpotTab::setVolatilityNight(const double &value)
{
    d->record("setVolatilityNight", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("volatilityNight"), value);
}

void kelvaraSpotTab::setMeanParameterNight(const double &value)
{
    d->record("setMeanParameterNight", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("meanParameterNight"), value);
}

void kelvaraSpotTab::setMeanReversionNight(const double &value)
{
    d->record("setMeanReversionNight", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("meanReversionNight"), value);
}

void kelvaraSpotTab::setVgAdditionalDriftMNight(const double &value)
{
    d->record("setVgAdditionalDriftMNight", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("vgAdditionalDriftMNight"), value);
}

void kelvaraSpotTab::setVgGammaShapeKappaNight(const double &value)
{
    d->record("setVgGammaShapeKappaNight", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("vgGammaShapeKappaNight"), value);
}

void kelvaraSpotTab::setVgBrownianDriftCoefThetaNight(const double &value)
{
    d->record("setVgBrownianDriftCoefThetaNight", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("vgBrownianDriftCoefThetaNight"), value);
}

void kelvaraSpotTab::setCalibrationInitialVolatility(const double &value)
{
    d->record("setCalibrationInitialVolatility", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationInitialVolatility"), value);
}

void kelvaraSpotTab::setCalibrationMinVolatility(const double &value)
{
    d->record("setCalibrationMinVolatility", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationMinVolatility"), value);
}

void kelvaraSpotTab::setCalibrationMaxVolatility(const double &value)
{
    d->record("setCalibrationMaxVolatility", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationMaxVolatility"), value);
}

void kelvaraSpotTab::setCalibrationInitialMeanParameter(const double &value)
{
    d->record("setCalibrationInitialMeanParameter", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationInitialMeanParameter"), value);
}

void kelvaraSpotTab::setCalibrationMinMeanParameter(const double &value)
{
    d->record("setCalibrationMinMeanParameter", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationMinMeanParameter"), value);
}

void kelvaraSpotTab::setCalibrationMaxMeanParameter(const double &value)
{
    d->record("setCalibrationMaxMeanParameter", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationMaxMeanParameter"), value);
}

void kelvaraSpotTab::setCalibrationInitialMeanReversion(const double &value)
{
    d->record("setCalibrationInitialMeanReversion", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationInitialMeanReversion"), value);
}

void kelvaraSpotTab::setCalibrationMinMeanReversion(const double &value)
{
    d->record("setCalibrationMinMeanReversion", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationMinMeanReversion"), value);
}

void kelvaraSpotTab::setCalibrationMaxMeanReversion(const double &value)
{
    d->record("setCalibrationMaxMeanReversion", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationMaxMeanReversion"), value);
}

void kelvaraSpotTab::setCalibrationInitialVgAdditionalDriftM(const double &value)
{
    d->record("setCalibrationInitialVgAdditionalDriftM", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationInitialVgAdditionalDriftM"), value);
}

void kelvaraSpotTab::setCalibrationMinVgAdditionalDriftM(const double &value)
{
    d->record("setCalibrationMinVgAdditionalDriftM", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationMinVgAdditionalDriftM"), value);
}

void kelvaraSpotTab::setCalibrationMaxVgAdditionalDriftM(const double &value)
{
    d->record("setCalibrationMaxVgAdditionalDriftM", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationMaxVgAdditionalDriftM"), value);
}

void kelvaraSpotTab::setCalibrationInitialVgGammaShapeKappa(const double &value)
{
    d->record("setCalibrationInitialVgGammaShapeKappa", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationInitialVgGammaShapeKappa"), value);
}

void kelvaraSpotTab::setCalibrationMinVgGammaShapeKappa(const double &value)
{
    d->record("setCalibrationMinVgGammaShapeKappa", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationMinVgGammaShapeKappa"), value);
}

void kelvaraSpotTab::setCalibrationMaxVgGammaShapeKappa(const double &value)
{
    d->record("setCalibrationMaxVgGammaShapeKappa", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationMaxVgGammaShapeKappa"), value);
}

void kelvaraSpotTab::setCalibrationInitialVgBrownianDriftCoefTheta(const double &value)
{
    d->record("setCalibrationInitialVgBrownianDriftCoefTheta", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationInitialVgBrownianDriftCoefTheta"), value);
}

void kelvaraSpotTab::setCalibrationMinVgBrownianDriftCoefTheta(const double &value)
{
    d->record("setCalibrationMinVgBrownianDriftCoefTheta", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationMinVgBrownianDriftCoefTheta"), value);
}

void kelvaraSpotTab::setCalibrationMaxVgBrownianDriftCoefTheta(const double &value)
{
    d->record("setCalibrationMaxVgBrownianDriftCoefTheta", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationMaxVgBrownianDriftCoefTheta"), value);
}

void kelvaraSpotTab::setOptimizerTolerance(const double &value)
{
    d->record("setOptimizerTolerance", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("optimizerTolerance"), value);
}

void kelvaraSpotTab::setOptimizerStep(const double &value)
{
    d->record("setOptimizerStep", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("optimizerStep"), value);
}

void kelvaraSpotTab::setOptimizerMaxNumberOfIte(const int &value)
{
    d->record("setOptimizerMaxNumberOfIte", QString::number(value));
    kelvaraTabFrame::setInteger(d->field("optimizerMaxNumberOfIte"), value);
}

void kelvaraSpotTab::setOptimizerPopulationSize(const int &value)
{
    d->record("setOptimizerPopulationSize", QString::number(value));
    kelvaraTabFrame::setInteger(d->field("optimizerPopulationSize"), value);
}
