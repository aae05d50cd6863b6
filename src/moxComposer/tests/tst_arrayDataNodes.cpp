// The data-array nodes over the wrapper's QVariant operations: the value node, the three
// extractors and the four modifiers, on arrays of QVariants and on wrappers over other items.

#include "arrayFixtures.h"

#include <moxComposer/moxComposerFactory>

#include <QtTest>

namespace {

// Reads the items back one by one through at(), so results are checked by the same route for any
// item type. A null wrapper gives an empty list, not a failure; where the difference matters, as
// in arrayPart(), the caller tests the pointer as well.
QVariantList itemsOf(moxAbstractContainerWrapper *w)
{
    QVariantList items;
    if (!w)
        return items;
    for (long long i = 0; i < w->count(); ++i)
        items << w->at(i);
    return items;
}

// A data array held by an upstream variant output.
struct tstDataSource
{
    // The wrapper is built on the address of the still empty array and the items are appended
    // afterwards; it sees them because it works on that same container. The output is given the
    // wrapper's address, which is what lets the tests compare published pointers with
    // &source.wrapper.
    explicit tstDataSource(const QVariantList &items = QVariantList()) : wrapper(&array)
    {
        for (const QVariant &item : items)
            array.append(item);
        out.setData(&wrapper);
    }
    // Declared before the wrapper and the output, so it is constructed before the wrapper that
    // points to it and destroyed after it.
    moxContainerVector<QVariant> array;
    moxContainerVectorWrapper<QVariant> wrapper;
    moxComposerTransmitterVariant out;
};

// A default-constructed QVariant, expected wherever a node has no item to deliver. It is distinct
// from a QVariant holding zero or an empty string.
const QVariant invalid;

} // namespace

// The behaviour tests share one pattern: make a node, link sources to its inputs, start a log
// capture, run the node, then compare the published outputs and the logged lines. Sources are
// stack objects whose addresses are linked, so they must live until the last run of the node.
class tst_arrayDataNodes : public QObject
{
    Q_OBJECT

private:
    // The factory hands over a raw pointer and the unique_ptr takes ownership of it. An unknown
    // type stops the program through qFatal, because QVERIFY expands to a plain return and cannot
    // be used in a function that returns a value.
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
    // Qt Test calls the slots by name: a slot ending in _data fills the table, and the slot
    // without the suffix then runs once per row. Renaming one of a pair without the other breaks
    // the match.
    void labels_data();
    void labels();
    void valueNode_data();
    void valueNode();
    void valueNodeKeepsSize();
    void valueNodeRefusesResetWrapper();
    void extractor_data();
    void extractor();
    void subArray_data();
    void subArray();
    void arrayPart_data();
    void arrayPart();
    void extractingNodesRefillFromAnotherKind();
    void subArrayRefusesResetWrapper();
    void modifiers_data();
    void modifiers();
    void modifiersOverRealArray();
};

void tst_arrayDataNodes::labels_data()
{
    // QFETCH looks columns up by name and type, so a change here has to be repeated in labels().
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");
    // Each list holds one label more than the node has ports. The extra one is what the node
    // answers for the index just past the last port: here inputs 0 to 2 are array, size and item,
    // and index 3 gives "port".
    QTest::newRow("value") << "array_data"
                           << "Data Array" << QStringList{"array", "size", "item", "port"}
                           << QStringList{"array", "size", "port"};
    QTest::newRow("extractor") << "array_data_extractor"
                               << "Data array extract" << QStringList{"array", "index", "port"}
                               << QStringList{"item", "port"};
    QTest::newRow("subarray") << "array_data_extractor_subarray"
                              << "Data array : extract subarray"
                              << QStringList{"array", "index array", "port"}
                              << QStringList{"subarray", "port"};
    QTest::newRow("part") << "array_data_extractor_array_part"
                          << "Data array : extract array part"
                          << QStringList{"array", "from", "length", "port"}
                          << QStringList{"subarray", "port"};
    // The modifiers answer an index past the end with the label of their last port, so "item" and
    // "array" appear twice instead of being followed by "port".
    QTest::newRow("insert") << "array_data_insert"
                            << "Data array insert" << QStringList{"array", "index", "item", "item"}
                            << QStringList{"array", "array"};
    QTest::newRow("set") << "array_data_set"
                         << "Data array set" << QStringList{"array", "index", "item", "item"}
                         << QStringList{"array", "array"};
    QTest::newRow("append") << "array_data_append"
                            << "Data array append" << QStringList{"array", "item", "item"}
                            << QStringList{"array", "array"};
    QTest::newRow("prepend") << "array_data_prepend"
                             << "Data array prepend" << QStringList{"array", "item", "item"}
                             << QStringList{"array", "array"};
}

