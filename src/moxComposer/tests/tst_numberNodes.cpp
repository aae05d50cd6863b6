// Number operator nodes made by the factory and run by the evaluator: one row per case of inputs, the
// published result bit for bit and the log lines; then sequences of runs over one composition.

#include "operatorFixtures.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {
// The two ends of the 64-bit range drive the wrap-around rows, such as incr of the largest giving
// the smallest.
const long long minInteger = std::numeric_limits<long long>::min();
const long long maxInteger = std::numeric_limits<long long>::max();
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
// The next double after 1.0, so exactly one ulp away. Applying nextafter to it again gives the
// neighbours at two and three ulps used by the almosteq rows.
const double oneUp = std::nextafter(1.0, 2.0);

// A line as the logger writes it: each item followed by a blank.
QString warn(const QString &text)
{
    return QStringLiteral("WARN: ") + text + QLatin1Char(' ');
}

// The log expected when abs, incr, decr, square or sqrt runs without an input. The other members
// stay silent in that case, so their rows expect an empty log.
QStringList unhandled()
{
    return {warn(QStringLiteral("Type 0 is not handled by the node."))};
}
} // namespace

// Qt Test calls the private slots as test functions and pairs run_data() with run() by name. Each
// test builds its own composition, so no state passes from one to the next.
class tst_numberNodes : public QObject
{
    Q_OBJECT

private slots:
    void run_data();
    void run();
    void upstreamValueNeverChanges();
    void twoEvaluations();
    void inputDisconnectedBetweenRuns();
    void chainOfTwo();
    void divisionByZeroAfterValidRun();
    void copyingSinkSeesEachResult();
    void unhandledTypeNotLoggedAboveWarn();
};

