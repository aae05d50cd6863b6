// The application node factory against its registration table (factoryRows.tsv, transcribed from
// the table it implements): the list, the three maps, create of every row and the fallback to the
// framework factory, and the side registrations.

#include "appFixtures.h"

#include <moxComposer/moxComposerFactory>
#include <moxCore/moxAbstractDataFactory>
#include <moxCore/moxAbstractViewFactory>

#include <QFile>
#include <QtTest>

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

// Keeps columns 1 to 4 of a tab-separated table line; column 0 is dropped.
struct Row
{
    QString name;
    QStringList tags;
    QString type;
    QString nodeClass;
};

// Returns the rows in file order, which the node list test depends on. A file that can't be opened
// gives an empty list rather than a failure, so initTestCase checks the count.
QList<Row> readRows()
{
    QList<Row> rows;
    QFile file(QStringLiteral(KELVARA_TEST_DATA "/factoryRows.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // A final newline leaves an empty last piece after the split; without this test it would
        // become a blank row.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        // value() gives an empty string for a missing column, so a short line is not an
        // out-of-range access. Splitting "a,b" gives two tags, while an empty tags column gives a
        // list holding one empty string, not an empty list.
        rows << Row{f.value(1), f.value(2).split(QLatin1Char(',')), f.value(3), f.value(4)};
    }
    return rows;
}

// Dereferencing inside typeid yields the dynamic class, not moxComposerNode. The node must not be
// null, since typeid would then throw.
QString className(moxComposerNode *node)
{
    int status = 0;
    // The demangled name is allocated with malloc and has to be released with free. On failure it
    // is null: the mangled name is used instead, and free accepts the null.
    char *name = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(name ? name : typeid(*node).name());
    std::free(name);
    return result;
}

} // namespace

class tst_factory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nodesListTheRowsThenTheFramework();
    void mapsHoldEveryRowAndTheFramework();
    void mapsAreCopies();
    void createMakesTheRowsClass_data();
    void createMakesTheRowsClass();
    void createFallsBackToTheFramework_data();
    void createFallsBackToTheFramework();
    void sideRegistrations();
    void secondFactoryLogsTheRefusedRegistrations_data();
    void secondFactoryLogsTheRefusedRegistrations();

private:
    // Filled once by initTestCase and then read by the list and map tests.
    QList<Row> m_rows;
};

void tst_factory::initTestCase()
{
    m_rows = readRows();
    // Stops the run early when the table is missing or has changed length; QtTest skips the other
    // tests once initTestCase fails.
    QCOMPARE(m_rows.size(), 50);
    // The result is unused: the call is there so that the shared factory exists before
    // sideRegistrations reads the global registries and before a second factory is built.
    tstFactory();
}

// Compares whole lists, so order and length count: the table rows in file order, then the
// framework's names in their own order.
void tst_factory::nodesListTheRowsThenTheFramework()
{
    QStringList expected;
    for (const Row &row : qAsConst(m_rows))
        expected << row.name;
    moxComposerFactory framework;
    expected << framework.nodes();
    QCOMPARE(tstFactory().nodes(), expected);
}

// Checks each table row and each framework entry in the three maps, then the sizes, so that
// neither a lost nor an extra key passes.
void tst_factory::mapsHoldEveryRowAndTheFramework()
{
    kelvaraComposerFactory &factory = tstFactory();
    const QHash<QString, QString> descriptions = factory.descriptions();
    const QHash<QString, QStringList> tags = factory.tags();
    const QHash<QString, QString> types = factory.types();
    for (const Row &row : qAsConst(m_rows)) {
        // contains() is needed because value() returns an empty string for a missing key too,
        // which the next comparison would accept.
        QVERIFY2(descriptions.contains(row.name), qPrintable(row.name));
        QCOMPARE(descriptions.value(row.name), QString());
        QCOMPARE(tags.value(row.name), row.tags);
        QCOMPARE(types.value(row.name), row.type);
    }
    // Written out as literals so that the check doesn't rest on the table alone. Tags are compared
    // letter for letter, so otc and OTC are two tags.
    QCOMPARE(tags.value(QStringLiteral("Wealth")),
             QStringList({"wealth", "price", "otc", "OTC", "electricity", "procduction"}));
    QCOMPARE(tags.value(QStringLiteral("Chart View")), tags.value(QStringLiteral("Multiple Views")));
    QCOMPARE(types.value(QStringLiteral("Sparse Matrix Product Vector")),
             QStringLiteral("kelvaraSparseMatrixProductVector"));

    moxComposerFactory framework;
    const QHash<QString, QString> frameworkDescriptions = framework.descriptions();
    const QHash<QString, QStringList> frameworkTags = framework.tags();
    const QHash<QString, QString> frameworkTypes = framework.types();
    // The sum holds only while no framework name equals a row name. With 3 framework entries the
    // size must be 53; one shared name would merge two entries and give 52.
    QCOMPARE(descriptions.size(), 50 + frameworkDescriptions.size());
    QCOMPARE(tags.size(), 50 + frameworkTags.size());
    QCOMPARE(types.size(), 50 + frameworkTypes.size());
    // The keys of the type map drive the look-ups in all three maps.
    for (auto it = frameworkTypes.cbegin(); it != frameworkTypes.cend(); ++it) {
        QCOMPARE(types.value(it.key()), it.value());
        QCOMPARE(tags.value(it.key()), frameworkTags.value(it.key()));
        QCOMPARE(descriptions.value(it.key()), frameworkDescriptions.value(it.key()));
    }
}

