/*
 * Exercises the base classes of the reader, writer, converter, serializer and deserializer
 * plug-ins through subclasses that override as little as possible, so the results come mainly from
 * the bases. It covers which list calls are passed on to the single-file forms, what the defaults
 * answer, and who holds references. Readers, writers and converters retain the data they are
 * given, whereas serializers and deserializers keep a bare pointer. Reference counts are therefore
 * checked after each change of data, copy and destruction.
 */
#include "../moxCoreLogCapture.h"

#include <moxCore/moxAbstractData>
#include <moxCore/moxAbstractDataConverter>
#include <moxCore/moxAbstractDataDeserializer>
#include <moxCore/moxAbstractDataReader>
#include <moxCore/moxAbstractDataSerializer>
#include <moxCore/moxAbstractDataWriter>

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Plug-ins that only name themselves and count the single-file calls reaching them.
class countingReader : public moxAbstractDataReader
{
    Q_OBJECT

public:
    QString description() const override { return QStringLiteral("counting reader"); }
    QStringList handled() const override { return {}; }
    using moxAbstractDataReader::canRead;
    using moxAbstractDataReader::read;
    // Accepts any file, so a refusal for a list comes from the base class. The using lines keep
    // the base's list overloads visible, which these overrides would otherwise hide.
    bool canRead(const QString &) override { return true; }
    bool read(const QString &file) override
    {
        ++singleReads;
        // The base's answer is dropped, so the call reports success whatever the base returns.
        moxAbstractDataReader::read(file);
        return true;
    }
    int singleReads = 0;
};

class permissiveWriter : public moxAbstractDataWriter
{
    Q_OBJECT

public:
    QString description() const override { return QStringLiteral("writer"); }
    QStringList handled() const override { return {}; }
    using moxAbstractDataWriter::canWrite;
    bool canWrite(const QString &) override { return true; }
};

class meshConverter : public moxAbstractDataConverter
{
    Q_OBJECT

public:
    QString description() const override { return QStringLiteral("converter"); }
    QStringList handled() const override { return {}; }
    // canConvert() in the base class is tested against this name.
    QString toType() const override { return QStringLiteral("meshData"); }
};

class plainSerializer : public moxAbstractDataSerializer
{
    Q_OBJECT

public:
    QStringList handled() const override { return {}; }
};

class plainDeserializer : public moxAbstractDataDeserializer
{
    Q_OBJECT

public:
    QStringList handled() const override { return {}; }
};

