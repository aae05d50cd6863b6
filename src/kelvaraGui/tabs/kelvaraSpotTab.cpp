/*
 * Builds the form of the electricity-market tab and keeps its fields in step with the chosen
 * model, type and calibration state. The constructor creates the editors, groups them into
 * sections, connects their signals and then calls the rule slots by hand, so that the form starts
 * consistent. A calibration switch refills the model list and ends in onModelChanged(), which
 * decides what may be edited. The run slots check the input, clear their part of the panel and
 * emit a signal; the computation is left to whoever listens.
 */
#include "kelvaraSpotTab_p.h"

kelvaraSpotTab::kelvaraSpotTab(QWidget *parent) : QFrame(parent), d(new kelvaraSpotTabPrivate)
{
    typedef kelvaraTabFrame::Rows Rows;
    const int year = QDate::currentDate().year() - 1;
    // Both lists start with the same names, so a switch of the calibration state can find the
    // chosen model again by its text.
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
    // Index 4 is "Year", the text the reference period mirror also starts with. No signal is
    // connected yet, so nothing is announced.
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
    // The end hours have no row in a section. They are children of the tab, which owns them, and
    // are hidden explicitly because they would otherwise appear together with it. Their start
    // values close the circle: day runs from 12:00 to 00:00, night from 00:00 to 12:00.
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
    // Each row yields two fields under related keys, the plain name for the day and the name plus
    // "Night" for the night. onModelChanged() builds its keys the same way, so a changed name must
    // be changed there too.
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
    // A row holds the label, the key ending and the three start texts for Initial, Min and Max.
    // With the ending "MeanParameter" and b = 0 the key becomes "calibrationInitialMeanParameter",
    // which onModelChanged() looks up.
    for (const auto &row : boundRows) {
        const char *const prefixes[3] = {"Initial", "Min", "Max"};
        for (int b = 0; b < 3; ++b) {
            kelvaraLineEdit *field = new kelvaraLineEdit(QString::fromLatin1(row[2 + b]));
            d->fields.insert(QStringLiteral("calibration") + prefixes[b] + row[1], field);
            bounds << qMakePair(QString::fromLatin1(prefixes[b]) + QLatin1Char(' ') + row[0],
                                (QWidget *)field);
        }
    }
    // This section and the optimizer section are left out of the column below, so the private
    // object owns them. Their fields still exist and hold values although the user does not see
    // them.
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
    // Each row is label, key and start text.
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

    // The rules look at the text of the choice, not its index, so the lambdas pass the current
    // text on. QOverload picks the int version of the signal.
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

    // The editors' signals are passed straight on as signals of the tab; the reference period
    // mirror connects to these by name.
    connect(d->startDate, &QDateEdit::dateChanged, this, &kelvaraSpotTab::onStartDateChanged);
    connect(d->startHour, &QTimeEdit::timeChanged, this, &kelvaraSpotTab::onStartHourChanged);
    connect(d->endDate, &QDateEdit::dateChanged, this, &kelvaraSpotTab::onEndDateChanged);
    connect(d->endHour, &QTimeEdit::timeChanged, this, &kelvaraSpotTab::onEndHourChanged);
    connect(d->unit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { emit onUnitOfTimeChanged(d->unit->currentText()); });
    connect(d->timeStep, &QSpinBox::textChanged, this, &kelvaraSpotTab::onSimulationTimeStepChanged);

    // Setting an index that is already current emits nothing, so each rule slot is also called
    // directly.
    d->type->setCurrentIndex(Simple);
    onTypeChanged(d->type->currentText());
    d->optimizerType->setCurrentIndex(1);
    onOptimizerTypeChanged(d->optimizerType->currentText());
    // Id 1 is "No". This comes last because it refills the model list and applies the model rules,
    // which need the fields, sections and panel built above.
    onCalibrationStateClicked(1);
}