void tst_arrayDataNodes::labels()
{
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    auto node = make(type);
    QCOMPARE(node->type(), type);
    QCOMPARE(node->titleHint(), title);
    // The last label belongs to no port and is left out of the count: four input labels mean three
    // receivers.
    QCOMPARE(node->receivers().count(), inputs.count() - 1);
    QCOMPARE(node->emitters().count(), outputs.count() - 1);
    // Runs over the labels, not the ports, so the last pass asks for an index one past the end on
    // purpose.
    for (int i = 0; i < inputs.count(); ++i)
        QCOMPARE(node->inputLabelHint(i), inputs.at(i));
    for (int i = 0; i < outputs.count(); ++i)
        QCOMPARE(node->outputLabelHint(i), outputs.at(i));
}

void tst_arrayDataNodes::valueNode_data()
{
    // Held as a QVariant so that an invalid value can mean "leave this input unlinked", which
    // differs from a linked size of 0: the first reports a size of -1, the second 0.
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QVariant>("item");
    QTest::addColumn<QVariantList>("expected");
    // The values streamed into this column must be long long literals such as 3LL, because Qt Test
    // checks each value against the column's type.
    QTest::addColumn<long long>("sizeOut");
    QTest::addColumn<QStringList>("log");
    const QString created = "INFO - A moxContainerVector of QVariant has been created.";
    const QString zero = "WARN - The size of the array is zero.";
    QTest::newRow("size 3 item") << QVariant(3LL) << QVariant("a") << QVariantList{"a", "a", "a"} << 3LL
                                 << QStringList{created};
    QTest::newRow("size 3 no item") << QVariant(3LL) << QVariant() << QVariantList{invalid, invalid, invalid}
                                    << 3LL << QStringList{created};
    QTest::newRow("size 0") << QVariant(0LL) << QVariant(1) << QVariantList() << 0LL << QStringList{zero};
    QTest::newRow("nothing") << QVariant() << QVariant() << QVariantList() << -1LL << QStringList{zero};
    // A negative size is passed unchanged to the size output, while the array is treated as one of
    // size zero: it is published, but empty.
    QTest::newRow("negative") << QVariant(-2LL) << QVariant(1) << QVariantList() << -2LL << QStringList{zero};
}

void tst_arrayDataNodes::valueNode()
{
    QFETCH(QVariant, size);
    QFETCH(QVariant, item);
    QFETCH(QVariantList, expected);
    QFETCH(long long, sizeOut);
    QFETCH(QStringList, log);
    auto node = make("array_data");
    // An invalid size converts to 0 here, which does no harm because the source is then not linked
    // below.
    tstIntegerSource sizeSource(size.toLongLong());
    tstValueSource itemSource(item);
    if (size.isValid())
        QVERIFY(link(&sizeSource.out, input(node.get(), 1)));
    connectValue(itemSource, node.get(), 2);
    // The Info level is requested because the expected lines include an INFO message about the
    // created array.
    tstLogCapture capture(moxLog::Info);
    // The node writes the array size as a debug message when it fills an array. ignoreMessage
    // hides it and also requires it, since the test fails if the announced message does not
    // arrive. The size 3 rows announce "3"; the empty ones announce nothing.
    if (!expected.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QString::number(expected.size())));
    run(node.get());
    moxAbstractContainerWrapper *out = publishedWrapper(node.get(), 0);
    QVERIFY(out);
    QCOMPARE(itemsOf(out), expected);
    QCOMPARE(*published<long long>(node.get(), 1), sizeOut);
    QCOMPARE(logLines(capture), log);
}

