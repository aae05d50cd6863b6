/*
 * Tests the vector nodes by building each one by type name, feeding its inputs, evaluating it and
 * comparing the published output as text. The tables are written once for two families, long long
 * and double: a row's type pattern is expanded for each family, and runBoth() sends the row
 * through runRow() twice. Besides the output, a row can check whether the first source vector was
 * changed, and it compares the logged warnings and errors. Three more tests evaluate one node
 * repeatedly, to pin down what it keeps from one run to the next.
 */
#include "algebraFixtures.h"
#include "algebraNodeTypes.h"

#include <QtTest>

#include <limits>
#include <memory>

namespace {

// "{F}" and "{f}" in a type pattern stand for the family: Integer / integer, Real / real.
template <typename T> QString familyType(QString pattern)
{
    // For long long "vector{F}_unit" becomes "vectorInteger_unit", for double "vectorReal_unit".
    // Expected log lines go through here too, since some contain the class name.
    const bool integer = std::is_integral<T>::value;
    return pattern.replace(QLatin1String("{F}"), integer ? QLatin1String("Integer") : QLatin1String("Real"))
        .replace(QLatin1String("{f}"), integer ? QLatin1String("integer") : QLatin1String("real"));
}

// What output port of node publishes, as text.
template <typename T> QString outputText(moxComposerNode *node, int port)
{
    // The casts try a vector of T, then a single T, then an integer. A port that matches none
    // gives a text that no row expects, so the comparison fails.
    moxComposerTransmitter *out = output(node, port);
    if (auto *vector = dynamic_cast<moxComposerTransmitterEmitter<moxVector<T>> *>(out))
        return show<T>(vector->data());
    if (auto *item = dynamic_cast<moxComposerTransmitterEmitter<T> *>(out))
        return item->data() ? itemText(*item->data()) : QStringLiteral("null");
    // Needed for the real family, where the size output of the value node is still an integer and
    // not a double.
    if (auto *count = dynamic_cast<moxComposerTransmitterEmitter<long long> *>(out))
        return count->data() ? itemText(*count->data()) : QStringLiteral("null");
    return QStringLiteral("no such output");
}

// Runs one table row for one family: the output, the first vector source and the log lines.
template <typename T> void runRow()
{
    // Each QFETCH looks a column up by the variable's name, so these names must match those in
    // columns().
    QFETCH(QString, type);
    QFETCH(QStringList, inputs);
    QFETCH(int, port);
    QFETCH(QString, expectedInteger);
    QFETCH(QString, expectedReal);
    QFETCH(QString, source);
    QFETCH(QString, logged);

    std::unique_ptr<moxComposerNode> node(makeAlgebraNode(familyType<T>(type)));
    // An unknown type name ends the row here, before the node is used. The macro returns from this
    // function only, so runBoth() has to look for failures itself.
    QVERIFY2(node, qPrintable(familyType<T>(type)));
    tstFeed<T> feed;
    QVERIFY(feed.feedAll(node.get(), inputs));
    // Capturing starts after the feeding, so only what the evaluation logs at this level is
    // compared.
    tstLogCapture log(moxLog::Warn);
    tstEvaluate(node.get());
    // Both texts are in the row; the family picks its own.
    const QString expected = std::is_integral<T>::value ? expectedInteger : expectedReal;
    QCOMPARE(outputText<T>(node.get(), port), expected);
    // An empty source column means the row does not check the input. An empty vector can still be
    // asked for, as it is shown as "[]".
    if (!source.isEmpty())
        QCOMPARE(show<T>(&feed.vectors.front()), source);
    // "integer log~real log" where the two families log differently.
    if (logged.contains(QLatin1Char('~')))
        logged = logged.section(QLatin1Char('~'), std::is_integral<T>::value ? 0 : 1,
                                std::is_integral<T>::value ? 0 : 1);
    // This is compared for rows without a log text as well, so such a row demands that nothing was
    // logged. A text ending in "~" asks the same of the real family alone.
    QCOMPARE(loggedLines(log), familyType<T>(logged));
}

// Must be called before a table adds its first row. The order here is the order in which row() and
// twin() stream their values.
void columns()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("expectedInteger");
    QTest::addColumn<QString>("expectedReal");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("logged");
}

