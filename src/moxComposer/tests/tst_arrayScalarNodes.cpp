// The scalar-array nodes: value and copy nodes, extractors, index and whole-array modifiers and the
// binary nodes, fed by test sources and read through their outputs.

#include "arrayFixtures.h"

#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerNodeReal>

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// NaN is unequal even to itself, so rows that expect it can't go through a plain list comparison.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Equal item by item, NaN equal to NaN.
bool sameReals(const tstReals &a, const tstReals &b)
{
    // The sizes must agree before the loop, which reads b with indices that are bounded by a
    // alone.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        // The match is exact, with no tolerance, so expected values are chosen to be exact in
        // binary, such as 2.5 or -9. By the same operator 0.0 and -0.0 count as equal.
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    }
    return true;
}

// Formats a list for failure messages, for example "(1, 2.5, 3)". QString::number keeps six
// significant digits by default, so two lists that differ further down can print alike.
QString text(const tstReals &items)
{
    QStringList parts;
    for (double item : items)
        parts << QString::number(item);
    return "(" + parts.join(", ") + ")";
}

} // namespace

// A macro and not a function, so that the return inside QVERIFY2 leaves the test itself. Both
// arguments are expanded twice, so they should have no side effects. A braced list with commas
// needs its own parentheses, as in (tstReals{1, 2}), or the preprocessor splits it into several
// arguments.
#define COMPARE_REALS(actual, expected)                                                                      \
    QVERIFY2(sameReals(actual, expected), qPrintable(text(actual) + " != " + text(expected)))

// Runs the scalar-array nodes one at a time or in short chains. A typical test makes a node by
// type name, links local sources to its inputs, runs it, then compares the published array, its
// address and the log lines. The address matters as much as the content: it tells whether a node
// worked on the sender's array, on a copy or on a result it keeps between runs. Only the factory
// is shared, so tests can run in any order.
class tst_arrayScalarNodes : public QObject
{
    Q_OBJECT

private:
    // Creates a node or stops the whole program. QVERIFY can't be used here because it returns
    // without a value, and going on with a null node would crash the caller. The returned pointer
    // owns the node.
    std::unique_ptr<moxComposerNode> make(const QString &type)
    {
        moxComposerNode *node = m_factory.create(type);
        if (!node)
            qFatal("no node for %s", qPrintable(type));
        return std::unique_ptr<moxComposerNode>(node);
    }
    static void run(moxComposerNode *node) { tstEvaluate(node); }
    moxComposerFactory m_factory;

private slots:
    void labels_data();
    void labels();
    void valueNode_data();
    void valueNode();
    void valueNodeKeepsSizeAcrossRuns();
    void copyNode();
    void extractor_data();
    void extractor();
    void subArray_data();
    void subArray();
    void arrayPart_data();
    void arrayPart();
    void failedExtractionThenValid();
    void indexModifier_data();
    void indexModifier();
    void wholeModifier_data();
    void wholeModifier();
    void modifierCopyPolicy_data();
    void modifierCopyPolicy();
    void binary_data();
    void binary();
    void binaryFailsThenSucceedsOnTheSameArray();
    void missingInputArray_data();
    void missingInputArray();
    void generatedChain();
};

// The input and output lists do two jobs: their entries are the expected labels, and their length
// less one is the expected number of ports.
void tst_arrayScalarNodes::labels_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("inputs"); // ports, then the fallback one past the last
    QTest::addColumn<QStringList>("outputs");
    QTest::newRow("value") << "array_scalar"
                           << "Scalar Array" << QStringList{"array", "size", "value", "port"}
                           << QStringList{"array", "size", "port"};
    QTest::newRow("copy") << "array_scalar_copy"
                          << "Scalar array : copy" << QStringList{"array", "port"}
                          << QStringList{"array", "port"};
    QTest::newRow("reader") << "array_scalar_reader"
                            << "Scalar array : reader" << QStringList{"file", "port"}
                            << QStringList{"array", "port"};
    QTest::newRow("extractor") << "array_scalar_extractor"
                               << "Scalar array extract" << QStringList{"array", "index", "port"}
                               << QStringList{"value", "port"};
    QTest::newRow("subarray") << "array_scalar_extractor_subarray"
                              << "Scalar array : extract subarray"
                              << QStringList{"array", "index array", "port"}
                              << QStringList{"subarray", "port"};
    QTest::newRow("part") << "array_scalar_extractor_array_part"
                          << "Scalar array : extract array part"
                          << QStringList{"array", "from", "length", "port"}
                          << QStringList{"subarray", "port"};
    // For the modifiers the label past the end is "value" and not "port", so "value" stands here
    // twice: once for port 2 and once for the fallback. The output "array" is doubled for the same
    // reason.
    QTest::newRow("insert") << "array_scalar_insert"
                            << "Scalar array insert" << QStringList{"array", "index", "value", "value"}
                            << QStringList{"array", "array"};
    QTest::newRow("set") << "array_scalar_set"
                         << "Scalar array set" << QStringList{"array", "index", "value", "value"}
                         << QStringList{"array", "array"};
    QTest::newRow("divide") << "array_scalar_divide"
                            << "Scalar array divide" << QStringList{"array", "index", "value", "value"}
                            << QStringList{"array", "array"};
    QTest::newRow("append") << "array_scalar_append"
                            << "Scalar array append" << QStringList{"array", "value", "value"}
                            << QStringList{"array", "array"};
    QTest::newRow("all mult") << "array_scalar_all_mult"
                              << "Scalar array all mult" << QStringList{"array", "value", "value"}
                              << QStringList{"array", "array"};
    // The binary nodes mix the two habits: past the last input the label is "port", past the last
    // output it is "array".
    QTest::newRow("sum arrays") << "array_scalar_sum_array_scalar"
                                << "Scalar array sum scalar array"
                                << QStringList{"array_lhs", "array_rhs", "port"}
                                << QStringList{"array", "array"};
    QTest::newRow("difference") << "array_scalar_substract_array_scalar"
                                << "Scalar array substract scalar array"
                                << QStringList{"array_lhs", "array_rhs", "port"}
                                << QStringList{"array", "array"};
}

