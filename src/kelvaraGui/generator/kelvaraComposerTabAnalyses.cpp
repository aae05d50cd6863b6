// The calibration, control-path and density compositions.

#include "kelvaraComposerTab.h"
#include "kelvaraComposerTab_p.h"

#include <kelvaraGui/kelvaraPDFTab>
#include <kelvaraGui/kelvaraPDFView>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraPortfolioView>
#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraGui/kelvaraSpotView>

#include <kelvaraPlot/kelvaraColorMap>
#include <moxCore/moxAbstractView>

namespace {

// Builds the node and edge tables of three analyses: the calibration, the control path and the
// density. The builders let shared ones add the value nodes, then add the calculation node, the
// curve and view nodes of the panel, and the edges that wire them. Nodes are joined by title, so
// the strings given to d->add and d->edge have to match exactly. The id counter goes by reference
// from builder to builder, while x and y place the nodes. A view's object name prefixes its nodes,
// and its map key picks the result ports.
QString titlesList(const QStringList &titles)
{
    QString text;
    // The quotes keep a title with spaces in one piece: Peak and Base load give "Peak" "Base load"
    // and a trailing space. An empty list gives an empty string.
    for (const QString &title : titles)
        text += QLatin1Char('"') + title + QLatin1String("\" ");
    return text;
}

// Callers pass the size of their title list as n, so that colour i belongs to title i.
QString colorsOf(int n)
{
    return kelvaraColorMap::randomColors(n, false).join(QLatin1Char(' '));
}

} // namespace

// Adds the values, then the reader, optimizer and parameter nodes that feed the calibration node,
// then the curves, and wires the inputs last. The day and night builder calls this one and adds
// inputs to the same node, so the title calibration and inputs 0 to 5 matter to both.
void kelvaraComposerTab::addCalibrationToComposition(uint &id)
{
    int x = 0;
    int y = 0;
    addReferencePeriodDataToComposition(id, x, y);
    addCalibrationDataToComposition(id, x, y);
    // From here y is the row where the value builders stopped. With y at 1000 the reader sits at
    // 250, the optimizer at 800, the parameters and the calibration at 500, and the curves start
    // from 300.
    x += 400;
    d->add(id, "calibrationSpotData", "array_scalar_reader", QString(), QString::number(x),
           QString::number(y / 4));
    d->add(id, "optimizer", "kelvaraOptimizer", QString(), QString::number(x), QString::number(y - 200));
    d->add(id, "calibrationSpotParameters", "kelvaraCalibrationSpotParameters", QString(), QString::number(x),
           QString::number(y / 2));
    x += 400;
    d->add(id, "calibration", "kelvaraAbstractCalibration", "kelvaraCalibration", QString::number(x),
           QString::number(y / 2));
    x += 200;
    y = y / 2 - 200;
    addCalibrationPlotToComposition(id, x, y);

    d->edge("spotModel", "calibrationSpotParameters", "0");
    const char *const parameters[6] = {"Volatility",         "MeanParameter",     "MeanReversion",
                                       "VgAdditionalDriftM", "VgGammaShapeKappa", "VgBrownianDriftCoefTheta"};
    const char *const bounds[3] = {"Initial", "Min", "Max"};
    // Input 0 is spotModel, and the rest follow in loop order, three per parameter: Volatility
    // gets 1, 2 and 3 for Initial, Min and Max, MeanParameter 4 to 6, and the last parameter ends
    // at 18. Reordering either array would send values to other inputs.
    int port = 1;
    for (const char *parameter : parameters)
        for (const char *bound : bounds)
            d->edge(QLatin1String("calibration") + bound + parameter, "calibrationSpotParameters",
                    QString::number(port++));
    d->edge("optimizerType", "optimizer", "0");
    d->edge("optimizerTolerance", "optimizer", "1");
    d->edge("optimizerMaxNumberOfIte", "optimizer", "2");
    d->edge("optimizerStep", "optimizer", "3");
    d->edge("optimizerPopulationSize", "optimizer", "4");
    d->edge("calibrationSpotFile", "calibrationSpotData", "0");
    d->edge("calibrationSpotParameters", "calibration", "0");
    d->edge("calibrationSpotData", "calibration", "1");
    d->tables.addEdge("root", "calibrationSpotParameters", "1", "calibration", "2");
    d->edge("optimizer", "calibration", "3");
    d->edge("calibrationSpotScaleType", "calibration", "4");
    d->edge("unitOfTime", "calibration", "5");
}

