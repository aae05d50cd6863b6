// The composition writer: exact texts of hand-filled records, their read-back through the framework
// reader, escaping, and the same bytes under any hash seed.

#include "../generatorFixture.h"

#include <kelvaraGui/kelvaraCompositionTables>
#include <moxLog/moxLog>
#include <moxLog/moxLogger>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace generatorFixture;

namespace {

typedef QList<QStringList> Records;

// Fills the tables from rows "title|entry0|entry1|...": a row titled "edge:<parent>" is an edge record.
void fill(kelvaraCompositionTables &tables, const QStringList &rows)
{
    for (const QString &row : rows) {
        // split() keeps empty parts, so "s|0|root|string||0|0" still has an entry for its empty
        // value and the coordinates stay in place. A '|' inside a title or value would be taken as
        // a separator.
        QStringList parts = row.split(QLatin1Char('|'));
        const QString title = parts.takeFirst();
        // mid(5) drops the five characters of "edge:", so "edge:root" adds an edge at level
        // "root".
        if (title.startsWith(QLatin1String("edge:")))
            tables.addEdgeRecord(title.mid(5), parts);
        else
            tables.setNode(title, parts);
    }
}

// Blanks separate three groups: inputs of the Conditional block, inputs of the Body, outputs of
// the Body. Commas separate ports within a group, and a star marks a port that is not a loop
// variable; it stays in the label.
const char *const loopSpec = "i,j* k,tol* u";

// A loop at the top, an inner loop in its body, nodes at every level, edges into block ports.
void fillLoops(kelvaraCompositionTables &t)
{
    // Passed by reference and advanced by the calls. Starting at 0, the first loop takes ids 0 to
    // 4, by the scheme that idsReserved() checks.
    uint counter = 0;
    t.addWhile(counter, "loop", "root", loopSpec, "100", "50", "400", "400");
    // A node goes into a block through its parent name: the loop's title followed by "Conditional"
    // or "Body".
    t.addNode(counter, "limit", "loopConditional", "integer", "3", "0", "0");
    t.addNode(counter, "step", "loopBody", "real", "0.5", "0", "0");
    t.addWhile(counter, "inner", "loopBody", "a b c", "200", "0", "300", "300");
    t.addNode(counter, "deep", "innerBody", "string", "x", "10", "20");
    t.addNode(counter, "start", "root", "integer", "0", "0", "0");
    // Edges into a loop end at its blocks (entries 8 and 9 of its record).
    t.addEdgeRecord("root", {t.id("start"), "0", t.node("loop").value(8), "0"});
    // Entry 9 is the Body block, so this edge ends at the inner loop's first Body input, b. The
    // edge above uses entry 8 and ends at i in the Conditional block. Edges are added last because
    // id() and node() look up nodes by title.
    t.addEdgeRecord("loopBody", {t.id("step"), "0", t.node("inner").value(9), "0"});
    // Inside the Body, the block's own input k acts as a source. The two extra entries give the
    // port types, since four entries alone would mean output to input.
    t.addEdgeRecord("loopBody", {t.node("loop").value(9), "0", t.id("step"), "0", "input", "input"});
}

QString loopsText()
{
    kelvaraCompositionTables t;
    fillLoops(t);
    return t.text();
}

} // namespace

// Needs the main() at the end in place of Qt's standard one: sameBytesUnderHashSeeds() starts this
// same executable again and relies on main() to print a text instead of running the tests.
class tst_kelvaraCompositionText : public QObject
{
    Q_OBJECT

private slots:
    void records_data();
    void records();
    void readBackValues_data();
    void readBackValues();
    void loopsReadBack();
    void idsReserved();
    void missingTitle();
    void sameBytesUnderHashSeeds();
};

