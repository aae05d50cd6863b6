/*
 * Pins down what moxAbstractData does by itself, before a subclass or plug-in adds anything: its
 * default virtuals, its plug-in entries, copying, cloning, and its use in QVariant and QDebug.
 * gridData differs from the base only in its identifier, which is enough to make it another type
 * for copying and comparing and to recognise it in log lines. The tests compare whole log lines
 * gathered by moxCoreLogCapture, so the wording, the quotes and the trailing spaces all count.
 */
#include "../moxCoreLogCapture.h"

#include <moxCore/moxAbstractData>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

typedef std::function<void(moxAbstractData &)> dataCall;
// Lets a std::function travel in a QVariant, which the test data table needs for its column.
Q_DECLARE_METATYPE(dataCall)

class gridData : public moxAbstractData
{
    Q_OBJECT

public:
    QString identifier() const override { return QStringLiteral("gridData"); }
};

class tst_moxAbstractData : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a default implementation with the signature it must log. The signature is
    // also the row's name, so the test reads the expected text back from the tag.
    void defaultsLogTheirSignature_data()
    {
        QTest::addColumn<dataCall>("call");
        auto row = [](const char *signature, dataCall call) { QTest::newRow(signature) << call; };
        row("virtual void* moxAbstractData::output()", [](moxAbstractData &d) { QVERIFY(!d.output()); });
        row("virtual void* moxAbstractData::output(int)", [](moxAbstractData &d) { QVERIFY(!d.output(1)); });
        row("virtual void* moxAbstractData::data()", [](moxAbstractData &d) { QVERIFY(!d.data()); });
        row("virtual void* moxAbstractData::data(int)", [](moxAbstractData &d) { QVERIFY(!d.data(1)); });
        row("virtual double moxAbstractData::parameter(int)",
            [](moxAbstractData &d) { QCOMPARE(d.parameter(0), -1.0); });
        row("virtual void moxAbstractData::setParameter(int)", [](moxAbstractData &d) { d.setParameter(1); });
        row("virtual void moxAbstractData::setParameter(int, int)", [](moxAbstractData &d) { d.setParameter(1, 2); });
        // The cast selects the qlonglong overload; a plain 1 would call the int one and log
        // another signature.
        row("virtual void moxAbstractData::setParameter(qlonglong)",
            [](moxAbstractData &d) { d.setParameter(qlonglong(1)); });
        row("virtual void moxAbstractData::setParameter(qlonglong, int)",
            [](moxAbstractData &d) { d.setParameter(qlonglong(1), 2); });
        // The suffix matters in the same way: 1.5f reaches the float overload, 1.5 the double one.
        row("virtual void moxAbstractData::setParameter(float)", [](moxAbstractData &d) { d.setParameter(1.5f); });
        row("virtual void moxAbstractData::setParameter(float, int)",
            [](moxAbstractData &d) { d.setParameter(1.5f, 2); });
        row("virtual void moxAbstractData::setParameter(double)", [](moxAbstractData &d) { d.setParameter(1.5); });
        row("virtual void moxAbstractData::setParameter(double, int)",
            [](moxAbstractData &d) { d.setParameter(1.5, 2); });
        row("virtual void moxAbstractData::setParameter(const QString&)",
            [](moxAbstractData &d) { d.setParameter(QString("x")); });
        row("virtual void moxAbstractData::setParameter(const QString&, int)",
            [](moxAbstractData &d) { d.setParameter(QString("x"), 2); });
        row("virtual void moxAbstractData::setParameter(moxAbstractData*)",
            [](moxAbstractData &d) { d.setParameter(static_cast<moxAbstractData *>(nullptr)); });
        row("virtual void moxAbstractData::setParameter(moxAbstractData*, int)",
            [](moxAbstractData &d) { d.setParameter(static_cast<moxAbstractData *>(nullptr), 2); });
        row("virtual void moxAbstractData::setParameter(moxVectorReal)",
            [](moxAbstractData &d) { d.setParameter(moxVectorReal(3)); });
        row("virtual void moxAbstractData::setParameter(moxVectorReal, int)",
            [](moxAbstractData &d) { d.setParameter(moxVectorReal(3), 2); });
        row("virtual void moxAbstractData::setData(void*)", [](moxAbstractData &d) { d.setData(nullptr); });
        row("virtual void moxAbstractData::setData(void*, int)", [](moxAbstractData &d) { d.setData(nullptr, 2); });
        row("virtual void moxAbstractData::update()", [](moxAbstractData &d) { d.update(); });
        row("virtual moxAbstractData* moxAbstractData::fromVariant(const QVariant&)",
            [](moxAbstractData &d) { QVERIFY(!d.fromVariant(QVariant())); });
    }
    void defaultsLogTheirSignature()
    {
        QFETCH(dataCall, call);
        // Created before the capture, so that only lines logged by the call itself are compared.
        gridData data;
        moxCoreLogCapture capture;
        call(data);
        // For the update() row this expects "DEBUG - Using default implementation of virtual void
        // moxAbstractData::update() for gridData ", with the space at the end.
        QCOMPARE(capture.messages(),
                 QStringList(QStringLiteral("DEBUG - Using default implementation of %1 for gridData ")
                                 .arg(QLatin1String(QTest::currentDataTag()))));
    }

    // Unlike the defaults above, these members work in the base class and must not log.
    void channelsThumbnailsAndDrawAreSilent()
    {
        moxAbstractData data;
        moxCoreLogCapture capture;
        QCOMPARE(data.numberOfChannels(), 0);
        data.setNumberOfChannels(3);
        QCOMPARE(data.numberOfChannels(), 3);
        data.draw();
        // With no thumbnail present the call makes a black one of 128 by 128. The reference is
        // read only before the next call, which adds another image.
        QImage &first = data.thumbnail();
        QCOMPARE(first.size(), QSize(128, 128));
        QCOMPARE(first.format(), QImage::Format_RGB32);
        QCOMPARE(first.pixel(64, 64), qRgb(0, 0, 0));
        // Called only for its effect: each call appends an image, so the list then holds two.
        data.thumbnail();
        QCOMPARE(data.thumbnails().size(), 2);
        QCOMPARE(data.thumbnails().at(1).size(), QSize(128, 128));
        QVERIFY(capture.messages().isEmpty());
    }

    void pluginEntries()
    {
        gridData data;
        data.addReader("r");
        // A newly added entry starts disabled, so asking for the reader gives null.
        QVERIFY(!data.reader("r"));
        data.enableReader("r");
        data.addReader("r");
        // Adding again disables; a disabled entry creates nothing.
        QVERIFY(!data.reader("r"));

        moxCoreLogCapture capture;
        // Six calls but five lines: of enabling and disabling a missing writer, only one logs.
        data.enableWriter("missing");
        data.disableWriter("missing");
        data.enableReader("missing");
        data.enableConverter("missing");
        data.enableSerializer("missing");
        data.enableDeserializer("missing");
        QCOMPARE(capture.messages(), (QStringList{"DEBUG - \"gridData\"  has no such writer:  \"missing\" ",
                                                  "DEBUG - \"gridData\"  has no such reader:  \"missing\" ",
                                                  "DEBUG - \"gridData\"  has no such converter:  \"missing\" ",
                                                  "DEBUG - \"gridData\"  has no such serializer:  \"missing\" ",
                                                  "DEBUG - \"gridData\"  has no such deserializer:  \"missing\" "}));
    }

    // Entries that are added but not enabled must be skipped without a log line, leaving path,
    // paths and the reference count untouched.
    void nothingEnabledDoesNothing()
    {
        moxAbstractData data;
        data.addReader("r");
        data.addWriter("w");
        moxCoreLogCapture capture;
        QVERIFY(!data.read(QString("a.txt")));
        QVERIFY(!data.read(QStringList{"a.txt"}));
        QVERIFY(!data.write(QString("a.txt")));
        QVERIFY(!data.write(QStringList{"a.txt"}));
        QVERIFY(!data.convert("other"));
        QVERIFY(!data.serialize());
        QVERIFY(!data.deserialize(QByteArray("x")));
        QVERIFY(data.path().isEmpty());
        QVERIFY(data.paths().isEmpty());
        QCOMPARE(data.count(), 0);
        QVERIFY(capture.messages().isEmpty());
    }

    // Assigning another type copies just the part both share: properties and metadata arrive,
    // while the channel count stays at 2 instead of becoming 5.
    void copyAcrossTypesSlices()
    {
        gridData grid;
        grid.addReader("gridReader");
        grid.setNumberOfChannels(2);
        moxAbstractData plain;
        plain.addProperty("mode", "on");
        plain.setProperty("mode", "on");
        plain.addMetaData("tag", "x");
        plain.setNumberOfChannels(5);

        moxCoreLogCapture capture(moxLog::Warn);
        // The cast selects the base class assignment, since gridData's own takes only another
        // gridData.
        static_cast<moxAbstractData &>(grid) = plain;
        QCOMPARE(capture.messages(), QStringList{"WARN  - Other is not of same type than this, slicing is occuring. "});
        QCOMPARE(grid.property("mode"), QString("on"));
        QCOMPARE(grid.metadata("tag"), QString("x"));
        QCOMPARE(grid.numberOfChannels(), 2);
        QVERIFY(!(grid == plain));

        moxAbstractObject object;
        // An object that is not even data is accepted too, at the price of a second warning.
        grid.copy(object);
        QCOMPARE(capture.messages().size(), 2);
        QVERIFY(!grid.isEqual(object));
    }

    // Between equal types the channel count and thumbnails are copied as well, but the reference
    // count belongs to each object and is not.
    void copyAndCloneOfTheSameType()
    {
        gridData grid;
        grid.addReader("gridReader");
        grid.enableReader("gridReader");
        grid.addConverter("toMesh");
        grid.setNumberOfChannels(2);
        grid.thumbnail();
        grid.retain();

        gridData other;
        // Gives the target one reference of its own; after the assignment it must still be one,
        // neither added to nor reset.
        other.retain();
        other = grid;
        QCOMPARE(other.count(), 1);
        QCOMPARE(other.numberOfChannels(), 2);
        QCOMPARE(other.thumbnails().size(), 1);
        QVERIFY(other == grid);
        // The channel count is part of equality, so changing it from 2 to 3 is enough to make the
        // objects differ.
        other.setNumberOfChannels(3);
        QVERIFY(!(other == grid));

        // The base clone is a plain data object: equal only when the identifiers match.
        std::unique_ptr<moxAbstractObject> clone(grid.clone());
        // The clone starts without references, although grid holds one.
        QCOMPARE(clone->count(), 0);
        QVERIFY(!grid.isEqual(*clone));
        moxAbstractData plain;
        plain.setNumberOfChannels(4);
        std::unique_ptr<moxAbstractObject> plainClone(plain.clone());
        QVERIFY(plain.isEqual(*plainClone));
        // clone() returns the base object type, hence the cast to reach the channel count.
        QCOMPARE(static_cast<moxAbstractData *>(plainClone.get())->numberOfChannels(), 4);
        // Both stack objects keep their one reference: a last release would post their deletion.
    }

    void variantHoldsAParentlessCopy()
    {
        auto parent = std::make_unique<moxAbstractData>();
        // The source has a parent on purpose: a copy that took over the parent would be deleted
        // with it below.
        auto *data = new moxAbstractData(parent.get());
        data->setNumberOfChannels(6);
        QVariant variant = data->toVariant(data);
        QCOMPARE(variant.userType(), QMetaType::type("moxAbstractData"));
        const moxAbstractData copy = variant.value<moxAbstractData>();
        QCOMPARE(const_cast<moxAbstractData &>(copy).numberOfChannels(), 6);
        // Deleting the parent must leave the variant's copy alone.
        parent.reset();
        QVERIFY(variant.isValid());
        // Null data still gives a variant of the registered type rather than an invalid one.
        QVariant empty = moxAbstractData().toVariant(nullptr);
        QCOMPARE(empty.userType(), QMetaType::type("moxAbstractData"));
    }

    void debugStreamWritesTheIdentifier()
    {
        gridData grid;
        QString text;
        QDebug(&text) << "a" << grid << "b";
        // QDebug adds a space after "a" and after "b", but the data operator adds none after the
        // quoted identifier, so b follows it directly.
        QCOMPARE(text, QString("a \"gridData\"b "));
        text.clear();
        QDebug(&text) << &grid;
        QCOMPARE(text, QString("\"gridData\""));
    }
};

QTEST_GUILESS_MAIN(tst_moxAbstractData)
#include "tst_moxAbstractData.moc"
