/*
 * Turns node and edge records, kept as lists of strings, into the XML text of a composition. Nodes
 * are stored by title; addEdge() looks titles up and keeps only ids, so nodes must be in before
 * the edges that use them. Writing indexes the nodes by parent once, then walks down from a parent
 * name: writeLevel() calls writeNode(), which for a loop goes through writeWhile() or
 * writeForeach() back to writeLevel() for the nodes inside. The positions of the entries in a
 * record are what the add methods and the writers have to agree on.
 */
#include "kelvaraCompositionTables.h"

#include <moxComposer/moxComposerDocument>
#include <moxLog/moxLog>

#include <QHash>

#include <algorithm>

// Holds the tables and their writers, which append to one output string and leave the tables
// unchanged.
class kelvaraCompositionTablesPrivate
{
public:
    // The levels: for each parent name its node titles, ascending by id.
    typedef QHash<QString, QStringList> Levels;

    Levels levels() const;
    void writeLevel(QString &out, const QString &parent, const Levels &levels) const;
    void writeNode(QString &out, const QString &title, const QStringList &record, const Levels &levels) const;
    void writeWhile(QString &out, const QString &title, const QStringList &record,
                    const Levels &levels) const;
    void writeForeach(QString &out, const QString &title, const QStringList &record,
                      const Levels &levels) const;

    // Records by title. Entries: 0 id, 1 parent, 2 type, 3 value or loop ports, 4 x, 5 y; loops
    // add 6 width and 7 height. In a while, 8 is the id of the conditional block and 9 that of the
    // body; in a foreach, 8, 9 and 10 are the ids of header, body and footer. A missing entry is
    // read as an empty string.
    QHash<QString, QStringList> nodes;
    // One parent's edges in insertion order.
    QHash<QString, QList<QStringList>> edges;
    // The total over all parents, raised with each appended record; clear() must reset it together
    // with the tables.
    int edgeCount = 0;
};

namespace {

const QLatin1String viewTypes[4] = {QLatin1String("kelvaraPlotView"), QLatin1String("kelvaraPlot3DView"),
                                    QLatin1String("kelvaraChartView"), QLatin1String("kelvaraMultipleViews")};

// Selects the types whose value is written as an implementation element. "Abstract" counts
// anywhere in the name, while the view types must match in full.
bool isImplementationType(const QString &type)
{
    if (type.contains(QLatin1String("Abstract")))
        return true;
    for (const QLatin1String &view : viewTypes)
        if (type == view)
            return true;
    return false;
}

// A number written as n+k: the entry in base 10, 0 when it is none.
QString plus(const QString &entry, qlonglong k)
{
    bool ok = false;
    const qlonglong n = entry.toLongLong(&ok, 10);
    // plus("12", 2) gives "14" and plus("300", -204) gives "96"; a text that is no number gives k
    // itself.
    return QString::number((ok ? n : 0) + k);
}

// Ids are compared as numbers, because as text "10" would sort before "9". A missing or unreadable
// id counts as 0 and comes first.
qulonglong idOf(const QStringList &record)
{
    bool ok = false;
    const qulonglong n = record.value(0).toULongLong(&ok, 10);
    return ok ? n : 0;
}

// Begins with its own blank, so calls can follow a tag name or each other directly. Only the value
// is escaped, not the name.
void attribute(QString &out, const char *name, const QString &value)
{
    out += QLatin1Char(' ');
    out += QLatin1String(name);
    out += QLatin1String("=\"");
    out += kelvaraCompositionTables::escaped(value);
    out += QLatin1Char('"');
}

void element(QString &out, const char *tag, const QString &text)
{
    out += QLatin1Char('<');
    out += QLatin1String(tag);
    out += QLatin1Char('>');
    out += kelvaraCompositionTables::escaped(text);
    out += QLatin1String("</");
    out += QLatin1String(tag);
    out += QLatin1Char('>');
}

// The names of one group of a loop-port text ("a,b c,d"); empty parts are kept, an absent group has none.
QStringList group(const QStringList &groups, int index)
{
    if (index >= groups.size())
        return QStringList();
    // An empty group still yields one empty name, which the loop writers turn into a port with an
    // empty label.
    return groups.at(index).split(QLatin1Char(','), Qt::KeepEmptyParts);
}

} // namespace

