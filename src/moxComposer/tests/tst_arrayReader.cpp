// The scalar-array reader: the spot-price text format from fixture files and as literal text, the
// refusals that leave the node's array and output as they were, and a run over mutated texts.

#include "arrayFixtures.h"

#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerNodeArrayScalarReader>

#include <QRandomGenerator>
#include <QtTest>

namespace {

const char *const countFault = "the count is not a whole number, or is negative";
const char *const entriesFault = "there are fewer entries than the count";
const char *const indexFault = "an index lies outside the array";
const char *const pairFault = "an index entry has fewer than two tokens";

QString fixture(const QString &name)
{
    return QFINDTESTDATA("arrayReader/" + name);
}

QString contentOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

// A reader fed by a string output, with a first good read published.
struct tstReader
{
    tstReader()
    {
        node.reset(static_cast<moxComposerNodeArrayScalarReader *>(
            moxComposerFactory().create("array_scalar_reader")));
        out.setData(&text);
        link(&out, input(node.get(), 0));
        text = QStringLiteral("1\n42");
        tstEvaluate(node.get());
        first = publishedArray<double>(node.get(), 0);
    }
    std::unique_ptr<moxComposerNodeArrayScalarReader> node;
    QString text;
    moxComposerTransmitterEmitter<QString> out;
    moxContainerVector<double> *first = nullptr;
};

} // namespace

class tst_arrayReader : public QObject
{
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void fileOrContent();
    void notConnected();
    void cannotBeOpened_data();
    void cannotBeOpened();
    void mutatedTexts();
};

void tst_arrayReader::formats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileFault"); // empty when read
    QTest::addColumn<tstReals>("fileItems");
    QTest::addColumn<QString>("contentFault");
    QTest::addColumn<tstReals>("contentItems");
    auto both = [](const char *name, const char *fault, const tstReals &items) {
        QTest::newRow(name) << QString(name) + ".txt" << QString(fault) << items << QString(fault) << items;
    };
    both("values", "", tstReals{1.5, 2.5, 3.5});
    both("indexed", "", tstReals{1, 0, 9});
    both("emptyLines", "", tstReals{1.5, 2.5, 3.5});
    both("crlf", "", tstReals{1.5, 2.5, 3.5});
    both("threeTokens", "", tstReals{1.5, 4.5, 5.5, 6.5});
    both("countZero", "", tstReals());
    both("unreadable", "", tstReals{1, 0, 3});
    both("extraEntries", "", tstReals{1, 2});
    both("exponent", "", tstReals{100, -0.25});
    both("countWord", countFault, tstReals());
    both("countNegative", countFault, tstReals());
    both("countReal", countFault, tstReals());
    both("empty", countFault, tstReals());
    both("fewerEntries", entriesFault, tstReals());
    both("countBeyondSize", entriesFault, tstReals());
    both("indexOutside", indexFault, tstReals());
    both("indexNegative", indexFault, tstReals());
    both("shortPair", pairFault, tstReals());
    // A file takes its entries in any white-space layout and ignores words after the count;
    // literal text holds one entry per line and its whole first line is the count.
    QTest::newRow("severalPerLine") << "severalPerLine.txt" << QString() << tstReals{1, 2, 3, 4}
                                    << QString(entriesFault) << tstReals();
    QTest::newRow("wordsAfterCount") << "wordsAfterCount.txt" << QString() << tstReals{1, 2}
                                     << QString(countFault) << tstReals();
}

void tst_arrayReader::formats()
{
    QFETCH(QString, name);
    QFETCH(QString, fileFault);
    QFETCH(tstReals, fileItems);
    QFETCH(QString, contentFault);
    QFETCH(tstReals, contentItems);
    const QString path = fixture(name);
    QVERIFY(!path.isEmpty());
    for (bool asFile : {true, false}) {
        tstReader reader;
        QVERIFY(reader.first);
        const QString fault = asFile ? fileFault : contentFault;
        reader.text = asFile ? path : contentOf(path);
        tstLogCapture capture;
        tstEvaluate(reader.node.get());
        moxContainerVector<double> *out = publishedArray<double>(reader.node.get(), 0);
        QCOMPARE(out, reader.first); // the same own array, refilled or kept
        if (fault.isEmpty()) {
            QCOMPARE(realsOf(out), asFile ? fileItems : contentItems);
            QCOMPARE(logLines(capture), QStringList());
        } else {
            QCOMPARE(realsOf(out), tstReals{42});
            const QString source = asFile ? "\"" + path + "\"" : QStringLiteral("content");
            QCOMPARE(logLines(capture),
                     QStringList{"WARN - Scalar array not read from " + source + " : " + fault});
        }
        // The public reads answer the same.
        QCOMPARE(asFile ? reader.node->readFile(path) : reader.node->readContent(contentOf(path)),
                 fault.isEmpty());
    }
}

