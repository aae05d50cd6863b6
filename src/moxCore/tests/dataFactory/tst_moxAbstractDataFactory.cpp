/*
 * Drives the shared data factory and the objects it makes through creation, reading, writing,
 * conversion, serialization, priorities and shutdown. initTestCase() enters the fixture types and
 * plug-ins once, and the tests then run in declaration order on that one factory, so their places
 * matter: the first needs an unused name counter and the last deletes the factory. Fixture
 * plug-ins note their work in calls(), which init() empties before a test, so a test can compare
 * which plug-ins were tried and in what order. Objects released to a count of 0 stay alive until
 * processDeletions() runs.
 */
#include "../moxCoreLogCapture.h"
#include "dataFixtures.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

moxAbstractData *createGrid()
{
    return new tstGridData;
}
// Makes a different class than createGrid(), so a second registration that replaced the first
// would show up as a failed cast to tstGridData in registrationAndCounts().
moxAbstractData *createOtherGrid()
{
    return new tstMeshData;
}
moxAbstractData *createPoint()
{
    return new tstPointData;
}
moxAbstractData *createMesh()
{
    return new tstMeshData;
}
// R1 is the reader that turns a file down: with R1 and R2 enabled, read() asks R1 first and then
// has to go on to R2.
moxAbstractDataReader *createR1()
{
    return new tstReader("R1", false);
}
moxAbstractDataReader *createR2()
{
    return new tstReader("R2", true);
}
moxAbstractDataReader *createR3()
{
    return new tstReader("R3", true);
}
moxAbstractDataReader *createLonely()
{
    return new tstLonelyReader;
}
moxAbstractDataWriter *createW1()
{
    return new tstWriter("W1", false);
}
moxAbstractDataWriter *createW2()
{
    return new tstWriter("W2", true);
}
moxAbstractDataConverter *createToMesh()
{
    return new tstConverter("toMesh", "tstMesh");
}
// Shares its source type with toMesh but names another output type, so convert("tstMesh") has to
// pass over it.
moxAbstractDataConverter *createToOther()
{
    return new tstConverter("toOther", "tstOther");
}
moxAbstractDataSerializer *createPointSerializer()
{
    return new tstPointSerializer;
}
moxAbstractDataDeserializer *createPointDeserializer()
{
    return new tstPointDeserializer;
}
// Registered under two names, failA and failB, which both sort before pointDeserializer and are
// therefore tried ahead of it.
moxAbstractDataDeserializer *createFailing()
{
    return new tstFailingDeserializer;
}

// Collects what goes through Qt's own debug stream.
QStringList qtMessages;
// qInstallMessageHandler() takes a plain function pointer, which cannot carry state, so the texts
// go into the list above. Message type and context are dropped.
void collectQtMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    qtMessages << message;
}

// deleteLater() only posts an event. Sending the posted DeferredDelete events by hand, for any
// receiver, makes the moment of deletion exact, so a test can check an object both before and
// after it.
void processDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_moxAbstractDataFactory : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Path of the sample file that initTestCase() writes; it lies in dir and so lasts as long as
    // the test object.
    QString gridFile;

    // Asks for the instance on each call instead of keeping a pointer, because the last test has
    // the factory deleted and then needs the new one.
    moxAbstractDataFactory *factory() { return moxAbstractDataFactory::instance(); }

