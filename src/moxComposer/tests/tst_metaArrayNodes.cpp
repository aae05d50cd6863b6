// The meta-array nodes: references to scalar arrays and copies of 3D-vector arrays, collected,
// extracted and written, with the silent guards of these nodes.

#include "arrayFixtures.h"

#include <moxComposer/moxComposerFactory>

#include <QtTest>

// Lists pointers, so a later change to a source array shows through the list, and a listed array
// has to outlive its entry. tstMetaVector3D below holds whole arrays by value instead.
typedef moxContainerVector<moxContainerVector<double> *> tstMetaScalar;
typedef moxContainerVector<moxContainerVector<moxVector3D<double>>> tstMetaVector3D;

class tst_metaArrayNodes : public QObject
{
    Q_OBJECT

private:
    // Wraps the factory's raw pointer, so the caller owns the node. An unknown type ends the whole
    // program through qFatal, since QVERIFY returns without a value and cannot be used in a
    // function that has to return one.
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
    void valueNodeEmptiesTheSameArray();
    void appendListsReferences();
    void extractorGivesTheArrayItself();
    void extractorGuards_data();
    void extractorGuards();
    void replaceWritesEveryArray();
    void replaceGuards_data();
    void replaceGuards();
    void vector3DArraysHoldCopies();
    void vector3DExtractorGuards();
    void unconnectedInputLeavesOutput();
};

// The last label of each list belongs to no port. It is the label expected for the index one past
// the last port, so each list is one longer than the port count.
void tst_metaArrayNodes::labels_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");
    QTest::newRow("scalar") << "meta_scalar_array"
                            << "Meta Scalar Array" << QStringList{"port"} << QStringList{"arrays", "port"};
    QTest::newRow("scalar append") << "meta_scalar_array_append"
                                   << "Meta Scalar Array Append" << QStringList{"arrays", "array", "input"}
                                   << QStringList{"arrays", "output"};
    QTest::newRow("scalar extractor")
        << "meta_scalar_array_extractor"
        << "Meta Scalar Array Extractor" << QStringList{"arrays", "index", "input"}
        << QStringList{"array", "output"};
    QTest::newRow("scalar replace") << "meta_scalar_array_replace"
                                    << "Meta Scalar Array Replace"
                                    << QStringList{"arrays", "vector", "index", "input"}
                                    << QStringList{"arrays", "output"};
    QTest::newRow("3D") << "meta_vector3D_array"
                        << "Meta Vector3D Array" << QStringList{"port"} << QStringList{"arrays", "port"};
    QTest::newRow("3D append") << "meta_vector3D_array_append"
                               << "Meta Vector3D Array Append" << QStringList{"arrays", "array", "input"}
                               << QStringList{"arrays", "output"};
    QTest::newRow("3D extractor") << "meta_vector3D_array_extractor"
                                  << "Meta Vector3D Array Extractor"
                                  << QStringList{"arrays", "index", "input"}
                                  << QStringList{"array", "output"};
}

void tst_metaArrayNodes::labels()
{
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    auto node = make(type);
    QCOMPARE(node->type(), type);
    QCOMPARE(node->titleHint(), title);
    // For "meta_scalar_array_append" three input labels are listed for two receivers: "arrays" and
    // "array" are ports 0 and 1, and "input" is what index 2 answers.
    QCOMPARE(node->receivers().count(), inputs.count() - 1);
    QCOMPARE(node->emitters().count(), outputs.count() - 1);
    // Runs over the whole list, so the final step asks for a label past the last port and checks
    // the fallback as well.
    for (int i = 0; i < inputs.count(); ++i)
        QCOMPARE(node->inputLabelHint(i), inputs.at(i));
    for (int i = 0; i < outputs.count(); ++i)
        QCOMPARE(node->outputLabelHint(i), outputs.at(i));
}