// One row for both families: the same output expected for both.
void row(const char *name, const QString &type, const QStringList &inputs, int port, const QString &expected,
         const QString &source = QString(), const QString &logged = QString())
{
    // The expected text goes in twice, once for the integer column and once for the real one.
    QTest::newRow(name) << type << inputs << port << expected << expected << source << logged;
}

// For rows where the families differ, mostly because an integer cuts off a fraction or wraps
// around.
void twin(const char *name, const QString &type, const QStringList &inputs, int port, const QString &integer,
          const QString &real, const QString &source = QString(), const QString &logged = QString())
{
    QTest::newRow(name) << type << inputs << port << integer << real << source << logged;
}

// The leading letter is the level of the log line: W for a warning, E for an error.
const QString zeroSize = QStringLiteral("W The size of the matrix is zero.");
const QString inputsNothing = QStringLiteral("W Inputs not specified. Nothing is done");
const QString inputNothing = QStringLiteral("W Input not specified. Nothing is done");
const QString undefinedInput = QStringLiteral("E Input vector is not defined.");
// What 64-bit integer overflow is expected to end at in the wrap rows below.
const QString minimum = QString::number(std::numeric_limits<long long>::min());

} // namespace

// Qt Test calls each test slot once for every row its _data slot adds; the three slots without one
// run once.
class tst_vectorNodes : public QObject
{
    Q_OBJECT

private slots:
    void valueAndExtractors_data();
    void valueAndExtractors() { runBoth(); }
    void modifiers_data();
    void modifiers() { runBoth(); }
    void operators_data();
    void operators() { runBoth(); }

    void valueNodeKeepsItsStorage();
    void subVectorIsPublishedAgainAfterARefusal();
    void extractorValueSurvivesAMissingVector();

private:
    void runBoth()
    {
        runRow<long long>();
        // A failed check only leaves runRow(), so without this test the real family would still
        // run on a row that has already failed.
        if (QTest::currentTestFailed())
            return;
        runRow<double>();
    }
};