private slots:
    // Runs once before the first test. A registration returns true only while its name is free
    // within its kind, and what is entered here stays for the whole run, so a name added or
    // renamed here also changes the lists expected further down.
    void initTestCase()
    {
        // The third argument enters the type under an interface name. tstGrid and tstMesh share
        // "iGrid" while tstPoint has none, which implementationsPerInterface() relies on.
        QVERIFY(factory()->registerDataType("tstGrid", createGrid, "iGrid"));
        QVERIFY(factory()->registerDataType("tstPoint", createPoint));
        QVERIFY(factory()->registerDataType("tstMesh", createMesh, "iGrid"));
        QVERIFY(factory()->registerDataReaderType("R1", {"tstGrid"}, createR1));
        QVERIFY(factory()->registerDataReaderType("R2", {"tstGrid"}, createR2));
        QVERIFY(factory()->registerDataReaderType("R3", {"tstGrid"}, createR3));
        // An empty list of handled types is accepted: the reader can be made by name but is
        // attached to no data object.
        QVERIFY(factory()->registerDataReaderType("lonely", {}, createLonely));
        QVERIFY(factory()->registerDataWriterType("W1", {"tstGrid"}, createW1));
        QVERIFY(factory()->registerDataWriterType("W2", {"tstGrid"}, createW2));
        QVERIFY(factory()->registerDataConverterType("toMesh", {"tstGrid"}, "tstMesh", createToMesh));
        // The output type is just a name at this point: no data type "tstOther" is registered
        // here, and the converter is accepted all the same.
        QVERIFY(factory()->registerDataConverterType("toOther", {"tstGrid"}, "tstOther", createToOther));
        QVERIFY(factory()->registerDataSerializerType("pointSerializer", {"tstPoint"}, createPointSerializer));
        QVERIFY(factory()->registerDataDeserializerType("pointDeserializer", {"tstPoint"}, createPointDeserializer));
        QVERIFY(factory()->registerDataDeserializerType("failA", {"tstPoint"}, createFailing));
        QVERIFY(factory()->registerDataDeserializerType("failB", {"tstPoint"}, createFailing));

        gridFile = dir.filePath("grid.txt");
        QFile file(gridFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile destructor closes the file when this function ends, so the line is on disk
        // before the first test reads it.
        file.write("x 0 1 11\n");
    }

    // Qt Test calls this before each test function, so calls() holds just what the current test
    // caused.
    void init() { calls().clear(); }

    // First test: the shared counter starts at 0 with the first data object of the run.
    void namesRunOnAcrossTypes()
    {
        QSignalSpy created(factory(), &moxAbstractDataFactory::created);
        std::unique_ptr<moxAbstractData> a(factory()->create("tstGrid"));
        std::unique_ptr<moxAbstractData> b(factory()->create("tstPoint"));
        // An unknown type gives null, uses up no number and emits no signal: the next object is
        // still number 2, and the spy ends at 3 for four calls.
        QVERIFY(!factory()->create("tstUnknown"));
        std::unique_ptr<moxAbstractData> c(factory()->create("tstGrid"));
        // The name is the class name plus the shared counter, not the registered type name:
        // "tstGrid" gives tstGridData0, then "tstPoint" gives tstPointData1.
        QCOMPARE(a->name(), QString("tstGridData0"));
        QCOMPARE(b->name(), QString("tstPointData1"));
        QCOMPARE(c->name(), QString("tstGridData2"));
        QCOMPARE(created.count(), 3);
        // Second emission, second argument: the signal carries the registered type name there.
        QCOMPARE(created.at(1).at(1).toString(), QString("tstPoint"));
        QCOMPARE(a->count(), 0);
        QVERIFY(!a->parent());
    }

    void pluginsAreAttachedToNewObjects()
    {
        std::unique_ptr<moxAbstractData> grid(factory()->create("tstGrid"));
        // Readers and writers are entered disabled: nothing is tried.
        QVERIFY(!grid->read(gridFile));
        QVERIFY(!grid->write(dir.filePath("out.txt")));
        QVERIFY(calls().isEmpty());
        // A plug-in that is attached but disabled is not handed out. The same call succeeds below
        // once R1 is enabled.
        QVERIFY(!grid->reader("R1"));
        QVERIFY(!grid->writer("W2"));
        // Converters are entered enabled.
        std::unique_ptr<moxAbstractDataConverter> converter(grid->converter("toMesh"));
        QVERIFY(converter);
        QVERIFY(!converter->data());
        // pointSerializer was registered for tstPoint only, so a grid does not have it.
        QVERIFY(!grid->serializer("pointSerializer"));

        grid->enableReader("R1");
        std::unique_ptr<moxAbstractDataReader> reader(grid->reader("R1"));
        QVERIFY(reader);
        QCOMPARE(reader->count(), 0);
        // Enabling is kept by the data object for the plug-in's name. The reader handed out does
        // not carry it and still reports itself as disabled.
        QVERIFY(!reader->enabled());

        // A plug-in that handles nothing is never attached but is still made by name.
        moxCoreLogCapture capture;
        // Enabling a name that is not attached leaves one Debug line, which is why the capture has
        // to exist before this call.
        grid->enableReader("lonely");
        QCOMPARE(capture.messages(), QStringList{"DEBUG - \"tstGrid\"  has no such reader:  \"lonely\" "});
        std::unique_ptr<moxAbstractDataReader> lonely(factory()->reader("lonely"));
        QVERIFY(lonely);
        QCOMPARE(factory()->countReaders("lonely"), 1);
        QCOMPARE(factory()->countReaders("R9"), 0);
        QVERIFY(!factory()->reader("R9"));
    }

    void readTriesEnabledReadersInNameOrder()
    {
        moxSmartPointer<moxAbstractData> grid = factory()->createSmartPointer("tstGrid");
        QCOMPARE(grid->count(), 1);
        // Enabled in reverse, so that the order R1, R2 seen in calls() can only come from the
        // names and not from the order of enabling.
        grid->enableReader("R2");
        grid->enableReader("R1");
        QVERIFY(grid->read(gridFile));
        QCOMPARE(calls(), (QStringList{"R1:" + gridFile, "R2:" + gridFile}));
        QCOMPARE(qobject_cast<tstGridData *>(grid.data())->text, QString("x 0 1 11\n"));
        QCOMPARE(grid->path(), gridFile);
        QCOMPARE(grid->paths(), QStringList{gridFile});
        // Reading leaves the count as it was: the one reference is still that of the smart
        // pointer.
        QCOMPARE(grid->count(), 1);

        // Reading the same file again changes neither the path nor the paths.
        QVERIFY(grid->read(gridFile));
        QCOMPARE(grid->paths(), QStringList{gridFile});

        // A second file joins the paths only; a failed read records nothing.
        const QString second = dir.filePath("second.txt");
        QFile::copy(gridFile, second);
        QVERIFY(grid->read(second));
        QCOMPARE(grid->path(), gridFile);
        QCOMPARE(grid->paths(), (QStringList{gridFile, second}));
        // Only R1 is left enabled now, and it turns files down, so the read fails and the paths
        // stay at two.
        grid->disableReader("R2");
        QVERIFY(!grid->read(dir.filePath("third.txt")));
        QCOMPARE(grid->paths().size(), 2);
    }

    void readOfAListRecordsEveryFileOnce()
    {
        std::unique_ptr<moxAbstractData> grid(factory()->create("tstGrid"));
        grid->enableReader("R3");
        // The list goes to the reader in one call, shown joined as "a,b,a". The repeated "a" is
        // recorded once, and the later list b, c adds only c, giving a, b, c.
        QVERIFY(grid->read(QStringList{"a", "b", "a"}));
        QCOMPARE(calls(), QStringList{"R3:a,b,a"});
        // Reading a list fills paths() but leaves path() empty, unlike the read of a single file.
        QVERIFY(grid->path().isEmpty());
        QCOMPARE(grid->paths(), (QStringList{"a", "b"}));
        QVERIFY(grid->read(QStringList{"b", "c"}));
        QCOMPARE(grid->paths(), (QStringList{"a", "b", "c"}));
    }

    // A new object has a count of 0; reading it must not delete it under its caller.
    void createThenReadKeepsTheObjectAlive()
    {
        // QPointer does not own the object; it turns null if the object is deleted, which is what
        // this test watches for.
        QPointer<moxAbstractData> grid = factory()->create("tstGrid");
        QCOMPARE(grid->count(), 0);
        grid->enableReader("R2");
        grid->enableWriter("W2");
        QVERIFY(grid->read(gridFile));
        // Had read() retained the object and released it back to 0, a deletion would now be
        // pending and would run here.
        processDeletions();
        QVERIFY(grid);
        QCOMPARE(grid->count(), 0);
        QCOMPARE(grid->path(), gridFile);

        QVERIFY(grid->write(dir.filePath("copy.txt")));
        std::unique_ptr<moxAbstractData> mesh(grid->convert("tstMesh"));
        QVERIFY(mesh);
        // The same check for write() and convert(), which must not schedule a deletion of their
        // source either.
        processDeletions();
        QVERIFY(grid);
        QCOMPARE(grid->count(), 0);
        // Nothing holds a reference and nothing else owns the object, so the test has to delete
        // it.
        delete grid.data();
    }

    void aHeldObjectIsDeletedByItsLastRelease()
    {
        QPointer<moxAbstractData> held;
        {
            moxSmartPointer<moxAbstractData> grid = factory()->createSmartPointer("tstGrid");
            held = grid.data();
            grid->enableReader("R2");
            QVERIFY(grid->read(gridFile));
            QCOMPARE(grid->count(), 1);
        }
        // The smart pointer's release at the end of the scope took the count from 1 to 0, but
        // deletion is deferred, so the object is still there until the events are sent.
        QVERIFY(held);
        processDeletions();
        QVERIFY(!held);
        // For an unknown type the smart pointer holds null instead of failing.
        QVERIFY(!factory()->createSmartPointer("tstUnknown").data());
    }

    void writeTriesEnabledWritersInNameOrder()
    {
        std::unique_ptr<moxAbstractData> grid(factory()->create("tstGrid"));
        qobject_cast<tstGridData *>(grid.get())->text = "written";
        // Enabled in reverse again; W1 comes first by name and declines, then W2 writes the file.
        grid->enableWriter("W2");
        grid->enableWriter("W1");
        const QString out = dir.filePath("written.txt");
        QVERIFY(grid->write(out));
        QCOMPARE(calls(), (QStringList{"W1:" + out, "W2:" + out}));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("written"));
        // Writing does not count as a source of the data: neither path() nor paths() changes.
        QVERIFY(grid->path().isEmpty());
        QVERIFY(grid->paths().isEmpty());
        // A list of files is refused although both writers are enabled and W2 has just written the
        // same file.
        QVERIFY(!grid->write(QStringList{out}));
        QCOMPARE(grid->count(), 0);
    }

    void convertCarriesDeclarationsOnly()
    {
        std::unique_ptr<moxAbstractData> grid(factory()->create("tstGrid"));
        grid->addProperty("mode", QStringList{"a", "b"});
        grid->setProperty("mode", "b");
        grid->addMetaData("tag", QStringList{"x", "y"});

        // toOther cannot make a mesh: its convert() is never called.
        std::unique_ptr<moxAbstractData> mesh(grid->convert("tstMesh"));
        QVERIFY(qobject_cast<tstMeshData *>(mesh.get()));
        QCOMPARE(calls(), QStringList{"toMesh:convert"});
        QCOMPARE(mesh->metadatas("tag"), (QStringList{"x", "y"}));
        QCOMPARE(mesh->propertyValues("mode"), (QStringList{"a", "b"}));
        // The allowed values a and b came across but the chosen value "b" did not. A property
        // without a current value is not listed, hence the empty list.
        QVERIFY(mesh->propertyList().isEmpty());

        QVERIFY(!grid->convert("tstNothing"));
        // toOther is still enabled, but its output is "tstOther", so the request fails without a
        // further call.
        grid->disableConverter("toMesh");
        QVERIFY(!grid->convert("tstMesh"));
        QCOMPARE(calls().size(), 1);
    }

    void serializerRoundTrip()
    {
        std::unique_ptr<moxAbstractData> point(factory()->create("tstPoint"));
        auto *source = qobject_cast<tstPointData *>(point.get());
        source->x = 1.5;
        source->y = -2.25;
        std::unique_ptr<QByteArray> bytes(point->serialize());
        QVERIFY(bytes);
        // Two big-endian doubles of 8 bytes each, x before y: 1.5 is 3ff8000000000000 and -2.25 is
        // c002000000000000. Both values are exact in binary, so the comparisons below need no
        // tolerance. The 16 bytes appear again in "pointDeserializer:16".
        QCOMPARE(bytes->toHex(), QByteArray("3ff8000000000000c002000000000000"));
        QCOMPARE(point->count(), 0);

        // failA and failB come first in name order and each leave one Debug line.
        std::unique_ptr<moxAbstractData> target(factory()->create("tstPoint"));
        moxCoreLogCapture capture;
        // The result is an object of its own next to target, so both are held and freed
        // separately.
        std::unique_ptr<moxAbstractData> copy(target->deserialize(*bytes));
        auto *result = qobject_cast<tstPointData *>(copy.get());
        QVERIFY(result);
        QCOMPARE(result->x, 1.5);
        QCOMPARE(result->y, -2.25);
        QCOMPARE(capture.messages(), (QStringList{"DEBUG - deserializer failed, try another one ... ",
                                                  "DEBUG - deserializer failed, try another one ... "}));
        QCOMPARE(calls(), QStringList{"pointDeserializer:16"});

        target->disableDeserializer("pointDeserializer");
        QVERIFY(!target->deserialize(*bytes));
        // failA and failB are tried again and add two lines to the two already in the capture
        // file, which gives 4.
        QCOMPARE(capture.messages().size(), 4);
    }

    void priorityOrdersOnlyTheLists()
    {
        // Without priorities the lists hold the registered names in name order, including the
        // reader that handles nothing.
        QCOMPARE(factory()->readers(), (QStringList{"R1", "R2", "R3", "lonely"}));
        // Keys are taken in ascending order: 1 gives R3, 2 gives R2, the second R2 at 5 is dropped
        // as a duplicate and Rmissing at 7 as unregistered. R1 and lonely have no priority and
        // fall out of the list. readerPriorities() still returns the map as it was set.
        QMap<int, QString> priorities{{2, "R2"}, {1, "R3"}, {5, "R2"}, {7, "Rmissing"}};
        factory()->setReaderPriorities(priorities);
        QCOMPARE(factory()->readerPriorities(), priorities);
        QCOMPARE(factory()->readers(), (QStringList{"R3", "R2"}));

        factory()->setWriterPriorities({{1, "W2"}});
        QCOMPARE(factory()->writers(), QStringList{"W2"});
        QCOMPARE(factory()->converters(), (QStringList{"toMesh", "toOther"}));
        factory()->setConverterPriorities({{3, "toOther"}, {4, "toMesh"}});
        QCOMPARE(factory()->converters(), (QStringList{"toOther", "toMesh"}));
        QCOMPARE(factory()->serializers(), QStringList{"pointSerializer"});
        QCOMPARE(factory()->deserializers(), (QStringList{"failA", "failB", "pointDeserializer"}));

        // The objects still try their plug-ins in name order.
        std::unique_ptr<moxAbstractData> grid(factory()->create("tstGrid"));
        grid->enableReader("R3");
        grid->enableReader("R2");
        QVERIFY(grid->read(gridFile));
        // R3 has the smaller priority key, yet R2 is tried first and succeeds, so R3 is not
        // reached.
        QCOMPARE(calls(), QStringList{"R2:" + gridFile});

        // The factory is shared with the later tests, so the priorities are taken back; an empty
        // map brings back the full list in name order.
        factory()->setReaderPriorities({});
        factory()->setWriterPriorities({});
        factory()->setConverterPriorities({});
        QCOMPARE(factory()->writers(), (QStringList{"W1", "W2"}));
    }

    void registrationAndCounts()
    {
        QVERIFY(factory()->registerDataType("tstTwice", createGrid));
        // A taken name is refused and the first creator stays in place, whether or not an
        // interface is given. The refused "iOther" leaves no entry either: interfaces() in the
        // next test lists only "iGrid".
        QVERIFY(!factory()->registerDataType("tstTwice", createOtherGrid));
        QVERIFY(!factory()->registerDataType("tstTwice", createOtherGrid, "iOther"));
        std::unique_ptr<moxAbstractData> twice(factory()->create("tstTwice"));
        QVERIFY(qobject_cast<tstGridData *>(twice.get()));
        QCOMPARE(factory()->count("tstTwice"), 1);
        QCOMPARE(factory()->count("tstNothing"), 0);
        QVERIFY(!factory()->registerDataReaderType("R1", {"tstPoint"}, createR3));
        QVERIFY(!factory()->registerDataWriterType("W1", {}, createW2));
        QVERIFY(!factory()->registerDataConverterType("toMesh", {}, "x", createToOther));
        QVERIFY(!factory()->registerDataSerializerType("pointSerializer", {}, createPointSerializer));
        QVERIFY(!factory()->registerDataDeserializerType("failA", {}, createPointDeserializer));
        QCOMPARE(factory()->countWriters("W1"), 1);
        QCOMPARE(factory()->countConverters("toMesh"), 1);
        QCOMPARE(factory()->countSerializers("pointSerializer"), 1);
        QCOMPARE(factory()->countDeserializers("failB"), 1);
        // Names are kept apart by kind: "W1" is known as a writer but not as a deserializer.
        QCOMPARE(factory()->countDeserializers("W1"), 0);
        QVERIFY(factory()->creators().contains("tstTwice"));
    }

    void implementationsPerInterface()
    {
        QCOMPARE(factory()->implementations("iGrid"), (QStringList{"tstMesh", "tstGrid"}));
        // One entry for each type entered under an interface, so the name appears twice.
        QCOMPARE(factory()->interfaces(), (QStringList{"iGrid", "iGrid"}));
        QCOMPARE(factory()->implementations(), (QStringList{"tstGrid", "tstMesh"}));

        qtMessages.clear();
        QtMessageHandler former = qInstallMessageHandler(collectQtMessage);
        const QStringList none = factory()->implementations("iNothing");
        factory()->implementations();
        // The former handler goes back before the first check, because a failing QVERIFY or
        // QCOMPARE returns from the function at once and would leave the collector installed.
        qInstallMessageHandler(former);
        QVERIFY(none.isEmpty());
        // Only the unknown interface causes a message; the call without an argument adds none.
        QCOMPARE(qtMessages, QStringList{"There is no available implementation of  \"iNothing\""});
    }

    void pluginSmartPointersHoldOneReference()
    {
        // Declared outside the block so that they can still be asked after the smart pointers are
        // gone.
        QPointer<moxAbstractDataReader> reader;
        QPointer<moxAbstractDataSerializer> serializer;
        QPointer<moxAbstractDataDeserializer> deserializer;
        {
            moxSmartPointer<moxAbstractDataReader> r = factory()->readerSmartPointer("R1");
            moxSmartPointer<moxAbstractDataSerializer> s = factory()->serializerSmartPointer("pointSerializer");
            moxSmartPointer<moxAbstractDataDeserializer> d = factory()->deserializerSmartPointer("failA");
            reader = r.data();
            serializer = s.data();
            deserializer = d.data();
            QCOMPARE(reader->count(), 1);
            QCOMPARE(serializer->count(), 1);
            QCOMPARE(deserializer->count(), 1);
            // The temporary smart pointer lives until the comparison is done, so its one reference
            // is still counted.
            QCOMPARE(factory()->writerSmartPointer("W1")->count(), 1);
            QCOMPARE(factory()->converterSmartPointer("toMesh")->count(), 1);
            QVERIFY(!factory()->serializerSmartPointer("none").data());
        }
        processDeletions();
        QVERIFY(!reader);
        QVERIFY(!serializer);
        QVERIFY(!deserializer);
    }

    // Runs last: ending the event loop emits aboutToQuit.
    void aboutToQuitDeletesTheFactory()
    {
        QPointer<moxAbstractDataFactory> former = factory();
        // Queued before exec(), so it fires as soon as the loop runs; without it exec() would not
        // return.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(!former);
        // instance() has made a new factory that knows none of the earlier registrations. A test
        // placed after this one would find no types or plug-ins.
        QCOMPARE(factory()->count("tstGrid"), 0);
    }
};

// Supplies a QCoreApplication without a display, which the posted deletions and the last test's
// event loop need.
QTEST_GUILESS_MAIN(tst_moxAbstractDataFactory)
#include "tst_moxAbstractDataFactory.moc"