// After the title, a node row holds id, parent, type, value, x and y. A while row holds its port
// spec as the value and adds width, height and the ids of the Conditional and Body blocks. The
// expected texts are compared character by character, double blanks included.
void tst_kelvaraCompositionText::records_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("text");

    // The two blanks before type stand where a loop has its w and h attributes.
    QTest::newRow("plain")
        << QStringList{"taxRate|3|root|real|1.5|200|50"} << "root"
        << R"(<node x="200" y="50"  type="real" title="taxRate" id="3"><value>1.5</value></node>)";
    // An empty value gives no value element at all, not an empty one.
    QTest::newRow("empty value") << QStringList{"s|0|root|string||0|0"} << "root"
                                 << R"(<node x="0" y="0"  type="string" title="s" id="0"></node>)";
    // For this type and the four view types that follow, the value entry is written as an
    // implementation element instead of a value element.
    QTest::newRow("Abstract")
        << QStringList{"p|1|root|kelvaraAbstractPDF|kelvaraPDF|0|50"} << "root"
        << R"(<node x="0" y="50"  type="kelvaraAbstractPDF" title="p" id="1"><implementation>kelvaraPDF</implementation></node>)";
    QTest::newRow("plot view")
        << QStringList{"v|1|root|kelvaraPlotView|kelvaraPlotView|0|0"} << "root"
        << R"(<node x="0" y="0"  type="kelvaraPlotView" title="v" id="1"><implementation>kelvaraPlotView</implementation></node>)";
    QTest::newRow("3D view")
        << QStringList{"v|1|root|kelvaraPlot3DView|kelvaraPlot3DView|0|0"} << "root"
        << R"(<node x="0" y="0"  type="kelvaraPlot3DView" title="v" id="1"><implementation>kelvaraPlot3DView</implementation></node>)";
    QTest::newRow("chart view")
        << QStringList{"v|1|root|kelvaraChartView|kelvaraChartView|0|0"} << "root"
        << R"(<node x="0" y="0"  type="kelvaraChartView" title="v" id="1"><implementation>kelvaraChartView</implementation></node>)";
    QTest::newRow("multiple views")
        << QStringList{"v|1|root|kelvaraMultipleViews|kelvaraMultipleViews|0|0"} << "root"
        << R"(<node x="0" y="0"  type="kelvaraMultipleViews" title="v" id="1"><implementation>kelvaraMultipleViews</implementation></node>)";
    // The text is split at blanks and empty pieces are dropped, so "a  b c" gives three values.
    QTest::newRow("stringList")
        << QStringList{"names|2|root|stringList|a  b c|0|0"} << "root"
        << R"(<node x="0" y="0"  type="stringList" title="names" id="2"><value>a</value><value>b</value><value>c</value></node>)";
    // Quotes group the words, so "a b" is one value. The type is written as stringList, so the
    // reader never sees titlesList.
    QTest::newRow("titlesList")
        << QStringList{R"(titles|2|root|titlesList|"a b" "c" |0|0)"} << "root"
        << R"(<node x="0" y="0"  type="stringList" title="titles" id="2"><value>a b</value><value>c</value></node>)";
    // Height 400 gives a Body of 400 - 204 = 196 and a footer at 400 - 24 = 376, while the
    // Conditional block stays at 148. Header and footer take the loop's id plus 1 and plus 2. The
    // output u names input 0 as its twin, and the starred ports carry no loop attribute.
    QTest::newRow("while")
        << QStringList{"loop|2|root|while|i,j* k,tol* u|100|50|400|400|1|0"} << "root"
        << R"(<node x="100" y="50" w="400" h="400" type="while" title="loop" id="2">)"
           R"(  <header x="0" title="loop" y="0" type="proxy" id="3"/>)"
           R"(  <block w="400" x="0" title="Conditional" y="30" h="148" blockid="0" type="composite" id="1">)"
           R"(    <port loop="1" kind="proxy" type="input" id="0" label="i"/>)"
           R"(    <port kind="proxy" type="input" id="1" label="j*"/>  </block>)"
           R"(  <block w="400" x="0" title="Body" y="174" h="196" blockid="1" type="composite" id="0">)"
           R"(    <port loop="1" kind="variant" type="input" id="0" label="k"/>)"
           R"(    <port kind="proxy" type="input" id="1" label="tol*"/>)"
           R"(    <port loop="1" kind="variant" twin="0" type="output" id="0" label="u"/>  </block>)"
           R"(  <footer x="0" title="" y="376" type="proxy" id="4"/></node>)";
    // With an empty spec no blocks are written, so the node in loopBody has no place in the text
    // and is left out too.
    QTest::newRow("while empty spec")
        << QStringList{"loop|2|root|while||0|0|400|400|1|0", "n|5|loopBody|real|1|0|0"} << "root"
        << R"(<node x="0" y="0" w="400" h="400" type="while" title="loop" id="2"></node>)";
    // Empty groups count here, unlike in a stringList: "a  b" gives "a", "" and "b". The empty
    // middle group becomes one Body input with an empty label, and b is the output.
    QTest::newRow("while double blank")
        << QStringList{"loop|2|root|while|a  b|0|0|300|300|1|0"} << "root"
        << R"(<node x="0" y="0" w="300" h="300" type="while" title="loop" id="2">)"
           R"(  <header x="0" title="loop" y="0" type="proxy" id="3"/>)"
           R"(  <block w="300" x="0" title="Conditional" y="30" h="148" blockid="0" type="composite" id="1">)"
           R"(    <port loop="1" kind="proxy" type="input" id="0" label="a"/>  </block>)"
           R"(  <block w="300" x="0" title="Body" y="174" h="96" blockid="1" type="composite" id="0">)"
           R"(    <port loop="1" kind="variant" type="input" id="0" label=""/>)"
           R"(    <port loop="1" kind="variant" twin="0" type="output" id="0" label="b"/>  </block>)"
           R"(  <footer x="0" title="" y="276" type="proxy" id="4"/></node>)";
    // A spec of two blanks is three empty groups, each giving a port without a label. The inner
    // loop is written inside the outer Body after its ports, and deep inside the inner Conditional
    // block, so each block writes the level named after it. The inner height 300 gives a Body of
    // 300 - 204 = 96.
    QTest::newRow("nested while")
        << QStringList{"outer|2|root|while|  |0|0|500|500|1|0",
                       "inner|7|outerBody|while|  |10|20|300|300|6|5",
                       "deep|10|innerConditional|integer|4|0|0"}
        << "root"
        << R"(<node x="0" y="0" w="500" h="500" type="while" title="outer" id="2">)"
           R"(  <header x="0" title="outer" y="0" type="proxy" id="3"/>)"
           R"(  <block w="500" x="0" title="Conditional" y="30" h="148" blockid="0" type="composite" id="1">)"
           R"(    <port loop="1" kind="proxy" type="input" id="0" label=""/>  </block>)"
           R"(  <block w="500" x="0" title="Body" y="174" h="296" blockid="1" type="composite" id="0">)"
           R"(    <port loop="1" kind="variant" type="input" id="0" label=""/>)"
           R"(    <port loop="1" kind="variant" twin="0" type="output" id="0" label=""/>)"
           R"(<node x="10" y="20" w="300" h="300" type="while" title="inner" id="7">)"
           R"(  <header x="0" title="inner" y="0" type="proxy" id="8"/>)"
           R"(  <block w="300" x="0" title="Conditional" y="30" h="148" blockid="0" type="composite" id="6">)"
           R"(    <port loop="1" kind="proxy" type="input" id="0" label=""/>)"
           R"(<node x="0" y="0"  type="integer" title="deep" id="10"><value>4</value></node>  </block>)"
           R"(  <block w="300" x="0" title="Body" y="174" h="96" blockid="1" type="composite" id="5">)"
           R"(    <port loop="1" kind="variant" type="input" id="0" label=""/>)"
           R"(    <port loop="1" kind="variant" twin="0" type="output" id="0" label=""/>  </block>)"
           R"(  <footer x="0" title="" y="276" type="proxy" id="9"/></node>  </block>)"
           R"(  <footer x="0" title="" y="476" type="proxy" id="4"/></node>)";
    // The last three entries are the ids of header, Body and footer. Children name the loop itself
    // as parent, "each", with no "Body" added. The inputs are numbered from 4, so the output's
    // twin is 4.
    QTest::newRow("foreach")
        << QStringList{"each|7|root|foreach|a,b c|0|0|300|200|8|9|10", "in|11|each|real|2|0|0"} << "root"
        << R"(<node x="0" y="0" w="300" h="200" type="foreach" title="each" id="7">)"
           R"(  <header x="0" title="each" y="0" type="proxy" id="8"/>)"
           R"(  <block w="300" x="0" title="Body" y="30" h="200" blockid="0" type="composite" id="9">)"
           R"(    <port loop="1" kind="variant" type="input" id="4" label="a"/>)"
           R"(    <port loop="2" kind="variant" type="input" id="5" label="b"/>)"
           R"(    <port loop="1" kind="variant" twin="4" type="output" id="1" label="c"/>)"
           R"(<node x="0" y="0"  type="real" title="in" id="11"><value>2</value></node>  </block>)"
           R"(  <footer x="0" title="" y="0" type="proxy" id="10"/></node>)";
    // Entries are source node, source port, destination node and destination port. Four entries
    // mean output to input; six state both port types, and the second edge shows them reversed.
    QTest::newRow("edges 4 and 6")
        << QStringList{"edge:root|0|0|1|0", "edge:root|2|1|3|4|input|output"} << "root"
        << R"(<edge> <source node="0" type="output" id="0"/> <destination node="1" type="input" id="0"/> </edge>)"
           R"(<edge> <source node="2" type="input" id="1"/> <destination node="3" type="output" id="4"/> </edge>)";
    // Unlike the blocks of a loop, a composite does not write the nodes that name it as parent.
    QTest::newRow("composite writes no level")
        << QStringList{"group|0|root|composite|x|0|0", "hidden|1|group|real|1|0|0"} << "root"
        << R"(<node x="0" y="0"  type="composite" title="group" id="0"><value>x</value></node>)";
    // Only levels reached from the requested one are written. A node whose parent is not among
    // them stays in the tables but not in the text.
    QTest::newRow("level nobody writes")
        << QStringList{"a|0|root|real|1|0|0", "lost|1|nowhere|real|2|0|0"} << "root"
        << R"(<node x="0" y="0"  type="real" title="a" id="0"><value>1</value></node>)";
    // Titles are the keys of the node table: the second row replaces the id, type, value and
    // position of the first.
    QTest::newRow("replaced title")
        << QStringList{"a|0|root|real|1|0|0", "a|4|root|integer|2|5|5"} << "root"
        << R"(<node x="5" y="5"  type="integer" title="a" id="4"><value>2</value></node>)";
    // The order is by id as a number: 2, 9, 10. Comparing ids as text would put 10 first, and the
    // order of adding would give 10, 9, 2.
    QTest::newRow("ascending ids")
        << QStringList{"z|10|root|real|1|0|0", "a|9|root|real|2|0|0", "m|2|root|real|3|0|0"} << "root"
        << R"(<node x="0" y="0"  type="real" title="m" id="2"><value>3</value></node>)"
           R"(<node x="0" y="0"  type="real" title="a" id="9"><value>2</value></node>)"
           R"(<node x="0" y="0"  type="real" title="z" id="10"><value>1</value></node>)";
    // Escaping covers both the title attribute and the value element; quotes are escaped in the
    // value as well.
    QTest::newRow("escaped")
        << QStringList{R"(say "hi" & <go>|0|root|string|a<b & "c">|0|0)"} << "root"
        << R"(<node x="0" y="0"  type="string" title="say &quot;hi&quot; &amp; &lt;go&gt;" id="0"><value>a&lt;b &amp; &quot;c&quot;&gt;</value></node>)";
    // A level can be written on its own even though no loop of that name exists; the root node is
    // then absent.
    QTest::newRow("inner level")
        << QStringList{"a|0|root|real|1|0|0", "b|1|loopBody|real|2|0|0"} << "loopBody"
        << R"(<node x="0" y="0"  type="real" title="b" id="1"><value>2</value></node>)";
}