// Compares a node's names and port counts with the row, without running the node.
void tst_arrayScalarNodes::labels()
{
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    auto node = make(type);
    QCOMPARE(node->type(), type);
    QCOMPARE(node->titleHint(), title);
    // The last entry is the fallback, not a port: "array", "index", "value", "value" means three
    // receivers.
    QCOMPARE(node->receivers().count(), inputs.count() - 1);
    QCOMPARE(node->emitters().count(), outputs.count() - 1);
    // The loop goes one past the last port on purpose, so its final step asks for the fallback
    // label.
    for (int i = 0; i < inputs.count(); ++i)
        QCOMPARE(node->inputLabelHint(i), inputs.at(i));
    for (int i = 0; i < outputs.count(); ++i)
        QCOMPARE(node->outputLabelHint(i), outputs.at(i));
    // An index below the range must get the same fallback as one above it.
    QCOMPARE(node->inputLabelHint(-1), inputs.last());
}

// An invalid QVariant stands for an input that is left out, which is different from one that
// carries 0. The expected list holds both what the node publishes and, where an array is given,
// what that array contains afterwards.
void tst_arrayScalarNodes::valueNode_data()
{
    QTest::addColumn<bool>("withArray");
    QTest::addColumn<tstReals>("array");
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<tstReals>("expected");
    QTest::addColumn<long long>("sizeOut");
    QTest::addColumn<QStringList>("log");
    // The one warning shared by the rows that end with no usable size: none given, 0, negative or
    // too large.
    const QStringList zero{"WARN - The size of the array is zero."};
    QTest::newRow("nothing") << false << tstReals() << QVariant() << QVariant() << tstReals() << 0LL << zero;
    QTest::newRow("size 3") << false << tstReals() << QVariant(3LL) << QVariant() << tstReals{0, 0, 0} << 3LL
                            << QStringList();
    // The size is a plain int here and a long long in the row above; both must be read.
    QTest::newRow("size 3 value 2.5") << false << tstReals() << QVariant(3) << QVariant(2.5)
                                      << tstReals{2.5, 2.5, 2.5} << 3LL << QStringList();
    // An integer value must fill a real array, so 7 becomes 7.0 in both items.
    QTest::newRow("integer value") << false << tstReals() << QVariant(2LL) << QVariant(7LL) << tstReals{7, 7}
                                   << 2LL << QStringList();
    QTest::newRow("NaN value") << false << tstReals() << QVariant(1LL) << QVariant(notANumber)
                               << tstReals{notANumber} << 1LL << QStringList();
    QTest::newRow("size 0") << false << tstReals() << QVariant(0LL) << QVariant(1.0) << tstReals() << 0LL
                            << zero;
    QTest::newRow("negative size") << false << tstReals() << QVariant(-4LL) << QVariant() << tstReals() << 0LL
                                   << zero;
    // 1LL << 40 is 1099511627776 items. The node must refuse this before it reserves memory and
    // end as it does for size 0, with an empty array, a size output of 0 and the warning.
    QTest::newRow("size beyond storage")
        << false << tstReals() << QVariant(1LL << 40) << QVariant() << tstReals() << 0LL << zero;
    // A received array wins over the size input: the size says 2, yet the five items stay and 5 is
    // published.
    QTest::newRow("array ignores size") << true << tstReals{1, 2, 3, 4, 5} << QVariant(2LL) << QVariant()
                                        << tstReals{1, 2, 3, 4, 5} << 5LL << QStringList();
    QTest::newRow("array filled") << true << tstReals{1, 2, 3} << QVariant() << QVariant(7LL)
                                  << tstReals{7, 7, 7} << 3LL << QStringList();
    // An empty received array is a valid input: no warning is logged, and the size of 4 doesn't
    // make it grow.
    QTest::newRow("empty array") << true << tstReals() << QVariant(4LL) << QVariant(1.0) << tstReals() << 0LL
                                 << QStringList();
}

// Links only the inputs the row provides, runs the node once and checks both outputs, the log and
// the received array.
void tst_arrayScalarNodes::valueNode()
{
    QFETCH(bool, withArray);
    QFETCH(tstReals, array);
    QFETCH(QVariant, size);
    QFETCH(QVariant, value);
    QFETCH(tstReals, expected);
    QFETCH(long long, sizeOut);
    QFETCH(QStringList, log);
    auto node = make("array_scalar");
    tstArraySource source(array);
    tstValueSource sizeSource(size), valueSource(value);
    // The array input stays unlinked when the row has none. Linking an empty array instead would
    // be another case, the "empty array" row.
    if (withArray)
        QVERIFY(link(&source.out, input(node.get(), 0)));
    connectValue(sizeSource, node.get(), 1);
    connectValue(valueSource, node.get(), 2);
    tstLogCapture capture;
    run(node.get());
    moxContainerVector<double> *out = publishedArray<double>(node.get(), 0);
    QVERIFY(out);
    COMPARE_REALS(realsOf(out), expected);
    // With an input array the node must publish that very array; without one it must publish some
    // other array, its own.
    QCOMPARE(out == &source.array, withArray);
    // The fill happens in place, so the sender sees it as well: {1, 2, 3} with value 7 reads {7,
    // 7, 7} at the source.
    if (withArray)
        COMPARE_REALS(realsOf(&source.array), expected);
    QCOMPARE(*published<long long>(node.get(), 1), sizeOut);
    QCOMPARE(logLines(capture), log);
}

