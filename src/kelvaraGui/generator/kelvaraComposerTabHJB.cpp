// The HJB compositions: the solver (grid, vectors, schemes, the time-step loop with the
// policy-iteration loop inside), the indifference price and the isolines.

#include "kelvaraComposerTab.h"
#include "kelvaraComposerTab_p.h"

#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraHJBView>
#include <kelvaraGui/kelvaraPortfolioTab>

#include <moxCore/moxAbstractView>
#include <moxLog/moxLog>

namespace {

// An end of an edge: a node by title, or the "Conditional" or "Body" block of a loop by its title.
struct End
{
    QString title;
    char block = 0; // 0 the node itself, 'C' or 'B' a block of the loop titled so
};

// A plain node end: block stays 0, so link takes the node's own id and the edge ends on the node
// or on the loop as a whole.
End node(const QString &title)
{
    return End{title, 0};
}

// The title is the loop's, not the block's. The id of the block is read from the loop's record, so
// the loop has to be in the tables before an edge names this end.
End conditional(const QString &loop)
{
    return End{loop, 'C'};
}

End body(const QString &loop)
{
    return End{loop, 'B'};
}

} // namespace

// The edge under the parent; an end that is not in the table leaves it out with a Warn line.
static void link(kelvaraCompositionTables &t, const QString &parent, const End &source, int sourcePort,
                 const End &destination, int destinationPort, const char *sourceKind = nullptr,
                 const char *destinationKind = nullptr)
{
    // Turns an end into an id by its title: column 0 of the record is the node's own id, column 8
    // the Conditional block's and column 9 the Body block's. QStringList::value gives an empty
    // string past the end of a record, so asking a short record for a block also yields an empty
    // id, which the test below catches.
    auto idOf = [&t](const End &end) {
        const QStringList record = t.node(end.title);
        return end.block == 'C' ? record.value(8) : end.block == 'B' ? record.value(9) : record.value(0);
    };
    const QString from = idOf(source);
    const QString to = idOf(destination);
    if (from.isEmpty() || to.isEmpty()) {
        // One line per edge: when both ends are unknown, the source is the one named.
        moxWarn() << "No node titled" << qPrintable(from.isEmpty() ? source.title : destination.title)
                  << "for an edge of" << qPrintable(parent) << ", the edge is left out";
        return;
    }
    // Field order is source id, source port, destination id, destination port, and then the two
    // kinds if there are any.
    QStringList record{from, QString::number(sourcePort), to, QString::number(destinationPort)};
    // Only sourceKind is tested, so callers give both kinds or neither. The calls here use input,
    // input for an edge that starts at an input port of the enclosing block, output, output for
    // one that ends at its output port, and no kinds between two nodes standing side by side.
    if (sourceKind)
        record << QLatin1String(sourceKind) << QLatin1String(destinationKind);
    t.addEdgeRecord(parent, record);
}

// The object name of the HJB panel's view listed under the name; the name itself when the panel lacks
// it, so the view node finds nothing when it runs and says so.
static QString hjbViewName(kelvaraHJBTab *tab, const QString &name)
{
    // QString-keyed lookup: value() gives a null pointer for a name that is not listed, and the
    // plain name is then returned below.
    if (tab)
        if (const moxAbstractView *view = tab->hjbView()->views().value(name))
            return view->objectName();
    return name;
}

// Adds one scheme node per index set, all in one row, and leaves the edges to the caller. x is a
// reference and ends 400 further right for each set, so two sets move it by 800; y is read but not
// changed.
void kelvaraComposerTab::addHJBDiscreteSchemeToComposition(uint &id, int &x, int &y,
                                                           const QStringList &indexSets, const QString &title,
                                                           QString parent)
{
    for (int k = 0; k < indexSets.size(); ++k) {
        // The place in the list picks the scheme: the first set gets the centred one, and each
        // later set the Neumann boundary one. Callers must therefore put the interior set first.
        const QString implementation = k == 0
                                           ? QStringLiteral("kelvaraHJB2DDiscreteSchemePosCenter")
                                           : QStringLiteral("kelvaraHJB2DDiscreteSchemePosBoundaryNeumann");
        // The title is built from the set and the caller's suffix, for example
        // hjbDiscreteSchemegridIndexesInsidePolicyIteration. The callers rebuild the same string
        // to draw their edges, so a change here has to be made there too.
        d->tables.addNode(id, "hjbDiscreteScheme" + indexSets.at(k) + title, parent,
                          "kelvaraHJBAbstractDiscreteScheme", implementation, QString::number(x),
                          QString::number(y + 220));
        x += 400;
    }
}

