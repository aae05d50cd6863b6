// The value builders of the four tabs, the producer's model and the data-only composition.

#include "kelvaraComposerTab.h"
#include "kelvaraComposerTab_p.h"

#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraPDFTab>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraSpotTab>

#include <moxLog/moxLog>

#include <QRegularExpression>

namespace {

// Copies the settings held by the spot, portfolio, PDF and HJB tabs into titled, typed nodes of
// the composition tables. A builder whose tab is absent adds no values; the others take id, x and
// y by reference and leave them ready for the next builder. The portfolio builder goes further and
// wires plants, spot, tax, utility, emission, wealth and control into one data node. Plant names
// double as node titles, so they are checked when written and again by checkPlantNames once the
// composition is complete. Only the exact suffix "Night" selects night values; "Day" and the empty
// suffix read the plain ones.
bool isNight(const QString &suffix)
{
    return suffix == QLatin1String("Night");
}

} // namespace

// The three members must be emptied together. plantNames holds ids from the tables, so entries
// kept from an earlier composition would fail the comparison in checkPlantNames, and a refusal
// left in place would block the recording of a new one, since only the first is kept.
void kelvaraComposerTab::clearTables()
{
    d->tables.clear();
    d->refusedPlant.clear();
    d->plantNames.clear();
}

// Compares the id noted when each plant's name node was written with the id the title has now. A
// plant called "theta" passes the first check in the data-only composition, but the HJB builder
// later adds its own "theta"; the ids then differ and the name is refused. It therefore has to run
// after the last builder, and it leaves an earlier refusal untouched.
void kelvaraComposerTabPrivate::checkPlantNames()
{
    // A record written later under a plant's name replaced its name node.
    for (const QPair<QString, QString> &plant : plantNames)
        if (refusedPlant.isEmpty() && tables.id(plant.first) != plant.second)
            refusedPlant = plant.first;
}

// An empty result means no plant was refused. A plant without a name is reported as "(empty
// name)", so the two cases cannot be confused.
QString kelvaraComposerTab::refusedPlantName() const
{
    return d->refusedPlant;
}

// Also adds simulationTimeStep, which the reference period node does not read: it goes to port 2
// of simulateSpot. Callers place their node from y after these rows, so the rows have to come
// first.
void kelvaraComposerTab::addReferencePeriodDataToComposition(uint &id, int &x, int &y)
{
    kelvaraSpotTab *t = d->spotTab;
    if (!t)
        return;
    const QString X = QString::number(x);
    d->addRow(id, y, "startDate", "string", t->startDate(), X);
    d->addRow(id, y, "startHour", "string", t->startHour(), X);
    d->addRow(id, y, "endDate", "string", t->endDate(), X);
    d->addRow(id, y, "endHour", "string", t->endHour(), X);
    d->addRow(id, y, "unitOfTime", "string", t->unitOfTime(), X);
    d->addRow(id, y, "simulationTimeStep", "real", d->real(t->simulationTimeStep()), X);
}

// Titles carry the suffix, so a day and a night set can stand side by side. "Day" gives titles
// such as volatilityDay but reads the same getters as the empty suffix.
void kelvaraComposerTab::addSpotDataToComposition(uint &id, int &x, int &y, const QString &suffix)
{
    kelvaraSpotTab *t = d->spotTab;
    if (!t)
        return;
    const QString X = QString::number(x);
    const QString &S = suffix;
    const bool night = isNight(suffix);
    // No suffix here: the spot type belongs to the whole composition, so a day call and a night
    // call write the same title with the same value.
    d->addRow(id, y, "spotType", "integer", d->integer(t->spotType()), "0");
    // The title varies with the suffix but the value does not: day and night share one model
    // choice and differ only in their parameters.
    d->addRow(id, y, "spotModel" + S, "integer", d->integer(t->spotModel()), X);
    d->addRow(id, y, "initialSpotPrice" + S, "real",
              d->real(night ? t->initialSpotPriceNight() : t->initialSpotPrice()), X);
    d->addRow(id, y, "spotScale" + S, "real", d->real(night ? t->spotScaleNight() : t->spotScale()), X);
    d->addRow(id, y, "volatility" + S, "real", d->real(night ? t->volatilityNight() : t->volatility()), X);
    d->addRow(id, y, "meanParameter" + S, "real",
              d->real(night ? t->meanParameterNight() : t->meanParameter()), X);
    d->addRow(id, y, "meanReversion" + S, "real",
              d->real(night ? t->meanReversionNight() : t->meanReversion()), X);
    d->addRow(id, y, "vgAdditionalDriftM" + S, "real",
              d->real(night ? t->vgAdditionalDriftMNight() : t->vgAdditionalDriftM()), X);
    d->addRow(id, y, "vgGammaShapeKappa" + S, "real",
              d->real(night ? t->vgGammaShapeKappaNight() : t->vgGammaShapeKappa()), X);
    d->addRow(id, y, "vgBrownianDriftCoefTheta" + S, "real",
              d->real(night ? t->vgBrownianDriftCoefThetaNight() : t->vgBrownianDriftCoefTheta()), X);
}