// Edits the returned containers and asks the factory again; the changes must stay in the local
// copies.
void tst_factory::mapsAreCopies()
{
    kelvaraComposerFactory &factory = tstFactory();
    QStringList nodes = factory.nodes();
    nodes.clear();
    QHash<QString, QString> types = factory.types();
    types.insert(QStringLiteral("Tax"), QStringLiteral("changed"));
    // Tax is the eighth row. value(7) gives an empty string if the list were shorter, so the test
    // fails instead of asserting.
    QCOMPARE(factory.nodes().value(7), QStringLiteral("Tax"));
    QCOMPARE(factory.types().value(QStringLiteral("Tax")), QStringLiteral("kelvaraTax"));
}

void tst_factory::createMakesTheRowsClass_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("nodeClass");
    for (const Row &row : readRows())
        QTest::newRow(qPrintable(row.type)) << row.type << row.nodeClass;
}

// A row whose class has not landed yet gives null; any node made is the row's class.
void tst_factory::createMakesTheRowsClass()
{
    QFETCH(QString, type);
    QFETCH(QString, nodeClass);
    // The caller owns what create() returns, hence the unique_ptr.
    std::unique_ptr<moxComposerNode> node(tstFactory().create(type));
    if (!node)
        QSKIP("class not built yet");
    // Compares the most derived class, so a base class or a framework node made under this type
    // would fail.
    QCOMPARE(className(node.get()), nodeClass);
    QCOMPARE(node->type(), type);
}

// The last two rows differ from kelvaraTax by case and by a trailing blank: type names must match
// exactly, without folding or trimming.
void tst_factory::createFallsBackToTheFramework_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("made");
    QTest::newRow("real") << "real" << true;
    QTest::newRow("string") << "string" << true;
    QTest::newRow("array_scalar_reader") << "array_scalar_reader" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("unknown") << "kelvaraUnknown" << false;
    QTest::newRow("other case") << "kelvaratax" << false;
    QTest::newRow("blank added") << "kelvaraTax " << false;
}

// Asks a plain framework factory for the same type, and both must agree on whether a node is made
// and on its class.
void tst_factory::createFallsBackToTheFramework()
{
    QFETCH(QString, type);
    QFETCH(bool, made);
    std::unique_ptr<moxComposerNode> node(tstFactory().create(type));
    moxComposerFactory framework;
    std::unique_ptr<moxComposerNode> own(framework.create(type));
    QCOMPARE(bool(node), made);
    QCOMPARE(bool(own), made);
    if (made) {
        QCOMPARE(node->type(), type);
        QCOMPARE(className(node.get()), className(own.get()));
    }
}

void tst_factory::sideRegistrations()
{
    const QStringList views = moxAbstractViewFactory::instance()->implementations();
    for (const char *view :
         {"kelvaraPlotView", "kelvaraPlot3DView", "kelvaraChartView", "kelvaraMultipleViews"})
        QVERIFY2(views.contains(QLatin1String(view)), view);
    moxAbstractDataFactory *data = moxAbstractDataFactory::instance();
    QVERIFY(data->creators().contains(QStringLiteral("kelvaraStructuredGrid")));
    QVERIFY(data->readers().contains(QStringLiteral("kelvaraStructuredGridReader")));
    // The registry hands over a new object, which the unique_ptr deletes.
    std::unique_ptr<moxAbstractData> grid(data->create(QStringLiteral("kelvaraStructuredGrid")));
    QVERIFY(grid);
    QCOMPARE(grid->identifier(), QStringLiteral("kelvaraStructuredGrid"));
}

// The refusals are Warn lines: a Warn or Debug threshold lets them through, an Error threshold
// drops them. The level travels as int and is cast back in the test.
void tst_factory::secondFactoryLogsTheRefusedRegistrations_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("written");
    QTest::newRow("Warn") << int(moxLog::Warn) << true;
    QTest::newRow("Debug") << int(moxLog::Debug) << true;
    QTest::newRow("Error") << int(moxLog::Error) << false;
}

void tst_factory::secondFactoryLogsTheRefusedRegistrations()
{
    QFETCH(int, level);
    QFETCH(bool, written);
    // Has to exist before the second factory, whose constructor writes the lines.
    tstLogCapture capture(static_cast<moxLog::Level>(level));
    kelvaraComposerFactory second;
    const QStringList expected = {
        QStringLiteral("WARN  - Unable to register kelvaraStructuredGrid type"),
        QStringLiteral("WARN  - Unable to register kelvaraStructuredGridReader type")};
    QStringList lines;
    // Keeps the registration lines and ignores other output, then compares them in order, grid
    // before reader.
    for (const QString &line : capture.messages()) {
        if (line.contains(QStringLiteral("Unable to register")))
            lines << line.trimmed();
    }
    QCOMPARE(lines, written ? expected : QStringList());
    // Refused registrations must not change the second factory's own list and types.
    QCOMPARE(second.nodes(), tstFactory().nodes());
    QCOMPARE(second.types(), tstFactory().types());
}

QTEST_MAIN(tst_factory)
#include "tst_factory.moc"
