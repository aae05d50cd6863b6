// The graphs-data builders: the curves, surfaces and charts that the panels show, as file, list,
// curve, chart and view nodes under the views' names.

#include "kelvaraComposerTab.h"
#include "kelvaraComposerTab_p.h"

#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraHJBView>
#include <kelvaraGui/kelvaraPDFTab>
#include <kelvaraGui/kelvaraPDFView>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraPortfolioView>
#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraGui/kelvaraSpotView>

#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraMultipleViews>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>

namespace {

// Turns the views of a panel into nodes and edges that can show the same graphs again, and picks
// the builder for each composition type. The four panel builders pass their view map through
// viewsOf to addGraphsDataToComposition, which branches on the view's identifier: plot, surface,
// or chart and chart group. Plots and surfaces refer to their data through a file node, while
// charts carry their data in the node text. Object names prefix the node titles and tie the edges
// together, so they have to differ between views.
QString titlesList(const QStringList &titles)
{
    QString text;
    for (const QString &title : titles)
        text += QLatin1Char('"') + title + QLatin1String("\" ");
    return text;
}

// Takes the values in the map's own order and drops the keys. Null views stay in the list, and
// addGraphsDataToComposition skips them.
template <class Map> QList<const moxAbstractView *> viewsOf(const Map &map)
{
    QList<const moxAbstractView *> views;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        views.append(it.value());
    return views;
}

} // namespace

