// Boolean and string operator nodes made by the factory and run by the evaluator: truth tables, string
// cases, the values before the first run and unconnected inputs.

#include "operatorFixtures.h"

#include <QtTest>

namespace {
// Reads output 0 through the pointer that its variant carries. A variant without a bool pointer
// also reads as false, so a false result alone does not prove that the node published anything.
bool publishedBool(moxComposerNode *node)
{
    bool *p = moxComposerPointer<bool>(node->emitters().value(0)->variant());
    return p && *p;
}

// Hands out the pointer instead of the text, so that a caller can tell a missing string (null)
// from an empty one. Check it for null before the first dereference.
QString *publishedText(moxComposerNode *node)
{
    return moxComposerPointer<QString>(node->emitters().value(0)->variant());
}
} // namespace

// Qt Test runs each private slot as a test. A slot with the suffix _data only fills the table for
// its namesake, which then runs once per row.
class tst_logicNodes : public QObject
{
    Q_OBJECT

private slots:
    void booleans_data();
    void booleans();
    void strings_data();
    void strings();
    void beforeFirstRun_data();
    void beforeFirstRun();
    void unconnectedInputKeepsResult_data();
    void unconnectedInputKeepsResult();
};

void tst_logicNodes::booleans_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("lhs");
    QTest::addColumn<bool>("rhs");
    QTest::addColumn<bool>("expected");

    // Results for (false, false), (false, true), (true, false), (true, true).
    const QList<QPair<QString, QString>> tables{{"and", "FFFT"},  {"or", "FTTT"},  {"xor", "FTTF"},
                                                {"nand", "TTTF"}, {"nor", "TFFF"}, {"xnor", "TFFT"},
                                                {"imp", "TTFT"},  {"nimp", "FFTF"}};
    // Each table string is indexed by the operand pair read as a two-bit number, lhs being the
    // high bit. For "imp" = "TTFT", i = 2 gives lhs true and rhs false, and the letter at 2 is F:
    // true does not imply false.
    for (const auto &table : tables) {
        for (int i = 0; i < 4; ++i) {
            const bool lhs = i >= 2, rhs = i % 2 == 1;
            QTest::addRow("%s %d %d", qPrintable(table.first), lhs, rhs)
                << table.first << lhs << rhs << (table.second[i] == QLatin1Char('T'));
        }
    }
    // "not" has a single input. Its rhs column is filled only because a row needs a value for each
    // column; booleans() does not feed it.
    QTest::newRow("not false") << "not" << false << false << true;
    QTest::newRow("not true") << "not" << true << false << false;
}

void tst_logicNodes::booleans()
{
    QFETCH(QString, type);
    QFETCH(bool, lhs);
    QFETCH(bool, rhs);
    QFETCH(bool, expected);

    tstComposition c;
    c.node = createLeaf(type);
    QVERIFY(c.node);
    QVERIFY(c.feedValue(0, lhs));
    // The receiver count decides whether rhs is fed, which lets the one-input "not" share this
    // body with the two-input operators.
    if (c.node->receivers().count() > 1)
        QVERIFY(c.feedValue(1, rhs));
    // This copy of the output's variant is taken before the run, so it keeps the address published
    // at creation. Comparing it afterwards shows whether the run wrote into that bool or published
    // another one.
    const QVariant bound = c.node->emitters()[0]->variant();
    tstLogCapture capture(moxLog::Trace);
    tstEvaluate(c.node.get());
    QCOMPARE(publishedBool(c.node.get()), expected);
    // The output keeps pointing at the node's own result.
    QCOMPARE(moxComposerPointer<bool>(c.node->emitters()[0]->variant()), moxComposerPointer<bool>(bound));
    QVERIFY(logLines(capture).isEmpty());
    // The node reads its input through a pointer to the source's value, so this catches an
    // operator that writes its result back into its operand.
    QCOMPARE(c.sources[0]->boolean, lhs);
}

// One table serves two node types: "append" rows are judged by the text column, "string_equality"
// rows by the equal column. The other column of a row is a filler that strings() does not look at.
void tst_logicNodes::strings_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("lhs");
    QTest::addColumn<QString>("rhs");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("equal");

    QTest::newRow("append") << "append"
                            << "ab"
                            << "cd"
                            << "abcd" << false;
    QTest::newRow("append empty rhs") << "append"
                                      << "ab" << QString() << "ab" << false;
    QTest::newRow("append empty lhs") << "append" << QString() << "cd"
                                      << "cd" << false;
    // A null QString compares equal to an empty one, so this row accepts either as the result of
    // joining two empty strings.
    QTest::newRow("append two empty") << "append" << QString() << QString() << QString() << false;
    QTest::newRow("append non-ASCII") << "append" << QString::fromUtf8("Ünï") << QString::fromUtf8("код")
                                      << QString::fromUtf8("Ünïкод") << false;
    QTest::newRow("equality case") << "string_equality"
                                   << "Abc"
                                   << "abc" << QString() << false;
    QTest::newRow("equality same") << "string_equality"
                                   << "abc"
                                   << "abc" << QString() << true;
    QTest::newRow("equality two empty") << "string_equality" << QString() << QString() << QString() << true;
    QTest::newRow("equality empty and blank") << "string_equality" << QString() << " " << QString() << false;
    QTest::newRow("equality non-ASCII")
        << "string_equality" << QString::fromUtf8("Grüße") << QString::fromUtf8("Grüße") << QString() << true;
    // Precomposed and decomposed e acute: the same text, other code units.
    QTest::newRow("equality code units") << "string_equality" << QString(QChar(0x00E9))
                                         << QString(QLatin1Char('e')) + QChar(0x0301) << QString() << false;
}

