/*
 * Keeps the settings of the electricity market tab as text in one map, keyed by field name, with
 * typed getters and setters around it. The constructor fills in a starting state, so many getters
 * have a value before the first setter call. Most setters pass their value straight on, while
 * those for dates, hours, unit, time step, model and calibration state first parse, limit or
 * filter it, and record the raw argument even when it is refused. The ends of the day and night
 * periods are not stored but derived from the two start hours, which also decide which initial
 * price applies.
 */
#include "kelvaraSpotTab.h"

#include "kelvaraSpotView.h"
#include "kelvaraTabFields_p.h"

#include <QDate>
#include <QTime>

namespace {

// Position is the model code less one. The tab stores the name and not the code, and spotModel()
// finds the code by comparing names, so both directions must go through this table, and its order
// must not change without the codes.
const char *const modelNames[7] = {
    "Black Scholes",           "Ornstein-Uhlebeck", "Modified O-U",        "Exponential O-U",
    "Exponential O-U\u00B2/2", "Exponential CIR",   "Exponential O-U V-G",
};

// The complete set that setUnitOfTime accepts. The comparison respects case, so "Hour" is taken
// and "hour" is not.
const char *const units[5] = {"Hour", "Day", "Week", "Month", "Year"};

// The code must lie between 1 and 7, as the index is not checked here. The callers see to it: the
// constructor passes 4, spotModel() loops from 1 to 7 and setSpotModel passes 4 to 7.
QString modelName(int code)
{
    // One name holds a superscript two, which is outside ASCII. In UTF-8 it takes two bytes, and a
    // Latin-1 conversion would turn them into two wrong characters.
    return QString::fromUtf8(modelNames[code - 1]);
}

} // namespace

// The composer tab is borrowed and stays null until it is set. The fields object carries both the
// values and the record of calls.
class kelvaraSpotTabPrivate
{
public:
    kelvaraComposerTab *composerTab = nullptr;
    kelvaraSpotView *panel = nullptr;
    const moxComposerScene *lastScene = nullptr;
    kelvaraTabFields f;
};