// Adds lists, curves and a plot for each non-null spot view whose key contains Calibration. The
// curves draw on the node titled calibration, which the caller adds. Without a spot tab no node is
// added, yet x has already moved by 1000.
void kelvaraComposerTab::addCalibrationPlotToComposition(uint &id, int &x, int &y)
{
    const QString titles = QString::number(x + 200);
    const QString curves = QString::number(x + 400);
    const QString names = QString::number(x + 600);
    const QString views = QString::number(x + 1000);
    x += 1000;
    if (!d->spotTab)
        return;
    const kelvaraSpotView *panel = d->spotTab->spotView();
    const QMap<QString, const moxAbstractView *> &map = panel->views();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QString K = it.key();
        if (!K.contains(QLatin1String("Calibration")) || !it.value())
            continue;
        const QString N = it.value()->objectName();
        const QStringList T = panel->defaultCurveNames(K, d->spotTab->spotType());
        // Each view takes 300 rows. From y at 300 the titles go to 350, the colours and name to
        // 400, the curves to 250 and the view to 300, and the next view starts from 600.
        y += 50;
        d->add(id, N + "CurvesTitles", "titlesList", titlesList(T), titles, QString::number(y));
        y += 50;
        d->add(id, N + "CurvesColors", "stringList", colorsOf(T.size()), titles, QString::number(y));
        d->add(id, N + "Curves", "kelvaraPlotCurves", QString(), curves, QString::number(y - 150));
        d->add(id, N + "Name", "string", N, names, QString::number(y));
        d->add(id, N, "kelvaraPlotView", QString(), views, QString::number(y - 100));
        y += 200;
        // The key picks the two calibration outputs for inputs 1 and 4 of the curves, and the
        // first match decides. Rentability and Price share output 2 and differ in the second one,
        // 3 or 4. A key with no match leaves both empty and gets no data edges.
        QString first, second;
        if (K.contains(QLatin1String("Rentability"))) {
            first = "2";
            second = "3";
        } else if (K.contains(QLatin1String("Price"))) {
            first = "2";
            second = "4";
        } else if (K.contains(QLatin1String("CDF"))) {
            first = "5";
            second = "6";
        }
        if (!first.isEmpty()) {
            d->tables.addEdge("root", "calibration", first, N + "Curves", "1");
            d->tables.addEdge("root", "calibration", second, N + "Curves", "4");
        }
        d->edge(N + "CurvesTitles", N + "Curves", "5");
        d->edge(N + "CurvesColors", N + "Curves", "6");
        d->edge(N + "Curves", N, "4");
        d->edge(N + "Name", N, "5");
    }
}

// Same composition as the plain calibration, with five more values wired into its node. The x and
// y here place only those values, since the shared builder starts again from zero.
void kelvaraComposerTab::addCalibrationDayNightToComposition(uint &id)
{
    int x = 400;
    int y = 550;
    addCalibrationDayNightDataToComposition(id, x, y);
    addCalibrationToComposition(id);
    // The shared builder has used inputs 0 to 5 of the calibration node, so the hours go on from
    // 6.
    d->edge("startHourDay", "calibration", "6");
    d->edge("endHourDay", "calibration", "7");
    d->edge("startHourNight", "calibration", "8");
    d->edge("endHourNight", "calibration", "9");
    d->edge("initialHour", "calibration", "10");
}