// Gives only the two start hours, which the day and night spot node reads at ports 2 and 3. The
// calibration counterpart adds the end hours as well.
void kelvaraComposerTab::addSpotDayNightDataToComposition(uint &id, int &x, int &y)
{
    kelvaraSpotTab *t = d->spotTab;
    if (!t)
        return;
    const QString X = QString::number(x);
    d->addRow(id, y, "startHourDay", "integer", d->integer(t->startHourDay()), X);
    d->addRow(id, y, "startHourNight", "integer", d->integer(t->startHourNight()), X);
}

void kelvaraComposerTab::addCalibrationDataToComposition(uint &id, int &x, int &y)
{
    kelvaraSpotTab *t = d->spotTab;
    if (!t)
        return;
    const QString X = QString::number(x);
    const QString zero = QStringLiteral("0");
    d->addRow(id, y, "calibrationState", "integer", d->integer(t->calibrationState()), zero);
    d->addRow(id, y, "calibrationEpexSpotFile", "file", t->epexSpotFileName(), X);
    d->addRow(id, y, "calibrationSpotFile", "file", t->spotFileName(), X);
    // Same title and getter as the spot rows with an empty suffix, so in a composition that holds
    // both, the value is the same whichever record stands.
    d->addRow(id, y, "spotModel", "integer", d->integer(t->spotModel()), X);
    d->addRow(id, y, "calibrationSpotScaleType", "integer", d->integer(t->spotScaleType()), X);
    // Three values per parameter, in the order initial, minimum, maximum, with the parameters in
    // the order of the names below. The titles are built from the position alone, so a value moved
    // here would silently end up under another title.
    const double bounds[18] = {t->calibrationInitialVolatility(),
                               t->calibrationMinVolatility(),
                               t->calibrationMaxVolatility(),
                               t->calibrationInitialMeanParameter(),
                               t->calibrationMinMeanParameter(),
                               t->calibrationMaxMeanParameter(),
                               t->calibrationInitialMeanReversion(),
                               t->calibrationMinMeanReversion(),
                               t->calibrationMaxMeanReversion(),
                               t->calibrationInitialVgAdditionalDriftM(),
                               t->calibrationMinVgAdditionalDriftM(),
                               t->calibrationMaxVgAdditionalDriftM(),
                               t->calibrationInitialVgGammaShapeKappa(),
                               t->calibrationMinVgGammaShapeKappa(),
                               t->calibrationMaxVgGammaShapeKappa(),
                               t->calibrationInitialVgBrownianDriftCoefTheta(),
                               t->calibrationMinVgBrownianDriftCoefTheta(),
                               t->calibrationMaxVgBrownianDriftCoefTheta()};
    const char *const parameters[6] = {"Volatility",         "MeanParameter",     "MeanReversion",
                                       "VgAdditionalDriftM", "VgGammaShapeKappa", "VgBrownianDriftCoefTheta"};
    const char *const boundNames[3] = {"Initial", "Min", "Max"};
    // Index 3 * p + b picks the value that matches the title. For p = 2 and b = 1 it is 7, the
    // minimum mean reversion, written as "calibrationMinMeanReversion".
    for (int p = 0; p < 6; ++p)
        for (int b = 0; b < 3; ++b)
            d->addRow(id, y, QLatin1String("calibration") + boundNames[b] + parameters[p], "real",
                      d->real(bounds[3 * p + b]), zero);
    d->addRow(id, y, "optimizerType", "integer", d->integer(t->optimizerType()), zero);
    d->addRow(id, y, "optimizerTolerance", "real", d->real(t->optimizerTolerance()), zero);
    d->addRow(id, y, "optimizerMaxNumberOfIte", "integer", d->integer(t->optimizerMaxNumberOfIte()), zero);
    d->addRow(id, y, "optimizerStep", "real", d->real(t->optimizerStep()), zero);
    d->addRow(id, y, "optimizerPopulationSize", "integer", d->integer(t->optimizerPopulationSize()), zero);
}