// Fills the table that run() goes through. A real 0.0, or false for a comparator, in a row without
// input is the value the output holds before any result, not something computed.
void tst_numberNodes::run_data()
{
    // The names and types given here must match the QFETCH lines in run(), and their order must
    // match the stream in the row helper below.
    QTest::addColumn<QString>("type");
    QTest::addColumn<tstNumber>("lhs");
    QTest::addColumn<tstNumber>("rhs");
    QTest::addColumn<tstNumber>("eps");
    QTest::addColumn<tstNumber>("expected");
    QTest::addColumn<QStringList>("log");

    // Stands for an absent input. run() feeds three values whatever the type, so a unary row
    // passes n for the second and third.
    const tstNumber n = none();
    const QStringList quiet;
    // Streams one row in column order. Leaving out the log means that the run must write no line
    // at all, not that the log is ignored.
    auto row = [&](const char *name, const char *type, tstNumber lhs, tstNumber rhs, tstNumber eps,
                   tstNumber expected, QStringList log = QStringList()) {
        QTest::newRow(name) << QString::fromLatin1(type) << lhs << rhs << eps << expected << log;
    };
    auto unary = [&](const char *name, const char *type, tstNumber x, tstNumber expected,
                     QStringList log = QStringList()) { row(name, type, x, n, n, expected, log); };
    auto binary = [&](const char *name, const char *type, tstNumber l, tstNumber r, tstNumber expected,
                      QStringList log = QStringList()) { row(name, type, l, r, n, expected, log); };

    // Type-keeping unary members.
    unary("abs integer", "abs", integer(-5), integer(5));
    unary("abs real", "abs", real(-2.5), real(2.5));
    // The magnitude 2^63 does not fit in a signed 64-bit integer, so the result wraps back to the
    // input.
    unary("abs smallest integer", "abs", integer(minInteger), integer(minInteger));
    // The sign bit has to survive: -0.0 >= 0 is true, so x comes back untouched, where fabs would
    // give 0.0.
    unary("abs -0.0 is x, as x >= 0", "abs", real(-0.0), real(-0.0));
    unary("abs NaN", "abs", real(notANumber), real(notANumber));
    unary("incr largest integer wraps", "incr", integer(maxInteger), integer(minInteger));
    unary("incr real", "incr", real(2.5), real(3.5));
    // True as second argument feeds the number on a variant. The type held in the variant still
    // picks the result type: integer 4 gives integer 5, real -1.0 gives real 0.0.
    unary("incr integer on a variant", "incr", integer(4, true), integer(5));
    unary("incr real on a variant", "incr", real(-1.0, true), real(0.0));
    unary("incr infinity", "incr", real(inf), real(inf));
    unary("decr smallest integer wraps", "decr", integer(minInteger), integer(maxInteger));
    unary("decr real", "decr", real(0.5), real(-0.5));
    unary("square integer", "square", integer(-7), integer(49));
    // 3037000500 squared is 9223372037000250000, just above 2^63 - 1. Subtracting 2^64 gives the
    // negative value expected here.
    unary("square integer wraps modulo 2^64", "square", integer(3037000500LL),
          integer(-9223372036709301616LL));
    unary("square real", "square", real(1.5), real(2.25));
    // An integer input keeps an integer result, so 3.162... loses its fraction and becomes 3.
    unary("sqrt integer truncated", "sqrt", integer(10), integer(3));
    unary("sqrt real", "sqrt", real(10.0), real(3.1622776601683795));
    unary("sqrt negative real", "sqrt", real(-1.0), real(notANumber));
    // NaN cannot be held by an integer, so the output is cleared and a warning names the input.
    // This differs from a missing input, which leaves the initial real 0.0 in place.
    unary("sqrt negative integer has no result", "sqrt", integer(-4), none(),
          {warn(QStringLiteral("sqrt has no integer result for -4"))});
    // Type 0 is what the node sees without an input. It logs the warning and leaves its output as
    // it was.
    unary("incr without input", "incr", n, real(0.0), unhandled());
    unary("decr without input", "decr", n, real(0.0), unhandled());
    unary("square without input", "square", n, real(0.0), unhandled());
    unary("sqrt without input", "sqrt", n, real(0.0), unhandled());
    unary("abs without input", "abs", n, real(0.0), unhandled());

    // Unary members computing in reals.
    unary("opp integer gives a real", "opp", integer(3), real(-3.0));
    // The sign must be flipped by negation; computing 0.0 - x would give 0.0 instead of -0.0.
    unary("opp 0.0", "opp", real(0.0), real(-0.0));
    unary("inv", "inv", real(4.0), real(0.25));
    // Integer 0 converts to positive zero and gives +infinity, while the next row shows that a
    // real -0.0 keeps its sign and gives -infinity.
    unary("inv integer 0", "inv", integer(0), real(inf));
    unary("inv -0.0", "inv", real(-0.0), real(-inf));
    unary("ln 1", "ln", real(1.0), real(0.0));
    unary("ln 0", "ln", integer(0), real(-inf));
    unary("ln negative", "ln", real(-1.0), real(notANumber));
    // Needs a true log10: ln(1000) / ln(10) in doubles gives 2.9999999999999996, which the exact
    // comparison would reject.
    unary("log10 1000 exactly", "log10", integer(1000), real(3.0));
    unary("log10 1e-300 exactly", "log10", real(1e-300), real(-300.0));
    unary("log10 0", "log10", real(0.0), real(-inf));
    unary("log10 negative", "log10", real(-1.0), real(notANumber));
    unary("exp 0", "exp", real(0.0), real(1.0));
    unary("exp integer 1", "exp", integer(1), real(2.718281828459045));
    unary("exp -infinity", "exp", real(-inf), real(0.0));
    unary("cos integer 0", "cos", integer(0), real(1.0));
    unary("sin -0.0", "sin", real(-0.0), real(-0.0));
    unary("tan 0", "tan", real(0.0), real(0.0));
    unary("sin infinity", "sin", real(inf), real(notANumber));
    unary("acos 1", "acos", real(1.0), real(0.0));
    unary("acos 2", "acos", integer(2), real(notANumber));
    unary("asin 1", "asin", real(1.0), real(1.5707963267948966));
    unary("asin -2", "asin", real(-2.0), real(notANumber));
    unary("atan 1", "atan", real(1.0), real(0.7853981633974483));
    unary("deg2rad 180", "deg2rad", real(180.0), real(3.141592653589793));
    unary("deg2rad integer 90", "deg2rad", integer(90), real(1.5707963267948966));
    unary("rad2deg pi", "rad2deg", real(3.141592653589793), real(180.0));
    // Multiplied first: x * (pi / 180) would give 0.05235987755982989 and 630.2535746439055.
    unary("deg2rad multiplies first", "deg2rad", integer(3), real(0.05235987755982988));
    unary("rad2deg multiplies first", "rad2deg", real(11.0), real(630.2535746439056));
    // No input means no computation and, unlike incr, no warning either; the output keeps its
    // initial 0.0.
    unary("opp without input", "opp", n, real(0.0));
    unary("ln without input", "ln", n, real(0.0));

    // Rounding members.
    unary("ceil 2.1", "ceil", real(2.1), integer(3));
    unary("ceil -2.1", "ceil", real(-2.1), integer(-2));
    // The real result would be -0.0, but an integer has no signed zero, so plain 0 is expected.
    unary("ceil -0.5", "ceil", real(-0.5), integer(0));
    unary("floor -2.1", "floor", real(-2.1), integer(-3));
    unary("round 2.5", "round", real(2.5), integer(3));
    // Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2. std::round would give -3
    // here, as it rounds halves away from zero.
    unary("round -2.5", "round", real(-2.5), integer(-2));
    unary("round -2.6", "round", real(-2.6), integer(-3));
    unary("round 2.4", "round", real(2.4), integer(2));
    // This is the largest double below 0.5. Adding 0.5 to it rounds up to 1.0, so a plain floor(x
    // + 0.5) would wrongly give 1.
    unary("round below one half", "round", real(0.49999999999999994), integer(0));
    unary("round -0.5", "round", real(-0.5), integer(0));
    unary("ceil integer 7", "ceil", integer(7), integer(7));
    unary("floor integer 7 on a variant", "floor", integer(7, true), integer(7));
    unary("round integer 7", "round", integer(7), integer(7));
    unary("ceil real on a variant", "ceil", real(1.5, true), integer(2));
    // 5000000000 exceeds the 32-bit range, so passing through a 32-bit int anywhere would lose the
    // value.
    unary("floor beyond 32 bits", "floor", real(5e9 + 0.5), integer(5000000000LL));
    unary("round beyond 32 bits", "round", real(-4294967296.5), integer(-4294967296LL));
    // A value with no 64-bit integer counterpart (NaN, an infinity, or 1e19, which is above 2^63)
    // must be caught before the conversion, which is undefined in C++ for such values. The output
    // is left at its initial real 0.0 rather than cleared as for sqrt.
    unary("floor NaN has no integer", "floor", real(notANumber), real(0.0),
          {warn(QStringLiteral("floor has no integer result for nan"))});
    unary("ceil infinity has no integer", "ceil", real(inf), real(0.0),
          {warn(QStringLiteral("ceil has no integer result for inf"))});
    unary("round beyond 64 bits has no integer", "round", real(1e19), real(0.0),
          {warn(QStringLiteral("round has no integer result for 1e+19"))});
    unary("floor without input", "floor", n, real(0.0));

    // Binary members computing in reals.
    binary("plus integers give a real", "plus", integer(2), integer(3), real(5.0));
    binary("plus reals", "plus", real(0.1), real(0.2), real(0.30000000000000004));
    binary("plus infinities", "plus", real(inf), real(-inf), real(notANumber));
    binary("minus integer and real", "minus", integer(5), real(0.5), real(4.5));
    binary("minus on variants", "minus", integer(5, true), real(7.0, true), real(-2.0));
    binary("mult integers give a real", "mult", integer(6), integer(7), real(42.0));
    binary("mult infinity by 0", "mult", real(inf), integer(0), real(notANumber));
    binary("ratio", "ratio", integer(7), integer(2), real(3.5));
    binary("ratio by 0", "ratio", integer(1), integer(0), real(inf));
    binary("ratio -1 by 0", "ratio", real(-1.0), real(0.0), real(-inf));
    binary("ratio 0 by 0", "ratio", real(0.0), real(0.0), real(notANumber));
    binary("min", "min", integer(3), integer(2), real(2.0));
    // 0.0 and -0.0 compare equal, so lhs < rhs is false and rhs is taken. The same false
    // comparison makes a NaN lhs yield rhs in the next row.
    binary("min of equals is rhs", "min", real(0.0), real(-0.0), real(-0.0));
    binary("min with NaN lhs is rhs", "min", real(notANumber), real(1.0), real(1.0));
    binary("max", "max", integer(3), real(2.5), real(3.0));
    // On a tie max keeps lhs, the opposite side from min; only the sign of zero makes this
    // visible.
    binary("max of equals is lhs", "max", real(0.0), real(-0.0), real(0.0));
    binary("power", "power", integer(2), integer(10), real(1024.0));
    binary("power negative base, fractional exponent", "power", real(-8.0), real(0.5), real(notANumber));
    // lhs is the number and rhs the degree of the root: 27 with degree 3 gives 3.
    binary("posnthroot", "posnthroot", real(27.0), integer(3), real(3.0));
    binary("posnthroot of a negative", "posnthroot", real(-8.0), integer(2), real(notANumber));
    // The operands are swapped compared with power: lhs 2 and rhs 3 give 3^2 = 9, whereas power
    // gives 2^10 = 1024 for 2 and 10.
    binary("expn is rhs raised to lhs", "expn", integer(2), integer(3), real(9.0));
    binary("expn negative rhs", "expn", integer(3), real(-2.0), real(-8.0));
    binary("expn 0 to the 0", "expn", integer(0), integer(0), real(1.0));
    // The C pow function defines 1 to any exponent as 1, even infinity. Going through exp(y *
    // ln(x)) would give NaN, as infinity times 0 does.
    binary("expn 1 to the infinity", "expn", real(inf), real(1.0), real(1.0));
    // lhs is the argument and rhs the base: the logarithm of 8 in base 2 is 3.
    binary("logn", "logn", integer(8), integer(2), real(3.0));
    binary("logn negative", "logn", real(-1.0), real(2.0), real(notANumber));
    // One missing operand is enough to skip the computation; the initial 0.0 stays and nothing is
    // logged.
    binary("plus without rhs", "plus", integer(1), n, real(0.0));
    binary("mult without lhs", "mult", n, integer(1), real(0.0));

    // Integer members.
    binary("eucldiv", "eucldiv", integer(-7), integer(2), integer(-3));
    binary("modulo", "modulo", integer(-7), integer(2), integer(-1));
    // Real operands lose their fraction before the division: 7.9 becomes 7, and 7 / 2 gives 3. In
    // the next row -2.5 becomes -2, so the remainder is 1.
    binary("eucldiv of a real", "eucldiv", real(7.9), integer(2), integer(3));
    binary("modulo by a real", "modulo", integer(7), real(-2.5), integer(1));
    binary("eucldiv on variants", "eucldiv", integer(9, true), integer(4, true), integer(2));
    // The true quotient 2^63 does not fit, and the built-in operators have undefined behaviour for
    // this pair, often a trap. The expected results are the wrapped quotient and a remainder of 0.
    binary("eucldiv smallest by -1 wraps", "eucldiv", integer(minInteger), integer(-1), integer(minInteger));
    binary("modulo smallest by -1", "modulo", integer(minInteger), integer(-1), integer(0));
    binary("eucldiv by 0", "eucldiv", integer(5), integer(0), real(0.0),
           {warn(QStringLiteral("eucldiv has no integer result for the divisor 0"))});
    // The zero test has to follow the truncation: 0.5 is not zero as a real, but becomes the
    // divisor 0.
    binary("modulo by 0", "modulo", integer(5), real(0.5), real(0.0),
           {warn(QStringLiteral("modulo has no integer result for the divisor 0"))});
    binary("eucldiv without lhs", "eucldiv", n, integer(2), real(0.0));

    // Comparators.
    binary("equal above 2^53", "equal", integer(9007199254740992LL), integer(9007199254740993LL),
           boolean(true));
    binary("equal 0.0 and -0.0", "equal", real(0.0), real(-0.0), boolean(true));
    binary("equal NaN", "equal", real(notANumber), real(notANumber), boolean(false));
    // NaN differs from itself, so notequal is the only comparator here that gives true for it.
    binary("notequal NaN", "notequal", real(notANumber), real(notANumber), boolean(true));
    binary("notequal", "notequal", integer(1), real(1.0), boolean(false));
    binary("gt NaN", "gt", real(notANumber), integer(1), boolean(false));
    binary("gt infinity", "gt", real(inf), real(1e308), boolean(true));
    binary("lt", "lt", integer(1), integer(2), boolean(true));
    binary("lt NaN", "lt", integer(1), real(notANumber), boolean(false));
    binary("gte integer and real", "gte", integer(2), real(2.0), boolean(true));
    binary("gte NaN", "gte", real(notANumber), real(notANumber), boolean(false));
    binary("lte", "lte", real(3.0), real(2.0), boolean(false));
    binary("lte on variants", "lte", real(2.0, true), integer(2, true), boolean(true));
    // False here is the initial value of the output, not the outcome of a comparison.
    binary("lt without rhs", "lt", integer(1), n, boolean(false));

    // Almost-equality.
    row("almosteq integers 5 and 6", "almosteq", integer(5), integer(6), real(1e6), boolean(false));
    row("almosteq integers without eps", "almosteq", integer(5), integer(5), n, boolean(true));
    row("almosteq one ulp, eps 1", "almosteq", real(1.0), real(oneUp), integer(1), boolean(true));
    row("almosteq one ulp, eps 0", "almosteq", real(1.0), real(oneUp), integer(0), boolean(false));
    // eps counts ulps and is truncated to a whole number: 2.9 allows a distance of 2, while the
    // three ulps of the next row are too far.
    row("almosteq two ulps, eps 2.9", "almosteq", real(1.0), real(std::nextafter(oneUp, 2.0)), real(2.9),
        boolean(true));
    row("almosteq three ulps, eps 2.9", "almosteq", real(1.0),
        real(std::nextafter(std::nextafter(oneUp, 2.0), 2.0)), real(2.9), boolean(false));
    row("almosteq eps NaN counts as 0", "almosteq", real(1.0), real(oneUp), real(notANumber), boolean(false));
    row("almosteq eps NaN, equal reals", "almosteq", real(1.0), real(1.0), real(notANumber), boolean(true));
    // 1.0 and 2.0 lie 2^52 ulps apart. 1e300 is beyond any 64-bit integer, so it is limited before
    // conversion and still covers that distance.
    row("almosteq eps clamped", "almosteq", real(1.0), real(2.0), real(1e300), boolean(true));
    row("almosteq integer and real", "almosteq", integer(5), real(5.0), integer(0), boolean(true));
    row("almosteq NaN", "almosteq", real(notANumber), real(notANumber), integer(10), boolean(false));
    // As soon as reals are involved eps is required. Without it nothing is computed, and even
    // equal values leave the initial false.
    row("almosteq reals without eps", "almosteq", real(1.0), real(1.0), n, boolean(false));
    row("notalmosteq one ulp, eps 1", "notalmosteq", real(1.0), real(oneUp), integer(1), boolean(false));
    row("notalmosteq integers 5 and 6", "notalmosteq", integer(5), integer(6), n, boolean(true));
    // The result is not the negation of almosteq without inputs: both leave their output at false
    // when they compute nothing.
    row("notalmosteq without inputs", "notalmosteq", n, n, n, boolean(false));
    Q_UNUSED(quiet);
}