void tst_arrayDataNodes::valueNodeKeepsSize()
{
    auto node = make("array_data");
    tstIntegerSource size(2);
    QVERIFY(link(&size.out, input(node.get(), 1)));
    QTest::ignoreMessage(QtDebugMsg, "2");
    run(node.get());
    moxAbstractContainerWrapper *own = publishedWrapper(node.get(), 0);
    QVERIFY(unlink(&size.out, input(node.get(), 1)));
    // One ignoreMessage call covers one message, so the second run needs its own. Getting "2"
    // again shows that the size outlives the unlinking of its source.
    QTest::ignoreMessage(QtDebugMsg, "2");
    run(node.get());
    // The same pointer is expected after both runs: the node keeps its own wrapper instead of
    // making a new one, so receivers of the earlier pointer stay valid.
    QCOMPARE(publishedWrapper(node.get(), 0), own);
    QCOMPARE(own->count(), 2LL);

    // A connected array is passed on itself, whatever size and item hold.
    tstDataSource five(QVariantList{1, 2, 3, 4, 5});
    QVERIFY(link(&five.out, input(node.get(), 0)));
    QVERIFY(link(&size.out, input(node.get(), 1)));
    run(node.get());
    QCOMPARE(publishedWrapper(node.get(), 0), &five.wrapper);
    // The size output follows the connected array, 5, and not the linked size input, which still
    // holds 2.
    QCOMPARE(*published<long long>(node.get(), 1), 5LL);
}

void tst_arrayDataNodes::valueNodeRefusesResetWrapper()
{
    auto node = make("array_data");
    tstIntegerSource size(1);
    QVERIFY(link(&size.out, input(node.get(), 1)));
    QTest::ignoreMessage(QtDebugMsg, "1");
    run(node.get());
    // A default-constructed wrapper has been given no container. The pointer sent to the node is
    // therefore not null, and the node has to look at the wrapper itself to refuse it.
    moxAbstractContainerWrapper reset;
    moxComposerTransmitterVariant source;
    source.setData(&reset);
    QVERIFY(link(&source, input(node.get(), 0)));
    // Started only after the first run, so that messages from creating the node's own array are
    // not compared.
    tstLogCapture capture;
    run(node.get());
    QVERIFY(!publishedWrapper(node.get(), 0));
    // Refusing the input empties the array output only; the size output still reads 1, as after
    // the first run.
    QCOMPARE(*published<long long>(node.get(), 1), 1LL);
    QCOMPARE(logLines(capture), QStringList{"WARN - Input array is not valid. Nothing is done."});
}

void tst_arrayDataNodes::extractor_data()
{
    // A separate flag, because no long long value can stand for an unlinked index. In the "no
    // index" row the 0 is never sent.
    QTest::addColumn<bool>("withIndex");
    QTest::addColumn<long long>("index");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("last") << true << 2LL << QVariant("c") << QStringList();
    // The upper bound is exclusive: with three items the valid indices are 0 to 2, and 3 is
    // already refused. The warning uses the same ">" wording for this case and for negative
    // indices.
    QTest::newRow("count")
        << true << 3LL << invalid
        << QStringList{"WARN - index 3 > size of the input array 3 . Invalid QVariant is returned."};
    QTest::newRow("negative")
        << true << -1LL << invalid
        << QStringList{"WARN - index -1 > size of the input array 3 . Invalid QVariant is returned."};
    QTest::newRow("no index") << false << 0LL << invalid
                              << QStringList{"WARN - Inputs not specified. Invalid QVariant is returned."};
}

