/*
 * Checks the floating-point comparisons, bit tests, sorting and number printing of moxMath with Qt
 * Test. The comparisons are table driven: each data method fills rows naming a function, its
 * operands, its tolerances and the expected answer, and the matching test passes each row to an
 * overload of call. Many rows sit exactly on a boundary, so a change from an inclusive to an
 * exclusive bound, or in the order of checks, shows up as a failed row. The printing test works on
 * text caught by captureOutput, which redirects the standard output of the process for a moment.
 */
#include <moxMath/moxMath>

#include <QtTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <unistd.h>

namespace {

// Names the function a table row exercises, so that one table and one test body can serve them
// all. A new enumerator needs a case in both call overloads.
enum Function {
    Relative,
    Relative2,
    RelativeOrAbsolute,
    UlpsSimple,
    TwosComplement,
    Ulps,
    Lesser,
    LesserOrEqual,
    Greater,
    GreaterOrEqual
};

// Each case passes on just the tolerances its function takes; the others are ignored, so rows can
// leave them at zero. The ulps tolerance is 64 bits wide, like the bit pattern of a double.
bool call(Function f, double a, double b, double relative, double absolute, qlonglong ulps)
{
    switch (f) {
    case Relative: return moxAlmostEqualRelative(a, b, relative);
    case Relative2: return moxAlmostEqualRelative2(a, b, relative);
    case RelativeOrAbsolute: return moxAlmostEqualRelativeOrAbsolute(a, b, relative, absolute);
    case UlpsSimple: return moxAlmostEqualUlpsSimple(a, b, ulps);
    case TwosComplement: return moxAlmostEqual2sComplement(a, b, ulps);
    case Ulps: return moxAlmostEqualUlps(a, b, ulps);
    case Lesser: return moxLesserThanUlps(a, b, ulps);
    case LesserOrEqual: return moxLesserThanOrAlmostEqualUlps(a, b, ulps);
    case Greater: return moxGreaterThanUlps(a, b, ulps);
    case GreaterOrEqual: return moxGreaterThanOrAlmostEqualUlps(a, b, ulps);
    }
    // Reached only by a value that matches no enumerator.
    return false;
}

// The float twin, with an int tolerance to match 32-bit patterns. Overload resolution picks it
// from the argument types, so the fetched variables in the tests must keep their exact types.
bool call(Function f, float a, float b, float relative, float absolute, int ulps)
{
    switch (f) {
    case Relative: return moxAlmostEqualRelative(a, b, relative);
    case Relative2: return moxAlmostEqualRelative2(a, b, relative);
    case RelativeOrAbsolute: return moxAlmostEqualRelativeOrAbsolute(a, b, relative, absolute);
    case UlpsSimple: return moxAlmostEqualUlpsSimple(a, b, ulps);
    case TwosComplement: return moxAlmostEqual2sComplement(a, b, ulps);
    case Ulps: return moxAlmostEqualUlps(a, b, ulps);
    case Lesser: return moxLesserThanUlps(a, b, ulps);
    case LesserOrEqual: return moxLesserThanOrAlmostEqualUlps(a, b, ulps);
    case Greater: return moxGreaterThanUlps(a, b, ulps);
    case GreaterOrEqual: return moxGreaterThanOrAlmostEqualUlps(a, b, ulps);
    }
    return false;
}

const double dInf = std::numeric_limits<double>::infinity();
const double dNaN = std::numeric_limits<double>::quiet_NaN();
const double dMax = DBL_MAX;
// The next double after 1, 1 + 2^-52: exactly one representable step away, which makes a tolerance
// of 0 or 1 decisive.
const double dNext = std::nextafter(1.0, 2.0);
// The smallest positive double, one step above zero; it and its negative are therefore two steps
// apart.
const double dTiny = std::numeric_limits<double>::denorm_min();
const float fInf = std::numeric_limits<float>::infinity();
const float fNaN = std::numeric_limits<float>::quiet_NaN();
const float fNext = std::nextafter(1.0f, 2.0f);

// Returns what print writes to stdout. The swap is made on the file descriptor, so it works for
// code that uses stdout directly. The steps must keep their order, and print must return normally
// for the old output to be restored.
QString captureOutput(const std::function<void()> &print)
{
    // Text still buffered from before would otherwise end up in the capture.
    std::fflush(stdout);
    FILE *capture = std::tmpfile();
    // Keeps a second descriptor for the real output, since the next dup2 closes the one stdout
    // uses.
    const int saved = dup(fileno(stdout));
    dup2(fileno(capture), fileno(stdout));
    print();
    // Must come before the descriptor is switched back, or buffered text would go to the real
    // output and be absent from the capture.
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    // The duplicated descriptor shares its file offset with capture, so after the writing it
    // stands at the end and a read would find nothing.
    std::rewind(capture);
    char buffer[256] = {0};
    // Reads at most 255 bytes; longer output is cut there, well beyond the lines expected below.
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, capture);
    std::fclose(capture);
    return QString::fromLatin1(buffer, int(n));
}

} // namespace