kelvaraSpotTab::kelvaraSpotTab(QWidget *parent) : QFrame(parent), d(new kelvaraSpotTabPrivate)
{
    d->panel = new kelvaraSpotView(this);
    // The full tab's initial state.
    const int year = QDate::currentDate().year() - 1;
    // Writing through this reference bypasses the setters, so the starting state leaves no trace
    // in setterCalls().
    QHash<QString, QString> &f = d->f.fields;
    // The period starts as the whole previous calendar year, from 1 January 00:00 to 31 December
    // 23:00. In a year of 365 days that is 364 * 24 + 23 = 8759 hours.
    f.insert("startDate", QDate(year, 1, 1).toString(Qt::TextDate));
    f.insert("endDate", QDate(year, 12, 31).toString(Qt::TextDate));
    // The text format has to be Qt::TextDate here, because initialSpotPriceDayNight parses the
    // stored hour with that same format.
    f.insert("startHour", QTime(0, 0).toString(Qt::TextDate));
    f.insert("endHour", QTime(23, 0).toString(Qt::TextDate));
    f.insert("unitOfTime", "Year");
    f.insert("simulationTimeStep", "1");
    f.insert("spotType", "0");
    // Code 4 is row 3 of the table, "Exponential O-U", the same model that setSpotModel falls back
    // to.
    f.insert("spotModel", modelName(4));
    f.insert("spotScaleType", "0");
    f.insert("startHourDay", "12");
    f.insert("startHourNight", "0");
    f.insert("calibrationState", "1");
    f.insert("optimizerType", "1");
    const char *const parameters[6] = {"Volatility",         "MeanParameter",     "MeanReversion",
                                       "VgAdditionalDriftM", "VgGammaShapeKappa", "VgBrownianDriftCoefTheta"};
    // Rows follow the order of parameters and columns that of boundNames, so the three arrays must
    // be changed together. Volatility, mean reversion and the gamma shape have small positive
    // minimums, which keeps zero out of their ranges; the other three ranges are symmetric around
    // zero.
    const char *const bounds[6][3] = {{"1", "1e-16", "800"}, {"0", "-1000", "1000"}, {"1", "1e-16", "1e6"},
                                      {"0", "-500", "500"},  {"1", "1e-8", "3000"},  {"0", "-500", "500"}};
    const char *const boundNames[3] = {"Initial", "Min", "Max"};
    // Builds the 18 calibration keys from three parts. With p = 1 and b = 2, "calibration" + "Max"
    // + "MeanParameter" receives "1000", which is the key calibrationMaxMeanParameter() reads.
    // Renaming a part here therefore breaks the getters that spell the key out in full.
    for (int p = 0; p < 6; ++p)
        for (int b = 0; b < 3; ++b)
            f.insert(QLatin1String("calibration") + boundNames[b] + parameters[p], bounds[p][b]);
    f.insert("optimizerTolerance", "1e-6");
    f.insert("optimizerMaxNumberOfIte", "2000");
    f.insert("optimizerStep", "10");
    f.insert("optimizerPopulationSize", "30");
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

// Empties the panel only; the settings stay as they are.
void kelvaraSpotTab::clean()
{
    d->f.record("clean");
    d->panel->clear();
}

QStringList kelvaraSpotTab::setterCalls() const
{
    return d->f.calls;
}

void kelvaraSpotTab::clearSetterCalls()
{
    d->f.calls.clear();
}

const moxComposerScene *kelvaraSpotTab::lastComposerScene() const
{
    return d->lastScene;
}

QString kelvaraSpotTab::startDate() const
{
    return d->f.text("startDate");
}

QString kelvaraSpotTab::startHour() const
{
    return d->f.text("startHour");
}

QString kelvaraSpotTab::endDate() const
{
    return d->f.text("endDate");
}

QString kelvaraSpotTab::endHour() const
{
    return d->f.text("endHour");
}

QString kelvaraSpotTab::unitOfTime() const
{
    return d->f.text("unitOfTime");
}

double kelvaraSpotTab::simulationTimeStep() const
{
    return d->f.real("simulationTimeStep");
}

// Folds the stored number to the two known types: 1 is DayNight and anything else reads as Simple.
kelvaraSpotTab::SpotType kelvaraSpotTab::spotType() const
{
    return d->f.integer("spotType") == DayNight ? DayNight : Simple;
}

// Turns the stored name back into its code: "Exponential CIR" is found at row 5 and gives 6. An
// empty selection matches no row and gives 0, so after setSpotModel(2) the answer is 0 and not 2.
int kelvaraSpotTab::spotModel() const
{
    const QString name = d->f.text("spotModel");
    for (int code = 1; code <= 7; ++code)
        if (name == modelName(code))
            return code;
    return 0;
}

int kelvaraSpotTab::spotScaleType() const
{
    return d->f.integer("spotScaleType");
}

int kelvaraSpotTab::startHourDay() const
{
    return d->f.integer("startHourDay");
}

int kelvaraSpotTab::startHourNight() const
{
    return d->f.integer("startHourNight");
}

// The day period ends where the night starts, and the night where the day starts.
int kelvaraSpotTab::endHourDay() const
{
    // Following the other period's start leaves neither gap nor overlap between the two. With the
    // starting values the day runs from 12 to 0 and the night from 0 to 12.
    return startHourNight();
}

int kelvaraSpotTab::endHourNight() const
{
    return startHourDay();
}

double kelvaraSpotTab::initialSpotPriceDayNight() const
{
    // Only the hour counts; a start at 23:59 is treated as 23.
    const int h = QTime::fromString(startHour(), Qt::TextDate).hour();
    const int day = startHourDay();
    const int night = startHourNight();
    // Each period includes its start hour and excludes its end hour. With day 8 and night 20, hour
    // 8 takes the day price and hour 20 the night price. When the day runs past midnight, the test
    // is made on the night instead: with day 12 and night 0, hour 0 is night and hour 23 is day.
    // Equal start hours make the night empty, so the day price applies at every hour.
    const bool inDay = day < night ? (day <= h && h < night) : !(night <= h && h < day);
    return inDay ? initialSpotPrice() : initialSpotPriceNight();
}

int kelvaraSpotTab::calibrationState() const
{
    return d->f.integer("calibrationState");
}

QString kelvaraSpotTab::epexSpotFileName() const
{
    return d->f.text("epexSpotFileName");
}

QString kelvaraSpotTab::spotFileName() const
{
    return d->f.text("spotFileName");
}

int kelvaraSpotTab::optimizerType() const
{
    return d->f.integer("optimizerType");
}

// The names without "Night" hold the day values where day and night differ, as
// initialSpotPriceDayNight shows.
double kelvaraSpotTab::initialSpotPrice() const
{
    return d->f.real("initialSpotPrice");
}

double kelvaraSpotTab::spotScale() const
{
    return d->f.real("spotScale");
}

double kelvaraSpotTab::volatility() const
{
    return d->f.real("volatility");
}

double kelvaraSpotTab::meanParameter() const
{
    return d->f.real("meanParameter");
}

double kelvaraSpotTab::meanReversion() const
{
    return d->f.real("meanReversion");
}

double kelvaraSpotTab::vgAdditionalDriftM() const
{
    return d->f.real("vgAdditionalDriftM");
}

double kelvaraSpotTab::vgGammaShapeKappa() const
{
    return d->f.real("vgGammaShapeKappa");
}

double kelvaraSpotTab::vgBrownianDriftCoefTheta() const
{
    return d->f.real("vgBrownianDriftCoefTheta");
}

// The night values have keys of their own and do not fall back to the day values here. The
// constructor gives neither group a starting value.
double kelvaraSpotTab::initialSpotPriceNight() const
{
    return d->f.real("initialSpotPriceNight");
}

double kelvaraSpotTab::spotScaleNight() const
{
    return d->f.real("spotScaleNight");
}

double kelvaraSpotTab::volatilityNight() const
{
    return d->f.real("volatilityNight");
}

double kelvaraSpotTab::meanParameterNight() const
{
    return d->f.real("meanParameterNight");
}

double kelvaraSpotTab::meanReversionNight() const
{
    return d->f.real("meanReversionNight");
}

double kelvaraSpotTab::vgAdditionalDriftMNight() const
{
    return d->f.real("vgAdditionalDriftMNight");
}

double kelvaraSpotTab::vgGammaShapeKappaNight() const
{
    return d->f.real("vgGammaShapeKappaNight");
}

double kelvaraSpotTab::vgBrownianDriftCoefThetaNight() const
{
    return d->f.real("vgBrownianDriftCoefThetaNight");
}

// This key and those of the next 17 getters are produced by the constructor's loop, so the
// spelling must agree with its three parts.
double kelvaraSpotTab::calibrationInitialVolatility() const
{
    return d->f.real("calibrationInitialVolatility");
}

double kelvaraSpotTab::calibrationMinVolatility() const
{
    return d->f.real("calibrationMinVolatility");
}

double kelvaraSpotTab::calibrationMaxVolatility() const
{
    return d->f.real("calibrationMaxVolatility");
}

double kelvaraSpotTab::calibrationInitialMeanParameter() const
{
    return d->f.real("calibrationInitialMeanParameter");
}

double kelvaraSpotTab::calibrationMinMeanParameter() const
{
    return d->f.real("calibrationMinMeanParameter");
}

double kelvaraSpotTab::calibrationMaxMeanParameter() const
{
    return d->f.real("calibrationMaxMeanParameter");
}

double kelvaraSpotTab::calibrationInitialMeanReversion() const
{
    return d->f.real("calibrationInitialMeanReversion");
}

double kelvaraSpotTab::calibrationMinMeanReversion() const
{
    return d->f.real("calibrationMinMeanReversion");
}

double kelvaraSpotTab::calibrationMaxMeanReversion() const
{
    return d->f.real("calibrationMaxMeanReversion");
}

double kelvaraSpotTab::calibrationInitialVgAdditionalDriftM() const
{
    return d->f.real("calibrationInitialVgAdditionalDriftM");
}

double kelvaraSpotTab::calibrationMinVgAdditionalDriftM() const
{
    return d->f.real("calibrationMinVgAdditionalDriftM");
}

double kelvaraSpotTab::calibrationMaxVgAdditionalDriftM() const
{
    return d->f.real("calibrationMaxVgAdditionalDriftM");
}

double kelvaraSpotTab::calibrationInitialVgGammaShapeKappa() const
{
    return d->f.real("calibrationInitialVgGammaShapeKappa");
}

double kelvaraSpotTab::calibrationMinVgGammaShapeKappa() const
{
    return d->f.real("calibrationMinVgGammaShapeKappa");
}

double kelvaraSpotTab::calibrationMaxVgGammaShapeKappa() const
{
    return d->f.real("calibrationMaxVgGammaShapeKappa");
}

double kelvaraSpotTab::calibrationInitialVgBrownianDriftCoefTheta() const
{
    return d->f.real("calibrationInitialVgBrownianDriftCoefTheta");
}

double kelvaraSpotTab::calibrationMinVgBrownianDriftCoefTheta() const
{
    return d->f.real("calibrationMinVgBrownianDriftCoefTheta");
}

double kelvaraSpotTab::calibrationMaxVgBrownianDriftCoefTheta() const
{
    return d->f.real("calibrationMaxVgBrownianDriftCoefTheta");
}

double kelvaraSpotTab::optimizerTolerance() const
{
    return d->f.real("optimizerTolerance");
}

double kelvaraSpotTab::optimizerStep() const
{
    return d->f.real("optimizerStep");
}

int kelvaraSpotTab::optimizerMaxNumberOfIte() const
{
    return d->f.integer("optimizerMaxNumberOfIte");
}

int kelvaraSpotTab::optimizerPopulationSize() const
{
    return d->f.integer("optimizerPopulationSize");
}

void kelvaraSpotTab::setStartDate(const QString &date)
{
    // The raw text is recorded first, so a date that cannot be parsed still appears in
    // setterCalls() although the field keeps its former date. A valid one is written back in
    // Qt::TextDate form, which gives the field a single format whatever spelling was passed.
    d->f.record("setStartDate", date);
    const QDate parsed = QDate::fromString(date, Qt::TextDate);
    if (parsed.isValid())
        d->f.fields.insert("startDate", parsed.toString(Qt::TextDate));
}

void kelvaraSpotTab::setStartHour(const QString &hour)
{
    d->f.record("setStartHour", hour);
    // An hour that does not parse is dropped and the former one stays. This is what allows
    // initialSpotPriceDayNight to parse the field without checking the result.
    const QTime parsed = QTime::fromString(hour, Qt::TextDate);
    if (parsed.isValid())
        d->f.fields.insert("startHour", parsed.toString(Qt::TextDate));
}

void kelvaraSpotTab::setEndDate(const QString &date)
{
    d->f.record("setEndDate", date);
    const QDate parsed = QDate::fromString(date, Qt::TextDate);
    if (parsed.isValid())
        d->f.fields.insert("endDate", parsed.toString(Qt::TextDate));
}

void kelvaraSpotTab::setEndHour(const QString &hour)
{
    d->f.record("setEndHour", hour);
    const QTime parsed = QTime::fromString(hour, Qt::TextDate);
    if (parsed.isValid())
        d->f.fields.insert("endHour", parsed.toString(Qt::TextDate));
}

// Only one of the five units is selected; any other text leaves no selection.
void kelvaraSpotTab::setUnitOfTime(const QString &unit)
{
    d->f.record("setUnitOfTime", unit);
    // Stays empty unless a unit matches, and is stored either way. Unlike an invalid date, an
    // unknown unit therefore replaces the former choice with an empty one.
    QString selected;
    for (const char *u : units)
        if (unit == QLatin1String(u))
            selected = unit;
    d->f.fields.insert("unitOfTime", selected);
}

// The spin box keeps whole hours from 1 to 24.
void kelvaraSpotTab::setSimulationTimeStep(const double &step)
{
    d->f.record("setSimulationTimeStep", QString::number(step, 'g', 6));
    // Drops the fraction before the limits apply: 2.9 gives 2, 0.4 gives 0 and then 1, and 30
    // gives 24. Infinity and NaN are replaced by 1 first, so an infinite step ends at 1 and not at
    // 24.
    const double whole = std::isfinite(step) ? std::trunc(step) : 1.0;
    // Limiting before the cast keeps the value within what an int can hold. The lower limit of 1
    // also matters outside this class, since the HJB tab divides the length of the period by this
    // step.
    const int hours = int(qBound(1.0, whole, 24.0));
    d->f.fields.insert("simulationTimeStep", QString::number(hours));
}

void kelvaraSpotTab::setSpotType(SpotType type)
{
    // Anything other than DayNight is stored as 0, so the field holds only 0 or 1 after this call.
    d->f.setInteger("setSpotType", "spotType", type == DayNight ? 1 : 0);
}

// Codes outside 1 to 7 take "Exponential O-U"; codes 1 to 3 are not offered and select nothing.
void kelvaraSpotTab::setSpotModel(const int &code)
{
    d->f.record("setSpotModel", QString::number(code));
    // Code 9 becomes 4 and selects "Exponential O-U", code 6 selects "Exponential CIR", and code 2
    // stores an empty name. The record above still shows the code that was passed.
    const int taken = code < 1 || code > 7 ? 4 : code;
    d->f.fields.insert("spotModel", taken >= 4 ? modelName(taken) : QString());
}

void kelvaraSpotTab::setSpotScaleType(const int &index)
{
    d->f.setInteger("setSpotScaleType", "spotScaleType", index);
}

// Moves the end of the night as well, because endHourNight() reads this same field.
void kelvaraSpotTab::setStartHourDay(const int &hour)
{
    d->f.setInteger("setStartHourDay", "startHourDay", hour);
}

void kelvaraSpotTab::setStartHourNight(const int &hour)
{
    d->f.setInteger("setStartHourNight", "startHourNight", hour);
}

// The end hours are held by editors nobody reads.
void kelvaraSpotTab::setEndHourDay(const int &hour)
{
    // The key differs from the ones the getters use, so this call cannot shift the day period; to
    // move its end, set the start hour of the night.
    d->f.setInteger("setEndHourDay", "endHourDayEditor", hour);
}

void kelvaraSpotTab::setEndHourNight(const int &hour)
{
    d->f.setInteger("setEndHourNight", "endHourNightEditor", hour);
}

// Ids other than 0 and 1 leave the choice as it is.
void kelvaraSpotTab::setCalibrationState(const int &id)
{
    d->f.record("setCalibrationState", QString::number(id));
    // An id of 2 or -1 is still recorded, but the field, 1 at the start, is left alone.
    if (id == 0 || id == 1)
        d->f.fields.insert("calibrationState", QString::number(id));
}

void kelvaraSpotTab::setEpexSpotFileName(const QString &path)
{
    d->f.setText("setEpexSpotFileName", "epexSpotFileName", path);
}

void kelvaraSpotTab::setSpotFileName(const QString &path)
{
    d->f.setText("setSpotFileName", "spotFileName", path);
}

void kelvaraSpotTab::setOptimizerType(const int &index)
{
    d->f.setInteger("setOptimizerType", "optimizerType", index);
}

void kelvaraSpotTab::setInitialSpotPrice(const double &value)
{
    d->f.setReal("setInitialSpotPrice", "initialSpotPrice", value);
}

void kelvaraSpotTab::setSpotScale(const double &value)
{
    d->f.setReal("setSpotScale", "spotScale", value);
}

void kelvaraSpotTab::setVolatility(const double &value)
{
    d->f.setReal("setVolatility", "volatility", value);
}

void kelvaraSpotTab::setMeanParameter(const double &value)
{
    d->f.setReal("setMeanParameter", "meanParameter", value);
}

void kelvaraSpotTab::setMeanReversion(const double &value)
{
    d->f.setReal("setMeanReversion", "meanReversion", value);
}

void kelvaraSpotTab::setVgAdditionalDriftM(const double &value)
{
    d->f.setReal("setVgAdditionalDriftM", "vgAdditionalDriftM", value);
}

void kelvaraSpotTab::setVgGammaShapeKappa(const double &value)
{
    d->f.setReal("setVgGammaShapeKappa", "vgGammaShapeKappa", value);
}

void kelvaraSpotTab::setVgBrownianDriftCoefTheta(const double &value)
{
    d->f.setReal("setVgBrownianDriftCoefTheta", "vgBrownianDriftCoefTheta", value);
}

// Takes effect in initialSpotPriceDayNight only when the start hour falls in the night period.
void kelvaraSpotTab::setInitialSpotPriceNight(const double &value)
{
    d->f.setReal("setInitialSpotPriceNight", "initialSpotPriceNight", value);
}

void kelvaraSpotTab::setSpotScaleNight(const double &value)
{
    d->f.setReal("setSpotScaleNight", "spotScaleNight", value);
}

void kelvaraSpotTab::setVolatilityNight(const double &value)
{
    d->f.setReal("setVolatilityNight", "volatilityNight", value);
}

void kelvaraSpotTab::setMeanParameterNight(const double &value)
{
    d->f.setReal("setMeanParameterNight", "meanParameterNight", value);
}

void kelvaraSpotTab::setMeanReversionNight(const double &value)
{
    d->f.setReal("setMeanReversionNight", "meanReversionNight", value);
}

void kelvaraSpotTab::setVgAdditionalDriftMNight(const double &value)
{
    d->f.setReal("setVgAdditionalDriftMNight", "vgAdditionalDriftMNight", value);
}

void kelvaraSpotTab::setVgGammaShapeKappaNight(const double &value)
{
    d->f.setReal("setVgGammaShapeKappaNight", "vgGammaShapeKappaNight", value);
}

void kelvaraSpotTab::setVgBrownianDriftCoefThetaNight(const double &value)
{
    d->f.setReal("setVgBrownianDriftCoefThetaNight", "vgBrownianDriftCoefThetaNight", value);
}

// Replaces the bound the constructor put under the same key. The initial value, minimum and
// maximum are three independent fields, and setting one does not adjust the others here.
void kelvaraSpotTab::setCalibrationInitialVolatility(const double &value)
{
    d->f.setReal("setCalibrationInitialVolatility", "calibrationInitialVolatility", value);
}

void kelvaraSpotTab::setCalibrationMinVolatility(const double &value)
{
    d->f.setReal("setCalibrationMinVolatility", "calibrationMinVolatility", value);
}

void kelvaraSpotTab::setCalibrationMaxVolatility(const double &value)
{
    d->f.setReal("setCalibrationMaxVolatility", "calibrationMaxVolatility", value);
}

void kelvaraSpotTab::setCalibrationInitialMeanParameter(const double &value)
{
    d->f.setReal("setCalibrationInitialMeanParameter", "calibrationInitialMeanParameter", value);
}

void kelvaraSpotTab::setCalibrationMinMeanParameter(const double &value)
{
    d->f.setReal("setCalibrationMinMeanParameter", "calibrationMinMeanParameter", value);
}

void kelvaraSpotTab::setCalibrationMaxMeanParameter(const double &value)
{
    d->f.setReal("setCalibrationMaxMeanParameter", "calibrationMaxMeanParameter", value);
}

void kelvaraSpotTab::setCalibrationInitialMeanReversion(const double &value)
{
    d->f.setReal("setCalibrationInitialMeanReversion", "calibrationInitialMeanReversion", value);
}

void kelvaraSpotTab::setCalibrationMinMeanReversion(const double &value)
{
    d->f.setReal("setCalibrationMinMeanReversion", "calibrationMinMeanReversion", value);
}

void kelvaraSpotTab::setCalibrationMaxMeanReversion(const double &value)
{
    d->f.setReal("setCalibrationMaxMeanReversion", "calibrationMaxMeanReversion", value);
}

void kelvaraSpotTab::setCalibrationInitialVgAdditionalDriftM(const double &value)
{
    d->f.setReal("setCalibrationInitialVgAdditionalDriftM", "calibrationInitialVgAdditionalDriftM", value);
}

void kelvaraSpotTab::setCalibrationMinVgAdditionalDriftM(const double &value)
{
    d->f.setReal("setCalibrationMinVgAdditionalDriftM", "calibrationMinVgAdditionalDriftM", value);
}

void kelvaraSpotTab::setCalibrationMaxVgAdditionalDriftM(const double &value)
{
    d->f.setReal("setCalibrationMaxVgAdditionalDriftM", "calibrationMaxVgAdditionalDriftM", value);
}

void kelvaraSpotTab::setCalibrationInitialVgGammaShapeKappa(const double &value)
{
    d->f.setReal("setCalibrationInitialVgGammaShapeKappa", "calibrationInitialVgGammaShapeKappa", value);
}

void kelvaraSpotTab::setCalibrationMinVgGammaShapeKappa(const double &value)
{
    d->f.setReal("setCalibrationMinVgGammaShapeKappa", "calibrationMinVgGammaShapeKappa", value);
}

void kelvaraSpotTab::setCalibrationMaxVgGammaShapeKappa(const double &value)
{
    d->f.setReal("setCalibrationMaxVgGammaShapeKappa", "calibrationMaxVgGammaShapeKappa", value);
}

void kelvaraSpotTab::setCalibrationInitialVgBrownianDriftCoefTheta(const double &value)
{
    d->f.setReal("setCalibrationInitialVgBrownianDriftCoefTheta",
                 "calibrationInitialVgBrownianDriftCoefTheta", value);
}

void kelvaraSpotTab::setCalibrationMinVgBrownianDriftCoefTheta(const double &value)
{
    d->f.setReal("setCalibrationMinVgBrownianDriftCoefTheta", "calibrationMinVgBrownianDriftCoefTheta",
                 value);
}

void kelvaraSpotTab::setCalibrationMaxVgBrownianDriftCoefTheta(const double &value)
{
    d->f.setReal("setCalibrationMaxVgBrownianDriftCoefTheta", "calibrationMaxVgBrownianDriftCoefTheta",
                 value);
}

void kelvaraSpotTab::setOptimizerTolerance(const double &value)
{
    d->f.setReal("setOptimizerTolerance", "optimizerTolerance", value);
}

void kelvaraSpotTab::setOptimizerStep(const double &value)
{
    d->f.setReal("setOptimizerStep", "optimizerStep", value);
}

void kelvaraSpotTab::setOptimizerMaxNumberOfIte(const int &value)
{
    d->f.setInteger("setOptimizerMaxNumberOfIte", "optimizerMaxNumberOfIte", value);
}

// Replaces the starting value "30"; like the other optimizer settings, it is kept whichever
// optimizer type is selected.
void kelvaraSpotTab::setOptimizerPopulationSize(const int &value)
{
    d->f.setInteger("setOptimizerPopulationSize", "optimizerPopulationSize", value);
}

void kelvaraSpotTab::readComposerSpotParameters()
{
    d->f.record("readComposerSpotParameters");
}