// Follows one node through several runs with inputs linked and unlinked in between. The kept size
// goes from 4 to 5 to 0, while the node's own array stays at one address throughout.
void tst_arrayScalarNodes::valueNodeKeepsSizeAcrossRuns()
{
    auto node = make("array_scalar");
    tstValueSource size(4LL);
    QVERIFY(link(&size.out, input(node.get(), 1)));
    run(node.get());
    // This address is the reference for the later checks. It is taken after a run without an input
    // array, so it is the node's own array.
    moxContainerVector<double> *own = publishedArray<double>(node.get(), 0);
    QCOMPARE(own->count(), 4LL);
    QVERIFY(unlink(&size.out, input(node.get(), 1)));
    run(node.get());
    QCOMPARE(publishedArray<double>(node.get(), 0), own);
    // With the size input gone the node must reuse the 4 from the run before and not fall back to
    // 0.
    QCOMPARE(own->count(), 4LL);

    // A received array's count becomes the kept size.
    tstArraySource five(tstReals{1, 2, 3, 4, 5});
    QVERIFY(link(&five.out, input(node.get(), 0)));
    run(node.get());
    // While an array is linked the node passes it on, and its own array isn't the one published.
    QCOMPARE(publishedArray<double>(node.get(), 0), &five.array);
    QVERIFY(unlink(&five.out, input(node.get(), 0)));
    run(node.get());
    QCOMPARE(publishedArray<double>(node.get(), 0), own);
    // Only the count was taken over from the received array: the five items are zeros, not 1 to 5.
    COMPARE_REALS(realsOf(own), (tstReals{0, 0, 0, 0, 0}));
    QCOMPARE(*published<long long>(node.get(), 1), 5LL);

    // A refused size leaves 0 kept.
    tstValueSource negative(-1LL);
    QVERIFY(link(&negative.out, input(node.get(), 1)));
    run(node.get());
    QVERIFY(unlink(&negative.out, input(node.get(), 1)));
    run(node.get());
    // The last run has no size input, so the count of 0 comes from what the refused -1 left behind
    // and not from a new refusal.
    QCOMPARE(own->count(), 0LL);
    QCOMPARE(*published<long long>(node.get(), 1), 0LL);
}

// The first run has no input and must publish nothing. The later runs show that the copy is
// separate from its source and is brought up to date at the same address.
void tst_arrayScalarNodes::copyNode()
{
    auto node = make("array_scalar_copy");
    tstLogCapture capture;
    run(node.get());
    QVERIFY(!publishedArray<double>(node.get(), 0));
    QCOMPARE(logLines(capture),
             QStringList{"WARN - Inputs not specified in Scalar Array Copy node. Nothing is done"});

    tstArraySource source(tstReals{1, 2});
    QVERIFY(link(&source.out, input(node.get(), 0)));
    run(node.get());
    moxContainerVector<double> *copy = publishedArray<double>(node.get(), 0);
    QVERIFY(copy && copy != &source.array);
    (*copy)[0] = 9;
    // The 9 was written into the copy; the source must not show it, which proves that the items
    // themselves were copied.
    COMPARE_REALS(realsOf(&source.array), (tstReals{1, 2}));
    source.array.append(3);
    run(node.get());
    QCOMPARE(publishedArray<double>(node.get(), 0), copy); // the port's copy, refreshed
    // The first item is 1 again, so the refresh rewrites the whole copy, including the 9 put there
    // above, and doesn't merely append the new 3.
    COMPARE_REALS(realsOf(copy), (tstReals{1, 2, 3}));
}

// The array in these rows is {1, 2, 3}, so the valid indices are 0 to 2.
void tst_arrayScalarNodes::extractor_data()
{
    QTest::addColumn<bool>("withArray");
    QTest::addColumn<bool>("withIndex");
    QTest::addColumn<long long>("index");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QStringList>("log");
    // Despite its wording, this warning is also expected for an index equal to the count and for a
    // negative one.
    const QStringList range{"WARN - index > size of the input array. Zero is returned."};
    QTest::newRow("last") << true << true << 2LL << 3.0 << QStringList();
    QTest::newRow("first") << true << true << 0LL << 1.0 << QStringList();
    QTest::newRow("count") << true << true << 3LL << 0.0 << range;
    QTest::newRow("negative") << true << true << -1LL << 0.0 << range;
    // The low 32 bits of 1LL << 40 are zero. If the index were cut to 32 bits it would become 0
    // and the node would return 1 without a warning, so this row guards the full-width test.
    QTest::newRow("huge") << true << true << (1LL << 40) << 0.0 << range;
    QTest::newRow("no index") << true << false << 0LL << 0.0
                              << QStringList{"WARN - Inputs not specified. Zero is returned."};
    QTest::newRow("no array") << false << true << 0LL << 0.0
                              << QStringList{"WARN - Inputs not specified. Zero is returned."};
}

// Starts with a good run and only then creates the row's condition, so that a failing run has an
// older result to replace.
void tst_arrayScalarNodes::extractor()
{
    QFETCH(bool, withArray);
    QFETCH(bool, withIndex);
    QFETCH(long long, index);
    QFETCH(double, expected);
    QFETCH(QStringList, log);
    auto node = make("array_scalar_extractor");
    tstArraySource source(tstReals{1, 2, 3});
    tstIntegerSource at(1);
    QVERIFY(link(&source.out, input(node.get(), 0)));
    QVERIFY(link(&at.out, input(node.get(), 1)));
    run(node.get());
    QCOMPARE(*published<double>(node.get(), 0), 2.0); // an earlier value, which failures replace
    // Inputs are unlinked here and not left out from the start, since the node must notice that a
    // formerly present input has gone.
    if (!withArray)
        QVERIFY(unlink(&source.out, input(node.get(), 0)));
    if (!withIndex)
        QVERIFY(unlink(&at.out, input(node.get(), 1)));
    // The source is changed after linking and the node must pick up the new value in its next run.
    at.value = index;
    // Capturing starts after the good run, so the lines compared below belong to the second run
    // alone.
    tstLogCapture capture;
    run(node.get());
    QCOMPARE(*published<double>(node.get(), 0), expected);
    QCOMPARE(logLines(capture), log);
    COMPARE_REALS(realsOf(&source.array), (tstReals{1, 2, 3}));
}