// Lets QVariant carry the enum, which addColumn and QFETCH need. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Function)

class tst_moxMathCompare : public QObject
{
    Q_OBJECT

private slots:
    void doubles_data();
    void doubles();
    void floats_data();
    void floats();
    void bitTests();
    void bubbleSort();
    void printNumber();
};

void tst_moxMathCompare::doubles_data()
{
    QTest::addColumn<Function>("function");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("relative");
    QTest::addColumn<double>("absolute");
    QTest::addColumn<qlonglong>("ulps");
    QTest::addColumn<bool>("expected");

    // The values must be streamed in the order in which the columns were added, as Qt Test matches
    // them by position and type.
    auto row = [](const char *name, Function f, double a, double b, double relative, double absolute,
                  qlonglong ulps, bool expected) {
        QTest::newRow(name) << f << a << b << relative << absolute << ulps << expected;
    };
    // Shortcut for functions that take just the ulps tolerance; relative and absolute are zero.
    auto ulpRow = [&row](const char *name, Function f, double a, double b, qlonglong ulps, bool expected) {
        row(name, f, a, b, 0, 0, ulps, expected);
    };

    row("relative: close", Relative, 1.0, 1.0 + 1e-7, 1e-6, 0, 0, true);
    row("relative: far", Relative, 1.0, 1.1, 1e-6, 0, 0, false);
    row("relative: divides by zero", Relative, 1.0, 0.0, 1e-6, 0, 0, false);
    // The quotient 0 / 0 would be NaN and fail any comparison, so equal values have to be accepted
    // without it, even at tolerance 0.
    row("relative: equal zeros", Relative, 0.0, 0.0, 0, 0, 0, true);
    row("relative: NaN", Relative, dNaN, dNaN, 1, 0, 0, false);
    row("relative2: divides by the larger", Relative2, 1.0, 0.0, 1e-6, 0, 0, false);
    row("relative2: close", Relative2, 1.0 + 1e-7, 1.0, 1e-6, 0, 0, true);
    // The difference 1 over the larger magnitude 2 is exactly the tolerance 0.5, so the bound is
    // inclusive; dividing by 1 would give 1 and fail.
    row("relative2: larger magnitude is b", Relative2, 1.0, 2.0, 0.5, 0, 0, true);
    row("relative or absolute: absolute", RelativeOrAbsolute, 1e-10, 0.0, 1e-6, 1e-9, 0, true);
    // The difference 0.25 equals the absolute bound and 0.25 / 0.5 equals the relative one. This
    // row passes and the next, with relative 0.4, fails: the absolute bound is exclusive and the
    // relative one inclusive.
    row("relative or absolute: strict, relative holds", RelativeOrAbsolute, 0.5, 0.25, 0.5, 0.25, 0, true);
    row("relative or absolute: strict, relative fails", RelativeOrAbsolute, 0.5, 0.25, 0.4, 0.25, 0, false);

    ulpRow("simple: 1 and 2", UlpsSimple, 1.0, 2.0, 10, false);
    ulpRow("simple: neighbours at 1", UlpsSimple, 1.0, dNext, 1, true);
    ulpRow("simple: neighbours at 0", UlpsSimple, 1.0, dNext, 0, false);
    ulpRow("simple: signed zeros", UlpsSimple, 0.0, -0.0, 0, true);
    ulpRow("simple: NaN with itself", UlpsSimple, dNaN, dNaN, 1000, false);
    ulpRow("simple: NaN with a number", UlpsSimple, dNaN, 1.0, LLONG_MAX, false);
    ulpRow("simple: x and -x", UlpsSimple, 2.0, -2.0, 0, false);
    // Opposite signs are refused whatever the tolerance, while the signed zeros above pass because
    // they compare equal.
    ulpRow("simple: x and -x, any tolerance", UlpsSimple, 2.0, -2.0, LLONG_MAX, false);
    ulpRow("simple: tiny opposite numbers", UlpsSimple, dTiny, -dTiny, LLONG_MAX, false);
    ulpRow("simple: infinities", UlpsSimple, dInf, dInf, 0, true);
    // The pattern of infinity, 0x7ff0000000000000, directly follows that of the largest double, so
    // this function sees neighbours. The Ulps row for the same pair expects false even at 1000.
    ulpRow("simple: infinity and largest", UlpsSimple, dInf, dMax, 1, true);
    // Equality wins over the tolerance here, so a negative one does no harm.
    ulpRow("simple: equal, negative tolerance", UlpsSimple, 1.0, 1.0, -1, true);
    ulpRow("simple: negative neighbours", UlpsSimple, -1.0, -dNext, 1, true);

    // The tolerance is inclusive at 0x800000. One more, or a negative one, gives false even for
    // identical operands, so the range is tested ahead of equality.
    ulpRow("2s: in range", TwosComplement, 1.0, 1.0, 0x800000, true);
    ulpRow("2s: above range", TwosComplement, 1.0, 1.0, 0x800001, false);
    ulpRow("2s: negative", TwosComplement, 1.0, 1.0, -1, false);
    ulpRow("2s: neighbours", TwosComplement, 1.0, dNext, 1, true);
    // Distances are counted through zero here: one step down to zero and one to the negative
    // number make 2. The Ulps function refuses the same pair even at LLONG_MAX.
    ulpRow("2s: across zero", TwosComplement, dTiny, -dTiny, 2, true);

    ulpRow("ulps: signed zeros", Ulps, 0.0, -0.0, 0, true);
    ulpRow("ulps: NaN with itself", Ulps, dNaN, dNaN, 1000, false);
    ulpRow("ulps: infinities", Ulps, dInf, dInf, 0, true);
    ulpRow("ulps: negative infinities", Ulps, -dInf, -dInf, 0, true);
    ulpRow("ulps: infinity and largest", Ulps, dInf, dMax, 1000, false);
    ulpRow("ulps: neighbours at 1", Ulps, 1.0, dNext, 1, true);
    ulpRow("ulps: neighbours at 0", Ulps, 1.0, dNext, 0, false);
    ulpRow("ulps: opposite signs", Ulps, dTiny, -dTiny, LLONG_MAX, false);
    ulpRow("ulps: negative neighbours", Ulps, -1.0, -dNext, 1, true);

    // Values within the tolerance count as equal and so not as lesser; at tolerance 0 the same
    // pair is strictly ordered.
    ulpRow("lesser: near", Lesser, 1.0, dNext, 1, false);
    ulpRow("lesser: not near", Lesser, 1.0, dNext, 0, true);
    ulpRow("lesser: greater", Lesser, dNext, 1.0, 0, false);
    // At tolerance -1 even distance 0 is not near, and true is expected although neither operand
    // is smaller. The greater function has the same corner.
    ulpRow("lesser: equal, negative tolerance", Lesser, 1.0, 1.0, -1, true);
    ulpRow("lesser: NaN", Lesser, dNaN, 1.0, 0, false);
    ulpRow("lesser: infinities", Lesser, -dInf, dInf, 0, true);
    ulpRow("lesser: same infinity", Lesser, dInf, dInf, 0, false);
    ulpRow("lesser: infinity and NaN", Lesser, dInf, dNaN, 0, false);
    // Numbers of opposite sign are not near at any tolerance, so the plain order decides.
    ulpRow("lesser: opposite signs", Lesser, -1.0, 1.0, LLONG_MAX, true);
    ulpRow("lesser: signed zeros", Lesser, -0.0, 0.0, 0, false);
    // The first operand is larger by one step, yet passes because one step is within the
    // tolerance; at 0 it fails.
    ulpRow("lesser or equal: near", LesserOrEqual, dNext, 1.0, 1, true);
    ulpRow("lesser or equal: not near", LesserOrEqual, dNext, 1.0, 0, false);
    ulpRow("lesser or equal: same", LesserOrEqual, 3.5, 3.5, 0, true);
    ulpRow("lesser or equal: NaN", LesserOrEqual, dNaN, dNaN, 0, false);
    ulpRow("lesser or equal: infinity and NaN", LesserOrEqual, dInf, dNaN, 0, false);
    ulpRow("greater: near", Greater, dNext, 1.0, 1, false);
    ulpRow("greater: not near", Greater, dNext, 1.0, 0, true);
    ulpRow("greater: lesser", Greater, 1.0, dNext, 0, false);
    ulpRow("greater: equal, negative tolerance", Greater, 2.0, 2.0, -1, true);
    ulpRow("greater: NaN", Greater, 1.0, dNaN, 0, false);
    ulpRow("greater: infinity", Greater, dInf, dMax, 0, true);
    ulpRow("greater or equal: same", GreaterOrEqual, -7.25, -7.25, 0, true);
    ulpRow("greater or equal: near", GreaterOrEqual, 1.0, dNext, 1, true);
    ulpRow("greater or equal: not near", GreaterOrEqual, 1.0, dNext, 0, false);
    ulpRow("greater or equal: infinity and NaN", GreaterOrEqual, dNaN, dInf, 0, false);
}