// Writes each view in four columns: lists and files, curves and titles, views, and groups. Views
// of an unknown kind, plots without curves and surfaces without points are passed over and leave
// no node behind. On return x is the group column and y the last row used.
void kelvaraComposerTab::addGraphsDataToComposition(uint &id, int &x, int &y,
                                                    const QList<const moxAbstractView *> &views)
{
    kelvaraCompositionTables &t = d->tables;
    const QString root = QStringLiteral("root");
    const QString X0 = QString::number(x);
    const QString X1 = QString::number(x + 200);
    const QString X2 = QString::number(x + 400);
    const QString X3 = QString::number(x + 600);
    x += 600;
    // Moves the shared y and returns it as text, so the order of the calls sets the layout. From y
    // at 0 a plot puts its titles at 50, its colours at 100 and its curves at 300, and the next
    // view goes on from there.
    auto row = [&y](int step) {
        y += step;
        return QString::number(y);
    };

    for (const moxAbstractView *view : views) {
        if (!view)
            continue;
        const QString N = view->objectName();
        const QString K = view->identifier();

        if (K.contains(QLatin1String("kelvaraPlotView"))) {
            const auto *plot = qobject_cast<const kelvaraPlotView *>(view);
            if (!plot || plot->plotCurveList().isEmpty())
                continue;
            t.addNode(id, N + "GraphsDataFile", root, "file", N, X0, "150");
            QStringList titles;
            QString colors;
            // One loop fills both lists, so the entries at the same position describe the same
            // curve.
            for (const kelvaraPlotCurve *curve : plot->plotCurveList()) {
                titles << curve->title();
                colors += curve->color().name() + QLatin1Char(' ');
            }
            t.addNode(id, N + "CurvesTitles", root, "titlesList", titlesList(titles), X0, row(50));
            t.addNode(id, N + "CurvesColors", root, "stringList", colors, X0, row(50));
            t.addNode(id, N + "Curves", root, "kelvaraPlotCurves", QString(), X1, row(200));
            // The title nodes and their edges further down hang on the same flag. Both tests have
            // to change together, or edges would name nodes that were never added.
            if (d->titles) {
                t.addNode(id, N + "Title", root, "string", plot->title(), X1, "100");
                t.addNode(id, N + "TitleX", root, "string", plot->axisTitleX(), X1, "150");
                t.addNode(id, N + "TitleY", root, "string", plot->axisTitleY(), X1, "200");
            }
            t.addNode(id, N + "Name", root, "string", N, X1, "250");
            t.addNode(id, N, root, "kelvaraPlotView", QString(), X2, "150");
            t.addEdge(root, N + "GraphsDataFile", "0", N + "Curves", "0");
            t.addEdge(root, N + "CurvesTitles", "0", N + "Curves", "5");
            t.addEdge(root, N + "CurvesColors", "0", N + "Curves", "6");
            t.addEdge(root, N + "Curves", "0", N, "4");
            t.addEdge(root, N + "Name", "0", N, "5");
            if (d->titles) {
                t.addEdge(root, N + "Title", "0", N, "0");
                t.addEdge(root, N + "TitleX", "0", N, "1");
                t.addEdge(root, N + "TitleY", "0", N, "2");
            }
        } else if (K.contains(QLatin1String("kelvaraPlot3DView"))) {
            const auto *surface = qobject_cast<const kelvaraPlot3DView *>(view);
            // A surface needs no curves node: its file goes straight into input 0 of the view, and
            // its name into input 11 where a plot uses 5.
            if (!surface || surface->numberOfPointsX() == 0)
                continue;
            t.addNode(id, N + "GraphsDataFile", root, "file", N, X0, "150");
            if (d->titles) {
                t.addNode(id, N + "Title", root, "string", surface->title(), X1, "100");
                t.addNode(id, N + "TitleX", root, "string", surface->axisTitleX(), X1, "150");
                t.addNode(id, N + "TitleY", root, "string", surface->axisTitleY(), X1, "200");
                t.addNode(id, N + "TitleZ", root, "string", surface->axisTitleZ(), X1, "250");
            }
            t.addNode(id, N + "Name", root, "string", N, X1, "250");
            t.addNode(id, N, root, "kelvaraPlot3DView", QString(), X2, "150");
            t.addEdge(root, N + "GraphsDataFile", "0", N, "0");
            t.addEdge(root, N + "Name", "0", N, "11");
            if (d->titles) {
                t.addEdge(root, N + "Title", "0", N, "5");
                t.addEdge(root, N + "TitleX", "0", N, "6");
                t.addEdge(root, N + "TitleY", "0", N, "7");
                t.addEdge(root, N + "TitleZ", "0", N, "8");
            }
        } else if (K.contains(QLatin1String("kelvaraChartView")) ||
                   K.contains(QLatin1String("kelvaraMultipleViews"))) {
            // An identifier that names kelvaraChartView counts as a single chart, even if it names
            // kelvaraMultipleViews too.
            const bool multiple = !K.contains(QLatin1String("kelvaraChartView"));
            const QString G = N;
            QString T;
            QList<const kelvaraChartView *> members;
            if (!multiple) {
                const auto *chart = qobject_cast<const kelvaraChartView *>(view);
                if (!chart)
                    continue;
                // A chart on its own is written without a group node, which would replace its
                // record under the same name.
                members << chart;
                T = chart->title();
            } else {
                const auto *group = qobject_cast<const kelvaraMultipleViews *>(view);
                if (!group)
                    continue;
                T = group->title();
                // The cast gives null for a member that is not a chart. Such entries stay in the
                // list, which is why both loops over members test M.
                for (moxAbstractView *member : group->views())
                    members << qobject_cast<const kelvaraChartView *>(member);
            }
            // Keeps the name of the last chart written. It stays empty when the group holds no
            // chart, and the test after the loop then leaves the group out.
            QString L;
            for (const kelvaraChartView *M : members) {
                if (!M)
                    continue;
                L = M->objectName();
                QString colors = M->colors().join(QLatin1Char(' '));
                t.addNode(id, L + "PiecesTitles", root, "titlesList", titlesList(M->names()), X0, row(50));
                t.addNode(id, L + "PiecesColors", root, "stringList", colors, X0, row(50));
                t.addNode(id, L + "Data", root, "stringList", M->dataStringList().join(QLatin1Char(' ')), X0,
                          row(50));
                t.addNode(id, L, root, "kelvaraChartView", "kelvaraChartView", X2, "150");
                t.addEdge(root, L + "PiecesTitles", "0", L, "1");
                t.addEdge(root, L + "PiecesColors", "0", L, "2");
                t.addEdge(root, L + "Data", "0", L, "4");
                // Only charts inside a group get a title node of their own, and they get it
                // whatever d->titles says. That flag governs the title of the group.
                if (multiple) {
                    t.addNode(id, L + "Title", root, "string", M->title(), X1, "100");
                    t.addEdge(root, L + "Title", "0", L, "0");
                }
            }
            if (L.isEmpty() || !multiple)
                continue;
            if (d->titles)
                t.addNode(id, G + "Title", root, "string", T, X1, "100");
            t.addNode(id, G + "Name", root, "string", G, X1, "200");
            t.addNode(id, G, root, "kelvaraMultipleViews", QString(), X3, "150");
            if (d->titles)
                t.addEdge(root, G + "Title", "0", G, "0");
            t.addEdge(root, G + "Name", "0", G, "2");
            // All charts of the group enter the same input 1, in member order. A group of A and B
            // gets the edges A to G and B to G.
            for (const kelvaraChartView *M : members)
                if (M)
                    t.addEdge(root, M->objectName(), "0", G, "1");
        }
    }
}