// Builds one node for the current row, evaluates it once, then checks the value, the type and the
// log.
void tst_numberNodes::run()
{
    QFETCH(QString, type);
    QFETCH(tstNumber, lhs);
    QFETCH(tstNumber, rhs);
    QFETCH(tstNumber, eps);
    QFETCH(tstNumber, expected);
    QFETCH(QStringList, log);

    tstComposition c;
    c.node = createLeaf(type);
    QVERIFY(c.node);
    QVERIFY(c.feed(0, lhs));
    QVERIFY(c.feed(1, rhs));
    QVERIFY(c.feed(2, eps));

    // Capture starts after the wiring, so only lines from the evaluation are compared, and at
    // Trace so that no level is filtered out.
    tstLogCapture capture(moxLog::Trace);
    tstEvaluate(c.node.get());
    moxComposerTransmitter *output = c.node->emitters().value(0);
    const tstNumber result = published(output);
    QVERIFY2(sameNumber(result, expected), qPrintable(numberText(result) + " != " + numberText(expected)));
    // A cleared variant keeps the type of its former value.
    if (expected.type != 0)
        QCOMPARE(output->dataType(), expected.type);
    QCOMPARE(logLines(capture), log);
}

// Guards against a node computing in place in the data it receives. The inputs are read back from
// the sources after the run.
void tst_numberNodes::upstreamValueNeverChanges()
{
    const QStringList types{"abs", "incr", "sqrt", "opp", "ceil", "plus", "eucldiv", "equal", "almosteq"};
    for (const QString &type : types) {
        tstComposition c;
        c.node = createLeaf(type);
        const int inputs = c.node->receivers().count();
        QVERIFY(c.feed(0, integer(-9)));
        // The count is tested first so that a port is fed only if the node has it.
        QVERIFY(inputs < 2 || c.feed(1, real(2.5, true)));
        QVERIFY(inputs < 3 || c.feed(2, integer(1)));
        {
            // sqrt warns about -9 as expected; the high threshold and the short scope keep such
            // lines out of this test.
            tstLogCapture capture(moxLog::Fatal);
            tstEvaluate(c.node.get());
        }
        QCOMPARE(c.sources[0]->number.integer, -9LL);
        if (inputs > 1)
            QCOMPARE(c.sources[1]->number.real, 2.5);
    }
}