// Qt Test runs this once for each row of doubles_data; the fetched names must equal the column
// names.
void tst_moxMathCompare::doubles()
{
    QFETCH(Function, function);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, relative);
    QFETCH(double, absolute);
    QFETCH(qlonglong, ulps);
    QFETCH(bool, expected);

    QCOMPARE(call(function, a, b, relative, absolute, ulps), expected);
}

// Has no absolute column, since no row here uses RelativeOrAbsolute; floats passes 0.0f in its
// place.
void tst_moxMathCompare::floats_data()
{
    QTest::addColumn<Function>("function");
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<float>("relative");
    QTest::addColumn<int>("ulps");
    QTest::addColumn<bool>("expected");

    auto row = [](const char *name, Function f, float a, float b, float relative, int ulps, bool expected) {
        QTest::newRow(name) << f << a << b << relative << ulps << expected;
    };

    row("relative: close", Relative, 1.0f, 1.0f + 1e-6f, 1e-5f, 0, true);
    row("relative2: by zero", Relative2, 1.0f, 0.0f, 1e-5f, 0, false);
    row("simple: -1 and 1", UlpsSimple, -1.0f, 1.0f, 0.0f, 10, false);
    row("simple: -1 and 1, any tolerance", UlpsSimple, -1.0f, 1.0f, 0.0f, INT_MAX, false);
    row("simple: neighbours", UlpsSimple, 1.0f, fNext, 0.0f, 1, true);
    row("simple: NaN", UlpsSimple, fNaN, fNaN, 0.0f, 10, false);
    row("simple: signed zeros", UlpsSimple, 0.0f, -0.0f, 0.0f, 0, true);
    // The float limit is 0x400000, half the one for doubles, and again inclusive.
    row("2s: at the limit", TwosComplement, 1.0f, 1.0f, 0.0f, 0x400000, true);
    row("2s: above the limit", TwosComplement, 1.0f, 1.0f, 0.0f, 0x400001, false);
    row("2s: negative", TwosComplement, 1.0f, 1.0f, 0.0f, -1, false);
    row("2s: neighbours", TwosComplement, 1.0f, fNext, 0.0f, 1, true);
    row("ulps: signed zeros", Ulps, 0.0f, -0.0f, 0.0f, 0, true);
    row("ulps: NaN", Ulps, fNaN, fNaN, 0.0f, 10, false);
    row("ulps: infinity and largest", Ulps, fInf, FLT_MAX, 0.0f, 10, false);
    row("ulps: neighbours", Ulps, fNext, 1.0f, 0.0f, 1, true);
    row("lesser: near", Lesser, 1.0f, fNext, 0.0f, 1, false);
    row("lesser: not near", Lesser, 1.0f, fNext, 0.0f, 0, true);
    row("lesser or equal: same", LesserOrEqual, 2.0f, 2.0f, 0.0f, 0, true);
    row("greater: not near", Greater, fNext, 1.0f, 0.0f, 0, true);
    row("greater or equal: same", GreaterOrEqual, 2.0f, 2.0f, 0.0f, 0, true);
    row("greater or equal: not near", GreaterOrEqual, 1.0f, fNext, 0.0f, 0, false);
}