void tst_kelvaraCompositionText::records()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, level);
    QFETCH(QString, text);
    kelvaraCompositionTables tables;
    fill(tables, rows);
    QCOMPARE(tables.createXmlData(level), text);
    // text() wraps the root level only, so for other levels there is nothing to compare it with.
    if (level == QLatin1String("root"))
        QCOMPARE(tables.text(), "<!DOCTYPE mox><mox>" + text + "</mox>");
}

void tst_kelvaraCompositionText::readBackValues_data()
{
    // A listing line has the level, title, type, value and position, with list items joined by
    // '|'. The titlesList row comes back as stringList because that is the type written.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("listing");
    QTest::newRow("values") << QStringList{"r|0|root|real|1.5|200|50", "n|1|root|integer|-4|0|100",
                                           "s|2|root|string|two words|0|150",
                                           "l|3|root|stringList|a  b c|0|200",
                                           R"(t|4|root|titlesList|"a b" "c" |0|250)"}
                            << QStringList{"root: r real 1.5 @200,50", "root: n integer -4 @0,100",
                                           "root: s string two words @0,150",
                                           "root: l stringList a|b|c @0,200",
                                           "root: t stringList a b|c @0,250"};
    // In a plain stringList quotes have no grouping role: the third item keeps them and comes back
    // as "c" with its quotes.
    QTest::newRow("escaped") << QStringList{R"(say "hi" & <go>|0|root|string|a<b & "c">|0|0)",
                                            R"(l|1|root|stringList|<a> &b "c"|0|0)"}
                             << QStringList{R"(root: say "hi" & <go> string a<b & "c"> @0,0)",
                                            R"(root: l stringList <a>|&b|"c" @0,0)"};
    // The title holds a closing quote and a whole element. Escaped, it comes back as one node with
    // that long title; unescaped, the reader would see further markup in its place.
    QTest::newRow("markup in a title adds nothing")
        << QStringList{R"(x" id="9"><value>1</value></node><node type="real" title="evil|0|root|real|1|0|0)"}
        << QStringList{R"(root: x" id="9"><value>1</value></node><node type="real" title="evil real 1 @0,0)"};
    QTest::newRow("edge") << QStringList{"a|0|root|real|1|0|0", "b|1|root|real|2|0|0", "edge:root|0|0|1|0"}
                          << QStringList{"root: a real 1 @0,0", "root: b real 2 @0,0",
                                         "root edge: a.value -> b.value"};
}