void tst_arrayDataNodes::extractor()
{
    QFETCH(bool, withIndex);
    QFETCH(long long, index);
    QFETCH(QVariant, expected);
    QFETCH(QStringList, log);
    auto node = make("array_data_extractor");
    tstDataSource source(QVariantList{"a", "b", "c"});
    tstIntegerSource at(index);
    QVERIFY(link(&source.out, input(node.get(), 0)));
    if (withIndex)
        QVERIFY(link(&at.out, input(node.get(), 1)));
    tstLogCapture capture;
    run(node.get());
    QCOMPARE(output(node.get(), 0)->variant(), expected);
    QCOMPARE(logLines(capture), log);
}

void tst_arrayDataNodes::subArray_data()
{
    QTest::addColumn<QVariantList>("indices");
    QTest::addColumn<QVariantList>("expected");
    QTest::addColumn<QStringList>("log");
    // The number in the warning is the position within the index list, not the index found there.
    // In {2, 0, 9} position 2 holds the bad value 9; in {1, 0, -1} it holds -1. The result keeps
    // its length, and for an array of QVariants the inserted filler is an invalid QVariant.
    const QString warn2 =
        "WARN - index 2 of indices array is greater than the size of the array. Zero is inserted.";
    QTest::newRow("listed") << QVariantList{2, 0, 9} << QVariantList{"c", "a", invalid} << QStringList{warn2};
    QTest::newRow("negative") << QVariantList{1, 0, -1} << QVariantList{"b", "a", invalid}
                              << QStringList{warn2};
    QTest::newRow("empty") << QVariantList() << QVariantList() << QStringList();
}

void tst_arrayDataNodes::subArray()
{
    QFETCH(QVariantList, indices);
    QFETCH(QVariantList, expected);
    QFETCH(QStringList, log);
    auto node = make("array_data_extractor_subarray");
    tstDataSource source(QVariantList{"a", "b", "c"}), list(indices);
    QVERIFY(link(&source.out, input(node.get(), 0)));
    QVERIFY(link(&list.out, input(node.get(), 1)));
    tstLogCapture capture;
    run(node.get());
    QCOMPARE(itemsOf(publishedWrapper(node.get(), 0)), expected);
    QCOMPARE(logLines(capture), log);
    // Extraction copies: the source array must come out unchanged, unlike with the modifiers.
    QCOMPARE(itemsOf(&source.wrapper), (QVariantList{"a", "b", "c"}));
}

void tst_arrayDataNodes::arrayPart_data()
{
    QTest::addColumn<long long>("from");
    QTest::addColumn<QVariant>("length");
    // Tells an empty part from a refusal. Both give an empty list through itemsOf(), but a refusal
    // publishes no wrapper.
    QTest::addColumn<bool>("published");
    QTest::addColumn<QVariantList>("expected");
    QTest::addColumn<QStringList>("log");
    // A length that runs past the end is cut, not refused: from 1 in four items leaves three, so
    // 10 becomes 3 and gives b, c, d.
    QTest::newRow("length 10") << 1LL << QVariant(10LL) << true << QVariantList{"b", "c", "d"}
                               << QStringList();
    // An unlinked length counts as zero: an empty array is published and nothing is logged.
    QTest::newRow("no length") << 1LL << QVariant() << true << QVariantList() << QStringList();
    // A start equal to the count is refused even though it would give an empty part; the last
    // valid start here is 3.
    QTest::newRow("from count") << 4LL << QVariant(1LL) << false << QVariantList()
                                << QStringList{
                                       "WARN - Starting value from is greater than array size: 4 >= 4"};
    QTest::newRow("negative from") << -1LL << QVariant(1LL) << false << QVariantList()
                                   << QStringList{
                                          "WARN - Starting value from is greater than array size: -1 >= 4"};
    QTest::newRow("negative length") << 0LL << QVariant(-1LL) << false << QVariantList()
                                     << QStringList{"WARN - Length value is negative: -1 < 0"};
}