// Composes the whole solver in the root: data, grid, vectors and first schemes, then the time
// loop, and the edges last. link looks both ends up by title when it is called, so an edge drawn
// before its nodes exist would be left out.
void kelvaraComposerTab::addHJBToComposition(uint &id)
{
    kelvaraCompositionTables &t = d->tables;
    const QString root = QStringLiteral("root");
    int x = 0;
    int y = 0;
    // The data blocks come before the edge table below, which names nodes this function does not
    // add itself, such as spot, theta and CFL.
    addReferencePeriodToComposition(id, x, y);
    addPortfolioDataToComposition(id, x, y);
    x = 1000;
    int y2 = 400;
    addHJBDataToComposition(id, x, y2);

    // Takes x by value at this point. The later additions to x, which place the schemes and the
    // loop, do not move the nodes positioned through it.
    auto at = [x](int dx) { return QString::number(x + dx); };
    d->add(id, "hjbStructuredGridReset", "kelvaraStructuredGridReset", QString(), at(0),
           QString::number(y2 + 50));
    // The grid is built in two chained steps: the reset node feeds the emission builder, whose
    // output feeds the spot builder. The second builder, hjbStructuredGridBuilder, therefore holds
    // both axes and is the one the rest of the composition uses as the grid.
    d->add(id, "hjbStructuredGridBuilderEmission", "kelvaraStructuredGridBuilder", QString(), at(200), "400");
    d->add(id, "hjbStructuredGridBuilder", "kelvaraStructuredGridBuilder", QString(), at(600), "400");
    d->add(id, "U", "kelvaraHJBVectorBuilder", QString(), at(800), "400");
    d->add(id, "A", "kelvaraSparseMatrixBuilder", QString(), at(800), "500");
    d->add(id, "F", "kelvaraHJBVectorBuilder", QString(), at(800), "600");
    // Two nodes of the same type pick different points of one grid. The flag string linked to port
    // 1 tells them apart, so its text must stay exactly as the node type expects it.
    d->add(id, "gridIndexesInside", "kelvaraStructuredGridIndexes", QString(), at(1200), "400");
    d->add(id, "insideFlag", "string", "Inside", at(1000), "400");
    d->add(id, "gridIndexesAllBoundaries", "kelvaraStructuredGridIndexes", QString(), at(1200), "550");
    d->add(id, "allBoundariesFlag", "string", "All boundaries", at(1000), "550");
    d->add(id, "hjbInitialConditions", "kelvaraHJBAbstractInitialConditions",
           "kelvaraHJB2DInitialConditionsExpUtility", at(1200), "750");
    d->add(id, "hjbBoundaryConditions", "kelvaraHJBAbstractBoundaryConditions",
           "kelvaraHJB2DNeumannBoundaryConditions", at(1200), "1150");
    d->add(id, "hjbTimeStepCalculation", "kelvaraHJBAbstractTimeStepCalculation",
           "kelvaraHJB2DTimeStepCalculation", at(1800), "-50");
    // The view is found at run time through this string, which goes to port 11 of the 3D plot
    // node.
    d->add(id, "hjbInitialValueFunctionSurfaceName", "string",
           hjbViewName(d->hjbTab, "HJBInitialValueFunctionSurface"), at(1200), "900");
    d->add(id, "HJBInitialValueFunctionSurface", "kelvaraPlot3DView", QString(), at(1400), "900");

    // The order carries meaning: it decides the scheme implementation, the chaining of A and F
    // from one scheme to the next, and the loop ports, where the first set takes port 15 and the
    // second port 16.
    const QStringList indexSets{"gridIndexesInside", "gridIndexesAllBoundaries"};
    // The schemes stand 220 below half the grid nodes' first row.
    x += 2000;
    // The scheme helper adds 220 to y, so these nodes stand at 200 + 220 = 420.
    y = 400 / 2;
    addHJBDiscreteSchemeToComposition(id, x, y, indexSets, "Initialization", root);
    x += 300;
    y = 200;
    const QString loop = QStringLiteral("WhileIteLowNumbOfTimeStep");
    // The loop has to be added before the edges below, because one of them per index set ends on
    // the loop's body.
    addHJBTimeDiscretisationToComposition(id, x, y, indexSets, loop);

    // The size is written out, so it must follow the number of rows: one row more does not
    // compile, and one row fewer leaves a last entry with null titles that link would look up.
    const struct
    {
        const char *source;
        int sourcePort;
        const char *destination;
        int destinationPort;
    } fixed[36] = {
        {"spot", 0, "hjbTimeStepCalculation", 0},
        {"powerArray", 0, "hjbTimeStepCalculation", 1},
        {"emission", 0, "hjbTimeStepCalculation", 2},
        {"wealth", 0, "hjbTimeStepCalculation", 3},
        {"hjbStructuredGridBuilder", 0, "hjbTimeStepCalculation", 4},
        {"referencePeriod", 0, "hjbTimeStepCalculation", 5},
        {"simulationTimeStep", 0, "hjbTimeStepCalculation", 6},
        {"maximumNumberOfTimeSteps", 0, "hjbTimeStepCalculation", 7},
        {"theta", 0, "hjbTimeStepCalculation", 8},
        {"CFL", 0, "hjbTimeStepCalculation", 9},
        {"elasticityOfTheUtilityFunction", 0, "hjbTimeStepCalculation", 10},
        {"hjbStructuredGridReset", 0, "hjbStructuredGridBuilderEmission", 0},
        {"emissionName", 0, "hjbStructuredGridBuilderEmission", 1},
        {"emissionMinValue", 0, "hjbStructuredGridBuilderEmission", 2},
        {"emissionMaxValue", 0, "hjbStructuredGridBuilderEmission", 3},
        {"emissionNumberOfValues", 0, "hjbStructuredGridBuilderEmission", 4},
        {"hjbStructuredGridBuilderEmission", 0, "hjbStructuredGridBuilder", 0},
        {"spotName", 0, "hjbStructuredGridBuilder", 1},
        {"spotMinValue", 0, "hjbStructuredGridBuilder", 2},
        {"spotMaxValue", 0, "hjbStructuredGridBuilder", 3},
        {"spotNumberOfValues", 0, "hjbStructuredGridBuilder", 4},
        {"hjbStructuredGridBuilder", 0, "U", 0},
        {"hjbStructuredGridBuilder", 0, "A", 0},
        {"hjbStructuredGridBuilder", 0, "F", 0},
        {"hjbStructuredGridBuilder", 0, "hjbInitialConditions", 0},
        {"U", 0, "hjbInitialConditions", 1},
        {"data", 0, "hjbInitialConditions", 2},
        {"hjbStructuredGridBuilder", 0, "hjbBoundaryConditions", 1},
        {"data", 0, "hjbBoundaryConditions", 2},
        {"hjbStructuredGridBuilder", 0, "gridIndexesInside", 0},
        {"insideFlag", 0, "gridIndexesInside", 1},
        {"hjbStructuredGridBuilder", 0, "gridIndexesAllBoundaries", 0},
        {"allBoundariesFlag", 0, "gridIndexesAllBoundaries", 1},
        {"hjbStructuredGridBuilder", 0, "HJBInitialValueFunctionSurface", 1},
        {"hjbInitialConditions", 0, "HJBInitialValueFunctionSurface", 4},
        {"hjbInitialValueFunctionSurfaceName", 0, "HJBInitialValueFunctionSurface", 11},
    };
    // All of these edges join nodes of the root directly, so no port kinds are passed.
    for (const auto &e : fixed)
        link(t, root, node(e.source), e.sourcePort, node(e.destination), e.destinationPort);

    // Wires the first schemes. Their input ports are 0 for A, 1 for F, 2 for the grid, 3 for the
    // index set, 4 for the data, 5 for the value function and 6 for the boundary conditions.
    for (int i = 0; i < indexSets.size(); ++i) {
        const QString S = indexSets.at(i);
        const QString D = "hjbDiscreteScheme" + S + "Initialization";
        link(t, root, node(S), 0, node(D), 3);
        // Ports 0 to 14 of the loop body are fixed by the port list in
        // addHJBTimeDiscretisationToComposition, and the index sets follow from 15 on in list
        // order.
        link(t, root, node(S), 0, body(loop), 15 + i);
        if (i == 0) {
            link(t, root, node("A"), 0, node(D), 0);
            link(t, root, node("F"), 0, node(D), 1);
        } else {
            // Each later scheme takes A and F from the outputs of the one before it, which makes
            // the schemes run in sequence: the interior first, then the boundaries on the same
            // matrix and vector.
            const QString P = "hjbDiscreteScheme" + indexSets.at(i - 1) + "Initialization";
            link(t, root, node(P), 0, node(D), 0);
            link(t, root, node(P), 1, node(D), 1);
            // Only the schemes after the first read the boundary conditions, since the interior
            // scheme has no use for port 6 here.
            link(t, root, node("hjbBoundaryConditions"), 0, node(D), 6);
        }
        link(t, root, node("hjbInitialConditions"), 0, node(D), 5);
        link(t, root, node("hjbStructuredGridBuilder"), 0, node(D), 2);
        link(t, root, node("data"), 0, node(D), 4);
    }
}