void tst_kelvaraCompositionText::readBackValues()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, listing);
    kelvaraCompositionTables tables;
    fill(tables, rows);
    readBack composition;
    QVERIFY(composition.read(tables.text()));
    // The replacement below runs from a dot to the next blank, so it is limited to edge lines:
    // applied to a node line, it would turn the value 1.5 into "1.value".
    QStringList got = composition.listing();
    // Port names of the value nodes differ by type; the edge row is compared by its ends only.
    for (QString &line : got)
        if (line.contains(QLatin1String(" edge: ")))
            line.replace(QRegularExpression(R"(\.[^ ]*)"), QStringLiteral(".value"));
    QCOMPARE(got, listing);
}

void tst_kelvaraCompositionText::loopsReadBack()
{
    readBack composition;
    QVERIFY(composition.read(loopsText()));
    const QStringList got = composition.listing();
    // The listing goes depth first, and the edges of a level follow its nodes. The cond output is
    // not in the written text, as the "while" row of records_data() shows, so it appears only on
    // reading. A loop has no value, hence the two blanks after "while".
    const QStringList expected{
        "root: loop while  @100,50",
        "loop/Conditional port: in 0 i Proxy loop 1 twin ",
        "loop/Conditional port: in 1 j* Proxy loop 0 twin ",
        "loop/Conditional port: out 0 cond Receiver loop 0 twin ",
        "loop/Conditional: limit integer 3 @0,0",
        "loop/Body port: in 0 k Variant loop 1 twin ",
        "loop/Body port: in 1 tol* Proxy loop 0 twin ",
        "loop/Body port: out 0 u Variant loop 1 twin 0",
        "loop/Body: step real 0.5 @0,0",
        "loop/Body: inner while  @200,0",
        "inner/Conditional port: in 0 a Proxy loop 1 twin ",
        "inner/Conditional port: out 0 cond Receiver loop 0 twin ",
        "inner/Body port: in 0 b Variant loop 1 twin ",
        "inner/Body port: out 0 c Variant loop 1 twin 0",
        "inner/Body: deep string x @10,20",
        "loop/Body edge: step.value -> inner.b",
        "loop/Body edge: loop.k -> step.value",
        "root: start integer 0 @0,0",
        "root edge: start.value -> loop.i",
    };
    // This pattern replaces only port names that are value types. The named block ports, such as
    // loop.k and inner.b, stay as they are and show which block each edge reached.
    QStringList normalised = got;
    for (QString &line : normalised)
        if (line.contains(QLatin1String(" edge: ")))
            line.replace(QRegularExpression(R"((\w+)\.(value|integer|real|string)\b)"),
                         QStringLiteral("\\1.value"));
    // QCOMPARE reports just the first difference between two lists, so the whole listing is
    // printed for comparison.
    if (normalised != expected)
        qWarning().noquote() << normalised.join("\n");
    QCOMPARE(normalised, expected);
}