// The result must come from the input each time: 4 gives 5 twice. If the node incremented its own
// output or its input, the second run would publish 6.
void tst_numberNodes::twoEvaluations()
{
    tstComposition c;
    c.node = createLeaf(QStringLiteral("incr"));
    QVERIFY(c.feed(0, integer(4)));
    tstEvaluate(c.node.get());
    QVERIFY(sameNumber(published(c.node->emitters()[0]), integer(5)));
    tstEvaluate(c.node.get());
    QVERIFY(sameNumber(published(c.node->emitters()[0]), integer(5)));
    QCOMPARE(c.sources[0]->number.integer, 4LL);
}

void tst_numberNodes::inputDisconnectedBetweenRuns()
{
    // Each result is for lhs 4 and, where there is a second port, rhs 1: plus gives 5.0 and
    // eucldiv gives 4.
    const QList<QPair<QString, tstNumber>> cases{{"incr", integer(5)},  {"opp", real(-4.0)},
                                                 {"floor", integer(4)}, {"ceil", integer(4)},
                                                 {"plus", real(5.0)},   {"eucldiv", integer(4)}};
    for (const auto &item : cases) {
        tstComposition c;
        c.node = createLeaf(item.first);
        QVERIFY(c.feed(0, integer(4)));
        QVERIFY(c.node->receivers().count() < 2 || c.feed(1, integer(1)));
        tstEvaluate(c.node.get());
        QVERIFY2(sameNumber(published(c.node->emitters()[0]), item.second), qPrintable(item.first));
        // Only the first input is cut; a binary node keeps its rhs, and one missing operand must
        // be enough to hold back a new result.
        QVERIFY(disconnectPorts(c.sources[0]->port.get(), c.node->receivers()[0]));
        tstLogCapture capture(moxLog::Trace);
        tstEvaluate(c.node.get());
        // The former result stays published after a run without input; it is neither cleared nor
        // reset to 0.0.
        QVERIFY2(sameNumber(published(c.node->emitters()[0]), item.second), qPrintable(item.first));
        QCOMPARE(logLines(capture), item.first == QLatin1String("incr") ? unhandled() : QStringList());
    }
}