void tst_metaArrayNodes::valueNodeEmptiesTheSameArray()
{
    auto meta = make("meta_scalar_array");
    auto append = make("meta_scalar_array_append");
    tstArraySource array(tstReals{1});
    // Taken before any run: the list has to exist as soon as the node is made, and its address has
    // to stay the same from then on.
    tstMetaScalar *own = publishedArray<moxContainerVector<double> *>(meta.get(), 0);
    QVERIFY(own);
    QVERIFY(link(output(meta.get(), 0), input(append.get(), 0)));
    QVERIFY(link(&array.out, input(append.get(), 1)));
    tstLogCapture capture;
    // The second round is the real check. If the value node did not empty its list on each run,
    // the entry from round one would remain and the count after the second append would be 2.
    for (int round = 0; round < 2; ++round) {
        run(meta.get());
        QCOMPARE(publishedArray<moxContainerVector<double> *>(meta.get(), 0), own);
        QCOMPARE(own->count(), 0LL);
        // The append node writes into the list of the meta node and not into one of its own, so
        // the new entry shows up through own.
        run(append.get());
        QCOMPARE(own->count(), 1LL);
    }
    QCOMPARE(logLines(capture), QStringList());
}

void tst_metaArrayNodes::appendListsReferences()
{
    auto meta = make("meta_scalar_array");
    auto first = make("meta_scalar_array_append");
    auto second = make("meta_scalar_array_append");
    tstArraySource array(tstReals{1, 2});
    QVERIFY(link(output(meta.get(), 0), input(first.get(), 0)));
    QVERIFY(link(&array.out, input(first.get(), 1)));
    QVERIFY(link(output(first.get(), 0), input(second.get(), 0)));
    QVERIFY(link(&array.out, input(second.get(), 1)));
    // Both array inputs are set to NoCopy, and the checks below expect the address of the source's
    // own array in both entries.
    for (moxComposerTransmitter *port : {input(first.get(), 1), input(second.get(), 1)})
        port->setDataTransmission(moxComposerTransmitter::NoCopy);
    // The nodes are run by hand in link order. The meta node has to come first, because its run
    // empties the list that both appends then extend.
    run(meta.get());
    run(first.get());
    run(second.get());
    tstMetaScalar *own = publishedArray<moxContainerVector<double> *>(meta.get(), 0);
    QCOMPARE(publishedArray<moxContainerVector<double> *>(second.get(), 0), own);
    // The same array is appended twice and both entries stay: the list does not drop duplicates.
    QCOMPARE(own->count(), 2LL);
    QCOMPARE(own->at(0), &array.array);
    QCOMPARE(own->at(1), &array.array);
    // Written after all the runs. The new value can be read through the list without another run
    // because the entry is a pointer.
    array.array[0] = 9;
    QCOMPARE(own->at(1)->at(0), 9.0);
}

void tst_metaArrayNodes::extractorGivesTheArrayItself()
{
    auto meta = make("meta_scalar_array");
    auto append = make("meta_scalar_array_append");
    auto extract = make("meta_scalar_array_extractor");
    auto set = make("array_scalar_set");
    tstArraySource array(tstReals{1, 2});
    tstIntegerSource zero(0);
    // The position inside the array for the set node. The extractor's own index is zero above, the
    // position of the array within the meta array.
    tstValueSource index(1LL), value(5.0);
    QVERIFY(link(output(meta.get(), 0), input(append.get(), 0)));
    QVERIFY(link(&array.out, input(append.get(), 1)));
    QVERIFY(link(output(append.get(), 0), input(extract.get(), 0)));
    QVERIFY(link(&zero.out, input(extract.get(), 1)));
    QVERIFY(link(output(extract.get(), 0), input(set.get(), 0)));
    connectValue(index, set.get(), 1);
    connectValue(value, set.get(), 2);
    run(meta.get());
    run(append.get());
    run(extract.get());
    // Same address, not just equal content. This is what lets the set node downstream edit the
    // original array.
    QCOMPARE(publishedArray<double>(extract.get(), 0), &array.array);
    run(set.get());
    // The set node wrote 5 at position 1 of the extracted array, and reading through the append
    // node's list shows {1, 5}, so there was no copy anywhere on the way.
    QCOMPARE(realsOf(publishedArray<moxContainerVector<double> *>(append.get(), 0)->at(0)), (tstReals{1, 5}));
}

// The list has two entries, so 2 is the first position past the end. The huge value, 2 to the
// power of 40, has 32 zero low bits: cut to 32 bits it would become 0, a valid position.
void tst_metaArrayNodes::extractorGuards_data()
{
    QTest::addColumn<long long>("index");
    QTest::newRow("count") << 2LL;
    QTest::newRow("negative") << -1LL;
    QTest::newRow("huge") << (1LL << 40);
}