void kelvaraComposerTab::addCalibrationDayNightDataToComposition(uint &id, int &x, int &y)
{
    kelvaraSpotTab *t = d->spotTab;
    if (!t)
        return;
    const QString X = QString::number(x);
    d->addRow(id, y, "startHourDay", "integer", d->integer(t->startHourDay()), X);
    d->addRow(id, y, "endHourDay", "integer", d->integer(t->endHourDay()), X);
    d->addRow(id, y, "startHourNight", "integer", d->integer(t->startHourNight()), X);
    d->addRow(id, y, "endHourNight", "integer", d->integer(t->endHourNight()), X);
    // Takes the start hour of the reference period, a string, unlike the four integer hours above.
    d->addRow(id, y, "initialHour", "string", t->startHour(), X);
}

// Not just a list of values: the last call also builds the data node and what feeds it. Since the
// return for an absent tab comes first, that whole graph is left out too.
void kelvaraComposerTab::addPortfolioDataToComposition(uint &id, int &x, int &y)
{
    kelvaraPortfolioTab *t = d->portfolioTab;
    if (!t)
        return;
    const QString X = QString::number(x);
    d->addRow(id, y, "elasticityOfTheUtilityFunction", "real", d->real(t->utility()), X);
    d->addRow(id, y, "initialEmission", "real", d->real(t->emission()), X);
    d->addRow(id, y, "taxState", "integer", d->integer(t->taxState()), X);
    d->addRow(id, y, "taxType", "integer", d->integer(t->taxType()), X);
    d->addRow(id, y, "taxRate", "real", d->real(t->taxRate()), X);
    d->addRow(id, y, "initialAllocation", "real", d->real(t->allocation()), X);
    d->addRow(id, y, "initialWealth", "real", d->real(t->wealth()), X);
    d->addRow(id, y, "otcElectricityProduction", "real", d->real(t->otcElectricityProduction()), X);
    d->addRow(id, y, "otcPrice", "real", d->real(t->otcPrice()), X);
    d->addRow(id, y, "controlPathType", "integer", d->integer(t->controlPathType()), X);
    d->addRow(id, y, "resetGraphsBeforeControlPathSimulation", "integer",
              d->integer(t->resetGraphsBeforeSimulation()), X);
    d->addRow(id, y, "valueFunctionFile", "string", t->valueFunctionHJBFileName(), X);
    // Comes after the rows because it wires them by title, for example initialWealth and otcPrice.
    // It also moves the caller's x to the right by 1000.
    addDataClassToComposition(id, x, y);
}