// Adds the time loop with the policy loop and the price plot nested in its body, then all the
// edges at its border and inside. Each pass builds the right-hand side from the old A, F and U,
// lets the policy loop solve for the new ones, and hands those to the next pass.
void kelvaraComposerTab::addHJBTimeDiscretisationToComposition(uint &id, int &x, int &y,
                                                               const QStringList &indexSets,
                                                               const QString &title)
{
    kelvaraCompositionTables &t = d->tables;
    const QString root = QStringLiteral("root");
    const QString TC = title + QLatin1String("Conditional");
    const QString TB = title + QLatin1String("Body");
    // x and y are references that this method and the policy helper both move on, so the loop's
    // own corner is kept here for everything positioned relative to it.
    const int x0 = x;
    const int y0 = y;
    // The value 0 of this setting means that the file is written. The same test guards the edges
    // at the end of the method, and the two must agree, or link would look for nodes that were not
    // added.
    const bool writing = d->hjbTab && d->hjbTab->writeValueFunctionHJBFile() == 0;

    // Three groups separated by spaces: inputs of the Conditional block, inputs of the Body block,
    // and the values handed on after a pass. A star marks an input that is missing from the last
    // group and so stays the same for all passes. Ports are numbered by position inside each
    // group, and the edges below rely on those numbers: in the body A is 1, F is 2 and U is 3.
    QString ports =
        QStringLiteral("Iteration,NumberOfTimeSteps* Iteration,A,F,U,ThetaDt*,(1-Theta)Dt*,Grid*,Data*,"
                       "BoundaryConditions*,Tolerance*,NumberOfPolicyIterations*,PlotTimeCondition*,"
                       "AllowedSize*,ElasticityOfTheUtilityFunction*,NumberOfTimeSteps*");
    // Appended after the 15 fixed body inputs, which gives the first set port 15.
    for (const QString &set : indexSets)
        ports += QLatin1Char(',') + set + QLatin1Char('*');
    ports += QLatin1String(" Iteration,A,F,U");
    // The last two strings are the width and height. The width 2500 comes back in the positions
    // below, as in 2500 / 10 and 2500 / 20, so the numbers should change together.
    t.addWhile(id, title, root, ports, QString::number(x0), QString::number(y0), "2500", "1100");

    auto X = [x0](int dx) { return QString::number(x0 + dx); };
    auto Y = [y0](int dy) { return QString::number(y0 + dy); };
    t.addNode(id, "iterationTime", root, "integer", "0", X(-200), Y(100));
    // Splits the step dT in two weights: Theta*dT is a product, and the other is dT minus that
    // product. With dT = 0.1 and theta = 0.25 they are 0.025 and 0.075. Going by the node titles,
    // theta weights the old time level, so theta = 0 puts the full step on the matrix to be
    // solved.
    t.addNode(id, "Theta*dT", root, "mult", QString(), X(-300), Y(200));
    t.addNode(id, "(1-Theta)*dT", root, "minus", QString(), X(-200), Y(300));
    // The loop runs while the counter is lower than the number of steps: with 3 steps the passes
    // start at 0, 1 and 2, and the test fails at 3.
    t.addNode(id, "iterationTimeLowerSize", TC, "lt", QString(), X(2500 / 10), Y(50));
    t.addNode(id, "incrIterationTime", TB, "incr", QString(), X(2500 / 20), Y(200));
    t.addNode(id, "A*U*Theta*dT+U+F*Theta*dT", TB, "kelvaraHJBVectorBuilderRHS", QString(), X(2500 / 20),
              Y(300));
    // Two writers are needed: the one in the root stores the initial value function before any
    // step, and the one in the body stores the result of each pass.
    if (writing) {
        t.addNode(id, "hjbValueFunctionFileInit", root, "string", d->hjbTab->valueFunctionHJBFileName(),
                  X(-500), "0");
        t.addNode(id, "hjbWriteValueFunctionInit", root, "kelvaraHJBWriteValueFunction", QString(), X(-300),
                  "0");
        t.addNode(id, "hjbValueFunctionFile", TB, "string", d->hjbTab->valueFunctionHJBFileName(), X(1300),
                  Y(200));
        t.addNode(id, "hjbWriteValueFunction", TB, "kelvaraHJBWriteValueFunction", QString(), X(1500),
                  Y(200));
    }
    // Gates both 3D views of the body through their port 10, so that they follow the refresh step
    // rather than redraw by their own rule.
    t.addNode(id, "hjbValueFunctionSurfaceTimeCondition", TB, "kelvaraPlotTimeCondition", QString(), X(1500),
              Y(200));
    t.addNode(id, "hjbValueFunctionSurfaceName", TB, "string",
              hjbViewName(d->hjbTab, "HJBValueFunctionSurface"), X(1300), Y(200));
    t.addNode(id, "HJBValueFunctionSurface", TB, "kelvaraPlot3DView", QString(), X(2100), Y(200));

    // The policy loop stands 400 right of and below the corner of the time loop. With y0 = 200 its
    // top is at 600, and the helper leaves y at 650, which is the value the price plot below is
    // placed from.
    x += 400;
    y += 400;
    const QString policy = QStringLiteral("WhileIteLowNumbOfPolicyIteration");
    addHJBPolicyIterationToComposition(id, x, y, indexSets, policy, TB);
    // Counted from x0, because x has been moved by the policy helper and its row of schemes.
    int x2 = x0 + 2100;
    addHJBIndifferencePricePlotToComposition(id, x2, y, TB, title);

    const QString scheme0 = "hjbDiscreteScheme" + indexSets.value(0) + "Initialization";
    const char *in = "input";
    const char *out = "output";
    // The edges start only here, after both nested helpers, since several of them end on the
    // policy loop or on the price nodes.
    link(t, root, node("theta"), 0, node("Theta*dT"), 0);
    link(t, root, node("hjbTimeStepCalculation"), 0, node("Theta*dT"), 1);
    link(t, root, node("hjbTimeStepCalculation"), 0, node("(1-Theta)*dT"), 0);
    link(t, root, node("Theta*dT"), 0, node("(1-Theta)*dT"), 1);
    link(t, root, node("hjbTimeStepCalculation"), 1, conditional(title), 1);
    // The start values enter through the body's ports; the number of steps goes to the Conditional
    // block instead, because the test reads it.
    link(t, root, node("iterationTime"), 0, body(title), 0);
    link(t, root, node(scheme0), 0, body(title), 1);
    link(t, root, node(scheme0), 1, body(title), 2);
    link(t, root, node("hjbInitialConditions"), 0, body(title), 3);
    link(t, root, node("Theta*dT"), 0, body(title), 4);
    link(t, root, node("(1-Theta)*dT"), 0, body(title), 5);
    link(t, root, node("hjbStructuredGridBuilder"), 0, body(title), 6);
    link(t, root, node("data"), 0, body(title), 7);
    link(t, root, node("hjbBoundaryConditions"), 0, body(title), 8);
    link(t, root, node("tolerance"), 0, body(title), 9);
    link(t, root, node("numberOfPolicyIterations"), 0, body(title), 10);
    link(t, TC, conditional(title), 0, node("iterationTimeLowerSize"), 0, in, in);
    link(t, TC, conditional(title), 1, node("iterationTimeLowerSize"), 1, in, in);
    link(t, TC, node("iterationTimeLowerSize"), 0, conditional(title), 0, out, out);
    link(t, TB, body(title), 0, node("incrIterationTime"), 0, in, in);
    // The condition node gets the counter after the increment on port 0, the total number of steps
    // on port 1 and the refresh step on port 2.
    link(t, TB, node("incrIterationTime"), 0, node("hjbValueFunctionSurfaceTimeCondition"), 0);
    link(t, TB, body(policy), 4, node("HJBValueFunctionSurface"), 4);
    link(t, TB, node("hjbValueFunctionSurfaceTimeCondition"), 0, node("HJBValueFunctionSurface"), 10);
    link(t, TB, node("hjbValueFunctionSurfaceName"), 0, node("HJBValueFunctionSurface"), 11);
    // The price node takes its input from the value function view, not from the solver.
    // addHJBIndifferencePricePlotToComposition leaves this port open because its source differs
    // between the two callers.
    link(t, TB, node("HJBValueFunctionSurface"), 0, node("hjbIndifferencePrice"), 0);
    link(t, TB, node("hjbValueFunctionSurfaceTimeCondition"), 0, node("HJBIndifferencePriceSurface"), 10);
    link(t, TB, node("incrIterationTime"), 0, body(title), 0, out, out);
    // The right-hand side node has its own port order, A, U, Theta*dT, F, while the body has A, F,
    // U, Theta*dT. F therefore goes from 2 to 3 and U from 3 to 1.
    link(t, TB, body(title), 1, node("A*U*Theta*dT+U+F*Theta*dT"), 0, in, in);
    link(t, TB, body(title), 2, node("A*U*Theta*dT+U+F*Theta*dT"), 3, in, in);
    link(t, TB, body(title), 3, node("A*U*Theta*dT+U+F*Theta*dT"), 1, in, in);
    link(t, TB, body(title), 4, node("A*U*Theta*dT+U+F*Theta*dT"), 2, in, in);
    // A, F and U move up one port on the way in, from 1, 2, 3 to 2, 3, 4, because the policy loop
    // has its stop criterium on port 1.
    link(t, TB, body(title), 1, body(policy), 2, in, in);
    link(t, TB, body(title), 2, body(policy), 3, in, in);
    link(t, TB, body(title), 3, body(policy), 4, in, in);
    // This is B of the policy loop. It is computed once per time step from the old values and
    // stays fixed while the policy iterates.
    link(t, TB, node("A*U*Theta*dT+U+F*Theta*dT"), 0, body(policy), 5);
    link(t, TB, body(title), 5, body(policy), 6, in, in);
    link(t, TB, body(title), 6, body(policy), 7, in, in);
    link(t, TB, body(title), 6, node("HJBValueFunctionSurface"), 1, in, in);
    link(t, TB, body(title), 7, body(policy), 8, in, in);
    link(t, TB, body(title), 8, body(policy), 9, in, in);
    link(t, TB, body(title), 9, conditional(policy), 2, in, in);
    link(t, TB, body(title), 10, conditional(policy), 3, in, in);
    link(t, root, node("viewRefreshTimeStep"), 0, body(title), 11);
    link(t, TB, body(title), 11, node("hjbValueFunctionSurfaceTimeCondition"), 2, in, in);
    link(t, root, node("allowedSize"), 0, body(title), 12);
    link(t, root, node("elasticityOfTheUtilityFunction"), 0, body(title), 13);
    link(t, root, node("hjbTimeStepCalculation"), 1, body(title), 14);
    link(t, TB, body(title), 14, node("hjbValueFunctionSurfaceTimeCondition"), 1, in, in);
    for (int i = 0; i < indexSets.size(); ++i)
        link(t, TB, body(title), 15 + i, body(policy), 10 + i, in, in);
    // The way back out undoes that shift: outputs 2, 3 and 4 of the policy loop become 1, 2 and 3
    // of the time loop and are the old values of the next pass.
    link(t, TB, body(policy), 2, body(title), 1, out, out);
    link(t, TB, body(policy), 3, body(title), 2, out, out);
    link(t, TB, body(policy), 4, body(title), 3, out, out);
    if (d->hjbTab && d->hjbTab->writeValueFunctionHJBFile() == 0) {
        // Both writers use the same ports: file name, grid, values, counter, number of steps. The
        // initial writer gets the counter's start value 0, the one in the body the counter after
        // its increment, so the first computed surface is not stored under the initial one's
        // number.
        link(t, root, node("hjbValueFunctionFileInit"), 0, node("hjbWriteValueFunctionInit"), 0);
        link(t, TB, node("hjbValueFunctionFile"), 0, node("hjbWriteValueFunction"), 0);
        link(t, root, node("hjbStructuredGridBuilder"), 0, node("hjbWriteValueFunctionInit"), 1);
        link(t, TB, body(title), 6, node("hjbWriteValueFunction"), 1, in, in);
        link(t, root, node("hjbInitialConditions"), 0, node("hjbWriteValueFunctionInit"), 2);
        link(t, TB, body(policy), 4, node("hjbWriteValueFunction"), 2);
        link(t, root, node("iterationTime"), 0, node("hjbWriteValueFunctionInit"), 3);
        link(t, TB, node("incrIterationTime"), 0, node("hjbWriteValueFunction"), 3);
        link(t, root, node("hjbTimeStepCalculation"), 1, node("hjbWriteValueFunctionInit"), 4);
        link(t, TB, body(title), 14, node("hjbWriteValueFunction"), 4, in, in);
    }
}

