// The node factory against the rows transcribed in factoryRows.tsv (display name, type string,
// tags, description, class): table order and content, what create makes, the help pages.

#include "operatorFixtures.h"

#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeView>

#include <QFile>
#include <QResource>
#include <QtTest>

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

// The library's resource registration (Q_INIT_RESOURCE and Q_CLEANUP_RESOURCE call these).
int qInitResources_moxComposer();
int qCleanupResources_moxComposer();

namespace {
// One expected node of the table. Every row fills the first five fields; page and pageSize are set
// only when the description cell refers to a help page.
struct tstRow
{
    QString name;
    QString type;
    QStringList tags;
    QString description;
    QString className;
    // A help page: its resource path and size; the description is read from it.
    QString page;
    // Stays -1 for rows with an inline description; helpPages_data leaves those out, so the value
    // is never compared.
    int pageSize = -1;
};

// Reads the fixture afresh on each call and returns an empty list when the file can't be opened,
// which initTestCase turns into a failure.
QList<tstRow> fixtureRows()
{
    QList<tstRow> rows;
    QFile file(QFINDTESTDATA("factoryRows.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // Empty cells are kept here, so a row with an empty cell still counts five and isn't
        // dropped by the check below.
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.count() != 5)
            continue;
        tstRow row;
        row.name = cells[0];
        row.type = cells[1];
        // An empty tag cell gives a list holding one empty string, not an empty list.
        row.tags = cells[2].split(QLatin1Char('|'));
        row.description = cells[3];
        row.className = cells[4];
        if (row.description.startsWith(QLatin1String("page:"))) {
            // The resource path itself starts with a colon, so it spans the first two sections.
            // From "page::moxComposer/moxComposerNodePi.html:10", mid(5) leaves
            // ":moxComposer/moxComposerNodePi.html:10"; sections 0 to 1 give the path and section
            // 2 gives 10.
            const QString page = row.description.mid(5);
            row.page = page.section(QLatin1Char(':'), 0, 1);
            row.pageSize = page.section(QLatin1Char(':'), 2).toInt();
        }
        rows << row;
    }
    return rows;
}

// Names the dynamic type of the object, not the static pointer type. The node must not be null,
// since typeid on a dereferenced null pointer throws; callers check it first.
QString className(moxComposerNode *node)
{
    int status = 0;
    char *name = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    // The text is copied into the QString before the buffer is released. If demangling fails, the
    // raw type name is returned and a comparison shows it.
    const QString result = QString::fromLatin1(status == 0 ? name : typeid(*node).name());
    // __cxa_demangle allocates with malloc, so free is the matching release; on failure the
    // pointer is null and free does nothing.
    std::free(name);
    return result;
}

// Rows that the factory registers without a class.
bool notMadeYet(const QString &className)
{
    return className == QLatin1String("none");
}

// A factory of an application: its own type first, then the framework's.
class tstDerivedFactory : public moxComposerFactory
{
public:
    moxComposerNode *create(const QString &type) override
    {
        if (type == QLatin1String("own"))
            return new moxComposerNodeComposite;
        return moxComposerFactory::create(type);
    }
};
} // namespace

class tst_factory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tablesFollowTheRows();
    void accessorsReturnCopies();
    void create_data();
    void create();
    void createUnregistered_data();
    void createUnregistered();
    void createUnknown_data();
    void createUnknown();
    void viewIsReturnedAsItsNodePart();
    void helpPages_data();
    void helpPages();
    void helpPagesMissing();

private:
    // Filled once by initTestCase, then only read, mostly for the expected entry counts.
    QList<tstRow> m_rows;
};

// Runs before the other slots; a failure here makes Qt Test skip them, so no comparison passes
// merely because the list is empty.
void tst_factory::initTestCase()
{
    m_rows = fixtureRows();
    QVERIFY(!m_rows.isEmpty());
}