// The array in these rows is {10, 20, 30}. A bad index doesn't stop the run: it gives a 0 in its
// place, so the result has as many items as the index list.
void tst_arrayScalarNodes::subArray_data()
{
    QTest::addColumn<QVariantList>("indices");
    QTest::addColumn<tstReals>("expected");
    QTest::addColumn<QStringList>("log");
    // The number in the message is the position in the index list, not the index found there. In
    // the list 2, 0, 5, 2 the bad entry 5 is at position 2, hence warn(2).
    auto warn = [](int j) {
        return QStringLiteral(
                   "WARN - index %1 of indices array is greater than the size of the array. Zero is "
                   "inserted.")
            .arg(j);
    };
    QTest::newRow("listed") << QVariantList{2LL, 0LL, 5LL, 2LL} << tstReals{30, 10, 0, 30}
                            << QStringList{warn(2)};
    QTest::newRow("empty list") << QVariantList{} << tstReals() << QStringList();
    QTest::newRow("negative") << QVariantList{-1LL, 1LL} << tstReals{0, 20} << QStringList{warn(0)};
    QTest::newRow("count") << QVariantList{3LL} << tstReals{0} << QStringList{warn(0)};
    // A word that is no number converts to 0, which is a valid index, so item 10 is taken and
    // nothing is logged. The second entry is a plain int beside the long long entries of the other
    // rows.
    QTest::newRow("word reads as 0") << QVariantList{QStringLiteral("x"), 1} << tstReals{10, 20}
                                     << QStringList();
}

// Feeds a list of variants as the index array and checks that the result lands in the array that
// was published before the run.
void tst_arrayScalarNodes::subArray()
{
    QFETCH(QVariantList, indices);
    QFETCH(tstReals, expected);
    QFETCH(QStringList, log);
    auto node = make("array_scalar_extractor_subarray");
    tstArraySource source(tstReals{10, 20, 30});
    moxContainerVector<QVariant> list;
    for (const QVariant &item : indices)
        list.append(item);
    // The wrapper is given the list's address and the transmitter the wrapper's. The declaration
    // order matters: locals are destroyed in reverse, so what is pointed to outlives what points
    // to it.
    moxContainerVectorWrapper<QVariant> wrapper(&list);
    moxComposerTransmitterVariant indexSource;
    indexSource.setData(&wrapper);
    QVERIFY(link(&source.out, input(node.get(), 0)));
    QVERIFY(link(&indexSource, input(node.get(), 1)));
    moxContainerVector<double> *result = publishedArray<double>(node.get(), 0);
    QVERIFY(result); // published from construction on
    tstLogCapture capture;
    run(node.get());
    // The result must be the same array object refilled, so a receiver that holds its address from
    // before the run sees the new items.
    QCOMPARE(publishedArray<double>(node.get(), 0), result);
    COMPARE_REALS(realsOf(result), expected);
    QCOMPARE(logLines(capture), log);
    COMPARE_REALS(realsOf(&source.array), (tstReals{10, 20, 30}));
}

// The start must lie from 0 to count - 1. A length that runs past the end is cut back, while a bad
// start or a negative length publishes no array.
void tst_arrayScalarNodes::arrayPart_data()
{
    QTest::addColumn<tstReals>("array");
    QTest::addColumn<long long>("from");
    QTest::addColumn<QVariant>("length");
    QTest::addColumn<bool>("published");
    QTest::addColumn<tstReals>("expected");
    QTest::addColumn<QStringList>("log");
    const tstReals ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Start 7 of ten items leaves indices 7, 8 and 9, which hold 8, 9 and 10.
    QTest::newRow("to the end") << ten << 7LL << QVariant() << true << tstReals{8, 9, 10} << QStringList();
    QTest::newRow("length 2") << ten << 7LL << QVariant(2LL) << true << tstReals{8, 9} << QStringList();
    // A linked length of 0 asks for nothing and gets a published empty array, unlike a missing
    // length, which means up to the end.
    QTest::newRow("length 0") << ten << 7LL << QVariant(0LL) << true << tstReals() << QStringList();
    QTest::newRow("length 100") << ten << 7LL << QVariant(100LL) << true << tstReals{8, 9, 10}
                                << QStringList();
    // Adding the start of 9 to the largest long long would overflow. The length has to be limited
    // by the one item that remains, giving {10}.
    QTest::newRow("huge length") << ten << 9LL << QVariant(std::numeric_limits<long long>::max()) << true
                                 << tstReals{10} << QStringList();
    // A start equal to the count is refused and doesn't give an empty part.
    QTest::newRow("from count") << ten << 10LL << QVariant() << false << tstReals()
                                << QStringList{
                                       "WARN - Starting value from is greater than array size: 10 >= 10"};
    // An empty array has no valid start at all, so even 0 is refused.
    QTest::newRow("empty array") << tstReals() << 0LL << QVariant() << false << tstReals()
                                 << QStringList{
                                        "WARN - Starting value from is greater than array size: 0 >= 0"};
    // The message keeps its "greater than" wording for a negative start, so the logged text reads
    // -1 >= 10.
    QTest::newRow("negative from") << ten << -1LL << QVariant() << false << tstReals()
                                   << QStringList{
                                          "WARN - Starting value from is greater than array size: -1 >= 10"};
    QTest::newRow("negative length") << ten << 1LL << QVariant(-2LL) << false << tstReals()
                                     << QStringList{"WARN - Length value is negative: -2 < 0"};
}

// The published column separates an empty result from none: with length 0 the pointer is set and
// the count is 0, with a refused input the pointer is null.
void tst_arrayScalarNodes::arrayPart()
{
    QFETCH(tstReals, array);
    QFETCH(long long, from);
    QFETCH(QVariant, length);
    QFETCH(bool, published);
    QFETCH(tstReals, expected);
    QFETCH(QStringList, log);
    auto node = make("array_scalar_extractor_array_part");
    tstArraySource source(array);
    // An invalid length converts to 0 here, but that 0 never reaches the node because the link
    // below is made only for a valid length.
    tstIntegerSource fromSource(from), lengthSource(length.toLongLong());
    QVERIFY(link(&source.out, input(node.get(), 0)));
    QVERIFY(link(&fromSource.out, input(node.get(), 1)));
    if (length.isValid())
        QVERIFY(link(&lengthSource.out, input(node.get(), 2)));
    tstLogCapture capture;
    run(node.get());
    moxContainerVector<double> *out = publishedArray<double>(node.get(), 0);
    QCOMPARE(bool(out), published);
    if (out)
        COMPARE_REALS(realsOf(out), expected);
    QCOMPARE(logLines(capture), log);
}