// Adds the inner loop that repeats discretising and solving within one time step. Each pass
// rebuilds A and F from the current U, solves (Id-(1-Theta)*dT*A) U = B+(1-Theta)*dT*F and
// compares the old with the new U. The edge code expects exactly two index sets, interior and
// boundaries.
void kelvaraComposerTab::addHJBPolicyIterationToComposition(uint &id, int &x, int &y,
                                                            const QStringList &indexSets,
                                                            const QString &title, QString parent)
{
    kelvaraCompositionTables &t = d->tables;
    const QString PC = title + QLatin1String("Conditional");
    const QString PB = title + QLatin1String("Body");
    const int x1 = x;
    const int y1 = y;
    // Places nodes on a grid of eighteenths of the loop's width. The product is formed before the
    // integer division, so k = 4 gives 6400 / 18 = 355, where dividing first would give 352.
    auto X = [x1](int k) { return QString::number(x1 + k * 1600 / 18); };
    // Half a column needs a real number: 1600 * 0.5 / 18 is about 44.44, so x1 = 400 gives the
    // text 444.444.
    const QString fifth = QString::number(x1 + 1600 * 0.5 / 18, 'g', 6);
    auto Y = [y1](int dy) { return QString::number(y1 + dy); };

    // Same three groups as for the time loop. The body has ten fixed inputs, 0 to 9, so the index
    // sets begin at port 10.
    QString ports =
        QStringLiteral("Iteration,StopCriterium,Tolerance*,NumberOfPolicyIterations* "
                       "Iteration,StopCriterium,A,F,U,B*,(1-Theta)Dt*,Grid*,Data*,BoundaryConditions*");
    for (const QString &set : indexSets)
        ports += QLatin1Char(',') + set + QLatin1Char('*');
    ports += QLatin1String(" Iteration,StopCriterium,A,F,U");
    t.addWhile(id, title, parent, ports, QString::number(x1), QString::number(y1), "1600", "600");

    // Code 3, the choice without a panel, and any code not listed fall through to Jacobi.
    const int solver = d->hjbTab ? d->hjbTab->linearSolver() : 3;
    const char *implementation = solver == 0   ? "kelvaraSparseSystemSolverSparskitBGSTAB"
                                 : solver == 1 ? "kelvaraSparseSystemSolverSparskitGMRES"
                                 : solver == 2 ? "kelvaraSparseSystemSolverSparskitCG"
                                 : solver == 4 ? "kelvaraSparseSystemSolverGaussSeidel"
                                               : "kelvaraSparseSystemSolverJacobi";
    const QString tolerance = d->real(d->hjbTab ? d->hjbTab->tolerance() : 0.0);
    t.addNode(id, "iterationPolicy", parent, "integer", "0", QString::number(x1 - 200), Y(200));
    // The criterium starts at the tolerance itself, so the greater-or-equal test already holds
    // before a first difference has been computed.
    t.addNode(id, "hjbStopCriteriumPolicy", parent, "real", tolerance, QString::number(x1 - 200), Y(200));
    // Together these nodes say: go on while iteration < maximum and (iteration == 0 or criterium
    // >= tolerance). With a maximum of 5 and a tolerance of 0.001, a criterium of 0.0001 ends the
    // loop after the first pass, and a criterium that stays large ends it at iteration 5. A
    // maximum of 0 gives no pass at all.
    t.addNode(id, "iterationPolicyLowerSize", PC, "lt", QString(), X(8), Y(100));
    t.addNode(id, "iterationPolicyEqual0", PC, "equal", QString(), X(4), Y(100));
    t.addNode(id, "iterationPolicyMin", PC, "integer", "0", X(2), Y(100));
    t.addNode(id, "tolerancePolicyGreaterSize", PC, "gte", QString(), X(6), Y(100));
    t.addNode(id, "iterationEqual0OrStopCriteriumPolicy", PC, "or", QString(), X(6), Y(100));
    t.addNode(id, "iterationLowerSizeAndStopCriteriumPolicy", PC, "and", QString(), X(10), Y(100));
    t.addNode(id, "incrIterationPolicy", PB, "incr", QString(), X(4), Y(250));
    t.addNode(id, "F_reset", PB, "array_scalar", QString(), fifth, Y(300));
    t.addNode(id, "sparseSystemSolver", PB, "kelvaraAbstractSparseSystemSolver", implementation, X(13),
              Y(300));
    t.addNode(id, "hjbPolicyIterationStopCriterium", PB, "kelvaraHJBPolicyIterationStopCriterium", QString(),
              X(15), Y(300));
    // One number per term shows the scheme: with A = -2, F = 1, U = 3, dT = 0.1 and theta = 0.5, B
    // is -0.3 + 3 + 0.05 = 2.75, the matrix is 1 + 0.1 = 1.1, the right side is 2.75 + 0.05 = 2.8,
    // and the new U is about 2.545.
    t.addNode(id, "Id-(1-Theta)*dT*A", PB, "kelvaraHJBSparseMatrixBuilderSolver", QString(), X(11), Y(350));
    t.addNode(id, "nullValuesForF", PB, "real", "0", fifth, Y(400));
    t.addNode(id, "B+(1-Theta)*dT*F", PB, "kelvaraHJBVectorBuilderRHS", QString(), X(11), Y(450));

    // Moves the caller's x and y to the row of schemes inside the loop, 355 right and 50 down. The
    // caller's later placements start from what is left in them.
    x = x1 + 4 * 1600 / 18;
    y = y1 + 50;
    addHJBDiscreteSchemeToComposition(id, x, y, indexSets, "PolicyIteration", PB);

    const char *in = "input";
    const char *out = "output";
    link(t, parent, node("iterationPolicy"), 0, body(title), 0);
    link(t, parent, node("hjbStopCriteriumPolicy"), 0, body(title), 1);
    link(t, PC, conditional(title), 0, node("iterationPolicyLowerSize"), 0, in, in);
    link(t, PC, conditional(title), 3, node("iterationPolicyLowerSize"), 1, in, in);
    link(t, PC, conditional(title), 0, node("iterationPolicyEqual0"), 0, in, in);
    link(t, PC, node("iterationPolicyMin"), 0, node("iterationPolicyEqual0"), 1);
    link(t, PC, conditional(title), 1, node("tolerancePolicyGreaterSize"), 0, in, in);
    link(t, PC, conditional(title), 2, node("tolerancePolicyGreaterSize"), 1, in, in);
    link(t, PC, node("iterationPolicyEqual0"), 0, node("iterationEqual0OrStopCriteriumPolicy"), 0);
    link(t, PC, node("tolerancePolicyGreaterSize"), 0, node("iterationEqual0OrStopCriteriumPolicy"), 1);
    link(t, PC, node("iterationPolicyLowerSize"), 0, node("iterationLowerSizeAndStopCriteriumPolicy"), 0);
    link(t, PC, node("iterationEqual0OrStopCriteriumPolicy"), 0,
         node("iterationLowerSizeAndStopCriteriumPolicy"), 1);
    // The combined test is the single output of the Conditional block, so it needs the output
    // kinds.
    link(t, PC, node("iterationLowerSizeAndStopCriteriumPolicy"), 0, conditional(title), 0, out, out);
    link(t, PB, body(title), 0, node("incrIterationPolicy"), 0, in, in);
    link(t, PB, node("incrIterationPolicy"), 0, body(title), 0, out, out);
    link(t, PB, body(title), 1, node("hjbPolicyIterationStopCriterium"), 0, in, in);
    // U of the last pass is the solver's second input, next to the matrix on port 0 and the
    // right-hand side on port 2.
    link(t, PB, body(title), 4, node("sparseSystemSolver"), 1, in, in);
    // The criterium compares U as it entered the pass, on port 1, with the solver's result on port
    // 2.
    link(t, PB, body(title), 4, node("hjbPolicyIterationStopCriterium"), 1, in, in);
    link(t, PB, body(title), 5, node("B+(1-Theta)*dT*F"), 1, in, in);
    link(t, PB, body(title), 6, node("Id-(1-Theta)*dT*A"), 1, in, in);
    link(t, PB, body(title), 6, node("B+(1-Theta)*dT*F"), 2, in, in);
    link(t, PB, node("Id-(1-Theta)*dT*A"), 0, node("sparseSystemSolver"), 0);
    link(t, PB, node("B+(1-Theta)*dT*F"), 0, node("sparseSystemSolver"), 2);
    link(t, PB, node("sparseSystemSolver"), 0, node("hjbPolicyIterationStopCriterium"), 2);
    link(t, PB, node("sparseSystemSolver"), 0, body(title), 4, out, out);
    link(t, PB, node("hjbPolicyIterationStopCriterium"), 0, body(title), 1, out, out);

    for (int i = 0; i < indexSets.size(); ++i) {
        const QString S = "hjbDiscreteScheme" + indexSets.at(i) + "PolicyIteration";
        link(t, PB, body(title), 10 + i, node(S), 3, in, in);
        // The interior scheme receives A straight from the loop, while F goes through F_reset with
        // the constant 0, so that F is started afresh in each pass.
        if (i == 0) {
            link(t, PB, body(title), 2, node(S), 0, in, in);
            link(t, PB, body(title), 3, node("F_reset"), 0, in, in);
            link(t, PB, node("nullValuesForF"), 0, node("F_reset"), 2);
            link(t, PB, node("F_reset"), 0, node(S), 1);
        } else {
            const QString P = "hjbDiscreteScheme" + indexSets.at(i - 1) + "PolicyIteration";
            link(t, PB, node(P), 0, node(S), 0);
            // The outputs of the later scheme feed the solver and leave the loop as A and F. With
            // one index set these edges would be missing, and with three they would be drawn twice
            // into the same ports.
            link(t, PB, node(S), 0, node("Id-(1-Theta)*dT*A"), 0);
            link(t, PB, node(S), 0, body(title), 2, out, out);
            link(t, PB, node(P), 1, node(S), 1);
            link(t, PB, node(S), 1, node("B+(1-Theta)*dT*F"), 3);
            link(t, PB, node(S), 1, body(title), 3, out, out);
            link(t, PB, body(title), 9, node(S), 6, in, in);
        }
        // The schemes read the current U, so the policy they choose changes from pass to pass
        // although B does not.
        link(t, PB, body(title), 4, node(S), 5, in, in);
        link(t, PB, body(title), 7, node(S), 2, in, in);
        link(t, PB, body(title), 8, node(S), 4, in, in);
    }
}

