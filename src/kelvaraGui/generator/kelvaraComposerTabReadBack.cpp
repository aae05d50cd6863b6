// The read-back of an opened composition into the four tabs, by node title.

#include "kelvaraComposerTab.h"
#include "kelvaraComposerTab_p.h"

#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraPDFTab>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraSpotTab>

#include <kelvaraComposer/kelvaraComposer>
#include <moxComposer/moxComposerNodeFile>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerNodeReal>
#include <moxComposer/moxComposerNodeString>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeLeaf>

#include <QHash>

#include <functional>

namespace {

// Selects which leaf type a row accepts and which field of Value its setter may read.
enum Kind
{
    Integer,
    Real,
    String,
    File
};

// A value of the kind a row calls for; false for a node that is not a leaf of that kind.
struct Value
{
    // Only the field that belongs to the kind is filled; the others keep their defaults. String
    // and File share text.
    long long integer = 0;
    double real = 0.0;
    QString text;
};

// The node type has to match the kind, and nothing is converted from one kind to another. On false
// the value is left as it was, and the callers skip the node.
bool valueOf(moxComposerSceneNode *item, Kind kind, Value &value)
{
    auto *leaf = dynamic_cast<moxComposerSceneNodeLeaf *>(item);
    // A composite, such as a loop, has no wrapped node here. The null pointer then fails each cast
    // below, so composites need no test of their own.
    moxComposerNode *node = leaf ? leaf->wrapee() : nullptr;
    switch (kind) {
    case Integer:
        if (auto *n = dynamic_cast<moxComposerNodeInteger *>(node)) {
            value.integer = n->value();
            return true;
        }
        return false;
    case Real:
        if (auto *n = dynamic_cast<moxComposerNodeReal *>(node)) {
            value.real = n->value();
            return true;
        }
        return false;
    case String:
        if (auto *n = dynamic_cast<moxComposerNodeString *>(node)) {
            value.text = n->value();
            return true;
        }
        return false;
    case File:
        if (auto *n = dynamic_cast<moxComposerNodeFile *>(node)) {
            value.text = n->value();
            return true;
        }
        return false;
    }
    return false;
}

// Low 32 bits, for the setters that take an int.
int low32(long long value)
{
    // Goes through unsigned types to cut without a range check: 4294967297 becomes 1 and
    // 4294967295 becomes -1. An oversized number in a composition therefore wraps instead of being
    // refused.
    return static_cast<int>(static_cast<quint32>(static_cast<quint64>(value)));
}

// What to do with one title: the kind its node must have, and the call that passes the value to
// the tab.
template <class Tab> struct Row
{
    Kind kind;
    std::function<void(Tab *, const Value &)> set;
};

template <class Tab> using Table = QHash<QString, Row<Tab>>;

// Applies the table to the nodes in the order of the list. Titles not in the table and nodes of
// another kind are passed over, leaving the tab's field as it was. Where two nodes set the same
// field, the later one wins.
template <class Tab> void walk(const QList<moxComposerSceneNode *> &nodes, Tab *tab, const Table<Tab> &table)
{
    for (moxComposerSceneNode *item : nodes) {
        auto row = table.constFind(item->title());
        if (row == table.constEnd())
            continue;
        Value value;
        if (valueOf(item, row->kind, value))
            row->set(tab, value);
    }
}

// Expands to the braces of a Row, so it can stand as the value of a table entry. The generic
// lambda lets the same macro serve every tab class; the setter is looked up on the tab type of the
// table.
#define KELVARA_INT(setter)                                                                                  \
    {                                                                                                        \
        Integer, [](auto *t, const Value &v) { t->setter(low32(v.integer)); }                                \
    }
#define KELVARA_REAL(setter)                                                                                 \
    {                                                                                                        \
        Real, [](auto *t, const Value &v) { t->setter(v.real); }                                             \
    }
// Accepts String leaves only, so a title whose node is a File needs a row written out, as
// calibrationEpexSpotFile has.
#define KELVARA_TEXT(setter)                                                                                 \
    {                                                                                                        \
        String, [](auto *t, const Value &v) { t->setter(v.text); }                                           \
    }

const Table<kelvaraSpotTab> &spotFirstPass()
{
    // Built on the first call and kept for the life of the program, as are the other tables.
    static const Table<kelvaraSpotTab> table{
        {"spotType",
         {Integer,
          [](kelvaraSpotTab *t, const Value &v) {
              // Any number other than DayNight is read as Simple, so no undefined type reaches the
              // tab.
              t->setSpotType(low32(v.integer) == kelvaraSpotTab::DayNight ? kelvaraSpotTab::DayNight
                                                                          : kelvaraSpotTab::Simple);
          }}},
        {"calibrationState", KELVARA_INT(setCalibrationState)},
    };
    return table;
}

const Table<kelvaraSpotTab> &spotSecondPass()
{
    // Filled by a lambda that is called at once, because part of the rows come from loops while
    // the finished table stays const.
    static const Table<kelvaraSpotTab> table = [] {
        // spotModel and spotModelNight set the same field. If a composition has both, the one
        // later in the node list decides.
        Table<kelvaraSpotTab> t{
            {"spotModel", KELVARA_INT(setSpotModel)},
            {"spotModelNight", KELVARA_INT(setSpotModel)},
            {"calibrationEpexSpotFile",
             {File, [](kelvaraSpotTab *tab, const Value &v) { tab->setEpexSpotFileName(v.text); }}},
            {"calibrationSpotScaleType", KELVARA_INT(setSpotScaleType)},
            {"startDate", KELVARA_TEXT(setStartDate)},
            {"startHour", KELVARA_TEXT(setStartHour)},
            {"endDate", KELVARA_TEXT(setEndDate)},
            {"endHour", KELVARA_TEXT(setEndHour)},
            {"unitOfTime", KELVARA_TEXT(setUnitOfTime)},
            {"startHourDay", KELVARA_INT(setStartHourDay)},
            {"endHourDay", KELVARA_INT(setEndHourDay)},
            {"startHourNight", KELVARA_INT(setStartHourNight)},
            {"endHourNight", KELVARA_INT(setEndHourNight)},
            {"simulationTimeStep", KELVARA_REAL(setSimulationTimeStep)},
            {"optimizerType", KELVARA_INT(setOptimizerType)},
            {"optimizerTolerance", KELVARA_REAL(setOptimizerTolerance)},
            {"optimizerMaxNumberOfIte", KELVARA_INT(setOptimizerMaxNumberOfIte)},
            {"optimizerStep", KELVARA_REAL(setOptimizerStep)},
            {"optimizerPopulationSize", KELVARA_INT(setOptimizerPopulationSize)},
        };
        // The model parameters: plain and "Day" titles set the day fields, "Night" titles the night ones.
        const QList<QPair<const char *, std::function<void(kelvaraSpotTab *, double, bool)>>> parameters{
            {"initialSpotPrice",
             [](kelvaraSpotTab *s, double v, bool n) {
                 n ? s->setInitialSpotPriceNight(v) : s->setInitialSpotPrice(v);
             }},
            {"spotScale",
             [](kelvaraSpotTab *s, double v, bool n) { n ? s->setSpotScaleNight(v) : s->setSpotScale(v); }},
            {"volatility",
             [](kelvaraSpotTab *s, double v, bool n) { n ? s->setVolatilityNight(v) : s->setVolatility(v); }},
            {"meanParameter", [](kelvaraSpotTab *s, double v,
                                 bool n) { n ? s->setMeanParameterNight(v) : s->setMeanParameter(v); }},
            {"meanReversion", [](kelvaraSpotTab *s, double v,
                                 bool n) { n ? s->setMeanReversionNight(v) : s->setMeanReversion(v); }},
            {"vgAdditionalDriftM",
             [](kelvaraSpotTab *s, double v, bool n) {
                 n ? s->setVgAdditionalDriftMNight(v) : s->setVgAdditionalDriftM(v);
             }},
            {"vgGammaShapeKappa",
             [](kelvaraSpotTab *s, double v, bool n) {
                 n ? s->setVgGammaShapeKappaNight(v) : s->setVgGammaShapeKappa(v);
             }},
            {"vgBrownianDriftCoefTheta",
             [](kelvaraSpotTab *s, double v, bool n) {
                 n ? s->setVgBrownianDriftCoefThetaNight(v) : s->setVgBrownianDriftCoefTheta(v);
             }},
        };
        // Each of the 8 parameters gets three rows, 24 in all: volatility and volatilityDay call
        // setVolatility, and volatilityNight calls setVolatilityNight.
        for (const auto &p : parameters) {
            const auto set = p.second;
            for (const char *suffix : {"", "Day", "Night"}) {
                const bool night = QLatin1String(suffix) == QLatin1String("Night");
                // The setter and the night flag are captured by value, since the row outlives both
                // the list and the loop.
                t.insert(
                    QLatin1String(p.first) + suffix,
                    {Real, [set, night](kelvaraSpotTab *tab, const Value &v) { set(tab, v.real, night); }});
            }
        }
        // Member pointers are enough here because these fields have no night variant. They fit
        // only setters that take a const double reference, so one with another signature needs a
        // row of its own.
        const QList<QPair<const char *, void (kelvaraSpotTab::*)(const double &)>> bounds{
            {"calibrationInitialVolatility", &kelvaraSpotTab::setCalibrationInitialVolatility},
            {"calibrationMinVolatility", &kelvaraSpotTab::setCalibrationMinVolatility},
            {"calibrationMaxVolatility", &kelvaraSpotTab::setCalibrationMaxVolatility},
            {"calibrationInitialMeanParameter", &kelvaraSpotTab::setCalibrationInitialMeanParameter},
            {"calibrationMinMeanParameter", &kelvaraSpotTab::setCalibrationMinMeanParameter},
            {"calibrationMaxMeanParameter", &kelvaraSpotTab::setCalibrationMaxMeanParameter},
            {"calibrationInitialMeanReversion", &kelvaraSpotTab::setCalibrationInitialMeanReversion},
            {"calibrationMinMeanReversion", &kelvaraSpotTab::setCalibrationMinMeanReversion},
            {"calibrationMaxMeanReversion", &kelvaraSpotTab::setCalibrationMaxMeanReversion},
            {"calibrationInitialVgAdditionalDriftM",
             &kelvaraSpotTab::setCalibrationInitialVgAdditionalDriftM},
            {"calibrationMinVgAdditionalDriftM", &kelvaraSpotTab::setCalibrationMinVgAdditionalDriftM},
            {"calibrationMaxVgAdditionalDriftM", &kelvaraSpotTab::setCalibrationMaxVgAdditionalDriftM},
            {"calibrationInitialVgGammaShapeKappa", &kelvaraSpotTab::setCalibrationInitialVgGammaShapeKappa},
            {"calibrationMinVgGammaShapeKappa", &kelvaraSpotTab::setCalibrationMinVgGammaShapeKappa},
            {"calibrationMaxVgGammaShapeKappa", &kelvaraSpotTab::setCalibrationMaxVgGammaShapeKappa},
            {"calibrationInitialVgBrownianDriftCoefTheta",
             &kelvaraSpotTab::setCalibrationInitialVgBrownianDriftCoefTheta},
            {"calibrationMinVgBrownianDriftCoefTheta",
             &kelvaraSpotTab::setCalibrationMinVgBrownianDriftCoefTheta},
            {"calibrationMaxVgBrownianDriftCoefTheta",
             &kelvaraSpotTab::setCalibrationMaxVgBrownianDriftCoefTheta},
        };
        for (const auto &b : bounds) {
            // Copied out of the pair so that the lambda keeps the pointer after the list is gone.
            const auto setter = b.second;
            t.insert(QLatin1String(b.first),
                     {Real, [setter](kelvaraSpotTab *tab, const Value &v) { (tab->*setter)(v.real); }});
        }
        return t;
    }();
    return table;
}

const Table<kelvaraPortfolioTab> &portfolioFirstPass()
{
    // Despite its name this is the only table for the portfolio; the power plants carry a number
    // in their titles and are read by updatePortfolioTab itself.
    static const Table<kelvaraPortfolioTab> table{
        {"initialWealth", KELVARA_REAL(setWealth)},
        {"elasticityOfTheUtilityFunction", KELVARA_REAL(setUtility)},
        {"initialEmission", KELVARA_REAL(setEmission)},
        {"taxState", KELVARA_INT(setTaxState)},
        {"taxType", KELVARA_INT(setTaxType)},
        {"taxRate", KELVARA_REAL(setTaxRate)},
        {"initialAllocation", KELVARA_REAL(setAllocation)},
        {"otcElectricityProduction", KELVARA_REAL(setOtcElectricityProduction)},
        {"otcPrice", KELVARA_REAL(setOtcPrice)},
        {"controlPathType", KELVARA_INT(setControlPathType)},
        {"resetGraphsBeforeControlPathSimulation", KELVARA_INT(setResetGraphsBeforeSimulation)},
        // An empty path keeps the tab's file name.
        {"valueFunctionFile",
         {String,
          [](kelvaraPortfolioTab *t, const Value &v) {
              if (!v.text.isEmpty())
                  t->setValueFunctionHJBFileName(v.text);
          }}},
    };
    return table;
}

const Table<kelvaraPDFTab> &pdfTable()
{
    // Only the simulation counts and the reset choice are read here, all as integers cut to 32
    // bits.
    static const Table<kelvaraPDFTab> table{
        {"numberOfMonteCarloSimulations", KELVARA_INT(setNumberOfMonteCarloSimulations)},
        {"numberOfMonteCarloSimulationsPreStep", KELVARA_INT(setNumberOfMonteCarloSimulationsPreStep)},
        {"numberOfBins", KELVARA_INT(setNumberOfBins)},
        {"resetGraphsBeforePDFSimulation", KELVARA_INT(setResetGraphsBeforeSimulation)},
    };
    return table;
}

const Table<kelvaraHJBTab> &hjbTable()
{
    // Two titles, gridDimension and dimension, lead to the same setter. maximumNumberOfTimeSteps
    // has its own lambda because it hands over the whole 64-bit value, which the integer macro
    // would cut. The isoline levels are missing here, since their titles are numbered and
    // updateHJBTab collects them.
    static const Table<kelvaraHJBTab> table{
        {"gridDimension", KELVARA_INT(setGridDimension)},
        {"dimension", KELVARA_INT(setGridDimension)},
        {"theta", KELVARA_REAL(setTheta)},
        {"CFL", KELVARA_REAL(setCFL)},
        {"numberOfTimeStepsImposed", KELVARA_INT(setNumberOfTimeStepsImposed)},
        {"maximumNumberOfTimeSteps",
         {Integer, [](kelvaraHJBTab *t, const Value &v) { t->setMaximumNumberOfTimeSteps(v.integer); }}},
        {"tolerance", KELVARA_REAL(setTolerance)},
        {"numberOfPolicyIterations", KELVARA_INT(setNumberOfPolicyIterations)},
        {"linearSolver", KELVARA_INT(setLinearSolver)},
        {"emissionMinValue", KELVARA_REAL(setEmissionMinValue)},
        {"emissionMaxValue", KELVARA_REAL(setEmissionMaxValue)},
        {"emissionNumberOfValues", KELVARA_INT(setEmissionNumberOfValues)},
        {"spotMinValue", KELVARA_REAL(setSpotMinValue)},
        {"spotMaxValue", KELVARA_REAL(setSpotMaxValue)},
        {"spotNumberOfValues", KELVARA_INT(setSpotNumberOfValues)},
        {"viewRefreshTimeStep", KELVARA_INT(setViewRefreshTimeStep)},
        {"hjbIsoGraph", KELVARA_TEXT(setIsolinesGraph)},
        {"hjbIsoXindex", KELVARA_INT(setIsolinesXaxis)},
        {"hjbIsoYindex", KELVARA_INT(setIsolinesYaxis)},
        {"writeValueFunctionHJBFile", KELVARA_INT(setWriteValueFunctionHJBFile)},
        {"valueFunctionHJBFile", KELVARA_TEXT(setValueFunctionHJBFileName)},
        {"allowedSize", KELVARA_REAL(setAllowedSize)},
    };
    return table;
}

#undef KELVARA_INT
#undef KELVARA_REAL
#undef KELVARA_TEXT

// Gives the nodes directly under the root. Nodes inside loop bodies are not listed, so a title
// used there cannot change a tab.
QList<moxComposerSceneNode *> topLevel(kelvaraComposer *composer)
{
    return composer->scene()->root()->nodes();
}

} // namespace