// Checks for both extractors that a failed run hides the result without giving it up: the array
// published at construction is withdrawn, then published again after the next good run.
void tst_arrayScalarNodes::failedExtractionThenValid()
{
    for (const QString type : {"array_scalar_extractor_subarray", "array_scalar_extractor_array_part"}) {
        auto node = make(type);
        // Read before the first run, while the output still shows the array the node was built
        // with.
        moxContainerVector<double> *result = publishedArray<double>(node.get(), 0);
        tstLogCapture capture;
        run(node.get());
        QVERIFY(!publishedArray<double>(node.get(), 0));
        QCOMPARE(logLines(capture), QStringList{"WARN - Inputs not specified. Nothing is done"});
        tstArraySource source(tstReals{1, 2, 3});
        tstIntegerSource from(1);
        // Both kinds of second input are prepared and the type decides which one is linked. The
        // index list {2} picks the third item, 3; the start 1 without a length gives {2, 3}.
        moxContainerVector<QVariant> list;
        list.append(QVariant(2));
        moxContainerVectorWrapper<QVariant> wrapper(&list);
        moxComposerTransmitterVariant indices;
        indices.setData(&wrapper);
        QVERIFY(link(&source.out, input(node.get(), 0)));
        if (type.endsWith("subarray"))
            QVERIFY(link(&indices, input(node.get(), 1)));
        else
            QVERIFY(link(&from.out, input(node.get(), 1)));
        run(node.get());
        QCOMPARE(publishedArray<double>(node.get(), 0), result);
        COMPARE_REALS(realsOf(result), (type.endsWith("subarray") ? tstReals{3} : tstReals{2, 3}));
    }
}

// The index must lie from 0 to count - 1 for every operation here, insert included. A refused
// index or divisor leaves the items as they were, and the array is still passed on.
void tst_arrayScalarNodes::indexModifier_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<tstReals>("array");
    QTest::addColumn<QVariant>("index");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<tstReals>("expected");
    QTest::addColumn<QStringList>("log");
    const tstReals abc{1, 2, 3};
    const QStringList range{"WARN - index > size of the vector. Same array is returned."};
    const QStringList zero{"WARN - Value is zero. Same array is returned."};
    QTest::newRow("set") << "array_scalar_set" << abc << QVariant(1LL) << QVariant(9.0) << tstReals{1, 9, 3}
                         << QStringList();
    QTest::newRow("set integer value")
        << "array_scalar_set" << abc << QVariant(0LL) << QVariant(2LL) << tstReals{2, 2, 3} << QStringList();
    QTest::newRow("set NaN") << "array_scalar_set" << abc << QVariant(2LL) << QVariant(notANumber)
                             << tstReals{1, 2, notANumber} << QStringList();
    // The alias must behave as array_scalar_set does, so a composition that uses either name gets
    // the same change.
    QTest::newRow("replace alias") << "array_scalar_replace" << abc << QVariant(2LL) << QVariant(5.0)
                                   << tstReals{1, 2, 5} << QStringList();
    QTest::newRow("set at count") << "array_scalar_set" << abc << QVariant(3LL) << QVariant(9.0) << abc
                                  << range;
    QTest::newRow("set negative") << "array_scalar_set" << abc << QVariant(-1LL) << QVariant(9.0) << abc
                                  << range;
    QTest::newRow("insert front") << "array_scalar_insert" << abc << QVariant(0LL) << QVariant(9.0)
                                  << tstReals{9, 1, 2, 3} << QStringList();
    // Index 3 of three items would mean adding at the end; insert refuses it, and the append node
    // does that work.
    QTest::newRow("insert at count") << "array_scalar_insert" << abc << QVariant(3LL) << QVariant(9.0) << abc
                                     << range;
    // As insert takes no index equal to the count, it can't put a first item into an empty array.
    QTest::newRow("insert in empty") << "array_scalar_insert" << tstReals() << QVariant(0LL) << QVariant(9.0)
                                     << tstReals() << range;
    QTest::newRow("sum") << "array_scalar_sum" << abc << QVariant(1LL) << QVariant(0.5) << tstReals{1, 2.5, 3}
                         << QStringList();
    // An integer operand works on real items: 3 - 1 leaves 2 at index 2.
    QTest::newRow("substract") << "array_scalar_substract" << abc << QVariant(2LL) << QVariant(1LL)
                               << tstReals{1, 2, 2} << QStringList();
    QTest::newRow("mult") << "array_scalar_mult" << abc << QVariant(0LL) << QVariant(4.0) << tstReals{4, 2, 3}
                          << QStringList();
    QTest::newRow("divide") << "array_scalar_divide" << abc << QVariant(1LL) << QVariant(4.0)
                            << tstReals{1, 0.5, 3} << QStringList();
    QTest::newRow("divide by zero") << "array_scalar_divide" << abc << QVariant(1LL) << QVariant(0.0) << abc
                                    << zero;
    // -0.0 compares equal to 0.0, so it is refused as a divisor in the same way.
    QTest::newRow("divide by -0") << "array_scalar_divide" << abc << QVariant(1LL) << QVariant(-0.0) << abc
                                  << zero;
    // NaN isn't equal to zero, so the division goes ahead and its item becomes NaN without a
    // warning.
    QTest::newRow("divide by NaN") << "array_scalar_divide" << abc << QVariant(0LL) << QVariant(notANumber)
                                   << tstReals{notANumber, 2, 3} << QStringList();
    // The position is tested before the value.
    QTest::newRow("divide by zero out of range")
        << "array_scalar_divide" << abc << QVariant(5LL) << QVariant(0.0) << abc << range;
    // The expected list is left empty since it isn't used when an input is missing: the test then
    // compares the source with its original items.
    QTest::newRow("no index") << "array_scalar_set" << abc << QVariant() << QVariant(1.0) << tstReals() //
                              << QStringList{"WARN - Inputs not specified. Nothing is done"};
    QTest::newRow("no value") << "array_scalar_divide" << abc << QVariant(0LL) << QVariant() << tstReals()
                              << QStringList{"WARN - Inputs not specified. Nothing is done"};
}