// Adds the price node and its 3D view to the root or to a loop body. The caller still has to link
// a value function to port 0 of hjbIndifferencePrice. x and y are not changed.
void kelvaraComposerTab::addHJBIndifferencePricePlotToComposition(uint &id, int &x, int &y, QString parent,
                                                                  QString loopTitle)
{
    kelvaraCompositionTables &t = d->tables;
    t.addNode(id, "hjbIndifferencePrice", parent, "kelvaraHJBAbstractIndifferencePrice",
              "kelvaraHJBIndifferencePriceLinearInterpol", QString::number(x), QString::number(y + 400));
    t.addNode(id, "hjbIndifferencePriceSurfaceName", parent, "string",
              hjbViewName(d->hjbTab, "HJBIndifferencePriceSurface"), QString::number(x),
              QString::number(y + 300));
    t.addNode(id, "HJBIndifferencePriceSurface", parent, "kelvaraPlot3DView", QString(),
              QString::number(x + 200), QString::number(y + 100));
    // In the root the two settings are nodes and can be linked directly. Inside a loop they arrive
    // through the body's ports 12 and 13, so loopTitle matters only there, and those numbers
    // follow the port list of the time loop.
    if (parent == QLatin1String("root")) {
        link(t, parent, node("allowedSize"), 0, node("hjbIndifferencePrice"), 1);
        link(t, parent, node("elasticityOfTheUtilityFunction"), 0, node("hjbIndifferencePrice"), 2);
    } else {
        link(t, parent, body(loopTitle), 12, node("hjbIndifferencePrice"), 1, "input", "input");
        link(t, parent, body(loopTitle), 13, node("hjbIndifferencePrice"), 2, "input", "input");
    }
    // The price node gives both axes and the values, on ports 2, 3 and 4 of the view. The value
    // function views take a grid on port 1 instead of the two axes.
    link(t, parent, node("hjbIndifferencePrice"), 0, node("HJBIndifferencePriceSurface"), 2);
    link(t, parent, node("hjbIndifferencePrice"), 1, node("HJBIndifferencePriceSurface"), 3);
    link(t, parent, node("hjbIndifferencePrice"), 2, node("HJBIndifferencePriceSurface"), 4);
    link(t, parent, node("hjbIndifferencePriceSurfaceName"), 0, node("HJBIndifferencePriceSurface"), 11);
}

