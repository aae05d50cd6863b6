/*
 * Feeds the composer with the application's node types and makes nodes from their type strings.
 * Two tables drive it: rows describes what is listed, and creation maps each type string to the
 * function of its family. The constructor copies rows into the private tables, performs the extra
 * registrations some rows ask for and then merges the framework's own tables. A caller goes from a
 * listed name through types() to a type string and passes that to create(), which tries creation
 * first and the framework last. A new node type needs an entry in both tables with the same type
 * string.
 */
#include "kelvaraComposerFactory.h"
#include "kelvaraComposerFactory_p.h"
#include "kelvaraComposerNodeTable.h"

#include <kelvaraHJB/kelvaraStructuredGrid.h>
#include <kelvaraHJB/kelvaraStructuredGridReader.h>
#include <kelvaraPlot/kelvaraChartView.h>
#include <kelvaraPlot/kelvaraMultipleViews.h>
#include <kelvaraPlot/kelvaraPlot3DView.h>
#include <kelvaraPlot/kelvaraPlotView.h>
#include <moxCore/moxAbstractDataFactory.h>

#include <initializer_list>

namespace {

// Names the extra registration a row needs besides its table entries. Rows hold this value instead
// of a function pointer, and registerSide() turns it into the call.
enum SideRegistration
{
    NoRegistration,
    PlotView,
    Plot3DView,
    ChartView,
    MultipleViews,
    StructuredGridData,
    StructuredGridReader
};

// One listed node type. The rows array has static storage, and so do the tag arrays behind its
// initializer lists; copying a Row copies just the reference to its tags, not the tags themselves.
struct Row
{
    // The display name, which is the key of the description, tag and type tables. It has to be
    // unique among the rows, since a second insert under the same key replaces the first value.
    const char *name;
    std::initializer_list<const char *> tags;
    // The string create() compares, not the display name: the row "Tax" carries "kelvaraTax". It
    // has to match an entry of creation letter for letter, or create() passes the request on to
    // the framework.
    const char *type;
    SideRegistration side;
};

// The application rows in registration order; tags as stored, misspellings included.
const Row rows[] = {
    {"Data", {"data", "spot", "emission", "wealth", "control", "tax"}, "kelvaraData", NoRegistration},
    {"Reference Period",
     {"reference", "period", "time", "duration", "hour", "year", "month", "day", "minute", "second"},
     "kelvaraReferencePeriod",
     NoRegistration},
    {"Spot", {"spot", "blackscholes", "brownian", "exponential"}, "kelvaraSpot", NoRegistration},
    {"Spot Day/Night",
     {"spot", "blackscholes", "brownian", "exponential", "day", "night"},
     "kelvaraSpotDayNight",
     NoRegistration},
    {"Simulate Spot",
     {"simulate", "spot", "blackscholes", "brownian", "exponential"},
     "kelvaraAbstractSimulateSpot",
     NoRegistration},
    {"Power Plant",
     {"capacity", "plant", "power", "station", "cost", "emission"},
     "kelvaraPowerPlant",
     NoRegistration},
    {"Power Array",
     {"capacity", "plant", "array", "power", "station", "cost", "emission"},
     "kelvaraPowerArray",
     NoRegistration},
    {"Tax", {"tax", "rate"}, "kelvaraTax", NoRegistration},
    {"Utility", {"utility", "elasticity"}, "kelvaraUtility", NoRegistration},
    {"Wealth",
     {"wealth", "price", "otc", "OTC", "electricity", "procduction"},
     "kelvaraWealth",
     NoRegistration},
    {"Emission", {"emission"}, "kelvaraEmission", NoRegistration},
    {"Control", {"control", "utility"}, "kelvaraControl", NoRegistration},
    {"Optimizer", {"optimizer", "tolerance"}, "kelvaraOptimizer", NoRegistration},
    {"Calibration", {"calibration", "spot", "day", "night"}, "kelvaraAbstractCalibration", NoRegistration},
    {"CalibrationSpotParameters",
     {"calibration", "spot", "day", "night", "parameters"},
     "kelvaraCalibrationSpotParameters",
     NoRegistration},
    {"SimulateControlPath",
     {"control", "simulate", "path", "conditional", "marginal", "cost", "optimal"},
     "kelvaraAbstractSimulateControlPath",
     NoRegistration},
    {"PDF", {"probability", "density", "function", "pdf"}, "kelvaraAbstractPDF", NoRegistration},
    {"PlotTimeCondition", {"time", "plot", "condition"}, "kelvaraPlotTimeCondition", NoRegistration},
    {"Curves", {"curves", "plot", "curve"}, "kelvaraPlotCurves", NoRegistration},
    {"Histogram", {"histogram", "plot"}, "kelvaraPlotHistogram", NoRegistration},
    {"Surface Plot Isolines",
     {"curves", "plot", "curve", "3D", "iso", "lines", "isoline", "isolines"},
     "kelvaraPlot3DIsolines",
     NoRegistration},
    {"Plot View", {"view", "plot"}, "kelvaraPlotView", PlotView},
    {"Surface Plot View", {"surface", "3D", "opengl", "view", "plot"}, "kelvaraPlot3DView", Plot3DView},
    {"Chart View", {"view", "chart", "pie", "bar", "line"}, "kelvaraChartView", ChartView},
    {"Multiple Views", {"view", "chart", "pie", "bar", "line"}, "kelvaraMultipleViews", MultipleViews},
    {"Sparse Matrix Builder", {"sparse", "matrix", "builder"}, "kelvaraSparseMatrixBuilder", NoRegistration},
    {"Sparse System Solver",
     {"sparse", "matrix", "system", "solver"},
     "kelvaraAbstractSparseSystemSolver",
     NoRegistration},
    {"Sparse Matrix Product Vector",
     {"sparse", "matrix", "product", "vector"},
     "kelvaraSparseMatrixProductVector",
     NoRegistration},
    {"Sparse Matrix All Mult",
     {"sparse", "matrix", "all", "mult", "multiplication", "modifier", "operator"},
     "kelvaraSparseMatrixAllMult",
     NoRegistration},
    {"Sparse Matrix All Divide",
     {"sparse", "matrix", "all", "divide", "modifier", "operator"},
     "kelvaraSparseMatrixAllDivide",
     NoRegistration},
    {"Sparse Matrix All Add",
     {"sparse", "matrix", "all", "add", "addition", "modifier", "operator"},
     "kelvaraSparseMatrixAllAdd",
     NoRegistration},
    {"Sparse Matrix All Substract",
     {"sparse", "matrix", "all", "substract", "modifier", "operator"},
     "kelvaraSparseMatrixAllSubstract",
     NoRegistration},
    {"Sparse Matrix Add To Diagonal",
     {"sparse", "matrix", "add", "diagonal", "modifier", "operator"},
     "kelvaraSparseMatrixAddToDiagonal",
     NoRegistration},
    {"Sparse Matrix Substract To Diagonal",
     {"sparse", "matrix", "substract", "diagonal", "modifier", "operator"},
     "kelvaraSparseMatrixSubstractToDiagonal",
     NoRegistration},
    {"Structured Grid", {"structured", "grid"}, "kelvaraStructuredGrid", StructuredGridData},
    {"Structured Grid Reset", {"structured", "grid", "reset"}, "kelvaraStructuredGridReset", NoRegistration},
    {"Structured Grid Indexes",
     {"structured", "grid", "indexes", "index"},
     "kelvaraStructuredGridIndexes",
     NoRegistration},
    {"Structured Grid Indexes Extractor",
     {"structured", "grid", "indexes", "index", "extractor"},
     "kelvaraStructuredGridIndexesExtractor",
     NoRegistration},
    {"Structured Grid Reader",
     {"structured", "grid", "reader"},
     "kelvaraStructuredGridReader",
     StructuredGridReader},
    {"Structured Grid Builder",
     {"structured", "grid", "builder"},
     "kelvaraStructuredGridBuilder",
     NoRegistration},
    {"HJB Discrete Scheme",
     {"hjb", "discrete", "scheme"},
     "kelvaraHJBAbstractDiscreteScheme",
     NoRegistration},
    {"HJB Vector Builder",
     {"hjb", "vector", "builder", "u", "f", "rhs", "solution"},
     "kelvaraHJBVectorBuilder",
     NoRegistration},
    {"HJB Vector Builder RHS",
     {"hjb", "vector", "builder", "u", "f", "rhs", "solution", "theta", "delta", "time", "dt"},
     "kelvaraHJBVectorBuilderRHS",
     NoRegistration},
    {"HJB Sparse Matrix Builder Solver",
     {"hjb", "sparse", "matrix", "builder", "solver", "theta", "delta", "time", "dt", "a"},
     "kelvaraHJBSparseMatrixBuilderSolver",
     NoRegistration},
    {"HJB Policy Iteration Stop Criterium",
     {"hjb", "policy", "iteration", "stop", "criterium", "u", "solution", "norm"},
     "kelvaraHJBPolicyIterationStopCriterium",
     NoRegistration},
    {"HJB Initial Conditions",
     {"hjb", "initial", "condition", "conditions"},
     "kelvaraHJBAbstractInitialConditions",
     NoRegistration},
    {"HJB Boundary Conditions",
     {"hjb", "boundary", "condition", "conditions"},
     "kelvaraHJBAbstractBoundaryConditions",
     NoRegistration},
    {"Time Step Calculation",
     {"hjb", "spot", "power", "time", "step", "calculation", "cfl", "theta", "period", "reference"},
     "kelvaraHJBAbstractTimeStepCalculation",
     NoRegistration},
    {"Indifference Price",
     {"hjb", "indifference", "price", "otc", "electricity", "production", "quota"},
     "kelvaraHJBAbstractIndifferencePrice",
     NoRegistration},
    {"HJB Write Value Function",
     {"hjb", "file", "value", "function", "register", "save", "grid"},
     "kelvaraHJBWriteValueFunction",
     NoRegistration},
};

// Makes one node of a family. It receives the type string again because one function serves many
// types, so the choice within the family is still to be made there.
typedef moxComposerNode *(*FamilyCreate)(const QString &type);

// The type strings in the order create() compares them, each with the family that makes it.
const std::pair<const char *, FamilyCreate> creation[] = {
    {"kelvaraPlotTimeCondition", kelvaraComposerFactoryCreatePlot},
    {"kelvaraPlotCurves", kelvaraComposerFactoryCreatePlot},
    {"kelvaraPlotHistogram", kelvaraComposerFactoryCreatePlot},
    {"kelvaraPlot3DIsolines", kelvaraComposerFactoryCreatePlot},
    {"kelvaraPlotView", kelvaraComposerFactoryCreatePlot},
    {"kelvaraPlot3DView", kelvaraComposerFactoryCreatePlot},
    {"kelvaraChartView", kelvaraComposerFactoryCreatePlot},
    {"kelvaraMultipleViews", kelvaraComposerFactoryCreatePlot},
    {"kelvaraData", kelvaraComposerFactoryCreateModel},
    {"kelvaraReferencePeriod", kelvaraComposerFactoryCreateModel},
    {"kelvaraPowerPlant", kelvaraComposerFactoryCreateModel},
    {"kelvaraPowerArray", kelvaraComposerFactoryCreateModel},
    {"kelvaraTax", kelvaraComposerFactoryCreateModel},
    {"kelvaraUtility", kelvaraComposerFactoryCreateModel},
    {"kelvaraWealth", kelvaraComposerFactoryCreateModel},
    {"kelvaraEmission", kelvaraComposerFactoryCreateModel},
    {"kelvaraControl", kelvaraComposerFactoryCreateModel},
    {"kelvaraOptimizer", kelvaraComposerFactoryCreateCalibration},
    {"kelvaraSpot", kelvaraComposerFactoryCreateModel},
    {"kelvaraSpotDayNight", kelvaraComposerFactoryCreateModel},
    {"kelvaraAbstractSimulateSpot", kelvaraComposerFactoryCreateModel},
    {"kelvaraAbstractCalibration", kelvaraComposerFactoryCreateCalibration},
    {"kelvaraCalibrationSpotParameters", kelvaraComposerFactoryCreateCalibration},
    {"kelvaraAbstractSimulateControlPath", kelvaraComposerFactoryCreateModel},
    {"kelvaraAbstractPDF", kelvaraComposerFactoryCreateModel},
    {"kelvaraSparseMatrixBuilder", kelvaraComposerFactoryCreateMatrix},
    {"kelvaraAbstractSparseSystemSolver", kelvaraComposerFactoryCreateMatrix},
    {"kelvaraSparseMatrixProductVector", kelvaraComposerFactoryCreateMatrix},
    {"kelvaraSparseMatrixAllMult", kelvaraComposerFactoryCreateMatrix},
    {"kelvaraSparseMatrixAllDivide", kelvaraComposerFactoryCreateMatrix},
    {"kelvaraSparseMatrixAllAdd", kelvaraComposerFactoryCreateMatrix},
    {"kelvaraSparseMatrixAllSubstract", kelvaraComposerFactoryCreateMatrix},
    {"kelvaraSparseMatrixAddToDiagonal", kelvaraComposerFactoryCreateMatrix},
    {"kelvaraSparseMatrixSubstractToDiagonal", kelvaraComposerFactoryCreateMatrix},
    {"kelvaraStructuredGrid", kelvaraComposerFactoryCreateGrid},
    {"kelvaraStructuredGridReset", kelvaraComposerFactoryCreateGrid},
    {"kelvaraStructuredGridIndexes", kelvaraComposerFactoryCreateGrid},
    {"kelvaraStructuredGridIndexesExtractor", kelvaraComposerFactoryCreateGrid},
    {"kelvaraStructuredGridReader", kelvaraComposerFactoryCreateGrid},
    {"kelvaraStructuredGridBuilder", kelvaraComposerFactoryCreateGrid},
    {"kelvaraHJBAbstractDiscreteScheme", kelvaraComposerFactoryCreateHJB},
    {"kelvaraHJBVectorBuilder", kelvaraComposerFactoryCreateHJB},
    {"kelvaraHJBVectorBuilderRHS", kelvaraComposerFactoryCreateHJB},
    {"kelvaraHJBSparseMatrixBuilderSolver", kelvaraComposerFactoryCreateHJB},
    {"kelvaraHJBPolicyIterationStopCriterium", kelvaraComposerFactoryCreateHJB},
    {"kelvaraHJBAbstractInitialConditions", kelvaraComposerFactoryCreateHJB},
    {"kelvaraHJBAbstractBoundaryConditions", kelvaraComposerFactoryCreateHJB},
    {"kelvaraHJBAbstractTimeStepCalculation", kelvaraComposerFactoryCreateHJB},
    {"kelvaraHJBAbstractIndifferencePrice", kelvaraComposerFactoryCreateHJB},
    {"kelvaraHJBWriteValueFunction", kelvaraComposerFactoryCreateHJB},
};

// Performs the extra registration of one row. The constructor calls it for each row, so it runs
// again for every factory that is constructed. The switch has no default label, which lets a
// compiler with switch warnings point out an enumerator added without a case.
void registerSide(SideRegistration side)
{
    moxAbstractDataFactory *data = moxAbstractDataFactory::instance();
    switch (side) {
    case NoRegistration:
        break;
    case PlotView:
        kelvaraPlotView::registered();
        break;
    case Plot3DView:
        kelvaraPlot3DView::registered();
        break;
    case ChartView:
        kelvaraChartView::registered();
        break;
    case MultipleViews:
        kelvaraMultipleViews::registered();
        break;
    case StructuredGridData:
        // A refused registration is logged as a warning and nothing more: construction goes on,
        // and the node type stays listed and can still be requested from create().
        if (!data->registerDataType(QStringLiteral("kelvaraStructuredGrid"), createKelvaraStructuredGrid))
            kelvaraComposerNodeTable::log(moxLog::Warn,
                                          QStringLiteral("Unable to register kelvaraStructuredGrid type"));
        break;
    case StructuredGridReader:
        // The reader is registered under its own type string, separately from the grid data type,
        // so one of the two can fail without affecting the other.
        if (!data->registerDataReaderType(QStringLiteral("kelvaraStructuredGridReader"), QStringList(),
                                          createKelvaraStructuredGridReader))
            kelvaraComposerNodeTable::log(
                moxLog::Warn, QStringLiteral("Unable to register kelvaraStructuredGridReader type"));
        break;
    }
}

} // namespace