// Inputs are written in port order: "-" leaves a port unconnected, "i:" and "d:" give an integer
// or a real, "v:" the items of a vector, and "vnull" connects a source that delivers no vector.
void tst_vectorNodes::valueAndExtractors_data()
{
    columns();
    const QString value = QStringLiteral("vector{F}");
    twin("value 3 of 7", value, {"-", "i:3", "i:7"}, 0, "7,7,7", "7,7,7");
    // The integer family cuts 2.9 to 2. Real items are shown with 17 significant digits, hence the
    // long form of 2.9.
    twin("value 3 of 2.9", value, {"-", "i:3", "d:2.9"}, 0, "2,2,2",
         "2.8999999999999999,2.8999999999999999,2.8999999999999999");
    row("value without fill", value, {"-", "i:3", "-"}, 0, "0,0,0");
    row("size shown", value, {"-", "i:3", "-"}, 1, "3");
    // A missing size counts as zero: an empty vector is published, not null, together with a
    // warning.
    row("size unconnected", value, {"-", "-", "d:1.5"}, 0, "[]", QString(), zeroSize);
    row("size unconnected shows 0", value, {"-", "-", "d:1.5"}, 1, "0", QString(), zeroSize);
    row("negative size", value, {"-", "i:-4", "i:1"}, 0, "[]", QString(), zeroSize);
    row("negative size shows 0", value, {"-", "i:-4", "i:1"}, 1, "0", QString(), zeroSize);
    // 4294967296 is 2^32, whose low 32 bits are all zero. The row expects size 0 with the warning,
    // not a huge vector.
    row("size past 32 bits", value, {"-", "i:4294967296", "i:1"}, 1, "0", QString(), zeroSize);
    // The families differ here: with a vector received, the integer node passes its items on,
    // while the real node overwrites all three with the fill value 4.
    twin("received vector with value", value, {"v:1,2,3", "-", "i:4"}, 0, "1,2,3", "4,4,4", QString());
    row("received vector size", value, {"v:1,2,3", "-", "-"}, 1, "3");
    // The received vector decides the size even when it is empty; the 2 on the size input is not
    // used and nothing is logged.
    row("received empty vector", value, {"v:", "i:2", "-"}, 0, "[]");
    row("connected source without vector", value, {"vnull", "i:2", "i:1"}, 0, "null", QString(),
        undefinedInput);

    const QString extractor = QStringLiteral("vector_{f}_extractor");
    row("extract 1", extractor, {"v:5,6,7", "i:1"}, 0, "6");
    row("extract 0", extractor, {"v:5,6,7", "i:0"}, 0, "5");
    row("extract last", extractor, {"v:5,6,7", "i:2"}, 0, "7");
    // Indexes count from 0, so 3 is already outside three items. The same line is logged for a
    // negative index and for an empty vector.
    row("extract at size", extractor, {"v:5,6,7", "i:3"}, 0, "0", QString(),
        "W index > size of the input vector. Zero is returned.");
    row("extract negative", extractor, {"v:5,6,7", "i:-1"}, 0, "0", QString(),
        "W index > size of the input vector. Zero is returned.");
    row("extract from empty", extractor, {"v:", "i:0"}, 0, "0", QString(),
        "W index > size of the input vector. Zero is returned.");
    row("extract without index", extractor, {"v:5,6,7", "-"}, 0, "0", QString(),
        "W Inputs not specified. Zero is returned.");
    // The 0 is the value a new node starts with; extractorValueSurvivesAMissingVector() shows that
    // this case keeps an earlier value.
    row("extract without vector object", extractor, {"vnull", "i:0"}, 0, "0", QString(), undefinedInput);
    twin("extract real item", extractor, {"v:1.5,2.5", "i:1"}, 0, "2", "2.5");

    const QString sub = QStringLiteral("vector{F}ExtractorSubVector");
    // These log lines start with the signature of run(), so the text changes with the class name
    // and needs its trailing space.
    const QString subName = QStringLiteral("virtual void moxComposerNodeVector{F}ExtractorSubVector::run() ");
    // Without a length the rest of the vector is taken: from index 7 of ten items that is 8, 9 and
    // 10.
    row("sub from 7", sub, {"v:1,2,3,4,5,6,7,8,9,10", "i:7", "-"}, 0, "8,9,10");
    row("sub length 2", sub, {"v:1,2,3,4,5,6,7,8,9,10", "i:7", "i:2"}, 0, "8,9");
    row("sub from last", sub, {"v:1,2,3", "i:2", "-"}, 0, "3");
    // A length of 0 is valid and gives an empty vector, unlike the refused cases below, which
    // publish null.
    row("sub length 0", sub, {"v:1,2,3,4,5,6,7,8,9,10", "i:7", "i:0"}, 0, "[]");
    row("sub length 100", sub, {"v:1,2,3,4,5,6,7,8,9,10", "i:7", "i:100"}, 0, "8,9,10");
    // Adding this length to the start 1 would overflow, so the length has to be limited to the two
    // items left.
    row("sub length max", sub, {"v:1,2,3", "i:1", "i:9223372036854775807"}, 0, "2,3");
    row("sub from size", sub, {"v:1,2,3", "i:3", "-"}, 0, "null", QString(),
        "W " + subName + "Starting value from is greater than vector size: 3 >= 3");
    row("sub from 0 of empty", sub, {"v:", "i:0", "-"}, 0, "null", QString(),
        "W " + subName + "Starting value from is greater than vector size: 0 >= 0");
    // A negative start is refused with the same text as one that is too large, hence the odd "-1
    // >= 3".
    row("sub negative from", sub, {"v:1,2,3", "i:-1", "i:1"}, 0, "null", QString(),
        "W " + subName + "Starting value from is greater than vector size: -1 >= 3");
    row("sub negative length", sub, {"v:1,2,3", "i:0", "i:-1"}, 0, "null", QString(),
        "W " + subName + "Length value is negative: -1 < 0");
    // The start is required, while the length may be left out.
    row("sub without from", sub, {"v:1,2,3", "-", "i:1"}, 0, "null", QString(),
        "W " + subName + "Inputs not specified. Nothing is done");
    row("sub without vector object", sub, {"vnull", "i:0", "-"}, 0, "null", QString(),
        "E " + subName + "Input vector is not defined.");
    row("sub leaves the source", sub, {"v:1,2,3", "i:1", "-"}, 0, "2,3", "1,2,3");
}

