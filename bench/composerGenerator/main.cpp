// Figures of the composition generator: per composition type the time to fill the tables, write
// the text and read it, with the record counts; the data-only composition against plants and isoline
// values and graphs data against curve points, with the growth exponent of each series.

#include <kelvaraComposer/kelvaraComposer>
#include <kelvaraGui/kelvaraComposerTab>
#include <kelvaraGui/kelvaraCompositionTables>
#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraPDFTab>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxComposer/moxComposerReader>
#include <moxCore/moxAbstractViewFactory>

#include <QApplication>
#include <QElapsedTimer>
#include <QVector>

#include <cmath>
#include <cstdio>

namespace {

// Holds one generator tab and the four tabs it draws on. Each measured row builds its own World,
// so plants, isoline values and curves of one row do not reach the next. All pointers are owned
// here and freed by the destructor.
struct World
{
    World()
    {
        generator = new kelvaraComposerTab;
        spot = new kelvaraSpotTab;
        portfolio = new kelvaraPortfolioTab;
        pdf = new kelvaraPDFTab;
        hjb = new kelvaraHJBTab;
        generator->setSpotTab(spot);
        generator->setPortfolioTab(portfolio);
        generator->setPDFTab(pdf);
        generator->setHJBTab(hjb);
    }
    // The view factory is a singleton that outlives this object, so its views are removed by name
    // here; otherwise the next World would find entries left from this one. The curves go last,
    // once neither the tabs nor the registered views are there to draw them.
    ~World()
    {
        delete hjb;
        delete pdf;
        delete portfolio;
        delete spot;
        delete generator;
        for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
            moxAbstractViewFactory::instance()->remove(name);
        qDeleteAll(curves);
    }
    kelvaraComposerTab *generator;
    kelvaraSpotTab *spot;
    kelvaraPortfolioTab *portfolio;
    kelvaraPDFTab *pdf;
    kelvaraHJBTab *hjb;
    // Filled only by the graphs data series in main, which also hands each curve to a plot.
    QList<kelvaraPlotCurve *> curves;
};

// Times are in milliseconds; records and edges are the node and edge counts of the generator's
// tables.
struct Figure
{
    double build = 0, write = 0, read = 0;
    int records = 0;
    int edges = 0;
};

// Best of three: tables filled, text written, text read by the framework reader.
Figure measure(World &w, kelvaraComposerTab::CompositionType type)
{
    Figure best;
    // A start value above any real time, so the first round always replaces it.
    best.build = best.write = best.read = 1e300;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        // Clearing counts as part of the build time. It makes each round fill the tables from the
        // start instead of adding to the round before.
        w.generator->clearTables();
        uint id = 0;
        int x = 0, y = 0;
        switch (type) {
        case kelvaraComposerTab::DataOnly:
            w.generator->addDataOnlyToComposition(id);
            break;
        case kelvaraComposerTab::SimulateSpot:
            w.generator->addSimulateSpotToComposition(id, QString());
            break;
        case kelvaraComposerTab::SimulateSpotDayNight:
            w.generator->addSpotDayNightToComposition(id);
            break;
        case kelvaraComposerTab::SpotCalibration:
            w.generator->addCalibrationToComposition(id);
            break;
        case kelvaraComposerTab::SpotCalibrationDayNight:
            w.generator->addCalibrationDayNightToComposition(id);
            break;
        case kelvaraComposerTab::ControlPath:
            w.generator->addControlPathToComposition(id);
            break;
        case kelvaraComposerTab::PDF:
            w.generator->addPDFToComposition(id);
            break;
        case kelvaraComposerTab::HJB:
            w.generator->addHJBToComposition(id);
            break;
        case kelvaraComposerTab::HJBIsolines:
            w.generator->addHJBIsolinesToComposition(id);
            break;
        // Any type without a case of its own is filled as graphs data, the one call that also
        // takes a position.
        default:
            w.generator->addPDFGraphsDataToComposition(id, x, y);
            break;
        }
        // Nanoseconds to milliseconds: 2,500,000 ns gives 2.5.
        const double build = t.nsecsElapsed() * 1e-6;
        t.restart();
        const QString text = w.generator->compositionText();
        const double write = t.nsecsElapsed() * 1e-6;
        t.restart();
        w.generator->composer()->read(text);
        const double read = t.nsecsElapsed() * 1e-6;
        // Done after the read time is taken, so emptying the composer is not counted and the next
        // round reads into an empty one.
        w.generator->composer()->clear();
        // Each phase keeps its own minimum, so the three figures may come from different rounds.
        best.build = qMin(best.build, build);
        best.write = qMin(best.write, write);
        best.read = qMin(best.read, read);
        // Taken from the tables, not from what the reader built, and overwritten each round.
        best.records = w.generator->tables().nodeCount();
        best.edges = w.generator->tables().edgeCount();
    }
    return best;
}

// Expects a portfolio without plants: the plant added in step i is then addressed by index i. A
// World that already had some would have its first plants renamed instead.
void plants(World &w, int n)
{
    for (int i = 0; i < n; ++i) {
        w.portfolio->powerAdded();
        w.portfolio->setPowerPlantName(i, QStringLiteral("plant%1").arg(i));
        w.portfolio->setPowerPlantCapacity(i, 100);
        w.portfolio->setPowerPlantCost(i, 20);
        w.portfolio->setPowerPlantEmission(i, 0.5);
    }
}