void tst_kelvaraCompositionText::idsReserved()
{
    kelvaraCompositionTables t;
    uint counter = 4;
    // From 4, the Body gets 4, the Conditional block 5 and the loop 6, which is the id returned.
    // Header and footer use 7 and 8 in the text, so the counter must move to 9 although the record
    // stores only three of the five ids.
    QCOMPARE(t.addWhile(counter, "loop", "root", "a b c", "0", "0", "400", "400"), QString("6"));
    QCOMPARE(counter, 9u);
    const QStringList record = t.node("loop");
    QCOMPARE(record, QStringList({"6", "root", "while", "a b c", "0", "0", "400", "400", "5", "4"}));
    // The next node starts right after the reserved range, so it cannot share an id with the
    // loop's header or footer.
    QCOMPARE(t.addNode(counter, "n", "loopBody", "real", "1", "0", "0"), QString("9"));
}

void tst_kelvaraCompositionText::missingTitle()
{
    QTemporaryDir dir;
    const QString log = dir.filePath("log.txt");
    // The warnings are part of what is tested, so the log goes to a file in a temporary folder,
    // which is deleted when the function ends.
    moxLogger::instance()->attachFile(log);
    kelvaraCompositionTables t;
    uint counter = 0;
    t.addNode(counter, "a", "root", "real", "1", "0", "0");
    // One call has an unknown destination and the other an unknown source, so both lookups are
    // covered.
    QVERIFY(!t.addEdge("root", "a", "0", "nobody", "0"));
    QVERIFY(!t.addEdge("root", "ghost", "0", "a", "0"));
    moxLogger::instance()->detachFile(log);
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(file.readAll());
    QCOMPARE(t.edgeCount(), 0);
    QCOMPARE(t.nodeCount(), 1);
    // A failed lookup must not leave an empty node behind under the title that was asked for.
    QVERIFY(!t.contains("nobody"));
    QVERIFY2(lines.contains("WARN") && lines.contains("nobody") && lines.contains("ghost"),
             qPrintable(lines));
}