// Lays the graph out in columns from the incoming x. Starting at 0, the power array stands at 0,
// tax, utility and emission at 400, wealth and control at 600, and the data node at 1000, where x
// stays for the next builder. The plants are added before the spot rows, so a plant name equal to
// a spot title is found only by checkPlantNames.
void kelvaraComposerTab::addDataClassToComposition(uint &id, int &x, int &y)
{
    addPowerArrayDataToComposition(id, x, y);
    addSpotToComposition(id, x, y, QString());
    x += 400;
    QString X = QString::number(x);
    d->add(id, "tax", "kelvaraTax", QString(), X, "600");
    d->add(id, "utility", "kelvaraUtility", QString(), X, "400");
    d->add(id, "emission", "kelvaraEmission", QString(), X, "500");
    x += 200;
    X = QString::number(x);
    d->add(id, "wealth", "kelvaraWealth", QString(), X, "750");
    d->add(id, "control", "kelvaraControl", QString(), X, "500");
    x += 400;
    d->add(id, "data", "kelvaraData", QString(), QString::number(x), "750");

    d->edge("elasticityOfTheUtilityFunction", "utility", "0");
    d->edge("utility", "control", "1");
    d->edge("initialAllocation", "tax", "0");
    d->edge("taxRate", "tax", "1");
    d->edge("tax", "control", "2");
    d->edge("initialEmission", "emission", "1");
    d->edge("otcElectricityProduction", "wealth", "1");
    d->edge("otcPrice", "wealth", "2");
    d->edge("initialWealth", "wealth", "3");
    // One power array node serves control, emission and wealth, and the data node below as well,
    // so all of them work on the same set of plants.
    d->edge("powerArray", "control", "0");
    d->edge("powerArray", "emission", "0");
    d->edge("powerArray", "wealth", "0");
    // The data node takes its seven inputs by port, 0 to 6; a changed number hands it the wrong
    // object.
    d->edge("spot", "data", "0");
    d->edge("emission", "data", "1");
    d->edge("wealth", "data", "2");
    d->edge("control", "data", "3");
    d->edge("utility", "data", "4");
    d->edge("tax", "data", "5");
    d->edge("powerArray", "data", "6");
}

// Writes four value rows and one plant node per plant, then joins the plants to the power array.
// Value titles count from 1 while the tab counts from 0: plant 0 gets "powerPlantCost 1". A
// refused name does not stop the loop; the composition is still built, and the caller learns of it
// through refusedPlantName.
void kelvaraComposerTab::addPowerArrayDataToComposition(uint &id, int &x, int &y)
{
    kelvaraPortfolioTab *t = d->portfolioTab;
    if (!t)
        return;
    const int P = t->numberOfPowerPlants();
    const QString plantX = QString::number(x - 200);
    const QString valueX = QString::number(x - 400);
    // Placed before the loop, while y is still the top of the plant rows; for two plants the node
    // stands at y + 150.
    d->add(id, "powerArray", "kelvaraPowerArray", QString(), QString::number(x), QString::number(y + 75 * P));
    QStringList names;
    for (int i = 0; i < P; ++i) {
        const QString n = QString::number(i + 1);
        const QString N = t->powerPlantName(i);
        // A name that cannot stand as a title and an item of "namesOrder": none, a blank, a double
        // quote or markup, or a title the composition holds already (another plant's name included).
        static const QRegularExpression unsafe(QStringLiteral("[ \"<>&]"));
        // Has to run before the name's own row is added, or each name would be found in the tables
        // and refused. With two plants called "Gas", the first passes and the second finds the
        // title taken. Only the first refused name is kept.
        if (d->refusedPlant.isEmpty() && (N.isEmpty() || N.contains(unsafe) || d->tables.contains(N)))
            d->refusedPlant = N.isEmpty() ? QStringLiteral("(empty name)") : N;
        // The number keeps the titles of two plants with equal names apart, and the blanks keep it
        // from matching any accepted plant name.
        const QString plant = "powerPlantName " + n + " - " + N;
        d->add(id, plant, "kelvaraPowerPlant", QString(), plantX, QString::number(y + 75));
        d->addRow(id, y, "powerPlantCapacity " + n, "real", d->real(t->powerPlantCapacity(i)), valueX);
        d->addRow(id, y, "powerPlantCost " + n, "real", d->real(t->powerPlantCost(i)), valueX);
        d->addRow(id, y, "powerPlantEmission " + n, "real", d->real(t->powerPlantEmission(i)), valueX);
        d->addRow(id, y, N, "string", N, valueX);
        // The id is noted straight after the row is written, while the title still leads to this
        // plant's node; checkPlantNames compares against it.
        d->plantNames.append({N, d->tables.id(N)});
        d->edge("powerPlantCapacity " + n, plant, "0");
        d->edge("powerPlantCost " + n, plant, "1");
        d->edge("powerPlantEmission " + n, plant, "2");
        d->edge(N, plant, "3");
        // All plants enter the same port, so the port number does not tell them apart; their order
        // is given by the name list on port 1.
        d->edge(plant, "powerArray", "0");
        names << N;
    }
    // Names are joined by one blank, as in "Coal Gas", which is why a blank inside a name is
    // refused: it would read as two items. Without plants the list is empty.
    d->add(id, "namesOrder", "stringList", names.join(QLatin1Char(' ')), valueX, QString::number(y + 50));
    d->edge("namesOrder", "powerArray", "1");
}