void tst_factory::tablesFollowTheRows()
{
    moxComposerFactory factory;
    QVERIFY(!factory.parent());
    QStringList names;
    for (const tstRow &row : qAsConst(m_rows))
        names << row.name;
    // Compares whole lists, so the order of the rows in the fixture matters as well as the names.
    QCOMPARE(factory.nodes(), names);

    const QHash<QString, QString> descriptions = factory.descriptions();
    const QHash<QString, QStringList> tags = factory.tags();
    const QHash<QString, QString> types = factory.types();
    // The loop below looks up only names from the rows, so the counts are what reveal surplus
    // entries.
    QCOMPARE(descriptions.count(), m_rows.count());
    QCOMPARE(tags.count(), m_rows.count());
    QCOMPARE(types.count(), m_rows.count());
    for (const tstRow &row : qAsConst(m_rows)) {
        QCOMPARE(types.value(row.name), row.type);
        QCOMPARE(tags.value(row.name), row.tags);
        // Rows with a page are compared in helpPages, against the bytes of the resource.
        if (row.page.isEmpty())
            QCOMPARE(descriptions.value(row.name), row.description);
    }
    // Type strings are unique, as the display names are.
    QCOMPARE(QSet<QString>(types.begin(), types.end()).count(), m_rows.count());
}

void tst_factory::accessorsReturnCopies()
{
    moxComposerFactory factory;
    QStringList nodes = factory.nodes();
    nodes.clear();
    QHash<QString, QString> types = factory.types();
    // Replaces the value under an existing key, which leaves the count unchanged; hence the check
    // below reads the value back instead of counting.
    types.insert(QStringLiteral("Incr"), QStringLiteral("decr"));
    QHash<QString, QStringList> tags = factory.tags();
    tags.clear();
    QHash<QString, QString> descriptions = factory.descriptions();
    descriptions.clear();
    QCOMPARE(factory.nodes().count(), m_rows.count());
    QCOMPARE(factory.types().value(QStringLiteral("Incr")), QStringLiteral("incr"));
    QCOMPARE(factory.tags().count(), m_rows.count());
    QCOMPARE(factory.descriptions().count(), m_rows.count());
}

void tst_factory::create_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("className");
    for (const tstRow &row : fixtureRows())
        QTest::newRow(qPrintable(row.type)) << row.type << row.className;
}

void tst_factory::create()
{
    QFETCH(QString, type);
    QFETCH(QString, className);
    moxComposerFactory factory;
    std::unique_ptr<moxComposerNode> node(factory.create(type));
    // Such a type is still listed in the tables, but create has to return null for it.
    if (notMadeYet(className)) {
        QVERIFY(!node);
        return;
    }
    QVERIFY(node);
    // The leading :: reaches the helper function, which the local string of the same name hides.
    QCOMPARE(::className(node.get()), className);
    std::unique_ptr<moxComposerNode> again(factory.create(type));
    QVERIFY(again);
    // Both nodes are alive at this point, so equal addresses could only mean a shared object, not
    // reused memory.
    QVERIFY(again.get() != node.get());
    // What the node reports as its type reads back into the same class.
    std::unique_ptr<moxComposerNode> readBack(factory.create(node->type()));
    QVERIFY(readBack);
    QCOMPARE(::className(readBack.get()), className);
}

void tst_factory::createUnregistered_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("className");
    QTest::newRow("composite") << "composite"
                               << "moxComposerNodeComposite";
    QTest::newRow("AnyTag") << "AnyTag"
                            << "moxComposerNodeAnyTag";
    QTest::newRow("AnySource") << "AnySource"
                               << "moxComposerNodeAnySource";
}

void tst_factory::createUnregistered()
{
    QFETCH(QString, type);
    QFETCH(QString, className);
    moxComposerFactory factory;
    // The hash maps display name to type string, so the type has to be searched among the values.
    QVERIFY(!factory.types().values().contains(type));
    std::unique_ptr<moxComposerNode> node(factory.create(type));
    QVERIFY(node);
    QCOMPARE(::className(node.get()), className);
    QCOMPARE(node->type(), type);
}

void tst_factory::createUnknown_data()
{
    QTest::addColumn<QString>("type");
    // Matching is exact: display names such as "Incr", other letter case and surrounding spaces
    // all have to miss. "own2" checks that the derived factory compares the whole string, not a
    // prefix.
    for (const char *type : {"", "Pi", "PI", "Plus", "Incr", "String Equality", " incr", "incr ",
                             "Vector Real", "Scalar Array", "quat_divide", "own2"})
        QTest::newRow(type) << QString::fromLatin1(type);
}