void tst_kelvaraCompositionText::sameBytesUnderHashSeeds()
{
    QStringList texts;
    // Qt chooses its hash seed once per process, so each seed needs a process of its own.
    for (const char *seed : {"1", "2", "12345"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_HASH_SEED", seed);
        // Makes main() print the composition. Without it the child would run the whole suite and
        // start children of its own.
        env.insert("KELVARA_PRINT_COMPOSITION", "1");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        texts << QString::fromUtf8(child.readAllStandardOutput());
    }
    // Three empty outputs would also be equal, so the comparison needs this check first.
    QVERIFY(!texts.first().isEmpty());
    QCOMPARE(texts.at(1), texts.at(0));
    QCOMPARE(texts.at(2), texts.at(0));
    QString why;
    // Equal outputs could still all have changed together; the stored loops.xml fixes the expected
    // bytes.
    QVERIFY2(matchesGolden(qEnvironmentVariable("KELVARA_TEST_DATA"), "loops.xml", texts.first(), &why),
             qPrintable(why));
}

int main(int argc, char **argv)
{
    // Checked before the application object is created, so a printing child needs neither widgets
    // nor a display.
    if (qEnvironmentVariableIsSet("KELVARA_PRINT_COMPOSITION")) {
        // Many titles in one level, so that a hash order would show.
        kelvaraCompositionTables t;
        fillLoops(t);
        // Starts far above the few ids that fillLoops() takes from its own counter, which began at
        // 0.
        uint counter = 100;
        for (int i = 0; i < 50; ++i)
            t.addNode(counter, QStringLiteral("value%1").arg(i), "root", "real", QString::number(i), "0",
                      "0");
        // Links the values in a chain of 49 edges, value0 to value1 up to value48 to value49.
        // addEdge() finds its ends by title, so the nodes are added first.
        for (int i = 1; i < 50; ++i)
            t.addEdge("root", QStringLiteral("value%1").arg(i - 1), "0", QStringLiteral("value%1").arg(i),
                      "0");
        const QByteArray text = t.text().toUtf8();
        // Writes the UTF-8 bytes by their count and adds no newline, as the output is compared
        // with the stored file.
        fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    // Set before qExec(), since the read-back tests use the framework reader.
    moxComposerReader::setHeadless(true);
    tst_kelvaraCompositionText test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kelvaraCompositionText.moc"