// The price without the solver: the value function comes from the surface already shown in the HJB
// panel, so a run must have filled that view first.
void kelvaraComposerTab::addHJBIndifferencePriceToComposition(uint &id)
{
    int x = 2000;
    int y = 0;
    addHJBDataToComposition(id, x, y);
    y += 50;
    const double utility = d->portfolioTab ? d->portfolioTab->utility() : 0.0;
    // The title must stay as it is, because the price plot helper looks this node up by it in the
    // root.
    d->add(id, "elasticityOfTheUtilityFunction", "real", d->real(utility), QString::number(x - 400),
           QString::number(y));
    QList<const moxAbstractView *> views;
    if (d->hjbTab)
        views << d->hjbTab->hjbView()->views().value("HJBValueFunctionSurface");
    addGraphsDataToComposition(id, x, y, views);
    addHJBIndifferencePricePlotToComposition(id, x, y, "root", QString());
    // If no node was added for the surface, link leaves this edge out with its warning and the
    // price node has no input.
    link(d->tables, "root", node("HJBValueFunctionSurface"), 0, node("hjbIndifferencePrice"), 0);
}

// Draws level lines of a surface from the panel: the chosen axes and the list of levels go to an
// extractor, its output becomes curves, and the curves go to a 2D view. Without a panel it uses
// the price surface, Emission against Spot, and no levels.
void kelvaraComposerTab::addHJBIsolinesToComposition(uint &id)
{
    kelvaraCompositionTables &t = d->tables;
    const QString root = QStringLiteral("root");
    int x = 0;
    int y = 0;
    addHJBDataToComposition(id, x, y);
    addHJBIsolinesDataToComposition(id, x, y);
    kelvaraHJBTab *tab = d->hjbTab;
    // Repeated spaces do not count as levels: a text with 1, two spaces and 2 gives two entries.
    // The entries are not checked for being numbers here.
    const QStringList levels =
        tab ? tab->isolinesZvalues().split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
    const int n = levels.size();
    // The order matches the axis indexes of the panel: 0 is Emission, 1 is Spot and 2 is the
    // surface's own value, appended below. An index outside this range gives an empty title.
    QStringList axes{"Emission", "Spot"};
    QString surface;
    if (tab && tab->isolinesGraph() == QLatin1String("Value function")) {
        surface = QStringLiteral("HJBValueFunctionSurface");
        axes << QStringLiteral("Value function");
    } else {
        surface = QStringLiteral("HJBIndifferencePriceSurface");
        axes << QStringLiteral("Price");
    }
    const QString titleX = axes.value(tab ? tab->isolinesXaxis() : 0);
    const QString titleY = axes.value(tab ? tab->isolinesYaxis() : 1);
    const QString plot = hjbViewName(tab, "HJBIsolines");
    QList<const moxAbstractView *> views;
    if (tab)
        views << tab->hjbView()->views().value(surface);
    addGraphsDataToComposition(id, x, y, views);
    y += 50;
    // Serves as the title of the view node and as the prefix of the titles of its helpers.
    const QString P = QStringLiteral("HJBIsolines");
    d->add(id, P + "Plot3D", "kelvaraPlot3DIsolines", QString(), "0", QString::number(y));
    d->add(id, P + "Plot3DCurves", "kelvaraPlotCurves", QString(), "0", QString::number(y + 50));
    d->add(id, P + "Name", "string", plot, "500", "0");
    d->add(id, P + "TitleX", "string", titleX, "500", "0");
    d->add(id, P + "TitleY", "string", titleY, "500", "0");
    d->add(id, P, "kelvaraPlotView", QString(), "700", "0");
    y += 50;

    // Without a level there are no set nodes: no chain and no edge into the extractor's levels.
    if (n > 0) {
        // The levels are written into one array by a chain of set nodes, each taking the array
        // from the one before plus an index and a value. Three levels give hjbIsoValues, Set0,
        // Set1, Set2, and the end of the chain goes to the extractor.
        link(t, root, node("hjbIsoValuesSize"), 0, node("hjbIsoValues"), 1);
        link(t, root, node("hjbIsoValues"), 0, node("hjbIsoValuesSet0"), 0);
        for (int k = 0; k < n; ++k) {
            const QString K = QString::number(k);
            link(t, root, node("hjbIsoValuesSetIndex" + K), 0, node("hjbIsoValuesSet" + K), 1);
            link(t, root, node("hjbIsoValuesSetValue" + K), 0, node("hjbIsoValuesSet" + K), 2);
            if (k + 1 < n)
                link(t, root, node("hjbIsoValuesSet" + K), 0,
                     node("hjbIsoValuesSet" + QString::number(k + 1)), 0);
        }
    }
    // An empty surface has no graphs-data node: the extractor's view edge is left out.
    if (t.contains(surface))
        link(t, root, node(surface), 0, node(P + "Plot3D"), 0);
    link(t, root, node("hjbIsoXindex"), 0, node(P + "Plot3D"), 1);
    link(t, root, node("hjbIsoYindex"), 0, node(P + "Plot3D"), 2);
    // The last set node holds the complete array; an earlier one would pass on only the levels
    // written up to there.
    if (n > 0)
        link(t, root, node("hjbIsoValuesSet" + QString::number(n - 1)), 0, node(P + "Plot3D"), 3);
    // The three outputs of the extractor land on ports 3 to 5 of the curves node, in the same
    // order.
    link(t, root, node(P + "Plot3D"), 0, node(P + "Plot3DCurves"), 3);
    link(t, root, node(P + "Plot3D"), 1, node(P + "Plot3DCurves"), 4);
    link(t, root, node(P + "Plot3D"), 2, node(P + "Plot3DCurves"), 5);
    link(t, root, node(P + "TitleX"), 0, node(P), 1);
    link(t, root, node(P + "TitleY"), 0, node(P), 2);
    link(t, root, node(P + "Plot3DCurves"), 0, node(P), 4);
    // The 2D view takes its name on port 5, unlike the 3D view nodes, which take it on port 11.
    link(t, root, node(P + "Name"), 0, node(P), 5);
}