// Built once per writing and handed down through the recursion, so inner levels need no new
// search. A node whose parent is never visited does not appear in the text.
kelvaraCompositionTablesPrivate::Levels kelvaraCompositionTablesPrivate::levels() const
{
    Levels result;
    for (auto it = nodes.constBegin(); it != nodes.constEnd(); ++it)
        result[it.value().value(1)].append(it.key());
    // QHash has no dependable iteration order; sorting makes equal tables give equal text.
    for (auto it = result.begin(); it != result.end(); ++it) {
        // Ids are unique; the title only decides between records that share one by mistake.
        std::sort(it->begin(), it->end(), [this](const QString &a, const QString &b) {
            const qulonglong ia = idOf(nodes.value(a));
            const qulonglong ib = idOf(nodes.value(b));
            return ia != ib ? ia < ib : a < b;
        });
    }
    return result;
}

void kelvaraCompositionTablesPrivate::writeLevel(QString &out, const QString &parent,
                                                 const Levels &levels) const
{
    for (const QString &title : levels.value(parent))
        writeNode(out, title, nodes.value(title), levels);
    for (const QStringList &edge : edges.value(parent)) {
        // A record of four entries gets the default kinds, output to input. One that carries kinds
        // needs both, at 4 and 5, as addEdge() stores them.
        const bool kinds = edge.size() > 4;
        out += QLatin1String("<edge> <source");
        attribute(out, "node", edge.value(0));
        attribute(out, "type", kinds ? edge.value(4) : QStringLiteral("output"));
        attribute(out, "id", edge.value(1));
        out += QLatin1String("/> <destination");
        attribute(out, "node", edge.value(2));
        attribute(out, "type", kinds ? edge.value(5) : QStringLiteral("input"));
        attribute(out, "id", edge.value(3));
        out += QLatin1String("/> </edge>");
    }
}