void tst_moxMathCompare::floats()
{
    QFETCH(Function, function);
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(float, relative);
    QFETCH(int, ulps);
    QFETCH(bool, expected);

    QCOMPARE(call(function, a, b, relative, 0.0f, ulps), expected);
}

void tst_moxMathCompare::bitTests()
{
    QVERIFY(moxIsInfinite(dInf));
    QVERIFY(moxIsInfinite(-dInf));
    QVERIFY(!moxIsInfinite(dMax));
    QVERIFY(!moxIsInfinite(dNaN));
    QVERIFY(moxIsNan(dNaN));
    // Negation flips just the sign bit, so this checks that the test ignores it.
    QVERIFY(moxIsNan(-dNaN));
    QVERIFY(!moxIsNan(dInf));
    QVERIFY(!moxIsNan(1.0));
    QVERIFY(moxIsInfinite(fInf));
    QVERIFY(moxIsInfinite(-fInf));
    QVERIFY(!moxIsInfinite(FLT_MAX));
    QVERIFY(moxIsNan(fNaN));
    QVERIFY(!moxIsNan(-fInf));
    // The result is the sign bit left in its place, not 1 or -1: zero for positive numbers and the
    // minimum integer for negative ones, including -0.0. QCOMPARE wants equal types, hence 0LL for
    // double and plain 0 for float.
    QCOMPARE(moxSign(1.0), 0LL);
    QCOMPARE(moxSign(-1.0), LLONG_MIN);
    QCOMPARE(moxSign(-0.0), LLONG_MIN);
    QCOMPARE(moxSign(2.0f), 0);
    QCOMPARE(moxSign(-2.0f), INT_MIN);
}