// Runs one modifier at one index. As the change is made in place, the items are checked in the
// source array and not in a separate result.
void tst_arrayScalarNodes::indexModifier()
{
    QFETCH(QString, type);
    QFETCH(tstReals, array);
    QFETCH(QVariant, index);
    QFETCH(QVariant, value);
    QFETCH(tstReals, expected);
    QFETCH(QStringList, log);
    auto node = make(type);
    tstArraySource source(array);
    tstValueSource indexSource(index), valueSource(value);
    QVERIFY(link(&source.out, input(node.get(), 0)));
    connectValue(indexSource, node.get(), 1);
    connectValue(valueSource, node.get(), 2);
    tstLogCapture capture;
    run(node.get());
    QCOMPARE(logLines(capture), log);
    moxContainerVector<double> *out = publishedArray<double>(node.get(), 0);
    // Tells a missing input, where nothing is published, from a refused one, where the unchanged
    // array goes on to the next node.
    const bool complete = index.isValid() && value.isValid();
    // Once all inputs are there, the received array itself is published, refused or not.
    QCOMPARE(out, complete ? &source.array : nullptr);
    // With an input missing, the source must still hold the items it started with.
    COMPARE_REALS(realsOf(&source.array), complete ? expected : array);
}

// These nodes take no index, so the rows have only an array and a value. A row without a value
// must leave the array as it is, and its expected list says so by repeating the input.
void tst_arrayScalarNodes::wholeModifier_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<tstReals>("array");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<tstReals>("expected");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("append to empty") << "array_scalar_append" << tstReals() << QVariant(4.0) << tstReals{4}
                                     << QStringList();
    // The integer 0 is an ordinary value for prepend; zero is refused only as a divisor.
    QTest::newRow("prepend") << "array_scalar_prepend" << tstReals{1, 2} << QVariant(0LL) << tstReals{0, 1, 2}
                             << QStringList();
    QTest::newRow("all add") << "array_scalar_all_add" << tstReals{1, 2} << QVariant(1.5)
                             << tstReals{2.5, 3.5} << QStringList();
    // An empty array has nothing to change but counts as a success, so no warning is expected.
    QTest::newRow("all add empty") << "array_scalar_all_add" << tstReals() << QVariant(1.5) << tstReals()
                                   << QStringList();
    QTest::newRow("all substract") << "array_scalar_all_substract" << tstReals{1, 2} << QVariant(2LL)
                                   << tstReals{-1, 0} << QStringList();
    // NaN times 0 is NaN, so the middle item must survive. Filling the array with zeros as a
    // shortcut would fail this row.
    QTest::newRow("all mult by 0") << "array_scalar_all_mult" << tstReals{1, notANumber, 3} << QVariant(0.0)
                                   << tstReals{0, notANumber, 0} << QStringList();
    QTest::newRow("all divide") << "array_scalar_all_divide" << tstReals{1, 2} << QVariant(2LL)
                                << tstReals{0.5, 1} << QStringList();
    // The test for zero must also catch an integer 0, and it comes before any item is changed.
    QTest::newRow("all divide by 0") << "array_scalar_all_divide" << tstReals{1, 2} << QVariant(0LL)
                                     << tstReals{1, 2}
                                     << QStringList{"WARN - Value is zero. Same array is returned."};
    QTest::newRow("no value") << "array_scalar_all_mult" << tstReals{1, 2} << QVariant() << tstReals{1, 2}
                              << QStringList{"WARN - Inputs not specified. Nothing is done"};
}

// The value goes to port 1, where the index modifiers have their index.
void tst_arrayScalarNodes::wholeModifier()
{
    QFETCH(QString, type);
    QFETCH(tstReals, array);
    QFETCH(QVariant, value);
    QFETCH(tstReals, expected);
    QFETCH(QStringList, log);
    auto node = make(type);
    tstArraySource source(array);
    tstValueSource valueSource(value);
    QVERIFY(link(&source.out, input(node.get(), 0)));
    connectValue(valueSource, node.get(), 1);
    tstLogCapture capture;
    run(node.get());
    QCOMPARE(logLines(capture), log);
    // With a value present the node must publish the sender's array itself, also when the division
    // by zero was refused.
    QCOMPARE(publishedArray<double>(node.get(), 0), value.isValid() ? &source.array : nullptr);
    COMPARE_REALS(realsOf(&source.array), expected);
}

// The policy and the number of receivers together decide whether the node works on the sender's
// array. CopyOnShare copies only when a second receiver is linked; the other two policies give one
// answer whatever the sharing. The policy is stored as an int, a type that test columns accept
// without registration.
void tst_arrayScalarNodes::modifierCopyPolicy_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<int>("receivers");
    QTest::addColumn<bool>("sendersArray"); // the node changed and published the sender's own array
    QTest::newRow("NoCopy, two receivers") << int(moxComposerTransmitter::NoCopy) << 2 << true;
    QTest::newRow("CopyOnShare, one receiver") << int(moxComposerTransmitter::CopyOnShare) << 1 << true;
    QTest::newRow("CopyOnShare, two receivers") << int(moxComposerTransmitter::CopyOnShare) << 2 << false;
    QTest::newRow("CopyAlways, one receiver") << int(moxComposerTransmitter::CopyAlways) << 1 << false;
}