void tst_vectorNodes::modifiers_data()
{
    columns();
    const QString indexRefused = QStringLiteral("W index > size of the vector. Same array is returned.");
    const QString zeroRefused = QStringLiteral("W Value is zero. Same array is returned.");
    const QString set = QStringLiteral("vector_{f}_set");
    // The source column shows the change too: this node writes into the vector it receives, so
    // other readers of that vector see the 9.
    row("set 1 to 9", set, {"v:1,2,3", "i:1", "i:9"}, 0, "1,9,3", "1,9,3");
    row("set at last", set, {"v:1,2,3", "i:2", "i:9"}, 0, "1,2,9");
    // A refused index still publishes the vector, unchanged, whereas a missing input publishes
    // null.
    row("set at size", set, {"v:1,2,3", "i:3", "i:9"}, 0, "1,2,3", "1,2,3", indexRefused);
    row("set negative", set, {"v:1,2,3", "i:-1", "i:9"}, 0, "1,2,3", "1,2,3", indexRefused);
    row("set in empty", set, {"v:", "i:0", "i:9"}, 0, "[]", QString(), indexRefused);
    row("set without value", set, {"v:1,2,3", "i:1", "-"}, 0, "null", "1,2,3", inputsNothing);
    row("set without vector object", set, {"vnull", "i:1", "i:9"}, 0, "null", QString(),
        "E Vector is not defined.");
    twin("sum 2.5", "vector_{f}_sum", {"v:1,2", "i:0", "d:2.5"}, 0, "3,2", "3.5,2");
    twin("substract 2.5", "vector_{f}_substract", {"v:1,2", "i:1", "d:2.5"}, 0, "1,0", "1,-0.5");
    row("mult", "vector_{f}_mult", {"v:1,2", "i:1", "i:-3"}, 0, "1,-6");
    // The largest integer plus 1 wraps to the smallest. As a double the value is already 2^63, and
    // adding 1 is lost in rounding.
    twin("sum wraps", "vector_{f}_sum", {"v:9223372036854775807", "i:0", "i:1"}, 0, minimum,
         "9.2233720368547758e+18");
    twin("divide 2", "vector_{f}_divide", {"v:7,8", "i:0", "i:2"}, 0, "3,8", "3.5,8");
    // Integer division cuts towards zero: 7 / -2 gives -3, not -4.
    twin("divide -2", "vector_{f}_divide", {"v:7,8", "i:0", "i:-2"}, 0, "-3,8", "-3.5,8");
    row("divide by 0", "vector_{f}_divide", {"v:7,8", "i:0", "i:0"}, 0, "7,8", "7,8", zeroRefused);
    // As an integer 0.4 is 0, so the division is refused and logged. The real family computes 7 /
    // 0.4 = 17.5 and logs nothing, which the empty part after "~" says.
    twin("divide by 0.4", "vector_{f}_divide", {"v:7,8", "i:0", "d:0.4"}, 0, "7,8", "17.5,8", QString(),
         "W Value is zero. Same array is returned.~");
    // Negative zero compares equal to zero, so the real family refuses it as well.
    row("divide by -0.0", "vector_{f}_divide", {"v:7,8", "i:0", "d:-0"}, 0, "7,8", "7,8", zeroRefused);
    // Index and divisor are both wrong here, and only the index is logged: it is checked first.
    row("divide at size before zero", "vector_{f}_divide", {"v:7,8", "i:2", "i:0"}, 0, "7,8", "7,8",
        indexRefused);

    twin("add all", "vector_{f}_add_all", {"v:1,2", "d:1.5"}, 0, "2,3", "2.5,3.5");
    row("substract all", "vector_{f}_substract_all", {"v:1,2", "i:1"}, 0, "0,1");
    row("mult all", "vector_{f}_mult_all", {"v:1,-2", "i:3"}, 0, "3,-6");
    twin("divide all", "vector_{f}_divide_all", {"v:7,-7", "i:2"}, 0, "3,-3", "3.5,-3.5");
    row("divide all by 0", "vector_{f}_divide_all", {"v:7,-7", "i:0"}, 0, "7,-7", "7,-7", zeroRefused);
    row("add all empty", "vector_{f}_add_all", {"v:", "i:1"}, 0, "[]");
    row("add all without value", "vector_{f}_add_all", {"v:1", "-"}, 0, "null", QString(), inputsNothing);
    row("add all without vector object", "vector_{f}_add_all", {"vnull", "i:1"}, 0, "null", QString(),
        "E Vector is not defined.");
    row("mult all without vector object", "vector_{f}_mult_all", {"vnull", "i:1"}, 0, "null", QString(),
        "E Vector is not defined.");
    // 4 times 2^62 is 2^64, which leaves 0 in 64 bits.
    twin("mult all by 2^62 wraps", "vector_{f}_mult_all", {"v:4", "i:4611686018427387904"}, 0, "0",
         "1.8446744073709552e+19");
    // The true quotient, 2^63, does not fit a signed 64-bit integer, and a plain division would be
    // undefined in C++. The node has to give the smallest value back.
    twin("divide all: smallest by -1", "vector_{f}_divide_all", {"v:-9223372036854775808", "i:-1"}, 0,
         minimum, "9.2233720368547758e+18");
    twin("divide: smallest by -1", "vector_{f}_divide", {"v:-9223372036854775808", "i:0", "i:-1"}, 0, minimum,
         "9.2233720368547758e+18");

    const QString partSum = QStringLiteral("vector{F}OperatorModifierPartSum");
    const QString partName =
        QStringLiteral("virtual void moxComposerNodeVector{F}OperatorModifierPartSum::run() ");
    // The subvector is added from index 1 on: 1+5 and 1+6 replace the two middle items, in the
    // source as well.
    row("part sum at 1", partSum, {"v:1,1,1,1", "v:5,6", "i:1"}, 0, "1,6,7,1", "1,6,7,1");
    row("part sum without index", partSum, {"v:1,1,1,1", "v:5,6", "-"}, 0, "6,7,1,1");
    row("part sum at the end", partSum, {"v:1,1,1,1", "v:5,6", "i:2"}, 0, "1,1,6,7");
    // An empty subvector fits even at index 2, right behind the last item, since 2 + 0 does not
    // exceed the size 2.
    row("part substract empty", "vector{F}OperatorModifierPartSubstract", {"v:1,2", "v:", "i:2"}, 0, "1,2");
    row("part substract", "vector{F}OperatorModifierPartSubstract", {"v:1,2,3", "v:1,1", "i:1"}, 0, "1,1,2");
    // 3 + 2 exceeds the size 4, so nothing is added, not even the one item that would fit.
    row("part past the end", partSum, {"v:1,1,1,1", "v:5,6", "i:3"}, 0, "1,1,1,1", "1,1,1,1",
        "W " + partName + "Subvector does not fit in the vector: index 3 subvector size 2 vector size 4");
    row("part before the start", partSum, {"v:1,1,1,1", "v:5,6", "i:-1"}, 0, "1,1,1,1", "1,1,1,1",
        "W " + partName + "Subvector does not fit in the vector: index -1 subvector size 2 vector size 4");
    row("part without subvector", partSum, {"v:1,1", "-", "i:0"}, 0, "null", QString(), inputsNothing);
    row("part without vector object", partSum, {"vnull", "v:1", "i:0"}, 0, "null", QString(),
        "E " + partName + "Vector is not defined.");
    row("part without subvector object", partSum, {"v:1", "vnull", "i:0"}, 0, "null", QString(),
        "E " + partName + "Subvector is not defined.");
}