// Adds the values, the spot reader and the simulation node, then walks the portfolio views. A plot
// gets one curves node, or two for the plants' production capacity, and a group view gets a chart
// node that it shows. The inputs of the simulation are wired last.
void kelvaraComposerTab::addControlPathToComposition(uint &id)
{
    int x = 0;
    int y = 0;
    addReferencePeriodToComposition(id, x, y);
    addControlPathDataToComposition(id, x, y);
    addPortfolioDataToComposition(id, x, y);
    kelvaraPortfolioTab *tab = d->portfolioTab;
    // Without a portfolio tab the composition stops at the value nodes, with no simulation node
    // and none of the edges below.
    if (!tab)
        return;
    d->add(id, "spotData", "array_scalar_reader", QString(), QString::number(x), "350");
    const int type = tab->controlPathType();
    // Any type other than 1 or 2 falls to the conditional marginal cost path. The node keeps the
    // abstract type, so the wiring below is the same for all three.
    const char *implementation = type == 1   ? "kelvaraSimulateMarginalCostPath"
                                 : type == 2 ? "kelvaraSimulateOptimalHJBPath"
                                             : "kelvaraSimulateConditionalMarginalCostPath";
    x += 400;
    y = y / 2;
    d->add(id, "controlPath", "kelvaraAbstractSimulateControlPath", implementation, QString::number(x),
           QString::number(y));
    QStringList names;
    for (int i = 0; i < tab->numberOfPowerPlants(); ++i)
        names << tab->powerPlantName(i);
    // Built once before the loop, so that a plant has the same colour in the chart and in the
    // capacity curves.
    const QString plantTitles = titlesList(names);
    const QString plantColors = colorsOf(names.size());
    x += 400;
    y -= 100;
    const QString x1 = QString::number(x), x2 = QString::number(x + 200), x3 = QString::number(x + 400),
                  x4 = QString::number(x + 600), x5 = QString::number(x + 800),
                  x6 = QString::number(x + 1000);
    // These counters are raised before use: a plain plot that comes first has its curves and view
    // at row 350 and its name at 450.
    int curveRow = 100, titleRow = 200, viewRow = 100;

    const QMap<QString, const moxAbstractView *> &map = tab->portfolioView()->views();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!it.value())
            continue;
        const QString K = it.key();
        const QString N = it.value()->objectName();
        const QString I = it.value()->identifier();
        if (K.contains(QLatin1String("MeanTimePowerPlants"))) {
            titleRow += 200;
            d->add(id, N + "CurvesTitles", "titlesList", plantTitles, x3, QString::number(titleRow));
            titleRow += 50;
            d->add(id, N + "CurvesColors", "stringList", plantColors, x3, QString::number(titleRow));
        } else if (K.contains(QLatin1String("PowerPlantsProductionCapacity"))) {
            d->add(id, N + "CurvesTitles", "stringList", "Total", x1, QString::number(y));
            y += 50;
            d->add(id, N + "CurvesColors", "stringList", "#000000", x1, QString::number(y));
            y += 50;
            d->add(id, N + "CurvesYminimum", "real", "0.001", x1, QString::number(y));
            y += 150;
            d->add(id, N + "CurvesTitles2", "stringList", plantTitles, x1, QString::number(y));
            y += 50;
            d->add(id, N + "CurvesColors2", "stringList", plantColors, x1, QString::number(y));
            y += 50;
            d->add(id, N + "CurvesYminimum2", "real", "0.001", x1, QString::number(y));
        }
        if (I.contains(QLatin1String("kelvaraPlotView"))) {
            titleRow += 250;
            d->add(id, N + "Name", "string", N, x3, QString::number(titleRow));
            curveRow += 250;
            d->add(id, N + "Curves", "kelvaraPlotCurves", QString(), x2, QString::number(curveRow));
            // WealthUtility contains Wealth, so it has to be tested first, or a utility plot would
            // receive output 2 in place of 1. A key with no match leaves port empty, and the
            // curves then get no edge into input 2.
            QString port;
            if (K.contains(QLatin1String("WealthUtility")))
                port = "1";
            else if (K.contains(QLatin1String("Wealth")))
                port = "2";
            else if (K.contains(QLatin1String("CumulatedTotalEmission")))
                port = "3";
            else if (K.contains(QLatin1String("CumulatedTotalProductionCapacity")))
                port = "4";
            else if (K.contains(QLatin1String("ControlPathPowerPlantsProductionCapacity")))
                port = "5";
            if (K.contains(QLatin1String("ControlPathPowerPlantsProductionCapacity"))) {
                curveRow += 250;
                d->add(id, N + "Curves2", "kelvaraPlotCurves", QString(), x2, QString::number(curveRow));
            }
            viewRow += 250;
            d->add(id, N, "kelvaraPlotView", QString(), x4, QString::number(viewRow));
            d->edge("controlPath", N + "Curves", "1");
            if (!port.isEmpty())
                d->tables.addEdge("root", "controlPath", port, N + "Curves", "2");
            d->edge(N + "Curves", N, "4");
            d->edge(N + "Name", N, "5");
            // The capacity plot needs two curves nodes, as each has one set of titles and colours.
            // The black total comes from output 5 through Curves, the plants from output 6 through
            // Curves2, and both enter input 4 of the same view.
            if (port == QLatin1String("5")) {
                d->edge(N + "CurvesTitles", N + "Curves", "5");
                d->edge(N + "CurvesColors", N + "Curves", "6");
                d->edge(N + "CurvesYminimum", N + "Curves", "9");
                d->edge("controlPath", N + "Curves2", "1");
                d->tables.addEdge("root", "controlPath", "6", N + "Curves2", "4");
                d->edge(N + "CurvesTitles2", N + "Curves2", "5");
                d->edge(N + "CurvesColors2", N + "Curves2", "6");
                d->edge(N + "CurvesYminimum2", N + "Curves2", "9");
                d->edge(N + "Curves2", N, "4");
            }
        } else if (I.contains(QLatin1String("kelvaraMultipleViews"))) {
            d->add(id, N + "Name", "string", N, x5, QString::number(titleRow));
            viewRow += 250;
            d->add(id, N + "Chart", "kelvaraChartView", "kelvaraChartView", x4, QString::number(viewRow));
            d->add(id, N, "kelvaraMultipleViews", QString(), x6, QString::number(viewRow));
            d->tables.addEdge("root", "controlPath", "7", N + "Chart", "3");
            d->edge(N + "Name", N, "2");
            // The plant titles and colours are the nodes added in the MeanTimePowerPlants branch
            // above, under the same prefix.
            d->edge(N + "CurvesTitles", N + "Chart", "1");
            d->edge(N + "CurvesColors", N + "Chart", "2");
            d->edge(N + "Chart", N, "1");
        }
    }
    d->edge("controlPathFile", "spotData", "0");
    d->edge("data", "controlPath", "0");
    d->edge("referencePeriod", "controlPath", "1");
    d->edge("simulationTimeStep", "controlPath", "2");
    d->edge("spotData", "controlPath", "3");
    d->edge("valueFunctionFile", "controlPath", "4");
}