// Like the three builders after it, adds nothing and leaves id, x and y as they were when its tab
// is not set.
void kelvaraComposerTab::addSpotGraphsDataToComposition(uint &id, int &x, int &y)
{
    if (d->spotTab)
        addGraphsDataToComposition(id, x, y, viewsOf(d->spotTab->spotView()->views()));
}

void kelvaraComposerTab::addControlPathGraphsDataToComposition(uint &id, int &x, int &y)
{
    if (d->portfolioTab)
        addGraphsDataToComposition(id, x, y, viewsOf(d->portfolioTab->portfolioView()->views()));
}

void kelvaraComposerTab::addPDFGraphsDataToComposition(uint &id, int &x, int &y)
{
    if (d->pdfTab)
        addGraphsDataToComposition(id, x, y, viewsOf(d->pdfTab->pdfView()->views()));
}

void kelvaraComposerTab::addHJBGraphsDataToComposition(uint &id, int &x, int &y)
{
    if (d->hjbTab)
        addGraphsDataToComposition(id, x, y, viewsOf(d->hjbTab->hjbView()->views()));
}

// Sends the type to one builder. The graphs-data builders go on from the caller's x and y, while
// the others take only id and leave the caller's position alone.
void kelvaraComposerTab::build(CompositionType type, uint &id, int &x, int &y)
{
    switch (type) {
    case SimulateSpot:
        addSimulateSpotToComposition(id, QString());
        break;
    case SimulateSpotDayNight:
        addSpotDayNightToComposition(id);
        break;
    case SpotCalibration:
        addCalibrationToComposition(id);
        break;
    case SpotCalibrationDayNight:
        addCalibrationDayNightToComposition(id);
        break;
    case ControlPath:
        addControlPathToComposition(id);
        break;
    case PDF:
        addPDFToComposition(id);
        break;
    case HJB:
        addHJBToComposition(id);
        break;
    case HJBIndifferencePrice:
        addHJBIndifferencePriceToComposition(id);
        break;
    case HJBIsolines:
        addHJBIsolinesToComposition(id);
        break;
    case SpotGraphsData:
        addSpotGraphsDataToComposition(id, x, y);
        break;
    case ControlPathGraphsData:
        addControlPathGraphsDataToComposition(id, x, y);
        break;
    case PDFGraphsData:
        addPDFGraphsDataToComposition(id, x, y);
        break;
    case HJBGraphsData:
        addHJBGraphsDataToComposition(id, x, y);
        break;
    // DataOnly and AllGraphs both arrive here, having no case of their own. A new enumerator
    // without a case would also build the data-only composition.
    default:
        addDataOnlyToComposition(id);
        break;
    }
}
