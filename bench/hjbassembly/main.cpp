// Assembly time of one HJB step (interior and boundary schemes) on n x n grids, with the console
// solver's matrices and, unless the third argument is 0, the implicit step's rows written as the
// solver has the schemes write them. Prints ms per assembly, the interior scheme's share, ns per
// grid point, the growth exponent of the time against the number of points, and one product with
// the same matrix for comparison.
// Usage: bench_hjbassembly [largest n, default 800] [threads, default all] [implicit step, default 1]

#include <kelvaraCore/kelvaraData>
#include <kelvaraHJB/kelvaraHJBAbstractDiscreteScheme>
#include <kelvaraHJB/kelvaraHJBParallel>
#include <kelvaraHJB/kelvaraHJBSystemBuilders>
#include <kelvaraHJB/kelvaraSparseMatrix>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB/kelvaraStructuredGridBoundary>
#include <kelvaraModelProductElec/Control>
#include <kelvaraModelProductElec/Emission>
#include <kelvaraModelProductElec/Tax>
#include <kelvaraModelProductElec/Utility>
#include <kelvaraModelProductElec/Wealth>
#include <kelvaraModelSpot/SpotExponentialOU>
#include <kelvaraPlants/PowerArray>
#include <kelvaraPlants/PowerPlant>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPluginManager>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The factory builds the object from its class name. The qobject_cast gives null when nothing was
// created or the object is of another class, so an empty pointer tells the caller that the scheme
// can't be used. Otherwise the caller owns the scheme.
std::unique_ptr<kelvaraHJBAbstractDiscreteScheme> scheme(const QString &type)
{
    auto *s =
        qobject_cast<kelvaraHJBAbstractDiscreteScheme *>(moxAbstractProcessFactory::instance()->create(type));
    return std::unique_ptr<kelvaraHJBAbstractDiscreteScheme>(s);
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before applicationDirPath() is called below, since the plugin path is taken
    // relative to the executable.
    QCoreApplication app(argc, argv);
    // atoi turns text that is not a number into 0; any value below 50 leaves the size loop without
    // a pass, and only the header is printed.
    const int largest = argc > 1 ? std::atoi(argv[1]) : 800;
    kelvaraHJBParallel::setThreadCount(argc > 2 ? std::atoi(argv[2]) : 0);
    const bool withImplicit = !(argc > 3 && std::atoi(argv[3]) == 0);
    moxPluginManager::instance()->setPath(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/../plugins"));
    moxPluginManager::instance()->load(QStringLiteral("libkelvaraHJB2DDiscreteScheme"));
    // A throwaway scheme, destroyed at once: it shows that the plugin registered its classes
    // before the interior and border pointers are used unchecked in the loop.
    if (!scheme(QStringLiteral("kelvaraHJB2DDiscreteSchemePosCenter"))) {
        std::fprintf(stderr, "The scheme plugins are not in %s\n",
                     qPrintable(moxPluginManager::instance()->path()));
        return 1;
    }

    // Two plants, an exponential OU spot model.
    std::vector<PowerPlant> plants{PowerPlant(300, 25, 0.9, "PowerPlant"),
                                   PowerPlant(200, 45, 0.4, "PowerPlant")};
    // These objects are handed to one another by address, so each is declared after the ones it is
    // given. Locals are destroyed in reverse order, which keeps the addresses valid until data,
    // declared last, has gone.
    PowerArray power(&plants);
    Tax tax(0.0, 20.0);
    Utility utility(1e-5);
    Emission emission(&power, 0.0);
    Wealth wealth(&power, 0.0, 0.0, 0.0);
    Control control(&power, &utility, &tax);
    SpotExponentialOU spot(0.3, 0.5, 3.5, 1.0);
    kelvaraData data;
    data.setSpot(&spot);
    data.setEmission(&emission);
    data.setWealth(&wealth);
    data.setControl(&control);
    data.setUtility(&utility);
    data.setTax(&tax);

    std::printf("%d threads\n", kelvaraHJBParallel::threadCount());
    std::printf("%6s %10s %12s %12s %12s %10s %12s\n", "n", "points", "ms/assembly", "ms/interior", "ns/point",
                "exponent", "ms/product");
    double previousTime = 0, previousPoints = 0;
    // Doubling n multiplies the points by four at each pass. A limit between two sizes stops at
    // the lower one: 1000 still ends with 800.
    for (int n = 50; n <= largest; n *= 2) {
        kelvaraStructuredGrid grid;
        grid.setNumberOfDimensions(2);
        for (int d = 0; d < 2; ++d) {
            grid.setNumberOfPoints(d, n);
            moxContainerVector<double> c(n);
            // Axis 0 runs from 0 to 1000 and axis 1 from 10 to 100, both ends included. The double
            // constants come first so that i / (n - 1) is never an integer division; for n = 50
            // the steps are about 20.4 and 1.84.
            for (int i = 0; i < n; ++i)
                c[i] = d == 0 ? 1000.0 * i / (n - 1) : 10.0 + 90.0 * i / (n - 1);
            grid.setCoordinates(d, c);
        }
        const int points = n * n;
        // The solver's matrices: each row's columns in ascending order.
        std::unique_ptr<kelvaraSparseMatrix> system(createSparseMatrix(&grid));
        std::unique_ptr<kelvaraSparseMatrix> implicit(createSparseMatrix(&grid));
        kelvaraSparseMatrix &matrix = *system;
        moxContainerVector<double> u(points, 1.0), b(points, 0.0), explicitPart(points, 1.0),
            rightHandSide(points, 0.0);
        // The values depend on k % n alone, so they repeat every n entries, rising from 1 to about
        // 1.083 for n = 800.
        for (int k = 0; k < points; ++k)
            u[k] = std::exp(1e-4 * (k % n));
        kelvaraStructuredGridBoundary boundary;
        boundary.setStructuredGrid(&grid);
        boundary.initialize();
        // Named variables and not temporaries, because the schemes are given their addresses below
        // and use them in every update().
        const auto inside = grid.indexes(kelvaraStructuredGrid::Inside);
        const auto edge = grid.indexes(kelvaraStructuredGrid::AllBoundaries);

        auto interior = scheme(QStringLiteral("kelvaraHJB2DDiscreteSchemePosCenter"));
        auto border = scheme(QStringLiteral("kelvaraHJB2DDiscreteSchemePosBoundaryNeumann"));
        // Both schemes share one matrix and one right-hand side vector; their index lists decide
        // which points each handles.
        for (auto *s : {interior.get(), border.get()}) {
            s->setSystemMatrix(&matrix);
            s->setContributionRhsVector(&b);
            s->setStructuredGrid(&grid);
            s->setData(&data);
            s->setU(&u);
        }
        interior->setIndexesList(&inside);
        border->setIndexesList(&edge);
        border->setBoundaryConditions(&boundary);
        // The implicit step as the solver sets it (theta 0, a time step of 1), after the assembly that
        // reads the lists.
        if (interior->update() != 0 || border->update() != 0)
            return 1;
        if (withImplicit) {
            for (auto *s : {interior.get(), border.get()})
                s->setImplicitStep(implicit.get(), 1.0, &explicitPart, &rightHandSide);
        }

        // Keeps the work per size near two million points: 800 assemblies for n = 50, 3 for n =
        // 800, and at least one for larger grids.
        const int repeats = std::max(1, 2000000 / points);
        QElapsedTimer timer;
        qint64 interiorNs = 0;
        timer.start();
        for (int r = 0; r < repeats; ++r) {
            // Times the interior scheme alone within the running outer timer, so the total also
            // holds the border scheme and the small cost of this timer.
            QElapsedTimer part;
            part.start();
            if (interior->update() != 0)
                return 1;
            interiorNs += part.nsecsElapsed();
            if (border->update() != 0)
                return 1;
        }
        const double ms = timer.nsecsElapsed() / 1e6 / repeats;
        const double interiorMs = interiorNs / 1e6 / repeats;
        char exponent[16] = "-";
        // The first size has no predecessor and keeps the dash. Four times the points in four
        // times the time gives 1.00; in eight times the time, log 8 / log 4 = 1.50. previousPoints
        // is a double, so the ratio is not truncated.
        if (previousTime > 0)
            std::snprintf(exponent, sizeof exponent, "%.2f",
                          std::log(ms / previousTime) / std::log(points / previousPoints));
        moxContainerVector<double> y(points, 0.0);
        // Starting again resets the timer; the assembly time was already read into ms.
        timer.start();
        for (int r = 0; r < repeats; ++r)
            matrix.productVector(u, y);
        const double productMs = timer.nsecsElapsed() / 1e6 / repeats;
        std::printf("%6d %10d %12.3f %12.3f %12.1f %10s %12.3f\n", n, points, ms, interiorMs, ms * 1e6 / points,
                    exponent, productMs);
        previousTime = ms;
        previousPoints = points;
    }
    return 0;
}