// Slope between two points on a log-log scale: from 10 to 100 records, 2 ms growing to 20 ms gives
// 1, growing to 200 ms gives 2. The sizes must differ, since equal ones make the divisor log(1) =
// 0.
double exponent(double n0, double t0, double n1, double t1)
{
    return std::log(t1 / t0) / std::log(n1 / n0);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt needs the application object before any widget is built.
    QApplication app(argc, argv);
    moxComposerReader::setHeadless(true);

    std::printf("type  records edges  build ms  write ms  read ms\n");
    // The labels carry the type numbers; type 9 is absent because the last part of main measures
    // it by curve points.
    const struct
    {
        kelvaraComposerTab::CompositionType type;
        const char *name;
    } types[] = {{kelvaraComposerTab::DataOnly, "0 data-only"},  {kelvaraComposerTab::SimulateSpot, "1 spot"},
                 {kelvaraComposerTab::SimulateSpotDayNight, "2 day/night"},
                 {kelvaraComposerTab::SpotCalibration, "3 calibration"},
                 {kelvaraComposerTab::SpotCalibrationDayNight, "4 calibration d/n"},
                 {kelvaraComposerTab::ControlPath, "6 control path"}, {kelvaraComposerTab::PDF, "8 density"},
                 {kelvaraComposerTab::HJB, "10 HJB"}, {kelvaraComposerTab::HJBIsolines, "12 isolines"}};
    for (const auto &t : types) {
        World w;
        plants(w, 1);
        // Every type gets the same plant and isoline values, so the rows differ by type alone.
        w.hjb->setIsolinesZvalues("1 2 3");
        const Figure f = measure(w, t.type);
        std::printf("%-18s %5d %5d %9.3f %9.3f %8.3f\n", t.name, f.records, f.edges, f.build, f.write, f.read);
    }

    std::printf("\ndata-only by plants (0 isoline values) and by isoline values (1 plant)\n");
    // Series 0 varies the plants and sets no isoline values; series 1 keeps one plant and varies
    // the values.
    for (int series = 0; series < 2; ++series) {
        double n0 = 0, t0 = 0;
        for (int n : {1, 10, 100}) {
            World w;
            plants(w, series == 0 ? n : 1);
            if (series == 1) {
                // Builds the space-separated form used above: n = 3 gives "0 1 2".
                QStringList values;
                for (int i = 0; i < n; ++i)
                    values << QString::number(i);
                w.hjb->setIsolinesZvalues(values.join(' '));
            }
            const Figure f = measure(w, kelvaraComposerTab::DataOnly);
            const double total = f.build + f.write + f.read;
            std::printf("%s %4d: %5d records, build %.3f ms, write %.3f ms, read %.3f ms", series ? "isolines" : "plants  ",
                        n, f.records, f.build, f.write, f.read);
            // The first row has nothing to compare with. Later rows use the record count, not n,
            // as the size, because records do not have to grow in step with n.
            if (n0 > 0)
                std::printf(", exponent %.2f", exponent(n0, t0, f.records, total));
            std::printf("\n");
            n0 = f.records;
            t0 = total;
        }
    }

    std::printf("\ngraphs data (type 9) by curve points: export text and import read\n");
    double p0 = 0, e0 = 0;
    for (int points : {1000, 10000, 100000, 1000000}) {
        World w;
        // Looked up after the World is built. The cast gives null both for a missing view and for
        // one of another class, and the program then ends with code 1.
        auto *plot = qobject_cast<kelvaraPlotView *>(moxAbstractViewFactory::instance()->view("PDFWealth"));
        if (!plot)
            return 1;
        QVector<QPointF> samples(points);
        // x is the index and y a sine with a period of about 6283 points, so the 1000-point curve
        // covers only part of a wave.
        for (int i = 0; i < points; ++i)
            samples[i] = QPointF(i, std::sin(i * 1e-3));
        auto *curve = new kelvaraPlotCurve("wealth");
        curve->setData(samples);
        *plot << curve;
        // Puts the curve in the World's care, to be deleted after the views are removed.
        w.curves << curve;
        QElapsedTimer t;
        t.start();
        // The export time covers filling the tables as well as writing the file.
        w.generator->updateComposition(kelvaraComposerTab::PDFGraphsData);
        const QString path = QStringLiteral("/tmp/bench_composerGenerator.kvrPDFGD");
        w.generator->save(path, moxComposerWriter::PlainText);
        const double exported = t.nsecsElapsed() * 1e-6;
        // Empties the composer between the two timed parts, so the import does not start with the
        // exported composition still loaded.
        w.generator->composer()->clear();
        t.restart();
        w.generator->open(path);
        const double imported = t.nsecsElapsed() * 1e-6;
        w.generator->composer()->clear();
        std::printf("%8d points: export %9.1f ms, import read %9.1f ms", points, exported, imported);
        // Compares each size with the one before it, for the export only.
        if (p0 > 0)
            std::printf(", export exponent %.2f", exponent(p0, e0, points, exported));
        std::printf("\n");
        p0 = points;
        e0 = exported;
    }
    return 0;
}