class tst_moxAbstractDataPlugins : public QObject
{
    Q_OBJECT

private slots:
    // Only a list of exactly one file is passed on; an empty list or two files fail without
    // reaching the single-file read().
    void readerListFormsForwardOnlySingleFiles_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("singleReads");
        QTest::newRow("none") << QStringList() << false << 0;
        QTest::newRow("one") << QStringList{"a.grid"} << true << 1;
        QTest::newRow("two") << QStringList{"a.grid", "b.grid"} << false << 0;
    }
    void readerListFormsForwardOnlySingleFiles()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, result);
        QFETCH(int, singleReads);
        countingReader reader;
        QCOMPARE(reader.read(files), result);
        // The list is remembered even when it is not passed on, whereas file() below stays empty
        // then.
        QCOMPARE(reader.files(), files);
        QCOMPARE(reader.singleReads, singleReads);
        QCOMPARE(reader.file(), singleReads ? files.first() : QString());
        QCOMPARE(reader.canRead(files), files.size() == 1);
        // False for one file too, because countingReader does not override readInformation().
        QCOMPARE(reader.readInformation(files), false);
    }

    void baseDefaultsAreSilentFailures()
    {
        moxCoreLogCapture capture;
        permissiveWriter writer;
        QVERIFY(writer.canWrite(QString("a")));
        // The writer's list form does not ask the single-file form, which accepts "a"; readers
        // differ here.
        QVERIFY(!writer.canWrite(QStringList{"a"}));
        QVERIFY(!writer.write(QString("a")));
        QVERIFY(!writer.write(QStringList{"a"}));
        QVERIFY(writer.supportedFileExtensions().isEmpty());
        meshConverter converter;
        QVERIFY(!converter.convert());
        plainSerializer serializer;
        QVERIFY(!serializer.serialize());
        QVERIFY(!serializer.serialize(nullptr));
        plainDeserializer deserializer;
        QVERIFY(!deserializer.deserialize(QByteArray("abc")));
        QVERIFY(capture.messages().isEmpty());
    }

    // The type must match exactly, including upper and lower case.
    void converterAnswersItsOwnTypeOnly_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("result");
        QTest::newRow("same") << "meshData" << true;
        QTest::newRow("other case") << "MeshData" << false;
        QTest::newRow("other") << "gridData" << false;
    }
    void converterAnswersItsOwnTypeOnly()
    {
        QFETCH(QString, type);
        QFETCH(bool, result);
        QCOMPARE(meshConverter().canConvert(type), result);
    }

    void retainingPluginsHoldTheirData()
    {
        moxAbstractData first, second;
        // The test's own reference keeps the count at one or more while plug-ins take and return
        // theirs.
        first.retain();
        second.retain();
        {
            countingReader reader;
            reader.setData(&first);
            QCOMPARE(first.count(), 2);
            // Setting the same data again must not add a second reference.
            reader.setData(&first);
            QCOMPARE(first.count(), 2);
            // Switching data returns the reference on first (2 to 1) and takes one on second (1 to
            // 2).
            reader.setData(&second);
            QCOMPARE(first.count(), 1);
            QCOMPARE(second.count(), 2);
            QCOMPARE(reader.data(), &second);

            reader.enable();
            QVERIFY(reader.enabled());
            // A copy shares the data and takes its own reference, raising second to 3, but starts
            // disabled and with no references to itself.
            countingReader copy(reader);
            QVERIFY(!copy.enabled());
            QCOMPARE(copy.data(), &second);
            QCOMPARE(second.count(), 3);
            QCOMPARE(copy.count(), 0);
            reader.disable();
            QVERIFY(!reader.enabled());

            meshConverter converter;
            converter.setData(&first);
            QCOMPARE(first.count(), 2);
            permissiveWriter writer;
            writer.setData(&first);
            QCOMPARE(first.count(), 3);
        }
        // Leaving the block destroys the plug-ins, each returning its reference: converter and
        // writer bring first from 3 to 1, both readers bring second from 3 to 1.
        QCOMPARE(first.count(), 1);
        QCOMPARE(second.count(), 1);
        first.release();
        second.release();
    }

    // The count stays 0 here, so the data must outlive the plug-ins that point to it.
    void plainPointerPluginsDoNotRetain()
    {
        moxAbstractData data;
        plainDeserializer deserializer;
        deserializer.setData(&data);
        QCOMPARE(deserializer.data(), &data);
        QCOMPARE(data.count(), 0);
        QByteArray bytes("xyz");
        plainSerializer serializer;
        serializer.setData(&bytes);
        QCOMPARE(serializer.data(), &bytes);
        serializer.enable();
        // Copying carries the pointer over but not the enabled flag, as with readers.
        plainSerializer copy(serializer);
        QVERIFY(!copy.enabled());
        QCOMPARE(copy.data(), &bytes);
    }

    void setProgressEmitsOnce()
    {
        countingReader reader;
        QSignalSpy spy(&reader, &moxAbstractDataReader::progressed);
        reader.setProgress(40);
        QCOMPARE(spy.count(), 1);
        // The first index selects the emission, the second its argument.
        QCOMPARE(spy.at(0).at(0).toInt(), 40);
        plainDeserializer deserializer;
        QSignalSpy other(&deserializer, &moxAbstractDataDeserializer::progressed);
        deserializer.setProgress(7);
        QCOMPARE(other.count(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_moxAbstractDataPlugins)
#include "tst_moxAbstractDataPlugins.moc"