void tst_arrayDataNodes::arrayPart()
{
    QFETCH(long long, from);
    QFETCH(QVariant, length);
    QFETCH(bool, published);
    QFETCH(QVariantList, expected);
    QFETCH(QStringList, log);
    auto node = make("array_data_extractor_array_part");
    tstDataSource source(QVariantList{"a", "b", "c", "d"});
    tstIntegerSource fromSource(from), lengthSource(length.toLongLong());
    QVERIFY(link(&source.out, input(node.get(), 0)));
    QVERIFY(link(&fromSource.out, input(node.get(), 1)));
    if (length.isValid())
        QVERIFY(link(&lengthSource.out, input(node.get(), 2)));
    tstLogCapture capture;
    run(node.get());
    moxAbstractContainerWrapper *out = publishedWrapper(node.get(), 0);
    QCOMPARE(bool(out), published);
    QCOMPARE(itemsOf(out), expected);
    QCOMPARE(logLines(capture), log);
}

// The result is made once, of the first input's kind, and refilled from a second kind.
void tst_arrayDataNodes::extractingNodesRefillFromAnotherKind()
{
    for (const QString type : {"array_data_extractor_subarray", "array_data_extractor_array_part"}) {
        auto node = make(type);
        tstArraySource reals(tstReals{1.5, 2.5, 3.5});
        tstDataSource indices(QVariantList{2, 0});
        tstIntegerSource from(1), length(2);
        QVERIFY(link(&reals.out, input(node.get(), 0)));
        if (type.endsWith("subarray")) {
            QVERIFY(link(&indices.out, input(node.get(), 1)));
        } else {
            QVERIFY(link(&from.out, input(node.get(), 1)));
            QVERIFY(link(&length.out, input(node.get(), 2)));
        }
        run(node.get());
        moxAbstractContainerWrapper *result = publishedWrapper(node.get(), 0);
        QVERIFY(result);
        // The kind is compared with that of a temporary wrapper over no container, which works
        // because the identifier depends on the wrapped type and not on the data.
        QCOMPARE(result->identifier(), moxContainerVectorWrapper<double>(nullptr).identifier());
        // Indices 2 and 0 pick 3.5 and 1.5 in that order; a start of 1 with length 2 gives 2.5 and
        // 3.5.
        QCOMPARE(itemsOf(result),
                 type.endsWith("subarray") ? (QVariantList{3.5, 1.5}) : (QVariantList{2.5, 3.5}));

        tstDataSource words(QVariantList{"7", "8", "9"});
        QVERIFY(unlink(&reals.out, input(node.get(), 0)));
        QVERIFY(link(&words.out, input(node.get(), 0)));
        run(node.get());
        // The result is still the array of doubles made in the first run, so the strings are
        // converted on the way in: "9" and "7" become 9.0 and 7.0 for the indices 2 and 0.
        QCOMPARE(publishedWrapper(node.get(), 0), result);
        QCOMPARE(itemsOf(result),
                 type.endsWith("subarray") ? (QVariantList{9.0, 7.0}) : (QVariantList{8.0, 9.0}));
    }
}

void tst_arrayDataNodes::subArrayRefusesResetWrapper()
{
    auto node = make("array_data_extractor_subarray");
    moxAbstractContainerWrapper reset;
    moxComposerTransmitterVariant source;
    source.setData(&reset);
    tstDataSource indices(QVariantList{0});
    QVERIFY(link(&source, input(node.get(), 0)));
    QVERIFY(link(&indices.out, input(node.get(), 1)));
    tstLogCapture capture;
    run(node.get());
    QVERIFY(!publishedWrapper(node.get(), 0));
    QCOMPARE(logLines(capture), QStringList{"WARN - Input array is not valid. Nothing is done."});

    // A refusal leaves no lasting state: the same node works again once a valid array replaces the
    // bad one.
    tstDataSource valid(QVariantList{"x"});
    QVERIFY(unlink(&source, input(node.get(), 0)));
    QVERIFY(link(&valid.out, input(node.get(), 0)));
    run(node.get());
    QCOMPARE(itemsOf(publishedWrapper(node.get(), 0)), QVariantList{"x"});
}