void tst_arrayScalarNodes::modifierCopyPolicy()
{
    QFETCH(int, policy);
    QFETCH(int, receivers);
    QFETCH(bool, sendersArray);
    auto node = make("array_scalar_set");
    // This node is never run. It exists only to be a second receiver on the same source.
    auto other = make("array_scalar_copy");
    tstArraySource source(tstReals{1, 2});
    tstValueSource index(0LL), value(5.0);
    // The policy belongs to the receiving port, so it is set on the modifier's input and not on
    // the source, and before the link is made.
    input(node.get(), 0)->setDataTransmission(moxComposerTransmitter::DataTransmission(policy));
    QVERIFY(link(&source.out, input(node.get(), 0)));
    if (receivers == 2)
        QVERIFY(link(&source.out, input(other.get(), 0)));
    connectValue(index, node.get(), 1);
    connectValue(value, node.get(), 2);
    run(node.get());
    moxContainerVector<double> *out = publishedArray<double>(node.get(), 0);
    QVERIFY(out);
    COMPARE_REALS(realsOf(out), (tstReals{5, 2}));
    // The address shows which array was changed, and the next line checks the content: after a
    // copy the source must still read {1, 2} while the published array reads {5, 2}.
    QCOMPARE(out == &source.array, sendersArray);
    COMPARE_REALS(realsOf(&source.array), (sendersArray ? tstReals{5, 2} : tstReals{1, 2}));
}

// The arrays are combined item by item, so their counts must be equal. The difference is left
// minus right: 1 - 10 gives -9 and 2 - 20 gives -18.
void tst_arrayScalarNodes::binary_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<tstReals>("lhs");
    QTest::addColumn<tstReals>("rhs");
    QTest::addColumn<bool>("published");
    QTest::addColumn<tstReals>("expected");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("sum") << "array_scalar_sum_array_scalar" << tstReals{1, 2} << tstReals{10, 20} << true
                         << tstReals{11, 22} << QStringList();
    QTest::newRow("difference") << "array_scalar_substract_array_scalar" << tstReals{1, 2} << tstReals{10, 20}
                                << true << tstReals{-9, -18} << QStringList();
    // Two empty arrays have equal counts, so this is a success with an empty result and not a
    // refusal.
    QTest::newRow("empty") << "array_scalar_sum_array_scalar" << tstReals() << tstReals() << true
                           << tstReals() << QStringList();
    QTest::newRow("NaN") << "array_scalar_sum_array_scalar" << tstReals{notANumber} << tstReals{1} << true
                         << tstReals{notANumber} << QStringList();
    // The shorter array isn't padded and the longer one isn't cut: nothing is published.
    QTest::newRow("counts differ") << "array_scalar_sum_array_scalar" << tstReals{1, 2} << tstReals{1, 2, 3}
                                   << false << tstReals()
                                   << QStringList{
                                          "WARN - Input arrays do not have the same size. Nothing is done"};
}

// Unlike the modifiers, a binary node writes to an array of its own and must leave its left
// operand alone.
void tst_arrayScalarNodes::binary()
{
    QFETCH(QString, type);
    QFETCH(tstReals, lhs);
    QFETCH(tstReals, rhs);
    QFETCH(bool, published);
    QFETCH(tstReals, expected);
    QFETCH(QStringList, log);
    auto node = make(type);
    tstArraySource left(lhs), right(rhs);
    QVERIFY(link(&left.out, input(node.get(), 0)));
    QVERIFY(link(&right.out, input(node.get(), 1)));
    tstLogCapture capture;
    run(node.get());
    QCOMPARE(logLines(capture), log);
    moxContainerVector<double> *out = publishedArray<double>(node.get(), 0);
    QCOMPARE(bool(out), published);
    if (out) {
        // Publishing either operand would let later nodes in a chain change a sender's data, so
        // the result must be a third array.
        QVERIFY(out != &left.array && out != &right.array);
        COMPARE_REALS(realsOf(out), expected);
    }
    COMPARE_REALS(realsOf(&left.array), lhs);
}

// The result is kept for the node's life: a meta array that listed it may still read it after a
// failed run (clean under ASan), and the next success publishes the same array again.
void tst_arrayScalarNodes::binaryFailsThenSucceedsOnTheSameArray()
{
    auto sum = make("array_scalar_sum_array_scalar");
    auto meta = make("meta_scalar_array");
    auto append = make("meta_scalar_array_append");
    auto extract = make("meta_scalar_array_extractor");
    tstArraySource left(tstReals{1, 2}), right(tstReals{3, 4});
    tstIntegerSource zero(0);
    QVERIFY(link(&left.out, input(sum.get(), 0)));
    QVERIFY(link(&right.out, input(sum.get(), 1)));
    // The append node takes the meta array on port 0 and the sum's result on port 1. The extractor
    // then reads entry 0 of the appended list, which is that same result.
    QVERIFY(link(output(meta.get(), 0), input(append.get(), 0)));
    QVERIFY(link(output(sum.get(), 0), input(append.get(), 1)));
    QVERIFY(link(output(append.get(), 0), input(extract.get(), 0)));
    QVERIFY(link(&zero.out, input(extract.get(), 1)));
    // The order counts: the sum must have published its result, and the meta node its list, before
    // the append node runs and takes both.
    run(sum.get());
    run(meta.get());
    run(append.get());
    moxContainerVector<double> *result = publishedArray<double>(sum.get(), 0);
    QVERIFY(result);

    // The right operand now has three items against two, so the next sum run must fail.
    right.array.append(5);
    run(sum.get());
    QVERIFY(!publishedArray<double>(sum.get(), 0));
    // Only the extractor is run again. The append node isn't, so its list still refers to the
    // array from the first, good run.
    run(extract.get());
    moxContainerVector<double> *listed = publishedArray<double>(extract.get(), 0);
    QCOMPARE(listed, result);
    // The failed run emptied the kept array, so a reader that still holds it finds no items
    // instead of the old sum {4, 6}.
    QCOMPARE(listed->count(), 0LL);

    // Both sides have three items again: {1, 2, 6} and {3, 4, 5} add up to {4, 6, 11}.
    left.array.append(6);
    run(sum.get());
    QCOMPARE(publishedArray<double>(sum.get(), 0), result);
    // Read through the pointer taken from the meta array after the failure, which proves that it
    // follows the refilled result without running the append or extract node again.
    COMPARE_REALS(realsOf(listed), (tstReals{4, 6, 11}));
}