void tst_factory::createUnknown()
{
    QFETCH(QString, type);
    tstLogCapture capture(moxLog::Trace);
    moxComposerFactory factory;
    QCOMPARE(factory.create(type), nullptr);
    tstDerivedFactory derived;
    QCOMPARE(derived.create(type), nullptr);
    // Covers building both factories and both failed lookups: an unknown type yields null without
    // a log message.
    QVERIFY(capture.messages().isEmpty());
    // "own" is answered by the override itself, while "plus" falls through to the base factory.
    std::unique_ptr<moxComposerNode> own(derived.create(QStringLiteral("own")));
    QVERIFY(own);
    std::unique_ptr<moxComposerNode> plus(derived.create(QStringLiteral("plus")));
    QVERIFY(plus);
    QCOMPARE(plus->type(), QStringLiteral("plus"));
}

void tst_factory::viewIsReturnedAsItsNodePart()
{
    moxComposerFactory factory;
    moxComposerNode *node = factory.create(QStringLiteral("view"));
    auto *view = dynamic_cast<moxComposerNodeView *>(node);
    QVERIFY(view);
    QCOMPARE(static_cast<moxComposerNode *>(view), node);
    QVERIFY(dynamic_cast<QObject *>(node));
    // The QObject part and the node part lie at different addresses, so code holding the node
    // pointer must convert with a real cast; reinterpreting it as a QObject would point at the
    // wrong place.
    QVERIFY(static_cast<void *>(static_cast<QObject *>(view)) != static_cast<void *>(node));
    delete node;
}

void tst_factory::helpPages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("size");
    for (const tstRow &row : fixtureRows()) {
        if (!row.page.isEmpty())
            QTest::newRow(qPrintable(row.name)) << row.name << row.page << row.pageSize;
    }
}

void tst_factory::helpPages()
{
    QFETCH(QString, name);
    QFETCH(QString, page);
    QFETCH(int, size);
    QResource resource(page);
    QVERIFY(resource.isValid());
    // For compressed data, size() gives the stored size, so the comparison with the row's size
    // holds only without compression.
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    QCOMPARE(int(resource.size()), size);
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), size);
    QVERIFY(bytes.endsWith('\n'));
    moxComposerFactory factory;
    // The description is the page byte for byte, final newline included; for Pi that is the 10
    // bytes checked below.
    QCOMPARE(factory.descriptions().value(name).toLatin1(), bytes);
    if (name == QLatin1String("Pi"))
        QCOMPARE(bytes, QByteArray("<p>Pi</p>\n"));
    if (name == QLatin1String("E"))
        QVERIFY(bytes.contains("<i>e</i>") && bytes.contains("2.71828"));
    if (name == QLatin1String("Case"))
        QVERIFY(bytes.contains("<b>Case</b>") && bytes.contains("\"switch\""));
    if (name == QLatin1String("If"))
        QVERIFY(bytes.contains("<b>If</b>") && bytes.contains("\"cond\"") && bytes.contains("\"else\""));
}

void tst_factory::helpPagesMissing()
{
    // What Q_CLEANUP_RESOURCE(moxComposer) calls, with its result.
    QVERIFY(qCleanupResources_moxComposer());
    const QStringList pages{":moxComposer/moxComposerNodePi.html", ":moxComposer/moxComposerNodeE.html",
                            ":moxComposer/moxComposerNodeControlCase.html",
                            ":moxComposer/moxComposerNodeControlIf.html"};
    // ignoreMessage also expects its message: the test fails if one of the four pages isn't
    // reported.
    for (const QString &page : pages)
        QTest::ignoreMessage(QtDebugMsg, qPrintable("Unable to read file " + page));
    {
        moxComposerFactory factory;
        const QHash<QString, QString> descriptions = factory.descriptions();
        for (const char *name : {"Pi", "E", "Case", "If"}) {
            // value() returns an empty string for an absent key too, so presence is checked first:
            // a missing page empties the description but keeps the entry.
            QVERIFY(descriptions.contains(QString::fromLatin1(name)));
            QVERIFY(descriptions.value(QString::fromLatin1(name)).isEmpty());
        }
        QCOMPARE(factory.nodes().count(), m_rows.count());
    }
    // Registration is shared by the whole process, so it is restored before pages are read again;
    // the factory built afterwards has the Pi text back.
    QVERIFY(qInitResources_moxComposer());
    moxComposerFactory factory;
    QCOMPARE(factory.descriptions().value(QStringLiteral("Pi")), QStringLiteral("<p>Pi</p>\n"));
}

// QTEST_MAIN supplies main; the moc output is included after it because the Q_OBJECT class is
// defined in a source file.
QTEST_MAIN(tst_factory)
#include "tst_factory.moc"