// The emitter of the first node feeds the second directly, so an in-place increment in the second
// would show up as a changed 5 in the first.
void tst_numberNodes::chainOfTwo()
{
    tstComposition first;
    first.node = createLeaf(QStringLiteral("incr"));
    QVERIFY(first.feed(0, integer(4)));
    std::unique_ptr<moxComposerNodeLeaf> second = createLeaf(QStringLiteral("incr"));
    QVERIFY(connectPorts(first.node->emitters()[0], second->receivers()[0]));
    tstEvaluate(first.node.get());
    tstEvaluate(second.get());
    QVERIFY(sameNumber(published(second->emitters()[0]), integer(6)));
    QVERIFY(sameNumber(published(first.node->emitters()[0]), integer(5)));
    // Running only the second again must start from the untouched 5 and give 6, not 7.
    tstEvaluate(second.get());
    QVERIFY(sameNumber(published(second->emitters()[0]), integer(6)));
    QVERIFY(sameNumber(published(first.node->emitters()[0]), integer(5)));
    QCOMPARE(first.sources[0]->number.integer, 4LL);
}

void tst_numberNodes::divisionByZeroAfterValidRun()
{
    tstComposition c;
    c.node = createLeaf(QStringLiteral("eucldiv"));
    QVERIFY(c.feed(0, integer(7)));
    QVERIFY(c.feed(1, integer(2)));
    tstEvaluate(c.node.get());
    QVERIFY(sameNumber(published(c.node->emitters()[0]), integer(3)));
    // The source is changed in place while connected, so the next evaluation reads the divisor 0
    // without any new wiring.
    c.sources[1]->number.integer = 0;
    tstLogCapture capture(moxLog::Trace);
    tstEvaluate(c.node.get());
    // A failed division keeps the last valid quotient, 7 / 2 = 3, and only the warning tells that
    // it is out of date.
    QVERIFY(sameNumber(published(c.node->emitters()[0]), integer(3)));
    QCOMPARE(logLines(capture), QStringList{warn("eucldiv has no integer result for the divisor 0")});
}

