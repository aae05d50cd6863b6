/*
 * Reads and writes the spot tab's settings as plain dates, texts, numbers and indexes, with the
 * widgets themselves as the store for nearly all of them; the two file paths are kept as strings.
 * A getter asks its widget afresh, so it returns whatever was typed or chosen last. A setter first
 * records its own name and the argument as text, then changes the stored value, and in some cases
 * emits a signal or runs the tab's change handler. Numbers in line edits are found by a key equal
 * to the getter's name, which calibration read-back and price conversion use as well.
 */
#include "kelvaraSpotTab_p.h"

// Reference period and choices

QString kelvaraSpotTab::startDate() const
{
    // English day and month names, in the form parseDate() takes back: 1 January 2024 is returned
    // as "Mon Jan 1 2024".
    return dateText(d->startDate->date());
}

QString kelvaraSpotTab::startHour() const
{
    // Qt::TextDate writes seconds too, so half past eight comes back as "08:30:00"; setStartHour()
    // parses the same form.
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
    // Returns the displayed text rather than an index, so it is empty when setUnitOfTime() found
    // no match.
    return d->unit->currentText();
}

double kelvaraSpotTab::simulationTimeStep() const
{
    // The setter hands the spin box an integer, so a step set as 2.9 is read back as 2.0.
    return d->timeStep->value();
}

kelvaraSpotTab::SpotType kelvaraSpotTab::spotType() const
{
    // An index other than the day/night one counts as Simple, an empty selection included.
    return d->dayNight() ? DayNight : Simple;
}

int kelvaraSpotTab::spotModel() const
{
    // Reverse lookup through the shared name table, where the code is the table position plus one:
    // "Exponential O-U" sits at position 3 and gives 4. The names must stay distinct, since the
    // first match wins.
    const QString name = d->model->currentText();
    for (int code = 1; code <= 7; ++code)
        if (name == modelName(code))
            return code;
    // Reached when no model is selected or the displayed text is not in the table; 0 is never a
    // model code.
    return 0;
}

int kelvaraSpotTab::spotScaleType() const
{
    return d->scaleType->currentIndex();
}