void tst_arrayReader::fileOrContent()
{
    tstReader reader;
    // Looks like a path, names no file: read as content, a single line that is no count.
    QVERIFY(!reader.node->open(QStringLiteral("/no/such/dir/prices.txt")));
    QVERIFY(reader.node->open(fixture("values.txt")));
    QCOMPARE(realsOf(publishedArray<double>(reader.node.get(), 0)), (tstReals{1.5, 2.5, 3.5}));
    QVERIFY(reader.node->open(QStringLiteral("2\n7\n8")));
    QCOMPARE(realsOf(publishedArray<double>(reader.node.get(), 0)), (tstReals{7, 8}));
    // The writers' form: a count line and one value per line, with a final line end.
    QVERIFY(reader.node->open(QStringLiteral("3\n10.25\n11\n-3\n")));
    QCOMPARE(realsOf(publishedArray<double>(reader.node.get(), 0)), (tstReals{10.25, 11, -3}));
}

void tst_arrayReader::notConnected()
{
    std::unique_ptr<moxComposerNode> node(moxComposerFactory().create("array_scalar_reader"));
    tstLogCapture capture;
    tstEvaluate(node.get());
    QVERIFY(!publishedArray<double>(node.get(), 0));
    QCOMPARE(logLines(capture),
             QStringList{"WARN - File not specified in Scalar Array Reader node. Nothing is done"});
}

void tst_arrayReader::cannotBeOpened_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("directory") << QDir::tempPath();
    // A device never ends: it is not read.
    if (QFileInfo::exists("/dev/zero"))
        QTest::newRow("device") << "/dev/zero";
}

void tst_arrayReader::cannotBeOpened()
{
    QFETCH(QString, path);
    tstReader reader;
    reader.text = path;
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Unable to read file \"" + path + "\""));
    tstEvaluate(reader.node.get());
    QCOMPARE(publishedArray<double>(reader.node.get(), 0), reader.first);
    QCOMPARE(realsOf(reader.first), tstReals{42});
}

// Mutations of valid texts: every read either refuses or fills exactly its count of items, which
// the text's own size bounds; ASan watches the reads and writes.
void tst_arrayReader::mutatedTexts()
{
    const QStringList seeds{contentOf(fixture("values.txt")), contentOf(fixture("indexed.txt")),
                            contentOf(fixture("severalPerLine.txt")), contentOf(fixture("crlf.txt"))};
    const QByteArray alphabet("0123456789 -.e\n\r\tx+");
    QRandomGenerator random(20261226);
    QTemporaryDir dir;
    const QString path = dir.filePath("mutated.txt");
    tstReader reader;
    int read = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray text = seeds.at(round % seeds.size()).toLatin1();
        const int edits = 1 + random.bounded(4);
        for (int e = 0; e < edits; ++e) {
            const int at = text.isEmpty() ? 0 : random.bounded(text.size());
            const char c = alphabet.at(random.bounded(alphabet.size()));
            switch (random.bounded(3)) {
            case 0:
                text.insert(at, c);
                break;
            case 1:
                text.remove(at, 1);
                break;
            default:
                if (!text.isEmpty())
                    text[at] = c;
            }
        }
        reader.text = QString::fromLatin1(text);
        if (reader.node->readContent(reader.text)) {
            ++read;
            tstEvaluate(reader.node.get()); // publishes the same result again
            QVERIFY(reader.first->count() <= text.size());
        }
        if (round % 10 == 0) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
            file.close();
            if (reader.node->readFile(path))
                QVERIFY(reader.first->count() <= text.size());
        }
    }
    QVERIFY(read > 0);
}

QTEST_MAIN(tst_arrayReader)
#include "tst_arrayReader.moc"