// Checks that readers follow the output from run to run under each of the three transmission
// policies, so a copy taken earlier must not hide a later result.
void tst_numberNodes::copyingSinkSeesEachResult()
{
    const QList<moxComposerTransmitter::DataTransmission> policies{moxComposerTransmitter::CopyOnShare,
                                                                   moxComposerTransmitter::CopyAlways,
                                                                   moxComposerTransmitter::NoCopy};
    for (moxComposerTransmitter::DataTransmission policy : policies) {
        tstComposition c;
        c.node = createLeaf(QStringLiteral("mult"));
        QVERIFY(c.feed(0, integer(6)));
        QVERIFY(c.feed(1, real(7.0)));
        tstNumberSink sink(policy), other(policy);
        QVERIFY(sameNumber(sink.read(), none()));
        QVERIFY(connectPorts(c.node->emitters()[0], &sink.port));
        // A second receiver makes the output shared, the situation in which CopyOnShare has to
        // copy.
        QVERIFY(connectPorts(c.node->emitters()[0], &other.port));
        // Connecting is enough to read the initial 0.0; before that the sink had no data at all.
        QVERIFY(sameNumber(sink.read(), real(0.0)));
        tstEvaluate(c.node.get());
        QVERIFY(sameNumber(sink.read(), real(42.0)));
        // The second product is 6 * 0.5 = 3.0, different from 42.0, so a stale copy in either sink
        // would fail.
        c.sources[1]->number.real = 0.5;
        tstEvaluate(c.node.get());
        QVERIFY(sameNumber(sink.read(), real(3.0)));
        QVERIFY(sameNumber(other.read(), real(3.0)));
    }
}

// With the threshold at Error the type warning must not appear, which fixes its level at Warn or
// below. The node is run with nothing connected and keeps its initial 0.0.
void tst_numberNodes::unhandledTypeNotLoggedAboveWarn()
{
    std::unique_ptr<moxComposerNodeLeaf> node = createLeaf(QStringLiteral("incr"));
    tstLogCapture capture(moxLog::Error);
    tstEvaluate(node.get());
    QVERIFY(logLines(capture).isEmpty());
    QVERIFY(sameNumber(published(node->emitters()[0]), real(0.0)));
}

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included below for
// its meta-object code to be compiled.
QTEST_MAIN(tst_numberNodes)
#include "tst_numberNodes.moc"