// A position outside the meta array writes nothing, logs nothing and empties the output.
void tst_metaArrayNodes::extractorGuards()
{
    QFETCH(long long, index);
    auto extract = make("meta_scalar_array_extractor");
    tstArraySource a(tstReals{1}), b(tstReals{2});
    tstMetaScalar meta;
    meta.append(&a.array);
    meta.append(&b.array);
    moxComposerTransmitterEmitterVector<moxContainerVector<double> *> source;
    source.setData(&meta);
    // Position 1 is valid. The first run therefore fills the output, and the guarded run has
    // something to empty.
    tstIntegerSource at(1);
    QVERIFY(link(&source, input(extract.get(), 0)));
    QVERIFY(link(&at.out, input(extract.get(), 1)));
    run(extract.get());
    QCOMPARE(publishedArray<double>(extract.get(), 0), &b.array);
    // Changed in place: the link stays, and the next run reads the new index from the same source.
    at.value = index;
    tstLogCapture capture;
    run(extract.get());
    QVERIFY(!publishedArray<double>(extract.get(), 0));
    QCOMPARE(logLines(capture), QStringList());
}

// Item k of "vector" goes to position index of the k-th listed array. With index 1 and {9, 8}, the
// first array becomes {1, 9} and the second {3, 8}.
void tst_metaArrayNodes::replaceWritesEveryArray()
{
    auto replace = make("meta_scalar_array_replace");
    tstArraySource a(tstReals{1, 2}), b(tstReals{3, 4});
    tstMetaScalar meta;
    meta.append(&a.array);
    meta.append(&b.array);
    moxComposerTransmitterEmitterVector<moxContainerVector<double> *> source;
    source.setData(&meta);
    moxVector<double> vector(2);
    vector[0] = 9;
    vector[1] = 8;
    moxComposerTransmitterEmitter<moxVector<double>> vectorSource;
    vectorSource.setData(&vector);
    tstIntegerSource index(1);
    QVERIFY(link(&source, input(replace.get(), 0)));
    QVERIFY(link(&vectorSource, input(replace.get(), 1)));
    QVERIFY(link(&index.out, input(replace.get(), 2)));
    run(replace.get());
    QCOMPARE(realsOf(&a.array), (tstReals{1, 9}));
    QCOMPARE(realsOf(&b.array), (tstReals{3, 8}));
    // The node passes on the list it was given, so nodes further down work on the same arrays.
    QCOMPARE(publishedArray<moxContainerVector<double> *>(replace.get(), 0), &meta);
}

void tst_metaArrayNodes::replaceGuards_data()
{
    QTest::addColumn<tstReals>("second"); // the second listed array
    QTest::addColumn<int>("values");      // items of "vector"
    QTest::addColumn<long long>("index");
    // One value for two arrays: the vector has to cover each listed array.
    QTest::newRow("short vector") << tstReals{3, 4} << 1 << 0LL;
    // Position 1 exists in the first array {1, 2} but not in the second {3}. The first array must
    // stay unchanged too, so all the arrays have to be checked before any is written.
    QTest::newRow("outside the second array") << tstReals{3} << 2 << 1LL;
    QTest::newRow("negative") << tstReals{3, 4} << 2 << -1LL;
}

void tst_metaArrayNodes::replaceGuards()
{
    QFETCH(tstReals, second);
    QFETCH(int, values);
    QFETCH(long long, index);
    auto replace = make("meta_scalar_array_replace");
    tstArraySource a(tstReals{1, 2}), b(second);
    tstMetaScalar meta;
    meta.append(&a.array);
    meta.append(&b.array);
    moxComposerTransmitterEmitterVector<moxContainerVector<double> *> source;
    source.setData(&meta);
    // The items are not assigned, because only their count matters to the guards and no write is
    // expected.
    moxVector<double> vector(values);
    moxComposerTransmitterEmitter<moxVector<double>> vectorSource;
    vectorSource.setData(&vector);
    tstIntegerSource at(index);
    QVERIFY(link(&source, input(replace.get(), 0)));
    QVERIFY(link(&vectorSource, input(replace.get(), 1)));
    QVERIFY(link(&at.out, input(replace.get(), 2)));
    tstLogCapture capture;
    run(replace.get());
    // A refused replace publishes nothing, whereas a successful one publishes the list.
    QVERIFY(!publishedArray<moxContainerVector<double> *>(replace.get(), 0));
    QCOMPARE(realsOf(&a.array), (tstReals{1, 2}));
    QCOMPARE(realsOf(&b.array), second);
    QCOMPARE(logLines(capture), QStringList());
}