// Writes the tag, then turns the value text into child elements according to the type. The first
// matching test decides: a type with both "Abstract" and "stringList" in its name is written as an
// implementation.
void kelvaraCompositionTablesPrivate::writeNode(QString &out, const QString &title, const QStringList &record,
                                                const Levels &levels) const
{
    const QString type = record.value(2);
    const QString value = record.value(3);
    const bool isWhile = type == QLatin1String("while");
    const bool isForeach = type == QLatin1String("foreach");

    out += QLatin1String("<node");
    attribute(out, "x", record.value(4));
    attribute(out, "y", record.value(5));
    if (isWhile || isForeach) {
        attribute(out, "w", record.value(6));
        attribute(out, "h", record.value(7));
    } else {
        out += QLatin1Char(' ');
    }
    // titlesList only selects another way to split the value below; the type that is written is
    // stringList.
    attribute(out, "type", type.contains(QLatin1String("titlesList")) ? QStringLiteral("stringList") : type);
    attribute(out, "title", title);
    attribute(out, "id", record.value(0));
    out += QLatin1Char('>');

    // With an empty value the node has no children. For a loop this means that neither its blocks
    // nor the nodes inside them are written.
    if (!value.isEmpty()) {
        if (isImplementationType(type)) {
            element(out, "implementation", value);
        } else if (type.contains(QLatin1String("stringList"))) {
            for (const QString &part : value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                element(out, "value", part);
        } else if (type.contains(QLatin1String("titlesList"))) {
            // Titles may contain blanks, so quotes delimit them: "a b" "c" splits into a b, a
            // single blank and c, and the blank between the quoted titles is dropped.
            for (const QString &part : value.split(QLatin1Char('"'), Qt::SkipEmptyParts))
                if (part != QLatin1String(" "))
                    element(out, "value", part);
        } else if (isWhile) {
            writeWhile(out, title, record, levels);
        } else if (isForeach) {
            writeForeach(out, title, record, levels);
        } else {
            element(out, "value", value);
        }
    }
    out += QLatin1String("</node>");
}

// Writes header, conditional block, body block and footer. The port text has three groups
// separated by blanks: for "a,b* c,d e,f" the conditional block gets the inputs a and b*, the body
// the inputs c and d and the outputs e and f.
void kelvaraCompositionTablesPrivate::writeWhile(QString &out, const QString &title,
                                                 const QStringList &record, const Levels &levels) const
{
    const QString id = record.value(0);
    const QString width = record.value(6);
    const QString height = record.value(7);
    const QStringList groups = record.value(3).split(QLatin1Char(' '), Qt::KeepEmptyParts);

    out += QLatin1String("  <header");
    attribute(out, "x", QStringLiteral("0"));
    attribute(out, "title", title);
    attribute(out, "y", QStringLiteral("0"));
    attribute(out, "type", QStringLiteral("proxy"));
    // Header and footer ids are not in the record but follow from the loop's id: a loop with id 12
    // has header 13 and footer 14, the two numbers addWhile() leaves free.
    attribute(out, "id", plus(id, 1));
    out += QLatin1String("/>");

    out += QLatin1String("  <block");
    attribute(out, "w", width);
    attribute(out, "x", QStringLiteral("0"));
    attribute(out, "title", QStringLiteral("Conditional"));
    attribute(out, "y", QStringLiteral("30"));
    attribute(out, "h", QStringLiteral("148"));
    attribute(out, "blockid", QStringLiteral("0"));
    attribute(out, "type", QStringLiteral("composite"));
    attribute(out, "id", record.value(8));
    out += QLatin1Char('>');
    const QStringList conditional = group(groups, 0);
    for (int k = 0; k < conditional.size(); ++k) {
        const QString &name = conditional.at(k);
        out += QLatin1String("    <port");
        // A name ending in * gets no loop number but still takes its place in the count: in "a*,b"
        // port b has id 1 and loop 2. The star stays in the label.
        if (!name.endsWith(QLatin1Char('*')))
            attribute(out, "loop", QString::number(k + 1));
        attribute(out, "kind", QStringLiteral("proxy"));
        attribute(out, "type", QStringLiteral("input"));
        attribute(out, "id", QString::number(k));
        attribute(out, "label", name);
        out += QLatin1String("/>");
    }
    // Inner nodes must name the loop's title plus Conditional or Body as their parent: for a loop
    // titled solve, solveConditional or solveBody.
    writeLevel(out, title + QLatin1String("Conditional"), levels);
    out += QLatin1String("  </block>");

    out += QLatin1String("  <block");
    attribute(out, "w", width);
    attribute(out, "x", QStringLiteral("0"));
    attribute(out, "title", QStringLiteral("Body"));
    attribute(out, "y", QStringLiteral("174"));
    // At a loop height of 400 the body is 196 high and ends at 174 + 196 = 370, just above the
    // footer at 376.
    attribute(out, "h", plus(height, -204));
    attribute(out, "blockid", QStringLiteral("1"));
    attribute(out, "type", QStringLiteral("composite"));
    attribute(out, "id", record.value(9));
    out += QLatin1Char('>');
    for (int side = 1; side <= 2; ++side) {
        const QStringList names = group(groups, side);
        for (int k = 0; k < names.size(); ++k) {
            const QString &name = names.at(k);
            out += QLatin1String("    <port");
            if (name.endsWith(QLatin1Char('*'))) {
                attribute(out, "kind", QStringLiteral("proxy"));
            } else {
                attribute(out, "loop", QString::number(k + 1));
                attribute(out, "kind", QStringLiteral("variant"));
            }
            // The twin of output k is input k, so both groups have to list matching ports in the
            // same order.
            if (side == 2)
                attribute(out, "twin", QString::number(k));
            attribute(out, "type", side == 1 ? QStringLiteral("input") : QStringLiteral("output"));
            attribute(out, "id", QString::number(k));
            attribute(out, "label", name);
            out += QLatin1String("/>");
        }
    }
    writeLevel(out, title + QLatin1String("Body"), levels);
    out += QLatin1String("  </block>");

    out += QLatin1String("  <footer");
    attribute(out, "x", QStringLiteral("0"));
    attribute(out, "title", QString());
    attribute(out, "y", plus(height, -24));
    attribute(out, "type", QStringLiteral("proxy"));
    attribute(out, "id", plus(id, 2));
    out += QLatin1String("/>");
}

// Writes header, a single body block and footer, with all their ids taken from the record. The
// port text has two groups, inputs and outputs, and a star in a name has no special meaning. No
// add method builds such a record; it comes in through setNode() with eleven entries.
void kelvaraCompositionTablesPrivate::writeForeach(QString &out, const QString &title,
                                                   const QStringList &record, const Levels &levels) const
{
    const QStringList groups = record.value(3).split(QLatin1Char(' '), Qt::KeepEmptyParts);

    out += QLatin1String("  <header");
    attribute(out, "x", QStringLiteral("0"));
    attribute(out, "title", title);
    attribute(out, "y", QStringLiteral("0"));
    attribute(out, "type", QStringLiteral("proxy"));
    attribute(out, "id", record.value(8));
    out += QLatin1String("/>");

    out += QLatin1String("  <block");
    attribute(out, "w", record.value(6));
    attribute(out, "x", QStringLiteral("0"));
    attribute(out, "title", QStringLiteral("Body"));
    attribute(out, "y", QStringLiteral("30"));
    attribute(out, "h", record.value(7));
    attribute(out, "blockid", QStringLiteral("0"));
    attribute(out, "type", QStringLiteral("composite"));
    attribute(out, "id", record.value(9));
    out += QLatin1Char('>');
    const QStringList inputs = group(groups, 0);
    for (int n = 1; n <= inputs.size(); ++n) {
        out += QLatin1String("    <port");
        attribute(out, "loop", QString::number(n));
        attribute(out, "kind", QStringLiteral("variant"));
        attribute(out, "type", QStringLiteral("input"));
        // Input ids start at 4 and output ids at 1, and an output's twin is the id of the input at
        // its position: for "a,b c,d" the inputs have 4 and 5, the outputs 1 and 2 with twins 4
        // and 5.
        attribute(out, "id", QString::number(n + 3));
        attribute(out, "label", inputs.at(n - 1));
        out += QLatin1String("/>");
    }
    const QStringList outputs = group(groups, 1);
    for (int n = 1; n <= outputs.size(); ++n) {
        out += QLatin1String("    <port");
        attribute(out, "loop", QString::number(n));
        attribute(out, "kind", QStringLiteral("variant"));
        attribute(out, "twin", QString::number(n + 3));
        attribute(out, "type", QStringLiteral("output"));
        attribute(out, "id", QString::number(n));
        attribute(out, "label", outputs.at(n - 1));
        out += QLatin1String("/>");
    }
    // With only one block, the nodes inside use the loop's plain title as their parent.
    writeLevel(out, title, levels);
    out += QLatin1String("  </block>");

    out += QLatin1String("  <footer");
    attribute(out, "x", QStringLiteral("0"));
    attribute(out, "title", QString());
    attribute(out, "y", QStringLiteral("0"));
    attribute(out, "type", QStringLiteral("proxy"));
    attribute(out, "id", record.value(10));
    out += QLatin1String("/>");
}

kelvaraCompositionTables::kelvaraCompositionTables() : d(new kelvaraCompositionTablesPrivate) {}

kelvaraCompositionTables::~kelvaraCompositionTables()
{
    delete d;
}

// The id counter belongs to the caller and is not reset here.
void kelvaraCompositionTables::clear()
{
    d->nodes.clear();
    d->edges.clear();
    d->edgeCount = 0;
}

void kelvaraCompositionTables::setNode(const QString &title, const QStringList &record)
{
    d->nodes.insert(title, record);
}

bool kelvaraCompositionTables::contains(const QString &title) const
{
    return d->nodes.contains(title);
}

QStringList kelvaraCompositionTables::node(const QString &title) const
{
    return d->nodes.value(title);
}

QString kelvaraCompositionTables::id(const QString &title) const
{
    return d->nodes.value(title).value(0);
}

// The titles come in no fixed order, since they are the keys of a hash.
QStringList kelvaraCompositionTables::titles() const
{
    return d->nodes.keys();
}

int kelvaraCompositionTables::nodeCount() const
{
    return d->nodes.size();
}

// The caller's counter moves on by one even when the title replaces an older record.
QString kelvaraCompositionTables::addNode(uint &counter, const QString &title, const QString &parent,
                                          const QString &type, const QString &value, const QString &x,
                                          const QString &y)
{
    const QString id = QString::number(counter++);
    setNode(title, QStringList{id, parent, type, value, x, y});
    return id;
}

// With the counter at 10, the body gets 10, the conditional block 11 and the loop 12; 13 and 14
// stay free and the counter ends at 15. The loop's own id has to be the last of the three, because
// the writer counts on from it.
QString kelvaraCompositionTables::addWhile(uint &counter, const QString &title, const QString &parent,
                                           const QString &ports, const QString &x, const QString &y,
                                           const QString &width, const QString &height)
{
    const QString body = QString::number(counter++);
    const QString conditional = QString::number(counter++);
    const QString id = QString::number(counter++);
    setNode(title,
            QStringList{id, parent, QStringLiteral("while"), ports, x, y, width, height, conditional, body});
    // Without this step the next node would get the same id as the loop's header.
    counter += 2;
    return id;
}

// Stores the record without a lookup, so its ends must already be node ids.
void kelvaraCompositionTables::addEdgeRecord(const QString &parent, const QStringList &record)
{
    d->edges[parent].append(record);
    ++d->edgeCount;
}

// Titles become ids at once: the edge keeps the ids its nodes have now, and a later record under
// the same title does not change it.
bool kelvaraCompositionTables::addEdge(const QString &parent, const QString &source,
                                       const QString &sourcePort, const QString &destination,
                                       const QString &destinationPort, const QString &sourceKind,
                                       const QString &destinationKind)
{
    for (const QString &title : {source, destination}) {
        if (!d->nodes.contains(title)) {
            moxWarn() << "No node titled" << qPrintable(title) << "for an edge of" << qPrintable(parent)
                      << ", the edge is left out";
            return false;
        }
    }
    QStringList record{id(source), sourcePort, id(destination), destinationPort};
    // One given kind is enough to store both: "proxy" for the source alone gives proxy and input.
    if (!sourceKind.isEmpty() || !destinationKind.isEmpty())
        record << (sourceKind.isEmpty() ? QStringLiteral("output") : sourceKind)
               << (destinationKind.isEmpty() ? QStringLiteral("input") : destinationKind);
    addEdgeRecord(parent, record);
    return true;
}

QList<QStringList> kelvaraCompositionTables::edges(const QString &parent) const
{
    return d->edges.value(parent);
}

int kelvaraCompositionTables::edgeCount() const
{
    return d->edgeCount;
}

// Gives a fragment without document type or enclosing mox element.
QString kelvaraCompositionTables::createXmlData(const QString &parent) const
{
    QString out;
    d->writeLevel(out, parent, d->levels());
    return out;
}

QString kelvaraCompositionTables::text() const
{
    QString out = QStringLiteral("<!DOCTYPE mox><mox>");
    d->writeLevel(out, QStringLiteral("root"), d->levels());
    out += QLatin1String("</mox>");
    return out;
}

QString kelvaraCompositionTables::escaped(const QString &text)
{
    return moxComposerEscaped(text, true);
}