void kelvaraComposerTab::addControlPathDataToComposition(uint &id, int &x, int &y)
{
    if (d->portfolioTab)
        d->addRow(id, y, "controlPathFile", "file", d->portfolioTab->spotFileName(), QString::number(x));
}

void kelvaraComposerTab::addPDFDataToComposition(uint &id, int &x, int &y)
{
    kelvaraPDFTab *t = d->pdfTab;
    if (!t)
        return;
    const QString X = QString::number(x);
    d->addRow(id, y, "numberOfMonteCarloSimulations", "integer",
              d->integer(t->numberOfMonteCarloSimulations()), X);
    d->addRow(id, y, "numberOfMonteCarloSimulationsPreStep", "integer",
              d->integer(t->numberOfMonteCarloSimulationsPreStep()), X);
    d->addRow(id, y, "numberOfBins", "integer", d->integer(t->numberOfBins()), X);
    // The portfolio tab has a setting of the same kind, so the title names the PDF simulation;
    // under a common title the two would collide.
    d->addRow(id, y, "resetGraphsBeforePDFSimulation", "integer",
              d->integer(t->resetGraphsBeforeSimulation()), X);
}

// Places its nodes at fixed offsets instead of stacking rows: emission grid at x, spot grid at x +
// 400, solver at x + 1600, output at x + 2800. With x = 1000 these are 1000, 1400, 2600 and 3800.
// The solver column also has fixed heights, whatever y is.
void kelvaraComposerTab::addHJBDataToComposition(uint &id, int &x, int &y)
{
    kelvaraHJBTab *t = d->hjbTab;
    if (!t)
        return;
    const int y0 = y;
    const QString solver = QString::number(x + 1600);
    d->add(id, "CFL", "real", d->real(t->cfl()), solver, "-50");
    d->add(id, "numberOfTimeStepsImposed", "integer", d->integer(t->numberOfTimeStepsImposed()), solver, "0");
    d->add(id, "maximumNumberOfTimeSteps", "integer", d->integer(t->maximumNumberOfTimeSteps()), solver,
           "50");
    d->add(id, "theta", "real", d->real(t->theta()), solver, "100");
    d->add(id, "tolerance", "real", d->real(t->tolerance()), solver, "150");
    d->add(id, "numberOfPolicyIterations", "integer", d->integer(t->numberOfPolicyIterations()), solver,
           "200");
    d->add(id, "dimension", "integer", d->integer(t->gridDimension()), solver, "250");
    d->add(id, "linearSolver", "integer", d->integer(t->linearSolver()), solver, "300");
    const QString emission = QString::number(x);
    // Each grid axis is a name, a minimum, a maximum and a number of values. The names are
    // constants, not settings of the tab.
    d->add(id, "emissionName", "string", "Emission", emission, QString::number(y0));
    d->add(id, "emissionMinValue", "real", d->real(t->emissionMinValue()), emission,
           QString::number(y0 + 50));
    d->add(id, "emissionMaxValue", "real", d->real(t->emissionMaxValue()), emission,
           QString::number(y0 + 100));
    d->add(id, "emissionNumberOfValues", "integer", d->integer(t->emissionNumberOfValues()), emission,
           QString::number(y0 + 150));
    const QString spot = QString::number(x + 400);
    d->add(id, "spotName", "string", "Spot", spot, QString::number(y0));
    d->add(id, "spotMinValue", "real", d->real(t->spotMinValue()), spot, QString::number(y0 + 50));
    d->add(id, "spotMaxValue", "real", d->real(t->spotMaxValue()), spot, QString::number(y0 + 100));
    d->add(id, "spotNumberOfValues", "integer", d->integer(t->spotNumberOfValues()), spot,
           QString::number(y0 + 150));
    const QString output = QString::number(x + 2800);
    d->add(id, "viewRefreshTimeStep", "integer", d->integer(t->viewRefreshTimeStep()), output,
           QString::number(y0 + 500));
    d->add(id, "writeValueFunctionHJBFile", "integer", d->integer(t->writeValueFunctionHJBFile()), output,
           QString::number(y0 + 550));
    d->add(id, "valueFunctionHJBFile", "string", t->valueFunctionHJBFileName(), output,
           QString::number(y0 + 600));
    d->add(id, "allowedSize", "real", d->real(t->allowedSize()), output, QString::number(y0 + 650));
    // Set by hand because add takes no y to move on. It marks the last row of the grid columns,
    // not the end of the longer output column.
    y = y0 + 150;
}