void tst_metaArrayNodes::vector3DArraysHoldCopies()
{
    auto meta = make("meta_vector3D_array");
    auto append = make("meta_vector3D_array_append");
    auto extract = make("meta_vector3D_array_extractor");
    moxContainerVector<moxVector3D<double>> points;
    points.append(moxVector3D<double>(1, 2, 3));
    moxComposerTransmitterEmitterVector<moxVector3D<double>> pointsSource;
    pointsSource.setData(&points);
    // The 3D extractor's index is a 32-bit integer, fed from a variant that points at one.
    int position = 0;
    tstValueSource index;
    index.out.setData<int>(&position);
    QVERIFY(link(output(meta.get(), 0), input(append.get(), 0)));
    QVERIFY(link(&pointsSource, input(append.get(), 1)));
    QVERIFY(link(output(append.get(), 0), input(extract.get(), 0)));
    QVERIFY(link(&index.out, input(extract.get(), 1)));
    run(meta.get());
    run(append.get());
    // Changes the source after the append has run. The listed array still has 1 as its first
    // coordinate, which shows that it is a copy.
    points[0] = moxVector3D<double>(7, 7, 7);
    tstMetaVector3D *own = publishedArray<moxContainerVector<moxVector3D<double>>>(meta.get(), 0);
    QCOMPARE(own->count(), 1LL);
    QCOMPARE(own->at(0).at(0)[0], 1.0);
    run(extract.get());
    moxContainerVector<moxVector3D<double>> *copy = publishedArray<moxVector3D<double>>(extract.get(), 0);
    // Three separate arrays are expected: the source, the copy in the list and the copy held by
    // the extractor.
    QVERIFY(copy && copy != &points && copy != &own->at(0));
    QCOMPARE(copy->at(0)[2], 3.0);
    // Emptying the list destroys the array stored in it. A pointer into the list would dangle
    // here, so the extractor needs a copy of its own.
    run(meta.get());
    QCOMPARE(own->count(), 0LL);
    QCOMPARE(copy->at(0)[2], 3.0); // the extractor's own copy outlives the emptied list
}

void tst_metaArrayNodes::vector3DExtractorGuards()
{
    auto meta = make("meta_vector3D_array");
    auto extract = make("meta_vector3D_array_extractor");
    int position = 0;
    tstValueSource index;
    index.out.setData<int>(&position);
    // The extractor is linked straight to the value node with no append between them, so the list
    // it sees stays empty and even position 0 is out of range.
    QVERIFY(link(output(meta.get(), 0), input(extract.get(), 0)));
    QVERIFY(link(&index.out, input(extract.get(), 1)));
    run(meta.get());
    tstLogCapture capture;
    run(extract.get()); // position 0 of an empty list
    QVERIFY(!publishedArray<moxVector3D<double>>(extract.get(), 0));
    QCOMPARE(logLines(capture), QStringList());
}

// An input missing, or a source that carries nothing, ends the run silently with the output kept.
void tst_metaArrayNodes::unconnectedInputLeavesOutput()
{
    auto meta = make("meta_scalar_array");
    auto append = make("meta_scalar_array_append");
    tstArraySource array(tstReals{1});
    QVERIFY(link(output(meta.get(), 0), input(append.get(), 0)));
    QVERIFY(link(&array.out, input(append.get(), 1)));
    run(meta.get());
    run(append.get());
    // The later runs leave the meta node out, because its run would empty the list and hide
    // whether the append node had changed it.
    tstMetaScalar *own = publishedArray<moxContainerVector<double> *>(meta.get(), 0);
    QVERIFY(unlink(&array.out, input(append.get(), 1)));
    // Linked but given no data, so the input is connected and still carries no array. This is a
    // separate case from the unlinked input above.
    moxComposerTransmitterEmitterVector<double> empty;
    tstLogCapture capture;
    run(append.get());
    QCOMPARE(publishedArray<moxContainerVector<double> *>(append.get(), 0), own);
    QVERIFY(link(&empty, input(append.get(), 1)));
    run(append.get());
    QCOMPARE(publishedArray<moxContainerVector<double> *>(append.get(), 0), own);
    // The single entry comes from the first run; neither of the two incomplete runs added one.
    QCOMPARE(own->count(), 1LL);
    QCOMPARE(logLines(capture), QStringList());
}

QTEST_MAIN(tst_metaArrayNodes)
#include "tst_metaArrayNodes.moc"