// Looks a type string up in a list of makers and calls the one that matches, without arguments.
// The search is linear and the first match wins, so a later duplicate would never be reached. The
// comparison is exact and case-sensitive. An unknown type gives a null pointer, which the caller
// has to expect.
moxComposerNode *kelvaraComposerFactoryFind(const kelvaraComposerFactoryMakers &makers, const QString &type)
{
    for (const auto &maker : makers) {
        if (type == QLatin1String(maker.first))
            return maker.second();
    }
    return nullptr;
}

// Builds the lookup tables once; the getters later just hand them out. The application rows go in
// first and the framework's entries after them, which fixes the order of nodes() and decides which
// value stays when both use the same name.
kelvaraComposerFactory::kelvaraComposerFactory() : moxComposerFactory(), d(new kelvaraComposerFactoryPrivate)
{
    for (const Row &row : rows) {
        const QString name = QString::fromUtf8(row.name);
        // The list keeps the registration order, which the hashes filled below do not preserve.
        d->nodes << name;
        // Application nodes have no description text, but the empty entry makes the name a key of
        // the table like any other.
        d->descriptions.insert(name, QString());
        QStringList tags;
        for (const char *tag : row.tags)
            tags << QString::fromUtf8(tag);
        // For the row "Tax" this stores the tags "tax" and "rate" under "Tax", and the next insert
        // stores "kelvaraTax" under the same key.
        d->tags.insert(name, tags);
        d->types.insert(name, QString::fromUtf8(row.type));
        registerSide(row.side);
    }
    // The class name in front is essential here and in the three calls below: an unqualified
    // nodes() would call this class's override and return the partly filled table instead of the
    // framework's list.
    d->nodes << moxComposerFactory::nodes();
    const QHash<QString, QString> descriptions = moxComposerFactory::descriptions();
    // insert() replaces an existing value, so a framework entry with the same name as an
    // application row takes its place in the hash. The same holds for tags and types below, while
    // the node list would show the name twice.
    for (auto it = descriptions.cbegin(); it != descriptions.cend(); ++it)
        d->descriptions.insert(it.key(), it.value());
    const QHash<QString, QStringList> tags = moxComposerFactory::tags();
    for (auto it = tags.cbegin(); it != tags.cend(); ++it)
        d->tags.insert(it.key(), it.value());
    const QHash<QString, QString> types = moxComposerFactory::types();
    for (auto it = types.cbegin(); it != types.cend(); ++it)
        d->types.insert(it.key(), it.value());
}