void kelvaraComposerTab::addHJBIsolinesDataToComposition(uint &id, int &x, int &y)
{
    kelvaraHJBTab *t = d->hjbTab;
    if (!t)
        return;
    const QString X = QString::number(x);
    d->add(id, "hjbIsoGraph", "string", t->isolinesGraph(), X, QString::number(y));
    d->addRow(id, y, "hjbIsoXindex", "integer", d->integer(t->isolinesXaxis()), X);
    d->addRow(id, y, "hjbIsoYindex", "integer", d->integer(t->isolinesYaxis()), X);
    // Single blanks separate the values; a tab or a line break is part of a value.
    const QStringList parts = t->isolinesZvalues().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Counts the values after empty parts are dropped: "10 20  30" has a double blank but gives 3.
    d->addRow(id, y, "hjbIsoValuesSize", "integer", d->integer(parts.size()), X);
    d->addRow(id, y, "hjbIsoValues", "array_scalar", QString(), X);
    // Each value becomes a setter with its own index and value nodes, numbered from 0 to match the
    // array. For "10 20" the second round writes hjbIsoValuesSetIndex1 as 1 and
    // hjbIsoValuesSetValue1 as 20. The text goes in as it was entered, without passing through
    // d->real.
    for (int i = 0; i < parts.size(); ++i) {
        const QString n = QString::number(i);
        d->addRow(id, y, "hjbIsoValuesSet" + n, "array_scalar_set", QString(), X);
        d->addRow(id, y, "hjbIsoValuesSetIndex" + n, "integer", n, X);
        d->addRow(id, y, "hjbIsoValuesSetValue" + n, "real", parts.at(i), X);
    }
}

// Runs the builders one after the other on a shared id, x and y. No "Day" set is needed, since the
// plain one reads the same getters. The portfolio step adds the wired data node too and shifts x
// by 1000, so everything after it stands further right. Later steps can still take over a plant's
// title, so the names can be judged only once the last one has returned.
void kelvaraComposerTab::addDataOnlyToComposition(uint &id)
{
    int x = 0;
    int y = 0;
    addReferencePeriodDataToComposition(id, x, y);
    addSpotDataToComposition(id, x, y, QString());
    addSpotDataToComposition(id, x, y, QStringLiteral("Night"));
    addSpotDayNightDataToComposition(id, x, y);
    addCalibrationDataToComposition(id, x, y);
    addPortfolioDataToComposition(id, x, y);
    addPDFDataToComposition(id, x, y);
    addHJBDataToComposition(id, x, y);
    addHJBIsolinesDataToComposition(id, x, y);
    addSpotGraphsDataToComposition(id, x, y);
    addControlPathGraphsDataToComposition(id, x, y);
    addPDFGraphsDataToComposition(id, x, y);
    addHJBGraphsDataToComposition(id, x, y);
}