void tst_vectorNodes::operators_data()
{
    columns();
    // The vector is multiplied by the reciprocal of its norm 5. In integers 1/5 is 0, which gives
    // 0,0; in reals 3 * 0.2 gives 0.60000000000000009, where 3 / 5 would show as
    // 0.59999999999999998.
    twin("unit of 3,4", "vector{F}_unit", {"v:3,4"}, 0, "0,0", "0.60000000000000009,0.80000000000000004");
    row("unit of 0,1", "vector{F}_unit", {"v:0,1"}, 0, "0,1");
    // The norm is 0. The integer family must not divide by it and keeps 0,0, while the real family
    // lets NaN through.
    twin("unit of 0,0", "vector{F}_unit", {"v:0,0"}, 0, "0,0", "nan,nan");
    row("unit of empty", "vector{F}_unit", {"v:"}, 0, "[]");
    row("unit without input", "vector{F}_unit", {"-"}, 0, "null", QString(), inputNothing);
    row("unit without vector object", "vector{F}_unit", {"vnull"}, 0, "null", QString(), undefinedInput);
    row("norm of 3,4", "vector{F}_norm", {"v:3,4"}, 0, "5");
    // The root of 13 is about 3.6, which the integer family cuts to 3.
    twin("norm of 2,3", "vector{F}_norm", {"v:2,3"}, 0, "3", "3.6055512754639891");
    twin("norm of 1,1", "vector{F}_norm", {"v:1,1"}, 0, "1", "1.4142135623730951");
    row("norm of empty", "vector{F}_norm", {"v:"}, 0, "0");
    // -1 cannot be a norm and so marks that none was computed; the empty vector above has the real
    // norm 0.
    row("norm without input", "vector{F}_norm", {"-"}, 0, "-1", QString(), inputNothing);
    row("norm without vector object", "vector{F}_norm", {"vnull"}, 0, "-1", QString(), undefinedInput);
    // The source is unchanged, so the sum goes into a vector of its own.
    row("sum", "vector{F}_sum", {"v:1,2", "v:10,20"}, 0, "11,22", "1,2");
    row("difference", "vector{F}_substract", {"v:1,2", "v:10,20"}, 0, "-9,-18");
    row("sum of empties", "vector{F}_sum", {"v:", "v:"}, 0, "[]");
    twin("sum of infinities", "vector{F}_sum", {"v:1e308", "v:1e308"}, 0, "0", "inf");
    row("sum of sizes 2 and 3", "vector{F}_sum", {"v:1,2", "v:1,2,3"}, 0, "[]", QString(),
        "W Input vectors do not have the same size. Nothing is done");
    row("sum without rhs", "vector{F}_sum", {"v:1,2", "-"}, 0, "null", QString(), inputsNothing);
    // An unconnected operand leaves null, but a connected one that delivers no vector leaves an
    // empty result.
    row("sum without rhs object", "vector{F}_sum", {"v:1,2", "vnull"}, 0, "[]", QString(), undefinedInput);
    row("append", "vector{F}_append", {"v:1,2", "v:3"}, 0, "1,2,3");
    row("append to empty", "vector{F}_append", {"v:", "v:4,5"}, 0, "4,5");
    row("append without lhs", "vector{F}_append", {"-", "v:4,5"}, 0, "null", QString(), inputsNothing);
    row("dot", "vector{F}_dot_prod", {"v:1,2,3", "v:4,5,6"}, 0, "32");
    row("dot of empties", "vector{F}_dot_prod", {"v:", "v:"}, 0, "0");
    row("dot of sizes 2 and 3", "vector{F}_dot_prod", {"v:1,2", "v:1,2,3"}, 0, "0", QString(),
        "W Input vectors do not have the same size. Nothing is done");
    row("dot without input", "vector{F}_dot_prod", {"v:1,2", "-"}, 0, "0", QString(), inputsNothing);
    twin("dot of NaN", "vector{F}_dot_prod", {"v:nan", "v:1"}, 0, "0", "nan");
    // Unlike the sum, scaling writes into the received vector: the source reads 3,6 afterwards.
    row("scal mult 3", "vector{F}_scal_mult", {"v:1,2", "i:3"}, 0, "3,6", "3,6");
    twin("scal mult 2.5", "vector{F}_scal_mult", {"v:1,2", "d:2.5"}, 0, "2,4", "2.5,5");
    row("scal mult without scalar", "vector{F}_scal_mult", {"v:1,2", "-"}, 0, "null", QString(),
        inputsNothing);
    row("scal mult without vector object", "vector{F}_scal_mult", {"vnull", "i:2"}, 0, "null", QString(),
        undefinedInput);
    // Division multiplies by the reciprocal here too. The integer 1/2 is 0 and wipes out both
    // items; with 1 or -1, as in the next rows, the reciprocal is exact.
    twin("scal divide 2", "vector{F}_scal_divide", {"v:6,8", "i:2"}, 0, "0,0", "3,4");
    row("scal divide -1", "vector{F}_scal_divide", {"v:6,8", "i:-1"}, 0, "-6,-8");
    row("scal divide 1", "vector{F}_scal_divide", {"v:6,8", "i:1"}, 0, "6,8");
    // A refused division publishes null and leaves the source alone, whereas the divide modifiers
    // publish the unchanged vector.
    row("scal divide 0", "vector{F}_scal_divide", {"v:6,8", "i:0"}, 0, "null", "6,8",
        "W You divide by zero. Nothing is done");
    twin("scal divide 0.4", "vector{F}_scal_divide", {"v:6,8", "d:0.4"}, 0, "null", "15,20", QString(),
         "W You divide by zero. Nothing is done~");
    row("scal divide -0.0", "vector{F}_scal_divide", {"v:6,8", "d:-0"}, 0, "null", "6,8",
        "W You divide by zero. Nothing is done");
    // The divisor is tested before the vector, so the missing vector is not reported.
    row("scal divide 0 before the vector", "vector{F}_scal_divide", {"vnull", "i:0"}, 0, "null", QString(),
        "W You divide by zero. Nothing is done");
    twin("scal divide by infinity", "vector{F}_scal_divide", {"v:6,8", "d:inf"}, 0, "0,0", "0,0");
}