kelvaraSpotTab::~kelvaraSpotTab()
{
    // The two sections held by smart pointers go with the private object; the child widgets follow
    // in the QWidget destructor.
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
    // The cases are tried in order: a running calibration setting locks the fields whatever the
    // model, then a V-G model opens its own three, then a Brownian one locks the mean reversion.
    // "rownian" matches with either case of the first letter.
    bool editable = true;
    bool meanReversionEditable = true;
    bool vgEditable = false;
    if (d->calibrationOn()) {
        editable = false;
        meanReversionEditable = false;
        // setValue() is silent when the step is already 1, so the signal is also emitted by hand.
        // Coming from a step of 4, listeners therefore hear it twice.
        d->timeStep->setValue(1);
        emit onSimulationTimeStepChanged(kelvaraTabFrame::realText(1));
    } else if (name.contains(QLatin1String("V-G"))) {
        vgEditable = true;
    } else if (name.contains(QLatin1String("rownian"))) {
        meanReversionEditable = false;
    }
    // Visibility depends on the name alone, so under calibration a V-G model still shows its three
    // rows, but locked.
    const bool vgShown = name.contains(QLatin1String("V-G"));

    // Models with "/2" in the name get a mean parameter above zero for the initial value and the
    // lower bound. An initial value of 0 becomes 1, while 0.5 stays; the negated test also catches
    // NaN. For other models a positive initial value goes back to 0 and a positive lower bound to
    // -1000. The upper bound is not touched.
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
    // Day and night fields are treated alike even while the night section is hidden, so a later
    // change of type needs no second pass.
    for (const QString &suffix : {QString(), QStringLiteral("Night")}) {
        d->fields.value("initialSpotPrice" + suffix)->setEnabled(editable);
        d->fields.value("volatility" + suffix)->setEnabled(editable);
        d->fields.value("meanParameter" + suffix)->setEnabled(editable);
        d->fields.value("spotScale" + suffix)->setEnabled(scaleEditable);
        d->fields.value("meanReversion" + suffix)->setEnabled(meanReversionEditable);
        // A row can be shown or hidden only through the section that holds its field.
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
    // The text must equal the combo box entry exactly. Hiding the night section leaves its values
    // as they are.
    const bool dayNight = type == QLatin1String("Day/Night");
    d->dayNightSection->setVisible(dayNight);
    d->parametersNight->setVisible(dayNight);
    d->parameters->setTitle(dayNight ? QStringLiteral("Spot parameters (day)")
                                     : QStringLiteral("Spot parameters"));
}

void kelvaraSpotTab::onOptimizerTypeChanged(const QString &type)
{
    // "ES-CMA" locks the population size, "ES" opens it.
    d->field("optimizerPopulationSize")->setEnabled(!type.contains(QLatin1String("CMA")));
}

void kelvaraSpotTab::onCalibrationStateClicked(int id)
{
    const bool on = id == 0;
    // Taken before clear(), which empties the current text. The model is found again by name,
    // since its position may differ between the lists; if it is absent, the selection addItems()
    // made stays.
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
    // The rules depend on the calibration state as well as on the name, so they run once more when
    // the final model is selected.
    onModelChanged(d->model->currentText());
}

// A day/night run with equal start hours has no night period and builds no model.
static bool dayNightHoursDiffer(const kelvaraSpotTab *tab)
{
    // The simple type passes with any hours, as it has no night period.
    if (tab->spotType() == kelvaraSpotTab::DayNight && tab->startHourDay() == tab->startHourNight()) {
        kelvaraTabFrame::critical(QStringLiteral("Start day period and start night period must differ."));
        return false;
    }
    return true;
}

void kelvaraSpotTab::onSpotRunClicked()
{
    // Both checks come before the clearing, so a refused run keeps the earlier result in the
    // panel.
    if (!kelvaraTabFrame::checkFinite(d->scroll) || !dayNightHoursDiffer(this))
        return;
    d->panel->clearSpot();
    if (d->dayNight())
        emit spotDayNightClicked();
    else
        emit spotClicked();
}

void kelvaraSpotTab::onCalibrationRunClicked()
{
    if (!kelvaraTabFrame::checkFinite(d->scroll) || !dayNightHoursDiffer(this))
        return;
    // Converting the prices also replaces the initial spot prices, so it waits until the fields
    // have passed. If it fails, the panel keeps its result and no signal is sent.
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
    // True means hide: the input column disappears and the result panel stays.
    d->scroll->setVisible(!hide);
}