void tst_logicNodes::strings()
{
    QFETCH(QString, type);
    QFETCH(QString, lhs);
    QFETCH(QString, rhs);
    QFETCH(QString, text);
    QFETCH(bool, equal);

    tstComposition c;
    c.node = createLeaf(type);
    QVERIFY(c.node);
    QVERIFY(c.feedValue(0, lhs));
    QVERIFY(c.feedValue(1, rhs));
    tstLogCapture capture(moxLog::Trace);
    tstEvaluate(c.node.get());
    // The two node types publish different types at output 0, a string or a bool, so the type name
    // picks both the reader and the expected column.
    if (type == QLatin1String("append")) {
        QVERIFY(publishedText(c.node.get()));
        QCOMPARE(*publishedText(c.node.get()), text);
    } else {
        QCOMPARE(publishedBool(c.node.get()), equal);
    }
    QVERIFY(logLines(capture).isEmpty());
    QCOMPARE(c.sources[0]->text, lhs);
    QCOMPARE(c.sources[1]->text, rhs);
}

void tst_logicNodes::beforeFirstRun_data()
{
    QTest::addColumn<QString>("type");
    const QStringList types{"not",  "and", "or",   "xor",    "nand",           "nor",
                            "xnor", "imp", "nimp", "append", "string_equality"};
    for (const QString &type : types)
        QTest::newRow(qPrintable(type)) << type;
}

// Checks the published value twice, right after creation and after a run without inputs. Both
// times it has to be the empty string for "append" and false for the others.
void tst_logicNodes::beforeFirstRun()
{
    QFETCH(QString, type);
    std::unique_ptr<moxComposerNodeLeaf> node = createLeaf(type);
    QVERIFY(node);
    if (type == QLatin1String("append")) {
        QVERIFY(publishedText(node.get()));
        QCOMPARE(*publishedText(node.get()), QString());
    } else {
        // The pointer is checked on its own because publishedBool() would also return false when
        // no bool is published at all.
        QVERIFY(moxComposerPointer<bool>(node->emitters()[0]->variant()));
        QCOMPARE(publishedBool(node.get()), false);
    }
    // Nothing connected: a run changes and logs nothing.
    tstLogCapture capture(moxLog::Trace);
    tstEvaluate(node.get());
    if (type == QLatin1String("append"))
        QCOMPARE(*publishedText(node.get()), QString());
    else
        QCOMPARE(publishedBool(node.get()), false);
    QVERIFY(logLines(capture).isEmpty());
}

// The port column is the index of the input that gets cut between the two runs.
void tst_logicNodes::unconnectedInputKeepsResult_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("port");
    QTest::newRow("or without lhs") << "or" << 0;
    QTest::newRow("and without rhs") << "and" << 1;
    QTest::newRow("not without input") << "not" << 0;
    QTest::newRow("append without rhs") << "append" << 1;
    QTest::newRow("string_equality without lhs") << "string_equality" << 0;
}

void tst_logicNodes::unconnectedInputKeepsResult()
{
    QFETCH(QString, type);
    QFETCH(int, port);
    tstComposition c;
    c.node = createLeaf(type);
    const bool strings = type == QLatin1String("append") || type == QLatin1String("string_equality");
    const int inputs = c.node->receivers().count();
    // The inputs are chosen so that the first result differs from the value at creation: true and
    // true for "or" and "and", false for "not", and "x" twice, which gives "xx" or equality.
    for (int i = 0; i < inputs; ++i)
        QVERIFY(strings ? c.feedValue(i, QStringLiteral("x"))
                        : c.feedValue(i, type == QLatin1String("not") ? false : true));
    tstEvaluate(c.node.get());
    const bool before = publishedBool(c.node.get());
    const QString beforeText = publishedText(c.node.get()) ? *publishedText(c.node.get()) : QString();
    // Without a first result that differs from the initial one, a node that resets its output on a
    // missing input would pass unnoticed. For "append", before is false and the text has to carry
    // the proof.
    QVERIFY(before || !beforeText.isEmpty());
    // The sources were fed in port order, so the source at index port is the one linked to the
    // receiver with the same index.
    QVERIFY(disconnectPorts(c.sources[port]->port.get(), c.node->receivers()[port]));
    tstLogCapture capture(moxLog::Trace);
    tstEvaluate(c.node.get());
    QCOMPARE(publishedBool(c.node.get()), before);
    if (type == QLatin1String("append"))
        QCOMPARE(*publishedText(c.node.get()), beforeText);
    QVERIFY(logLines(capture).isEmpty());
}

// The Q_OBJECT class is declared in this source file, so the moc output is included after it, at
// the end.
QTEST_MAIN(tst_logicNodes)
#include "tst_logicNodes.moc"