// A second run of the same size refills the same storage; a new size reallocates it.
void tst_vectorNodes::valueNodeKeepsItsStorage()
{
    std::unique_ptr<moxComposerNode> node(makeAlgebraNode(QStringLiteral("vectorReal")));
    tstFeed<double> feed;
    QVERIFY(feed.feedAll(node.get(), {"-", "i:3", "d:1.5"}));
    tstEvaluate(node.get());
    moxVector<double> *vector = published<moxVector<double>>(node.get(), 0);
    QVERIFY(vector);
    // The address of the first item identifies the array, which could be replaced while the vector
    // object stays the same.
    const double *storage = &(*vector)[0];
    (*vector)[1] = 9.0;
    // The 9 written just before has to be gone after this run, which proves that the node fills
    // its vector again instead of only publishing it.
    tstEvaluate(node.get());
    QCOMPARE(published<moxVector<double>>(node.get(), 0), vector);
    QCOMPARE(&(*vector)[0], storage);
    QCOMPARE(show<double>(vector), QStringLiteral("1.5,1.5,1.5"));
}

void tst_vectorNodes::subVectorIsPublishedAgainAfterARefusal()
{
    std::unique_ptr<moxComposerNode> node(makeAlgebraNode(QStringLiteral("vectorIntegerExtractorSubVector")));
    tstFeed<long long> feed;
    // Only two inputs are fed; the length is linked by hand so that it can change between two
    // runs.
    QVERIFY(feed.feedAll(node.get(), {"v:1,2,3", "i:1"}));
    auto *length = new moxComposerTransmitterEmitter<long long>;
    feed.ports.emplace_back(length);
    long long count = -1;
    // The emitter holds the address of count, so assigning count further down is enough to deliver
    // a new length.
    length->setData(&count);
    QVERIFY(link(length, input(node.get(), 2)));
    tstLogCapture log(moxLog::Warn);
    tstEvaluate(node.get());
    QCOMPARE(outputText<long long>(node.get(), 0), QStringLiteral("null"));
    // One item from index 1 of 1,2,3 is "2", and the output must come back although the run before
    // had withdrawn it.
    count = 1;
    tstEvaluate(node.get());
    QCOMPARE(outputText<long long>(node.get(), 0), QStringLiteral("2"));
}