void tst_arrayDataNodes::modifiers_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariantList>("array");
    QTest::addColumn<QVariant>("index");
    QTest::addColumn<QVariantList>("expected");
    QTest::addColumn<QStringList>("log");
    const QStringList range{"WARN - index > size of the vector. Same array is returned."};
    const QVariantList ab{"a", "b"};
    QTest::newRow("insert 0") << "array_data_insert" << ab << QVariant(0LL) << QVariantList{"x", "a", "b"}
                              << QStringList();
    QTest::newRow("set 1") << "array_data_set" << ab << QVariant(1LL) << QVariantList{"a", "x"}
                           << QStringList();
    // A second type name accepted by the factory; the node it gives overwrites the item at the
    // index, as array_data_set does.
    QTest::newRow("replace alias") << "array_data_replace" << ab << QVariant(0LL) << QVariantList{"x", "b"}
                                   << QStringList();
    // Inserting at the count is refused, so adding behind the last item is left to the append
    // node. The array stays as it was and is still published.
    QTest::newRow("insert at count") << "array_data_insert" << ab << QVariant(2LL) << ab << range;
    QTest::newRow("set at count") << "array_data_set" << ab << QVariant(2LL) << ab << range;
    QTest::newRow("set negative") << "array_data_set" << ab << QVariant(-1LL) << ab << range;
    // The append and prepend nodes have no index input, so the index column stays invalid and is
    // not connected.
    QTest::newRow("append to empty") << "array_data_append" << QVariantList() << QVariant()
                                     << QVariantList{"x"} << QStringList();
    QTest::newRow("prepend") << "array_data_prepend" << ab << QVariant() << QVariantList{"x", "a", "b"}
                             << QStringList();
}

void tst_arrayDataNodes::modifiers()
{
    QFETCH(QString, type);
    QFETCH(QVariantList, array);
    QFETCH(QVariant, index);
    QFETCH(QVariantList, expected);
    QFETCH(QStringList, log);
    auto node = make(type);
    tstDataSource source(array);
    tstValueSource indexSource(index), item(QStringLiteral("x"));
    QVERIFY(link(&source.out, input(node.get(), 0)));
    // Three receivers mean array, index and item; append and prepend have only array and item,
    // which moves the item input from 2 to 1.
    const bool indexed = node->receivers().count() == 3;
    if (indexed)
        connectValue(indexSource, node.get(), 1);
    connectValue(item, node.get(), indexed ? 2 : 1);
    tstLogCapture capture;
    run(node.get());
    QCOMPARE(logLines(capture), log);
    // The modifiers work in place and pass on the wrapper they received, so the upstream array
    // itself changes. This holds for the refused indices too, where the contents stay equal to the
    // input.
    QCOMPARE(publishedWrapper(node.get(), 0), &source.wrapper);
    QCOMPARE(itemsOf(&source.wrapper), expected);

    // Without its item the node does nothing and empties its output.
    QVERIFY(unlink(&item.out, input(node.get(), indexed ? 2 : 1)));
    // A new capture, so that the first run's lines do not enter the second comparison.
    tstLogCapture second;
    run(node.get());
    QVERIFY(!publishedWrapper(node.get(), 0));
    QCOMPARE(logLines(second), QStringList{"WARN - Inputs not specified. Nothing is done"});
}

// Any wrapped container: an array of reals, items converted from the QVariant.
void tst_arrayDataNodes::modifiersOverRealArray()
{
    auto node = make("array_data_set");
    tstArraySource reals(tstReals{1, 2});
    tstValueSource index(1LL), item(7.5);
    QVERIFY(link(&reals.out, input(node.get(), 0)));
    connectValue(index, node.get(), 1);
    connectValue(item, node.get(), 2);
    run(node.get());
    // Reads the source array directly and not through the published wrapper, which proves that 7.5
    // was written into the upstream container as a real.
    QCOMPARE(realsOf(&reals.array), (tstReals{1, 7.5}));
    QVERIFY(publishedWrapper(node.get(), 0));
}

// Generates main(), which creates the application object and runs the slots. The moc output is
// included below it because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(tst_arrayDataNodes)
#include "tst_arrayDataNodes.moc"