int kelvaraSpotTab::startHourDay() const
{
    // Minutes are dropped: a day starting at 08:30 counts from hour 8.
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

// Chooses between the day and the night initial price by the hour of the start time, ignoring its
// minutes. The period limits come from the two start editors alone.
double kelvaraSpotTab::initialSpotPriceDayNight() const
{
    const int h = d->startHour->time().hour();
    const int day = startHourDay();
    const int night = startHourNight();
    // With day 8 and night 20 the day covers hours 8 to 19, so h = 20 is night. With day 20 and
    // night 8 the day crosses midnight and is tested as "not in the night range 8 to 19": h = 22
    // and h = 3 are both day. Equal hours make the night range empty, so the day price applies at
    // every hour.
    const bool inDay = day < night ? (day <= h && h < night) : !(night <= h && h < day);
    return inDay ? initialSpotPrice() : initialSpotPriceNight();
}

int kelvaraSpotTab::calibrationState() const
{
    // Id 0 is the one calibrationOn() takes as calibration being switched on.
    return d->state->checkedId();
}

QString kelvaraSpotTab::epexSpotFileName() const
{
    return d->epexFile;
}

QString kelvaraSpotTab::spotFileName() const
{
    // Either a path given to setSpotFileName() or the name of the file written by
    // writeSpotFileFromEpexSpotFile(), whichever came last.
    return d->spotFile;
}

int kelvaraSpotTab::optimizerType() const
{
    return d->optimizerType->currentIndex();
}

void kelvaraSpotTab::setStartDate(const QString &date)
{
    // Recorded before parsing, so the record keeps the caller's text even when it is not a date.
    d->record("setStartDate", date);
    const QDate parsed = parseDate(date);
    d->startDate->setDate(parsed);
    // Carries the parsed date, not one read back from the editor.
    emit onStartDateChanged(parsed);
}

void kelvaraSpotTab::setStartHour(const QString &hour)
{
    d->record("setStartHour", hour);
    // Takes "08:30" as well as "08:30:00". Other text gives an invalid QTime, which
    // QTimeEdit::setTime() ignores: the editor keeps its former time while the signal still
    // carries the invalid one.
    const QTime parsed = QTime::fromString(hour, Qt::TextDate);
    d->startHour->setTime(parsed);
    emit onStartHourChanged(parsed);
}

void kelvaraSpotTab::setEndDate(const QString &date)
{
    d->record("setEndDate", date);
    // Nothing here compares the end date with the start date, so the two can be set in either
    // order.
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
    // Passes on the text received, even when no entry matched it.
    emit onUnitOfTimeChanged(unit);
}

// The spin box keeps whole hours from 1 to 24.
void kelvaraSpotTab::setSimulationTimeStep(const double &step)
{
    d->record("setSimulationTimeStep", kelvaraTabFrame::realText(step));
    // The fraction is cut before the limits apply: 2.9 becomes 2, 0.4 becomes 0 and then 1, 30
    // becomes 24. NaN and infinities are replaced by 1 beforehand, since NaN has no order for
    // qBound() to use and its conversion to int is undefined.
    const double whole = std::isfinite(step) ? std::trunc(step) : 1.0;
    // The limits must come before the cast, because a double beyond the range of int cannot be
    // converted.
    d->timeStep->setValue(int(qBound(1.0, whole, 24.0)));
    // The record and the signal both carry the step as given: for 30 they say 30 while the spin
    // box holds 24.
    emit onSimulationTimeStepChanged(kelvaraTabFrame::realText(step));
}

void kelvaraSpotTab::setSpotType(SpotType type)
{
    d->record("setSpotType", QString::number(int(type)));
    // Index 1 has to equal the DayNight enumerator, because dayNight() compares the current index
    // with it.
    d->type->setCurrentIndex(type == DayNight ? 1 : 0);
    // Called after the index has changed, so that the text passed, and any state the handler
    // reads, belong to the new type.
    onTypeChanged(d->type->currentText());
}

// Codes outside 1 to 7 take "Exponential O-U"; codes 1 to 3 are not offered and select nothing.
void kelvaraSpotTab::setSpotModel(const int &code)
{
    d->record("setSpotModel", QString::number(code));
    // The fallback keeps modelName() within its seven entries: 0 and 9 both become 4. The record
    // above still holds the code as given.
    const QString name = modelName(code < 1 || code > 7 ? 4 : code);
    // findText() returns -1 for a name missing from the list, which clears the selection;
    // spotModel() then reports 0.
    d->model->setCurrentIndex(d->model->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    onModelChanged(d->model->currentText());
}

void kelvaraSpotTab::setSpotScaleType(const int &index)
{
    d->record("setSpotScaleType", QString::number(index));
    // No handler is called here, unlike in the type and model setters.
    d->scaleType->setCurrentIndex(index);
}

void kelvaraSpotTab::setStartHourDay(const int &hour)
{
    d->record("setStartHourDay", QString::number(hour));
    // Hours run from 0 to 23: another value makes an invalid QTime, and the editor keeps its
    // former time. A valid one also moves the end of the night, which endHourNight() takes from
    // this editor.
    d->startDay->setTime(QTime(hour, 0));
}

void kelvaraSpotTab::setStartHourNight(const int &hour)
{
    d->record("setStartHourNight", QString::number(hour));
    // Moves the end of the day along with the start of the night, since endHourDay() reads this
    // editor.
    d->startNight->setTime(QTime(hour, 0));
}

// The end hours go to editors nobody reads.
void kelvaraSpotTab::setEndHourDay(const int &hour)
{
    d->record("setEndHourDay", QString::number(hour));
    // endHourDay() still returns the start of the night after this call; to move the end of the
    // day, call setStartHourNight().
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
    // The handler gets the id passed in, not the one the group ends up holding, so an unknown id
    // reaches it as well.
    onCalibrationStateClicked(id);
}

void kelvaraSpotTab::setEpexSpotFileName(const QString &path)
{
    d->record("setEpexSpotFileName", path);
    // The path is the input of writeSpotFileFromEpexSpotFile() and decides the folder in which the
    // file dialog opens. The button shows only its baseName(), which stops at the first dot:
    // "prices.2024.csv" appears as "prices".
    d->epexFile = path;
    // A project without a market file gives an empty path: the button keeps saying what it does.
    d->browse->setText(path.isEmpty() ? QStringLiteral("Browse...") : QFileInfo(path).baseName());
}

void kelvaraSpotTab::setSpotFileName(const QString &path)
{
    d->record("setSpotFileName", path);
    // Stores the path without opening the file. A later successful conversion of a market file
    // replaces it.
    d->spotFile = path;
}

void kelvaraSpotTab::setOptimizerType(const int &index)
{
    d->record("setOptimizerType", QString::number(index));
    d->optimizerType->setCurrentIndex(index);
    // Runs after the selection so that the text passed on is that of the new index.
    onOptimizerTypeChanged(d->optimizerType->currentText());
}

// Line-edit fields

double kelvaraSpotTab::initialSpotPrice() const
{
    // Serves as the day price in initialSpotPriceDayNight().
    return kelvaraTabFrame::real(d->field("initialSpotPrice"));
}

double kelvaraSpotTab::spotScale() const
{
    return kelvaraTabFrame::real(d->field("spotScale"));
}

double kelvaraSpotTab::volatility() const
{
    // Fields without a suffix hold the model of the simple type or the day model of the day/night
    // type, as writeModel() fills them.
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
    // Returned whatever the spot type is; choosing by hour is left to initialSpotPriceDayNight().
    return kelvaraTabFrame::real(d->field("initialSpotPriceNight"));
}

double kelvaraSpotTab::spotScaleNight() const
{
    // The key is the day key plus "Night", the suffix readCalibration() hands to writeModel(), so
    // a renamed key has to change in both places.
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
    // Calibration keys join "calibration", one of Initial, Min or Max, and a getter stem from
    // boundRows: here "Volatility". A new row in that table needs keys of the same form.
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
    // Read with integer() to match setInteger() in the setter; the population size is handled
    // alike, the other line edits as reals.
    return kelvaraTabFrame::integer(d->field("optimizerMaxNumberOfIte"));
}

int kelvaraSpotTab::optimizerPopulationSize() const
{
    return kelvaraTabFrame::integer(d->field("optimizerPopulationSize"));
}

void kelvaraSpotTab::setInitialSpotPrice(const double &value)
{
    // A successful market file conversion later overwrites this field, so a price that should stay
    // has to be set after converting.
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
    // Calibration read-back replaces this value, as it does the other model parameters and the
    // spot scale, but not the initial prices.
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
    // Conversion writes the same last price here as into the day field, so a different night price
    // has to be set afterwards.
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
    // Accepted for either spot type. Read-back writes the Night fields only for the day/night
    // type, so with the simple type the value stays as set.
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
    // Read-back puts fitted values into the plain parameter fields, so this starting value is not
    // replaced by the result of a calibration.
    d->record("setCalibrationInitialVolatility", kelvaraTabFrame::realText(value));
    kelvaraTabFrame::setReal(d->field("calibrationInitialVolatility"), value);
}

void kelvaraSpotTab::setCalibrationMinVolatility(const double &value)
{
    // No setter compares minimum, initial value and maximum, so they can be set in any order.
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
    // Integers are recorded with QString::number() and reals with realText(), so the recorded text
    // follows the type of the argument.
    d->record("setOptimizerMaxNumberOfIte", QString::number(value));
    kelvaraTabFrame::setInteger(d->field("optimizerMaxNumberOfIte"), value);
}

void kelvaraSpotTab::setOptimizerPopulationSize(const int &value)
{
    d->record("setOptimizerPopulationSize", QString::number(value));
    kelvaraTabFrame::setInteger(d->field("optimizerPopulationSize"), value);
}