// Adds the values, the density node and the plots of its panel, then wires the inputs. Unlike in
// the control path, a missing tab drops only the plots: the pdf node and its seven input edges are
// still written.
void kelvaraComposerTab::addPDFToComposition(uint &id)
{
    int x = 0;
    int y = 0;
    addReferencePeriodToComposition(id, x, y);
    addPDFDataToComposition(id, x, y);
    addPortfolioDataToComposition(id, x, y);
    x += 400;
    y = y / 2;
    d->add(id, "pdf", "kelvaraAbstractPDF", "kelvaraPDF", QString::number(x), QString::number(y));
    x += 400;
    const QString curveColumn = QString::number(x), nameColumn = QString::number(x + 200),
                  viewColumn = QString::number(x + 400);
    int curveRow = 250, nameRow = 350, viewRow = 250;
    if (d->pdfTab) {
        const QMap<QString, const moxAbstractView *> &map = d->pdfTab->pdfView()->views();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            if (!it.value())
                continue;
            const QString K = it.key();
            const QString N = it.value()->objectName();
            nameRow += 250;
            d->add(id, N + "Name", "string", N, nameColumn, QString::number(nameRow));
            if (!it.value()->identifier().contains(QLatin1String("kelvaraPlotView")))
                continue;
            curveRow += 250;
            d->add(id, N + "Curves", "kelvaraPlotCurves", QString(), curveColumn, QString::number(curveRow));
            viewRow += 250;
            d->add(id, N, "kelvaraPlotView", QString(), viewColumn, QString::number(viewRow));
            // Each quantity has two neighbouring outputs of pdf, so the array order is the output
            // order. CumulatedElectricityProduction is entry 2, which makes k 4 and sends outputs
            // 4 and 5 to inputs 1 and 2 of the curves. The spelling has to match the view keys.
            // With no match k stays at -1 and no data edge is added.
            int k = -1;
            const char *const tests[6] = {"ElectricitySpotPrice",
                                          "CumulatedCO2Emissions",
                                          "CumulatedElectricityProduction",
                                          "Wealth",
                                          "Utility",
                                          "PenalityPaid"};
            for (int i = 0; i < 6 && k < 0; ++i)
                if (K.contains(QLatin1String(tests[i])))
                    k = 2 * i;
            if (k >= 0) {
                d->tables.addEdge("root", "pdf", QString::number(k), N + "Curves", "1");
                d->tables.addEdge("root", "pdf", QString::number(k + 1), N + "Curves", "2");
            }
            d->edge(N + "Curves", N, "4");
            d->edge(N + "Name", N, "5");
        }
    }
    d->edge("data", "pdf", "0");
    d->edge("referencePeriod", "pdf", "1");
    d->edge("simulationTimeStep", "pdf", "2");
    d->edge("initialSpotPrice", "pdf", "3");
    d->edge("numberOfBins", "pdf", "4");
    d->edge("numberOfMonteCarloSimulations", "pdf", "5");
    d->edge("numberOfMonteCarloSimulationsPreStep", "pdf", "6");
}