void tst_moxMathCompare::bubbleSort()
{
    // 0xFFFFFFFF has the bits of a signed -1, so its place at the end shows that items are
    // compared as unsigned.
    unsigned int u[] = {3, 0xFFFFFFFFu, 1, 2};
    moxBubbleSort(u, 4);
    QCOMPARE(QVector<unsigned int>(u, u + 4), QVector<unsigned int>({1, 2, 3, 0xFFFFFFFFu}));
    int s[] = {3, 1, -1, 2};
    moxBubbleSort(s, 4);
    QCOMPARE(QVector<int>(s, s + 4), QVector<int>({-1, 1, 2, 3}));
    // Holds both extremes, where comparing by subtraction would overflow, and a duplicate that
    // must survive.
    qlonglong l[] = {5, LLONG_MIN, 4, LLONG_MAX, 4};
    moxBubbleSort(l, 5LL);
    QCOMPARE(QVector<qlonglong>(l, l + 5), QVector<qlonglong>({LLONG_MIN, 4, 4, 5, LLONG_MAX}));
    int sorted[] = {1, 2, 3};
    moxBubbleSort(sorted, 3);
    QCOMPARE(QVector<int>(sorted, sorted + 3), QVector<int>({1, 2, 3}));
    // Left out of order on purpose: counts of 1, 0 and -3 must not touch the items, and a read
    // past the count would swap them.
    int one[] = {7, 1};
    moxBubbleSort(one, 1);
    moxBubbleSort(one, 0);
    moxBubbleSort(one, -3);
    QCOMPARE(QVector<int>(one, one + 2), QVector<int>({7, 1}));
    // Nothing to compare: the check is that a null array with a positive count returns without
    // being read.
    moxBubbleSort(static_cast<int *>(nullptr), 4);
}

void tst_moxMathCompare::printNumber()
{
    // The second argument moves the number by that many representable steps: 0x3f800000 plus 1 is
    // 0x3f800001, or 1065353217. The line shows the value with its sign, then its bits in
    // hexadecimal and as a signed integer.
    QCOMPARE(captureOutput([] { moxPrintNumber(1.0f, 1); }), QString("+1.0000001, 0x3f800001, 1065353217\n"));
    QCOMPARE(captureOutput([] { moxPrintNumber(1.0f, 0); }), QString("+1, 0x3f800000, 1065353216\n"));
    // With the sign bit set the integer is negative: 0xc0000000 is 3221225472, less 2^32 gives
    // -1073741824.
    QCOMPARE(captureOutput([] { moxPrintNumber(-2.0f, 0); }), QString("-2, 0xc0000000, -1073741824\n"));
    QCOMPARE(captureOutput([] { moxPrintNumber(1.0, 0LL); }),
             QString("+1, 0x3ff0000000000000, 4607182418800017408\n"));
    QCOMPARE(captureOutput([] { moxPrintNumber(-2.0, 0LL); }),
             QString("-2, 0xc000000000000000, -4611686018427387904\n"));
    // One step above 1 is too small to show in the printed decimal digits, so the bit pattern
    // alone reveals it.
    QCOMPARE(captureOutput([] { moxPrintNumber(1.0, 1LL); }),
             QString("+1, 0x3ff0000000000001, 4607182418800017409\n"));
}

// Runs without an application object, as these tests need no event loop. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(tst_moxMathCompare)
#include "tst_moxMathCompare.moc"