// The private part belongs to this object alone; copying is disabled in the class, so it is
// deleted once.
kelvaraComposerFactory::~kelvaraComposerFactory()
{
    delete d;
}

// Makes a node from its type string. "kelvaraTax", for example, is compared with the entries of
// creation in turn, matches the thirteenth and goes to kelvaraComposerFactoryCreateModel. The
// display name "Tax" matches no entry and would be passed to the framework.
moxComposerNode *kelvaraComposerFactory::create(const QString &type)
{
    for (const auto &entry : creation) {
        // The family's answer is final: if it returns a null pointer, that is what the caller
        // gets, and the framework is not asked.
        if (type == QLatin1String(entry.first))
            return entry.second(type);
    }
    // Reached for strings outside the table, which is how the framework's own node types are made
    // through this factory.
    return moxComposerFactory::create(type);
}

// Application names in row order, followed by the framework's. Like the three getters below it
// returns a value, so a caller that changes its result leaves the factory's table as it was. Qt's
// containers share their data until one side is modified, which keeps such a copy cheap.
QStringList kelvaraComposerFactory::nodes()
{
    return d->nodes;
}

// Keyed by display name; an empty text is a normal value here and does not mean that the node is
// unknown.
QHash<QString, QString> kelvaraComposerFactory::descriptions()
{
    return d->descriptions;
}

// Keyed by display name. Different nodes may carry the same tags, as "Chart View" and "Multiple
// Views" do, so a tag does not identify a node.
QHash<QString, QStringList> kelvaraComposerFactory::tags()
{
    return d->tags;
}

// The link between listing and creation: it maps a display name to the string create() expects,
// "Power Plant" to "kelvaraPowerPlant" for instance. Looking up an unlisted name with value()
// yields an empty string.
QHash<QString, QString> kelvaraComposerFactory::types()
{
    return d->types;
}