// The port column says which input gets the source without an array. It is 0 except for the right
// operand of the difference.
void tst_arrayScalarNodes::missingInputArray_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("port");
    QTest::addColumn<QStringList>("log");
    const QStringList notDefined{"ERROR - Input array is not defined."};
    QTest::newRow("value") << "array_scalar" << 0 << notDefined;
    QTest::newRow("copy") << "array_scalar_copy" << 0 << notDefined;
    QTest::newRow("set") << "array_scalar_set" << 0 << notDefined;
    QTest::newRow("all add") << "array_scalar_all_add" << 0 << notDefined;
    QTest::newRow("binary lhs") << "array_scalar_sum_array_scalar" << 0 << notDefined;
    QTest::newRow("binary rhs") << "array_scalar_substract_array_scalar" << 1 << notDefined;
    // This node reports a missing input in its own words, so the shared text can't be used.
    QTest::newRow("subarray") << "array_scalar_extractor_subarray" << 0
                              << QStringList{"ERROR - Inputs are not defined."};
    QTest::newRow("part") << "array_scalar_extractor_array_part" << 0 << notDefined;
}

// A connected source that carries no array: the node reads nothing from it and empties its output.
void tst_arrayScalarNodes::missingInputArray()
{
    QFETCH(QString, type);
    QFETCH(int, port);
    QFETCH(QStringList, log);
    auto node = make(type);
    // This emitter never gets any data, so the link exists but there is no array behind it. That
    // is a different case from an unlinked input and is logged as an error, not a warning.
    moxComposerTransmitterEmitterVector<double> empty;
    tstArraySource full(tstReals{1});
    tstValueSource number(0LL);
    tstIntegerSource integer(0);
    moxContainerVector<QVariant> list;
    moxContainerVectorWrapper<QVariant> wrapper(&list);
    moxComposerTransmitterVariant indices;
    indices.setData(&wrapper);
    // The remaining inputs get valid data, so that the missing array is the only thing the node
    // can complain about. The port's kind selects the source that fits: an array for container
    // ports, an integer for plain receivers. What is left are the ports that take variants, where
    // the subarray node needs its index list and the others a number.
    for (int i = 0; i < node->receivers().count(); ++i) {
        moxComposerTransmitter *in = input(node.get(), i);
        if (i == port)
            QVERIFY(link(&empty, in));
        else if (in->kind() == moxComposerTransmitter::ReceiverContainer)
            QVERIFY(link(&full.out, in));
        else if (in->kind() == moxComposerTransmitter::Receiver)
            QVERIFY(link(&integer.out, in));
        else if (type.endsWith("subarray"))
            QVERIFY(link(&indices, in));
        else if (i == 1 && type == "array_scalar")
            continue; // no size
        else
            QVERIFY(link(&number.out, in));
    }
    tstLogCapture capture;
    run(node.get());
    QCOMPARE(logLines(capture), log);
    // The output must be null even for nodes that publish an array from construction on, such as
    // the subarray extractor.
    QVERIFY(!publishedArray<double>(node.get(), 0));
}

// The road of the generated compositions: value node, set node and extractor fed by "integer" and
// "real" nodes, run in order, twice.
void tst_arrayScalarNodes::generatedChain()
{
    auto size = make("integer");
    auto index = make("integer");
    auto value = make("real");
    auto array = make("array_scalar");
    auto set = make("array_scalar_set");
    auto extract = make("array_scalar_extractor");
    // make returns the base class, which is why the casts are needed to reach setValue. They are
    // valid because the type names just above decide the created class.
    static_cast<moxComposerNodeInteger *>(size.get())->setValue(3);
    static_cast<moxComposerNodeInteger *>(index.get())->setValue(1);
    static_cast<moxComposerNodeReal *>(value.get())->setValue(2.5);
    QVERIFY(link(output(size.get(), 0), input(array.get(), 1)));
    QVERIFY(link(output(array.get(), 0), input(set.get(), 0)));
    QVERIFY(link(output(index.get(), 0), input(set.get(), 1)));
    QVERIFY(link(output(value.get(), 0), input(set.get(), 2)));
    QVERIFY(link(output(set.get(), 0), input(extract.get(), 0)));
    // One index node feeds both the set node and the extractor, so the item read at the end is the
    // one that was written.
    QVERIFY(link(output(index.get(), 0), input(extract.get(), 1)));
    tstLogCapture capture;
    // The second round starts from the state the first one left and must give the same address,
    // items and value.
    for (int round = 0; round < 2; ++round) {
        // Senders come before their receivers: the three inputs first, then the array, the change
        // to it and the reading. Running the extractor before the set node would not read the new
        // 2.5 in the first round.
        for (moxComposerNode *node :
             {size.get(), index.get(), value.get(), array.get(), set.get(), extract.get()})
            run(node);
        moxContainerVector<double> *own = publishedArray<double>(array.get(), 0);
        QCOMPARE(publishedArray<double>(set.get(), 0), own); // no copy on the way
        // Size 3 without a value gives {0, 0, 0}, and setting index 1 to 2.5 makes it {0, 2.5, 0}.
        // The check reads the value node's array, since the set node works on it directly.
        COMPARE_REALS(realsOf(own), (tstReals{0, 2.5, 0}));
        QCOMPARE(*published<double>(extract.get(), 0), 2.5);
    }
    // Neither round may log anything, so a warning that leaves the numbers right still fails the
    // test.
    QCOMPARE(logLines(capture), QStringList());
}

// The generated main runs the private slots as tests and calls a slot's _data partner first, so
// the two names must stay in step when a test is renamed.
QTEST_MAIN(tst_arrayScalarNodes)
#include "tst_arrayScalarNodes.moc"