// No vector delivered keeps the value; a missing input sets it to 0.
void tst_vectorNodes::extractorValueSurvivesAMissingVector()
{
    std::unique_ptr<moxComposerNode> node(makeAlgebraNode(QStringLiteral("vector_real_extractor")));
    tstFeed<double> feed;
    auto *vector = new moxComposerTransmitterEmitter<moxVector<double>>;
    feed.ports.emplace_back(vector);
    moxVector<double> items(2);
    items[1] = 4.5;
    vector->setData(&items);
    QVERIFY(link(vector, input(node.get(), 0)));
    QVERIFY(feed.feed(node.get(), 1, "i:1"));
    tstLogCapture log(moxLog::Warn);
    tstEvaluate(node.get());
    QCOMPARE(outputText<double>(node.get(), 0), QStringLiteral("4.5"));
    // The port stays connected but delivers nothing: the run logs an error and keeps 4.5.
    vector->clearData();
    tstEvaluate(node.get());
    QCOMPARE(outputText<double>(node.get(), 0), QStringLiteral("4.5"));
    // Now the input is really unconnected, which the node treats differently: the value goes back
    // to 0 with a warning.
    QVERIFY(unlink(vector, input(node.get(), 0)));
    tstEvaluate(node.get());
    QCOMPARE(outputText<double>(node.get(), 0), QStringLiteral("0"));
    // Lines of all three runs, in order and joined by "|"; the first run logged nothing.
    QCOMPARE(loggedLines(log),
             QStringLiteral("E Input vector is not defined.|W Inputs not specified. Zero is returned."));
}

QTEST_MAIN(tst_vectorNodes)

#include "tst_vectorNodes.moc"