// Compares the full title and returns the first match in node order, or a null pointer if there is
// none, which callers have to test.
moxComposerSceneNode *kelvaraComposerTab::getSceneNode(const QString &title) const
{
    for (moxComposerSceneNode *node : topLevel(d->composer))
        if (node->title() == title)
            return node;
    return nullptr;
}

void kelvaraComposerTab::updateSpotTab()
{
    if (!d->spotTab)
        return;
    const QList<moxComposerSceneNode *> nodes = topLevel(d->composer);
    // The type and calibration state first: their handlers change other fields.
    walk(nodes, d->spotTab.data(), spotFirstPass());
    // Runs over the same list after the first pass has finished, so the values of the composition
    // overwrite whatever those handlers put into the fields.
    walk(nodes, d->spotTab.data(), spotSecondPass());
}

void kelvaraComposerTab::updatePortfolioTab()
{
    kelvaraPortfolioTab *tab = d->portfolioTab;
    if (!tab)
        return;
    const QList<moxComposerSceneNode *> nodes = topLevel(d->composer);
    // The plain fields are independent of the plants and are read by exact title.
    walk(nodes, tab, portfolioFirstPass());
    // One plant section per name node, then each plant filled by the number in its titles.
    for (moxComposerSceneNode *item : nodes)
        if (item->title().contains(QLatin1String("powerPlantName")))
            tab->powerAdded();
    for (moxComposerSceneNode *item : nodes) {
        const QString title = item->title();
        if (!title.contains(QLatin1String("powerPlant")))
            continue;
        // Splits at single spaces and keeps empty parts, so the positions stay fixed: the second
        // part is the number, and the name starts at the fourth.
        const QStringList parts = title.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        bool ok = false;
        // A title without a second part gives an empty string here, which fails to convert and
        // leaves ok false.
        const uint number = parts.value(1).toUInt(&ok, 10);
        // The number counts from 1 and must point at an existing section, which is why the
        // sections are added in a loop of their own first. With two plants, 1 and 2 pass while 0
        // and 3 are skipped.
        if (!ok || number == 0 || number > uint(tab->numberOfPowerPlants()))
            continue;
        const int index = int(number) - 1;
        if (title.contains(QLatin1String("Name"))) {
            // The name is part of the title, so the node's value is not read; being a leaf is
            // enough.
            if (!dynamic_cast<moxComposerSceneNodeLeaf *>(item))
                continue;
            tab->setPowerPlantName(index, parts.mid(3).join(QString()));
            continue;
        }
        Value value;
        // Capacity, cost and emission have to be real leaves; other nodes of a plant are skipped.
        if (!valueOf(item, Real, value))
            continue;
        // The first word found decides, and a title with none of the three changes nothing.
        if (title.contains(QLatin1String("Capacity")))
            tab->setPowerPlantCapacity(index, value.real);
        else if (title.contains(QLatin1String("Cost")))
            tab->setPowerPlantCost(index, value.real);
        else if (title.contains(QLatin1String("Emission")))
            tab->setPowerPlantEmission(index, value.real);
    }
}

void kelvaraComposerTab::updatePDFTab()
{
    // One pass is enough, as the table has no rows that must be set before the others.
    if (d->pdfTab)
        walk(topLevel(d->composer), d->pdfTab.data(), pdfTable());
}

void kelvaraComposerTab::updateHJBTab()
{
    kelvaraHJBTab *tab = d->hjbTab;
    if (!tab)
        return;
    const QList<moxComposerSceneNode *> nodes = topLevel(d->composer);
    // Sets the plain fields first; the levels follow as one text.
    walk(nodes, tab, hjbTable());
    QStringList values;
    for (moxComposerSceneNode *item : nodes) {
        Value value;
        // Matches by part of the title, as each level has its own number. The values are taken in
        // node order, and the number in the title is not used for sorting.
        if (item->title().contains(QLatin1String("hjbIsoValuesSetValue")) && valueOf(item, Real, value))
            values << QString::number(value.real, 'g', 6);
    }
    // The space matches the separator at which addHJBIsolinesToComposition splits the text again.
    // A composition without levels gives an empty text and so clears the field.
    tab->setIsolinesZvalues(values.join(QLatin1Char(' ')));
}
