/*
 * Turns composition text into scene items and graph nodes. read() decodes a file and hands the
 * text to readString(), which runs its checks from cheap to costly: the raw markup and estimated
 * size, the XML parse, the structure, then the implementation names. The scene and graph change
 * only once these are through. readNote(), readNode() and readEdge() then build the content,
 * sharing the composite being filled, the control whose blocks are being read, and the map from
 * ids to items. Edges come after the nodes of their level because they look up those ids; their
 * validity is collected on the way and applied in one walk at the end.
 */
#include "moxComposerReader.h"
#include "moxComposerDocument.h"
#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNodeBoolean>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeControl>
#include <moxComposer/moxComposerNodeControlCase>
#include <moxComposer/moxComposerNodeFile>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerNodeLeafData>
#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerNodeLeafView>
#include <moxComposer/moxComposerNodeReal>
#include <moxComposer/moxComposerNodeString>
#include <moxComposer/moxComposerNodeStringList>
#include "moxComposerReader_p.h"
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/moxComposerTransmitterConnection>
#include <moxComposer/moxComposerTransmitterLink>
#include <moxComposer/moxComposerTransmitterProxy>
#include <moxComposer/moxComposerTransmitterVariant>

#include <moxCore/moxAbstractDataFactory>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxAbstractViewFactory>
#include <moxLog/moxLog>

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSet>
#include <QXmlStreamReader>

#include <cstring>
#include <memory>

namespace {

// Shared by all readers of the process, not held per instance.
bool s_headless = false;

// Deeper documents are refused rather than read by deep recursion.
const int maxDepth = 200;
// More attributes on one element are refused before the XML parsers run.
const int maxAttributes = 64;

// Type names that have to give a composite whatever the factory makes of them. validateNode
// refuses such a type when its node is something else, instead of reading it as a leaf.
bool isComposite(const QString &type)
{
    return type == QLatin1String("composite") || type == QLatin1String("world") ||
           type == QLatin1String("remote");
}

// The line of a position in the text, for messages.
int lineAt(const QString &data, int position)
{
    int line = 1;
    const QChar *p = data.constData();
    for (int i = 0; i < position && i < data.size(); ++i)
        line += p[i] == QLatin1Char('\n');
    return line;
}

// One pass over the characters, before any XML parser sees them: the stream parser's time grows with
// the square of the attributes of one element and of the declarations of a document type's internal
// subset, and the writer writes neither (at most a handful of attributes, and "<!DOCTYPE mox>").
bool scanMarkup(const QString &data, QString *error)
{
    const QChar *p = data.constData();
    const int n = data.size();
    // True when the literal stands at i. The bounds test comes before the character test, so a
    // literal cut off by the end of the text simply does not match.
    auto at = [p, n](int i, const char *literal) {
        for (int k = 0; literal[k]; ++k) {
            if (i + k >= n || p[i + k] != QLatin1Char(literal[k]))
                return false;
        }
        return true;
    };
    // The position after the first occurrence of the literal from i, or n.
    auto past = [p, n, &at](int i, const char *literal) {
        const QChar first = QLatin1Char(literal[0]);
        for (; i < n; ++i) {
            if (p[i] == first && at(i, literal))
                return i + int(std::strlen(literal));
        }
        // An unterminated comment, character data section or instruction ends the scan without an
        // error here. The stream parser in preflight meets the same text next and reports it as
        // not XML.
        return n;
    };
    int i = 0;
    while (i < n) {
        if (p[i] != QLatin1Char('<')) {
            ++i;
            continue;
        }
        const int open = i;
        // Comments and character data sections are tested before the general declaration case,
        // since they begin with the same two characters. Quotes and angle brackets inside them are
        // plain text; taken as markup, an apostrophe in a comment would open a quoted value and
        // swallow what follows.
        if (at(i, "<!--")) {
            i = past(i + 4, "-->");
        } else if (at(i, "<![CDATA[")) {
            i = past(i + 9, "]]>");
        } else if (at(i, "<?")) {
            i = past(i + 2, "?>");
        } else if (at(i, "<!") || at(i, "</")) {
            const bool doctype = at(i, "<!DOCTYPE");
            QChar quote;
            // A null quote means outside quotes. Inside quotes nothing but the same quote
            // character counts, so a closing bracket in a quoted identifier does not end the
            // declaration. An opening square bracket is refused in a document type only.
            for (i += 2; i < n; ++i) {
                const QChar c = p[i];
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    quote = c;
                } else if (c == QLatin1Char('>')) {
                    ++i;
                    break;
                } else if (c == QLatin1Char('[') && doctype) {
                    *error = QStringLiteral("a document type with declarations of its own at line %1")
                                 .arg(lineAt(data, open));
                    return false;
                }
            }
        } else {
            // A start tag: one quoted value per attribute.
            int attributes = 0;
            QChar quote;
            // Attributes are counted by their opening quotes: 64 pass, and the 65th refuses the
            // text at once without reading the rest of the tag. An apostrophe inside double quotes
            // is not counted, as it does not match the open quote.
            for (++i; i < n; ++i) {
                const QChar c = p[i];
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    quote = c;
                    if (++attributes > maxAttributes) {
                        // The name in the message stops at white space, a slash or the closing
                        // bracket, and after 39 characters at the latest, so that a huge tag gives
                        // a short message.
                        int nameEnd = open + 1;
                        while (nameEnd < n && !p[nameEnd].isSpace() && p[nameEnd] != QLatin1Char('/') &&
                               p[nameEnd] != QLatin1Char('>') && nameEnd - open < 40)
                            ++nameEnd;
                        *error = QStringLiteral("element <%1> at line %2 has more than %3 attributes")
                                     .arg(data.mid(open + 1, nameEnd - open - 1))
                                     .arg(lineAt(data, open))
                                     .arg(maxAttributes);
                        return false;
                    }
                } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
                    // The bracket is left for the outer loop. A closing one is skipped there as
                    // text; an opening one, in a tag that was never closed, starts the next piece
                    // of markup.
                    break;
                }
            }
        }
    }
    return true;
}

// An Error line, with a GUI too: the log view shows it, and callers that read texts of their own
// (the application's generator, paste) get no modal box for text that is not a composition.
void refuse(const QString &reason)
{
    moxError() << "Can't read composition:" << reason;
}

// Direct children only, so a composite that merely contains a control somewhere is not taken for
// one. Having blocks is what marks an element as a control, here as in readNode.
bool hasBlocks(const QDomElement &element)
{
    return !element.firstChildElement(QStringLiteral("block")).isNull();
}

// The element's own text: its text and character data sections (the writer keeps white space in
// one of the latter), without what stands in child elements.
QString elementText(const QDomElement &element)
{
    QString text;
    // For a text, a child element and another text, this joins the two texts and leaves out the
    // child's. An element without text gives an empty string.
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isText() || child.isCDATASection())
            text += child.nodeValue();
    }
    return text;
}

QString describe(const QDomElement &element)
{
    return QStringLiteral("<%1 id=\"%2\" type=\"%3\"> at line %4")
        .arg(element.tagName(), element.attribute(QStringLiteral("id")),
             element.attribute(QStringLiteral("type")))
        .arg(element.lineNumber());
}

// Positions and sizes in full precision, as the writer writes them; 0 for what is no number.
double number(const QDomElement &element, const char *name)
{
    // A missing attribute reads as an empty text, which is no number, so it gives 0 as well.
    bool ok = false;
    const double value = moxComposerReadNumber(element.attribute(QLatin1String(name)), &ok);
    return ok ? value : 0;
}

void remember(moxComposerReaderPrivate *d, const moxComposerTransmitterLinkList &valid,
              const moxComposerTransmitterLinkList &invalid)
{
    // Invalid links go in first, so a pair reported in both lists ends up valid. A later call
    // replaces what an earlier one stored for the same pair.
    for (moxComposerTransmitterLink *link : invalid)
        d->marks.insert(qMakePair(link->source(), link->destination()), false);
    for (moxComposerTransmitterLink *link : valid)
        d->marks.insert(qMakePair(link->source(), link->destination()), true);
}

// The transmitters behind an edge of the composite k; k's own ports play the opposite role.
bool transmitters(moxComposerSceneNodeComposite *k, moxComposerSceneEdge *edge,
                  moxComposerTransmitter *&source, moxComposerTransmitter *&destination)
{
    // Port i of a node stands for transmitter i of its wrapped node, so the port's index finds the
    // transmitter. Seen from inside k, an input port feeds the content: an edge that starts at k's
    // second input port has k's receiver 1 as its source, while one that starts at a child's
    // second output port has that child's emitter 1. A port not in the list gives index -1, hence
    // a null transmitter and false.
    moxComposerScenePort *p = edge->source();
    moxComposerScenePort *q = edge->destination();
    if (!p || !q || !p->node() || !q->node() || !p->node()->wrapee() || !q->node()->wrapee())
        return false;
    moxComposerSceneNode *n = p->node();
    source = n == k ? n->wrapee()->receivers().value(n->inputPorts().indexOf(p))
                    : n->wrapee()->emitters().value(n->outputPorts().indexOf(p));
    moxComposerSceneNode *m = q->node();
    destination = m == k ? m->wrapee()->emitters().value(m->outputPorts().indexOf(q))
                         : m->wrapee()->receivers().value(m->inputPorts().indexOf(q));
    return source && destination;
}

// One walk over every edge from the root, instead of one per edge read.
void markEdges(moxComposerReaderPrivate *d, moxComposerSceneNodeComposite *composite)
{
    // An edge whose pair has no mark keeps the state it has. That matters when appending, as the
    // walk starts at the root and also passes edges that were there before this read.
    for (moxComposerSceneEdge *edge : composite->edges()) {
        moxComposerTransmitter *source = nullptr;
        moxComposerTransmitter *destination = nullptr;
        if (!transmitters(composite, edge, source, destination))
            continue;
        auto it = d->marks.constFind(qMakePair(source, destination));
        if (it == d->marks.constEnd())
            continue;
        if (*it)
            edge->validate();
        else
            edge->invalidate();
    }
    for (moxComposerSceneNode *node : composite->nodes()) {
        if (auto *child = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
            markEdges(d, child);
        } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
            // The blocks of a control are not among the nodes of the composite around it, so they
            // are reached through the control.
            for (moxComposerSceneNodeComposite *block : control->blocks())
                markEdges(d, block);
        }
    }
}

// A twin index outside the receivers or an unknown twin block is skipped with a Warn line.
void readTwin(moxComposerReaderPrivate *d, const QDomElement &port, moxComposerSceneNodeComposite *composite)
{
    bool ok = false;
    const int index = port.attribute(QStringLiteral("twin")).toInt(&ok);
    const QString title = port.attribute(QStringLiteral("block"));
    moxComposerNode *twinNode = nullptr;
    // Without a block title the twin is a receiver of the same composite. With one, it is looked
    // up among the blocks of d->control, so that has to be the control being read at this moment.
    if (title.isEmpty()) {
        twinNode = composite->wrapee();
    } else if (d->control) {
        if (moxComposerSceneNodeComposite *block = d->control->block(title))
            twinNode = block->wrapee();
    }
    if (!twinNode) {
        moxWarn() << "Twin in an unknown block skipped:" << describe(port);
        return;
    }
    const auto receivers = twinNode->receivers();
    // With two receivers, index 0 or 1 is accepted; 2, -1 or a text that is no number is skipped.
    if (!ok || index < 0 || index >= receivers.count()) {
        moxWarn() << "Twin index outside the receivers skipped:" << describe(port);
        return;
    }
    // The emitter is the one just appended for this port, so the caller has to append the
    // transmitter before calling here and may not add another in between.
    auto *emitter = dynamic_cast<moxComposerTransmitterVariant *>(
        composite->wrapee()->emitters().value(composite->wrapee()->emitters().count() - 1));
    auto *twin = dynamic_cast<moxComposerTransmitterVariant *>(receivers.at(index));
    if (!emitter || !twin) {
        moxWarn() << "Twin that is not a variant port skipped:" << describe(port);
        return;
    }
    emitter->setTwin(twin);
    // Both ends are appended together, so this call adds one entry to the input twins and one to
    // the output twins, in the same order.
    if (auto *control = d->control ? dynamic_cast<moxComposerNodeControl *>(d->control->wrapee()) : nullptr) {
        control->appendInputTwin(twin);
        control->appendOutputTwin(emitter);
    }
}

// The loop ports of "Body" are joined to the ports of the same loop number of "Conditional"
// (inputs) and "Increment" (outputs).
// The block of the control whose node has that title hint, whatever the block's title.
moxComposerSceneNodeComposite *blockOfHint(moxComposerSceneNodeControl *control, const QString &hint)
{
    for (moxComposerSceneNodeComposite *block : control->blocks()) {
        if (block->wrapee() && block->wrapee()->titleHint() == hint)
            return block;
    }
    return nullptr;
}

void connectLoopPorts(moxComposerReaderPrivate *d, moxComposerSceneNodeControl *control)
{
    // A control without a block of that hint has no loop ports to join, so nothing is done and no
    // marks are added.
    moxComposerSceneNodeComposite *body = blockOfHint(control, QStringLiteral("Body"));
    if (!body || !body->wrapee())
        return;
    moxComposerTransmitterLinkList valid;
    moxComposerTransmitterLinkList invalid;
    // Connects from to each input port of the block that carries the loop number. Port i and
    // receiver i belong together; the shorter of the two lists sets the end. A null source or a
    // missing block is passed over, so a control that has a Conditional but no Increment still
    // gets its inputs joined.
    auto join = [&](moxComposerTransmitter *from, moxComposerSceneNodeComposite *block, int loop) {
        if (!from || !block || !block->wrapee())
            return;
        const auto ports = block->inputPorts();
        const auto receivers = block->wrapee()->receivers();
        for (int i = 0; i < ports.count() && i < receivers.count(); ++i) {
            if (ports.at(i)->loop() == loop)
                moxComposerTransmitter::onTransmittersConnected(from, receivers.at(i), valid, invalid);
        }
    };
    moxComposerSceneNodeComposite *conditional = blockOfHint(control, QStringLiteral("Conditional"));
    moxComposerSceneNodeComposite *increment = blockOfHint(control, QStringLiteral("Increment"));
    const auto inputs = body->inputPorts();
    // Loop number 0 stands for a port outside the loop. As an example, a Body input with loop 2 is
    // joined to the Conditional inputs with loop 2. Its receiver is the source here because,
    // inside the block, an input hands its data on.
    for (int i = 0; i < inputs.count(); ++i) {
        if (inputs.at(i)->loop() != 0)
            join(body->wrapee()->receivers().value(i), conditional, inputs.at(i)->loop());
    }
    const auto outputs = body->outputPorts();
    for (int i = 0; i < outputs.count(); ++i) {
        if (outputs.at(i)->loop() != 0)
            join(body->wrapee()->emitters().value(i), increment, outputs.at(i)->loop());
    }
    remember(d, valid, invalid);
}

} // namespace

moxComposerReaderPrivate::TypeInfo moxComposerReaderPrivate::info(const QString &type)
{
    // What a type is can only be learnt from a node of it, so one is created, asked and thrown
    // away. The answer is cached, for unknown types too: a text with thousands of nodes of one
    // type creates a single probe. preflight empties the cache, so a factory set between two reads
    // is asked again.
    auto it = types.constFind(type);
    if (it != types.constEnd())
        return *it;
    TypeInfo result;
    // Handled without the factory, just as readNode makes the node for this type itself.
    if (type == QLatin1String("world")) {
        result.known = true;
        result.composite = true;
    } else if (factory) {
        std::unique_ptr<moxComposerNode> node(factory->create(type));
        if (node) {
            result.known = true;
            // The transmitters a node has from its type alone. preflight adds them to the cost,
            // because a short node element can bring many ports that the text does not show.
            result.ports = node->receivers().count() + node->emitters().count();
            result.composite = dynamic_cast<moxComposerNodeComposite *>(node.get()) != nullptr;
            if (dynamic_cast<moxComposerNodeBoolean *>(node.get()))
                result.value = Boolean;
            else if (dynamic_cast<moxComposerNodeInteger *>(node.get()))
                result.value = Integer;
            else if (dynamic_cast<moxComposerNodeReal *>(node.get()))
                result.value = Real;
            // validateNode checks the block ids of a control against this block count, except for
            // a case control, which gains its blocks while it is read.
            if (auto *control = dynamic_cast<moxComposerNodeControl *>(node.get())) {
                result.control = true;
                result.caseControl = dynamic_cast<moxComposerNodeControlCase *>(control) != nullptr;
                result.blocks = control->blockCount();
            }
        }
    }
    types.insert(type, result);
    return result;
}

// Works on the text with a stream parser, so an oversized or too deeply nested text is refused
// before the document tree takes any memory. Also fills the type cache that validate uses next, so
// it has to run first.
bool moxComposerReaderPrivate::preflight(const QString &data, QString *error)
{
    types.clear();
    if (!scanMarkup(data, error))
        return false;
    // Composites, blocks and their port and value elements take a few element levels more than
    // the node levels validate counts.
    const int maxElementDepth = maxDepth + 8;
    QXmlStreamReader reader(data);
    int depth = 0;
    moxComposerCost cost;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // The top element counts as depth 1. An empty element gives a start and an end token as
        // well, so the count stays balanced.
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token == QXmlStreamReader::Characters) {
            // The DOM parser keeps no text of white space only, character data always.
            if (reader.isCDATA() || !reader.isWhitespace())
                ++cost.texts;
            continue;
        }
        if (token == QXmlStreamReader::Comment || token == QXmlStreamReader::ProcessingInstruction) {
            ++cost.texts;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        // 208 levels of elements pass here. This bounds the recursion of everything that later
        // walks the tree; validateContent then applies the tighter limit of 200 node levels.
        if (++depth > maxElementDepth) {
            *error = QStringLiteral("nesting deeper than %1 at line %2").arg(maxDepth).arg(reader.lineNumber());
            return false;
        }
        ++cost.elements;
        cost.attributes += reader.attributes().size();
        const QStringRef name = reader.name();
        // Worked example: a node element with 5 attributes, whose type has 3 transmitters, adds
        // 256 + 5 * 576 + 8192 + 3 * 1536 = 15936 bytes. The limit of 1600 MB is thus reached
        // after roughly 105000 such nodes. An unknown type adds no ports here and is refused later
        // by validateNode.
        if (name == QLatin1String("node")) {
            ++cost.nodes;
            cost.ports += info(reader.attributes().value(QLatin1String("type")).toString()).ports;
        } else if (name == QLatin1String("header") || name == QLatin1String("footer") ||
                   name == QLatin1String("block")) {
            ++cost.nodes;
        } else if (name == QLatin1String("port")) {
            ++cost.ports;
        } else if (name == QLatin1String("edge")) {
            ++cost.edges;
        }
        // Tested at each start element, so reading stops soon after the limit instead of at the
        // end of the text. The message rounds up: one byte past the limit is shown as 1601 MB, not
        // as 1600 of 1600.
        if (cost.bytes() > moxComposerMaxCost) {
            *error = QStringLiteral("too large to open at line %1: %2 nodes, %3 ports, %4 edges, %5 elements and "
                                    "%6 attributes so far, about %7 MB, more than the %8 MB a composition may take")
                         .arg(reader.lineNumber())
                         .arg(cost.nodes)
                         .arg(cost.ports)
                         .arg(cost.edges)
                         .arg(cost.elements)
                         .arg(cost.attributes)
                         .arg((cost.bytes() + (1 << 20) - 1) >> 20)
                         .arg(moxComposerMaxCost >> 20);
            return false;
        }
    }
    // atEnd() is true after a parse error too, so leaving the loop does not mean the text was read
    // to its end.
    if (reader.hasError()) {
        *error = QStringLiteral("not XML: %1 at line %2, column %3")
                     .arg(reader.errorString())
                     .arg(reader.lineNumber())
                     .arg(reader.columnNumber());
        return false;
    }
    return true;
}

bool moxComposerReaderPrivate::validate(const QDomElement &root, QString *error)
{
    // Ids have to be unique over the whole document, not per level, so the set is emptied here and
    // not in the recursive calls.
    givenIds.clear();
    return validateContent(root, 0, error);
}

// Edges name nodes by id: an id that is not a number, or that two elements share, would attach an
// edge to whichever came last.
bool moxComposerReaderPrivate::validateId(const QDomElement &element, QString *error)
{
    // An element without an id is accepted: no edge can name it, and readNode leaves it out of its
    // map. Ids are compared as numbers, so "7" and "07" count as the same id.
    if (!element.hasAttribute(QStringLiteral("id")))
        return true;
    bool ok = false;
    const int id = element.attribute(QStringLiteral("id")).toInt(&ok);
    if (!ok) {
        *error = QStringLiteral("id that is not an integer: %1").arg(describe(element));
        return false;
    }
    if (givenIds.contains(id)) {
        *error = QStringLiteral("id %1 given twice: %2").arg(id).arg(describe(element));
        return false;
    }
    givenIds.insert(id);
    return true;
}

// The notes, nodes and edges of a composite, block or the root; header, footer and block
// elements do not belong here.
bool moxComposerReaderPrivate::validateContent(const QDomElement &parent, int depth, QString *error)
{
    // Depth 200 is still accepted and 201 refused. The recursion here has the same shape as the
    // one in readNode, so this limit bounds that one too.
    if (depth > maxDepth) {
        *error = QStringLiteral("nesting deeper than %1 at %2").arg(maxDepth).arg(describe(parent));
        return false;
    }
    for (QDomElement child = parent.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("header") || tag == QLatin1String("footer") ||
            tag == QLatin1String("block")) {
            *error = QStringLiteral("%1 outside a control").arg(describe(child));
            return false;
        }
        // Other elements pass unchecked. An edge with a bad end does not refuse the text; readEdge
        // drops it with a warning.
        if (tag == QLatin1String("node") && !validateNode(child, depth + 1, error))
            return false;
    }
    return true;
}

// Takes the same three ways as readNode: a control by its blocks, a composite, or a leaf. Whatever
// readNode would return null for has to be refused here, since by the time readNode runs the old
// scene has been cleared. A change to one of the two needs a matching change in the other.
bool moxComposerReaderPrivate::validateNode(const QDomElement &element, int depth, QString *error)
{
    if (!validateId(element, error))
        return false;
    const QString type = element.attribute(QStringLiteral("type"));
    const TypeInfo type_ = info(type);
    if (!type_.known) {
        *error = QStringLiteral("unknown node type \"%1\": %2").arg(type, describe(element));
        return false;
    }
    if (hasBlocks(element)) {
        if (!type_.control) {
            *error = QStringLiteral("%1 has blocks but is not a control").arg(describe(element));
            return false;
        }
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            // Headers, footers and blocks are items an edge can name, so their ids share the one
            // set with the nodes.
            if ((tag == QLatin1String("header") || tag == QLatin1String("footer") ||
                 tag == QLatin1String("block")) &&
                !validateId(child, error))
                return false;
            if ((tag == QLatin1String("header") || tag == QLatin1String("footer")) &&
                !child.firstChildElement(QStringLiteral("node")).isNull()) {
                *error = QStringLiteral("%1 holds nodes").arg(describe(child));
                return false;
            }
            if ((tag == QLatin1String("header") || tag == QLatin1String("footer")) && hasBlocks(child)) {
                *error = QStringLiteral("%1 holds blocks").arg(describe(child));
                return false;
            }
            if (tag == QLatin1String("block")) {
                bool ok = false;
                // A missing blockid counts as 0. A control with 3 blocks accepts 0 to 2. In a case
                // control the number is not looked at, because readNode adds blocks in document
                // order there.
                const int blockId =
                    child.attribute(QStringLiteral("blockid"), QStringLiteral("0")).toInt(&ok);
                if (!type_.caseControl && (!ok || blockId < 0 || blockId >= type_.blocks)) {
                    *error = QStringLiteral("blockid %1 outside the %2 blocks of the control: %3")
                                 .arg(child.attribute(QStringLiteral("blockid")))
                                 .arg(type_.blocks)
                                 .arg(describe(child));
                    return false;
                }
                // A block is one level below its control, so a control takes two of the 200 levels
                // where a composite takes one.
                if (!validateContent(child, depth + 1, error))
                    return false;
            }
        }
        return true;
    }
    // readNode recognises a control by its block elements and gives up on a control type without
    // them.
    if (type_.control) {
        *error = QStringLiteral("control %1 has no blocks").arg(describe(element));
        return false;
    }
    if (isComposite(type) || type_.composite) {
        if (!type_.composite) {
            *error = QStringLiteral("type \"%1\" is not a composite: %2").arg(type, describe(element));
            return false;
        }
        // The depth is passed on unchanged, as the caller already added one for this element.
        return validateContent(element, depth, error);
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("header") || tag == QLatin1String("footer") ||
            tag == QLatin1String("block") || tag == QLatin1String("node")) {
            *error = QStringLiteral("%1 inside the leaf %2").arg(describe(child), describe(element));
            return false;
        }
        // Each value element is checked, although for these types the last one is what stays. Text
        // such as "1e3" passes for a real number and fails for an integer, and "True" fails for a
        // boolean. Without this check, readNode would silently set 0 or false.
        if (tag == QLatin1String("value") && type_.value != NoNumber) {
            const QString text = elementText(child);
            bool ok = false;
            const char *kind = "";
            switch (type_.value) {
            case Boolean:
                ok = text == QLatin1String("true") || text == QLatin1String("false");
                kind = "true or false";
                break;
            case Integer:
                text.toLongLong(&ok);
                kind = "a 64-bit integer";
                break;
            // Stands for Real, the one kind left after the two above once NoNumber is excluded.
            default:
                moxComposerReadNumber(text, &ok);
                kind = "a real number";
                break;
            }
            if (!ok) {
                *error = QStringLiteral("value \"%1\" of %2 is not %3")
                             .arg(text.left(40), describe(element), QLatin1String(kind));
                return false;
            }
        }
    }
    return true;
}

bool moxComposerReaderPrivate::check(const QDomDocument &document)
{
    missing.clear();
    // The names of the three factories go into one set, so a name counts as present when any of
    // them has it, whatever kind of node asks for it.
    QSet<QString> names;
    for (const QString &name : moxAbstractProcessFactory::instance()->implementations())
        names.insert(name);
    for (const QString &name : moxAbstractDataFactory::instance()->implementations())
        names.insert(name);
    for (const QString &name : moxAbstractViewFactory::instance()->implementations())
        names.insert(name);
    // Searches the whole tree, nested levels included. An empty name means no implementation was
    // chosen and is not reported as missing.
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("implementation"));
    for (int i = 0; i < elements.count(); ++i) {
        const QString name = elementText(elements.at(i).toElement());
        // The leading dash and the newline are for the list in the message box; readString strips
        // them again for the error text, so the two places have to change together.
        if (!name.isEmpty() && !names.contains(name))
            missing << QStringLiteral("- %1\n").arg(name);
    }
    return missing.isEmpty();
}

moxComposerReader::moxComposerReader() : d(new moxComposerReaderPrivate) {}

moxComposerReader::~moxComposerReader()
{
    delete d;
}

// Factory, scene and graph all have to be set before reading; readString refuses to start when one
// is null.
void moxComposerReader::setFactory(moxComposerFactory *factory)
{
    d->factory = factory;
}

void moxComposerReader::setScene(moxComposerScene *scene)
{
    d->scene = scene;
}

void moxComposerReader::setGraph(moxComposerGraph *graph)
{
    d->graph = graph;
}

QString moxComposerReader::errorString() const
{
    // Emptied at the start of a read and left empty by a successful one.
    return d->error;
}

void moxComposerReader::setHeadless(bool headless)
{
    s_headless = headless;
}

bool moxComposerReader::headless()
{
    // A message box needs a widget application. With a plain QCoreApplication, or none at all, the
    // cast gives null and the reader reports to the log instead.
    return s_headless || !qobject_cast<QApplication *>(QCoreApplication::instance());
}

bool moxComposerReader::read(const QString &fileName, bool append)
{
    d->error.clear();
    // A FIFO or a device would block the open or never end.
    const QFileInfo info(fileName);
    // A file that does not exist passes this test, so that open() below reports it with the
    // system's own message.
    if (info.exists() && !info.isFile()) {
        d->error = QStringLiteral("not a regular file");
        moxError() << "Can't read composition" << fileName << d->error;
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        moxError() << "Can't read composition" << fileName << file.errorString();
        d->error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QString text;
    QString error;
    if (!moxComposerDecode(bytes, &text, &error)) {
        moxError() << "Can't read composition" << fileName << error;
        d->error = error;
        return false;
    }
    return readString(text, append, false);
}

// With append false the content replaces the scene. With append alone it goes into a new composite
// inside the current one, and with paste as well it goes straight into the current composite,
// moved a little so that it does not cover its original. Returns false when the text is refused or
// the user cancels, with the scene and graph as they were.
bool moxComposerReader::readString(const QString &data, bool append, bool paste)
{
    if (!d->factory || !d->scene || !d->graph) {
        moxError() << "Can't read composition: no factory, scene or graph";
        return false;
    }
    d->error.clear();
    QString problem;
    QDomDocument document(QStringLiteral("mox"));
    // Has to come before setContent(), which would build the whole tree in memory whatever its
    // size.
    if (!d->preflight(data, &problem)) {
        refuse(problem);
        d->error = problem;
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(data, &message, &line, &column)) {
        d->error = QStringLiteral("not XML: %1 at line %2, column %3").arg(message).arg(line).arg(column);
        refuse(d->error);
        return false;
    }
    const QDomElement top = document.documentElement();
    QString error;
    if (!d->validate(top, &error)) {
        refuse(error);
        d->error = error;
        return false;
    }
    // The last check, and the one a user may overrule: a node without its implementation can still
    // be placed and edited. Without a GUI there is nobody to ask, so the text is refused.
    if (!d->check(document)) {
        const QString list = d->missing.join(QString());
        if (headless()) {
            moxError() << "Can't load composition, missing implementation(s):" << list;
            QStringList names;
            for (const QString &line : qAsConst(d->missing))
                names << line.mid(2).trimmed();
            d->error = QStringLiteral("missing implementation(s): %1").arg(names.join(QStringLiteral(", ")));
            return false;
        }
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Composition"),
                        QStringLiteral("Node implementations are missing. Load anyway?"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        box.setInformativeText(
            QStringLiteral("You will be able to load the composition structure but evaluation will "
                           "fail if you do not set the missing implementations up."));
        box.setDetailedText(QStringLiteral("The following implementations are missing:\n%1").arg(list));
        box.setDefaultButton(QMessageBox::Cancel);
        // Cancel is a choice and not a failure: false is returned and errorString() stays empty.
        if (box.exec() != QMessageBox::Ok)
            return false;
    }

    // The first change to the scene. Anything that can refuse the text has to stand above this
    // line, or a refused text would cost the user the open composition.
    if (!append) {
        d->scene->clear();
        d->graph->clear();
    }
    // The map holds ids of this text alone. A pasted id may therefore equal one used by a node
    // already in the scene, and edges still find the pasted node.
    d->ids.clear();
    d->marks.clear();
    d->edgeEnds.clear();
    d->control = nullptr;
    d->root = d->scene->root();
    moxComposerSceneNodeComposite *group = nullptr;
    if (!append) {
        d->current = d->root;
        d->graph->addNode(d->root);
    } else if (paste) {
        d->current = d->scene->current();
    } else {
        // The group is placed in the scene's current composite and becomes the target for the
        // top-level content. It enters the graph before any of its children.
        group = new moxComposerSceneNodeComposite;
        group->wrap(new moxComposerNodeComposite);
        group->setParent(d->scene->current());
        d->scene->registerItem(group);
        d->scene->current()->addNode(group);
        d->graph->addNode(group);
        d->current = group;
    }

    // Top-level items only, for the paste case below; what lies deeper is attached to its own
    // parent as it is read.
    QList<QGraphicsItem *> pasted;
    for (QDomElement e = top.firstChildElement(QStringLiteral("note")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("note")))
        pasted.append(readNote(e));
    for (QDomElement e = top.firstChildElement(QStringLiteral("node")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("node"))) {
        // Checked beforehand: a failure here is an overridden readNode's.
        moxComposerSceneNode *item = readNode(e, paste);
        if (!item) {
            moxError() << "Can't read composition, node element not read:" << describe(e);
            break;
        }
        pasted.append(item);
    }
    for (QDomElement e = top.firstChildElement(QStringLiteral("edge")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("edge"))) {
        if (moxComposerSceneEdge *edge = readEdge(e))
            pasted.append(edge);
    }

    // Items reach the graphics scene after the whole content is built: through the root when
    // replacing, through the group when appending, and one by one when pasting.
    if (!append) {
        d->scene->setRoot(d->root);
    } else if (group) {
        d->scene->addItem(group);
    } else {
        for (QGraphicsItem *item : qAsConst(pasted)) {
            if (item)
                d->scene->addItem(item);
        }
    }
    // Run when all edges exist, since reading one edge can report links that belong to others. The
    // marks are keyed by raw pointers and are of no use after this read, so they are dropped.
    markEdges(d, d->root);
    d->marks.clear();
    d->edgeEnds.clear();
    d->graph->layout();
    return true;
}

moxComposerSceneNote *moxComposerReader::readNote(QDomNode node)
{
    const QDomElement element = node.toElement();
    auto *note = new moxComposerSceneNote;
    d->scene->registerItem(note);
    note->setPos(number(element, "x"), number(element, "y"));
    // A note takes w and h as they stand, unlike the frames of controls and blocks, from which
    // readNode subtracts 4.
    note->setSize(QSizeF(number(element, "w"), number(element, "h")));
    note->setText(elementText(element));
    d->current->addNote(note);
    note->setParent(d->current);
    return note;
}

// Works in three steps: find or create the item for the element, set its position, title and id,
// then read its children by kind. Header, footer and block elements come through here too, called
// from their control, which must be in d->control. Null means failure; d->current is then back at
// the composite it had on entry, so the caller can go on from there.
moxComposerSceneNode *moxComposerReader::readNode(QDomNode node, bool paste)
{
    const QDomElement element = node.toElement();
    // Children are sorted by tag first, so the steps below run in a fixed order whatever the order
    // in the text: ports before nodes, nodes before edges.
    QList<QDomElement> ports, notes, nodes, edges, blocks;
    QDomElement header, footer;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("port"))
            ports << child;
        else if (tag == QLatin1String("note"))
            notes << child;
        else if (tag == QLatin1String("node"))
            nodes << child;
        else if (tag == QLatin1String("edge"))
            edges << child;
        else if (tag == QLatin1String("block"))
            blocks << child;
        else if (tag == QLatin1String("header"))
            header = child;
        else if (tag == QLatin1String("footer"))
            footer = child;
    }
    const QString type = element.attribute(QStringLiteral("type"));
    const QString tag = element.tagName();

    moxComposerSceneNode *item = nullptr;
    moxComposerSceneNodeControl *control = nullptr;
    bool leafItem = false;
    moxComposerNode *leafNode = nullptr;
    if (!blocks.isEmpty()) {
        moxComposerNode *created = d->factory->create(type);
        auto *wrapee = dynamic_cast<moxComposerNodeControl *>(created);
        // The cast is null for an unknown type as well as for one that is no control; deleting a
        // null pointer does nothing.
        if (!wrapee) {
            delete created;
            return nullptr;
        }
        control = new moxComposerSceneNodeControl;
        control->wrap(wrapee);
        control->setParent(d->current);
        d->scene->registerItem(control);
        d->current->addNode(control);
        d->graph->addNode(control);
        // The saved size is 4 larger than the one set here, so a w of 304 gives a width of 300.
        // Block frames are treated alike below.
        control->resize(number(element, "w") - 4, number(element, "h") - 4);
        item = control;
    } else if (tag == QLatin1String("block")) {
        if (!d->control)
            return nullptr;
        if (auto *caseNode = dynamic_cast<moxComposerNodeControlCase *>(d->control->wrapee())) {
            // A case control gains one block for each block element, except the one titled
            // "Case#default", which takes the last block already there. The block exists in three
            // places, the core node, the scene item and the graph, so all three are told.
            if (element.attribute(QStringLiteral("title")) != QLatin1String("Case#default")) {
                auto *block = new moxComposerSceneNodeComposite;
                caseNode->addBlock();
                block->wrap(caseNode->block(caseNode->blockCount() - 1));
                d->control->addBlock(block);
                d->scene->registerBlock(caseNode, block);
                d->graph->addBlock(d->control);
            }
            item = d->control->blocks().value(d->control->blocks().count() - 1);
        } else {
            // Other controls bring their blocks with them, so the element selects one by number
            // instead of creating it.
            item = d->control->blocks().value(element.attribute(QStringLiteral("blockid")).toInt());
        }
        if (!item)
            return nullptr;
    } else if (tag == QLatin1String("header") || tag == QLatin1String("footer")) {
        if (!d->control)
            return nullptr;
        item = tag == QLatin1String("header") ? d->control->header() : d->control->footer();
        if (!item)
            return nullptr;
        // A header or footer belongs to the control already. Treated as a leaf, it gets its port
        // labels read and nothing created.
        leafItem = true;
    } else {
        moxComposerNode *wrapee =
            type == QLatin1String("world") ? new moxComposerNodeComposite : d->factory->create(type);
        if (dynamic_cast<moxComposerNodeControl *>(wrapee)) {
            delete wrapee;
            return nullptr;
        }
        if (dynamic_cast<moxComposerNodeComposite *>(wrapee)) {
            auto *composite = new moxComposerSceneNodeComposite;
            composite->wrap(wrapee);
            composite->setParent(d->current);
            d->scene->registerItem(composite);
            d->current->addNode(composite);
            d->graph->addNode(composite);
            item = composite;
        } else if (isComposite(type)) {
            delete wrapee;
            return nullptr;
        } else {
            // May be null for a type the factory does not know; the next step reports that.
            leafNode = wrapee;
        }
    }
    if (!item) {
        moxComposerNode *wrapee = leafNode;
        if (!wrapee) {
            if (headless()) {
                moxError() << "Can't read composition, the following node is unknown:" << type;
            } else {
                QMessageBox box(QMessageBox::Critical, QStringLiteral("Composition"),
                                QStringLiteral("Can't create core node."), QMessageBox::Ok);
                box.setInformativeText(QStringLiteral("You are not able to load the composition."));
                box.setDetailedText(QStringLiteral("The following node is unknown:\n%1").arg(type));
                box.setDefaultButton(QMessageBox::Ok);
                box.exec();
            }
            return nullptr;
        }
        auto *leaf = new moxComposerSceneNodeLeaf;
        leaf->wrap(wrapee);
        leaf->setParent(d->current);
        d->scene->registerItem(leaf);
        d->current->addNode(leaf);
        d->graph->addNode(leaf);
        item = leaf;
        leafItem = true;
    }

    QPointF pos(number(element, "x"), number(element, "y"));
    // Applies to the top-level elements alone: recursive calls pass false. A node saved at (20,
    // 30) is pasted at (120, 130).
    if (paste)
        pos += QPointF(100, 100);
    item->setPos(pos);
    if (element.hasAttribute(QStringLiteral("title")))
        item->setTitle(element.attribute(QStringLiteral("title")));
    // Ids are checked beforehand: integers, each given once; an element without one is not named.
    if (element.hasAttribute(QStringLiteral("id")))
        d->ids.insert(element.attribute(QStringLiteral("id")).toInt(), item);
    // Reading children moves d->current down a level. Each return below has to restore it, or
    // later siblings would land inside this node.
    moxComposerSceneNodeComposite *remembered = d->current;

    if (control) {
        control->layout();
        if (!header.isNull()) {
            d->control = control;
            readNode(header, false);
        }
        QList<QPair<moxComposerSceneNode *, QRectF>> frames;
        for (const QDomElement &block : qAsConst(blocks)) {
            // Set again before each block, as a control nested in the previous block leaves
            // d->control pointing at itself. The footer and the loop ports need the same care.
            d->control = control;
            moxComposerSceneNode *read = readNode(block, false);
            if (!read) {
                d->current = remembered;
                return nullptr;
            }
            frames.append({read, QRectF(number(block, "x"), number(block, "y"), number(block, "w") - 4,
                                        number(block, "h") - 4)});
        }
        if (!footer.isNull()) {
            d->control = control;
            readNode(footer, false);
        }
        // The frames once every block is there (a Case shares its frame anew at each block it
        // gains), and laid out now: a control inside a closed group is not laid out by the scene,
        // and a save writes its blocks as they lie.
        for (const auto &frame : qAsConst(frames)) {
            const QRectF &r = frame.second;
            control->setBlockSize(dynamic_cast<moxComposerSceneNodeComposite *>(frame.first), r.x(), r.y(),
                                  r.width(), r.height());
        }
        control->layout();
        d->control = control;
        // Has to wait until all blocks are read, since the ports of Body, Conditional and
        // Increment are created while reading them.
        connectLoopPorts(d, control);
    } else if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(item)) {
        // Blocks come this way as well as composites. From here on, notes, nodes and edges are
        // added to this item.
        d->current = composite;
        moxComposerNode *wrapee = composite->wrapee();
        for (const QDomElement &port : qAsConst(ports)) {
            const bool input = port.attribute(QStringLiteral("type")) == QLatin1String("input");
            const QString kind = port.attribute(QStringLiteral("kind"));
            auto *scenePort = new moxComposerScenePort(
                input ? moxComposerScenePort::Input : moxComposerScenePort::Output, composite);
            if (port.hasAttribute(QStringLiteral("label")))
                scenePort->setLabel(port.attribute(QStringLiteral("label")));
            moxComposerTransmitter *transmitter = nullptr;
            if (kind == QLatin1String("variant")) {
                transmitter = new moxComposerTransmitterVariant(wrapee);
            } else {
                if (kind != QLatin1String("proxy"))
                    moxWarn() << "Port without a kind read as a proxy:" << describe(port);
                transmitter = new moxComposerTransmitterProxy(wrapee);
            }
            transmitter->setRequired(false);
            d->scene->adopt(transmitter);
            // Scene port and transmitter are appended as a pair, so that index i means the same
            // port in both lists. transmitters(), readTwin() and connectLoopPorts() all rely on
            // it; adding to one list alone would shift every later port.
            if (input) {
                composite->addInputPort(scenePort);
                wrapee->appendReceiver(transmitter);
            } else {
                composite->addOutputPort(scenePort);
                wrapee->appendEmitter(transmitter);
            }
            if (port.hasAttribute(QStringLiteral("loop")))
                scenePort->setLoop(port.attribute(QStringLiteral("loop")).toInt());
            // After the append above, because readTwin takes the last emitter as the one for this
            // port.
            if (!input && port.hasAttribute(QStringLiteral("twin")))
                readTwin(d, port, composite);
        }
        composite->layout();
        for (const QDomElement &e : qAsConst(notes))
            readNote(e);
        for (const QDomElement &e : qAsConst(nodes)) {
            if (!readNode(e, false)) {
                d->current = remembered;
                return nullptr;
            }
        }
        // After the nodes, whose ids the edges look up, and while d->current is still this
        // composite, since readEdge refuses ports of another level.
        for (const QDomElement &e : qAsConst(edges))
            readEdge(e);
    } else if (leafItem) {
        moxComposerNode *wrapee = item->wrapee();
        // The ports of a leaf come with its type, so a port element can only name one. With two
        // inputs, ids 0 and 1 are accepted; toUInt() already fails for a negative number.
        for (const QDomElement &port : qAsConst(ports)) {
            if (!port.hasAttribute(QStringLiteral("label")))
                continue;
            bool ok = false;
            const uint index = port.attribute(QStringLiteral("id")).toUInt(&ok);
            const auto list = port.attribute(QStringLiteral("type")) == QLatin1String("input")
                                  ? item->inputPorts()
                                  : item->outputPorts();
            if (!ok || index >= uint(list.count())) {
                moxWarn() << "Label for a missing port skipped:" << describe(port) << "on" << item->title();
                continue;
            }
            list.at(int(index))->setLabel(port.attribute(QStringLiteral("label")));
        }
        QStringList values;
        for (QDomElement v = element.firstChildElement(QStringLiteral("value")); !v.isNull();
             v = v.nextSiblingElement(QStringLiteral("value")))
            values << elementText(v);
        // A string list takes all values in one call, an empty list included. The other types are
        // set once per value element, so the last one stays, and without any the node keeps the
        // value it was created with.
        if (auto *n = dynamic_cast<moxComposerNodeStringList *>(wrapee)) {
            n->setValue(values);
        } else {
            bool parsed = false; // checked beforehand
            for (const QString &text : qAsConst(values)) {
                if (auto *b = dynamic_cast<moxComposerNodeBoolean *>(wrapee))
                    b->setValue(text == QLatin1String("true"));
                else if (auto *i = dynamic_cast<moxComposerNodeInteger *>(wrapee))
                    i->setValue(text.toLongLong());
                else if (auto *r = dynamic_cast<moxComposerNodeReal *>(wrapee))
                    r->setValue(moxComposerReadNumber(text, &parsed));
                else if (auto *s = dynamic_cast<moxComposerNodeString *>(wrapee))
                    s->setValue(text);
                else if (auto *f = dynamic_cast<moxComposerNodeFile *>(wrapee))
                    f->setValue(text);
            }
        }
        for (QDomElement v = element.firstChildElement(QStringLiteral("implementation")); !v.isNull();
             v = v.nextSiblingElement(QStringLiteral("implementation"))) {
            // The kind of leaf decides which factory method gets the name. Leaves of other kinds
            // ignore the element.
            const QString name = elementText(v);
            if (auto *n = dynamic_cast<moxComposerNodeLeafData *>(wrapee))
                n->createData(name);
            else if (auto *n = dynamic_cast<moxComposerNodeLeafProcess *>(wrapee))
                n->createProcess(name);
            else if (auto *n = dynamic_cast<moxComposerNodeLeafView *>(wrapee))
                n->createView(name);
        }
    }
    d->current = remembered;
    return item;
}

// An edge that can't be made is dropped with a warning and the read goes on, so one bad edge does
// not cost the rest of the composition.
moxComposerSceneEdge *moxComposerReader::readEdge(QDomNode node)
{
    const QDomElement element = node.toElement();
    const QDomElement source = element.firstChildElement(QStringLiteral("source"));
    const QDomElement destination = element.firstChildElement(QStringLiteral("destination"));
    // The port of one end, or null: an unknown id, a port outside the node's, or a node that is
    // not on the level of the current composite.
    auto end = [this](const QDomElement &e) -> moxComposerScenePort * {
        if (e.isNull())
            return nullptr;
        bool okNode = false;
        bool okId = false;
        const int id = e.attribute(QStringLiteral("node")).toInt(&okNode);
        const int index = e.attribute(QStringLiteral("id")).toInt(&okId);
        moxComposerSceneNode *item = okNode ? d->ids.value(id) : nullptr;
        if (!item || !okId)
            return nullptr;
        const auto ports = e.attribute(QStringLiteral("type")) == QLatin1String("input")
                               ? item->inputPorts()
                               : item->outputPorts();
        if (index < 0 || index >= ports.count())
            return nullptr;
        moxComposerScenePort *port = ports.at(index);
        moxComposerSceneNode *owner = port->owner();
        // Accepts the ports of the current composite itself and those of its direct children. An
        // id is unique in the whole document, so without this test an edge in one block could join
        // a node of another block.
        if (port->node() != d->current && (!owner || owner->parent() != d->current))
            return nullptr;
        return port;
    };
    moxComposerScenePort *from = end(source);
    moxComposerScenePort *to = end(destination);
    auto title = [this](const QDomElement &e) {
        moxComposerSceneNode *item = d->ids.value(e.attribute(QStringLiteral("node")).toInt());
        return item ? item->title()
                    : QStringLiteral("(unknown node %1)").arg(e.attribute(QStringLiteral("node")));
    };
    if (!from || !to) {
        moxWarn() << "Can't create edge from " << title(source) << "to" << title(destination);
        return nullptr;
    }
    // The editor makes one edge per pair of ports; a second one would be written back for ever.
    const QPair<moxComposerScenePort *, moxComposerScenePort *> ends(from, to);
    // The pair has a direction: from a to b and from b to a are two different edges.
    if (d->edgeEnds.contains(ends)) {
        moxWarn() << "Duplicate edge dropped: from" << title(source) << "to" << title(destination) << "at line"
                  << element.lineNumber();
        return nullptr;
    }
    auto *edge = new moxComposerSceneEdge;
    edge->setSource(from);
    edge->setDestination(to);
    // Nothing else knows the edge yet, so deleting it is all the cleanup needed. Its pair is not
    // remembered either, as that happens after a successful link.
    if (!edge->link(false)) {
        moxWarn() << "Can't create edge from " << title(source) << "to" << title(destination);
        delete edge;
        return nullptr;
    }
    edge->adjust();
    d->edgeEnds.insert(ends);
    d->current->addEdge(edge);
    d->scene->registerItem(edge);
    edge->setParent(d->current);
    moxComposerTransmitter *sourceTransmitter = nullptr;
    moxComposerTransmitter *destinationTransmitter = nullptr;
    if (transmitters(d->current, edge, sourceTransmitter, destinationTransmitter)) {
        moxComposerTransmitterLinkList valid;
        moxComposerTransmitterLinkList invalid;
        moxComposerTransmitter::onTransmittersConnected(sourceTransmitter, destinationTransmitter, valid,
                                                        invalid);
        // The edge is not marked here; markEdges does that in a single pass once all edges are
        // read.
        remember(d, valid, invalid);
    }
    d->graph->addEdge(edge);
    return edge;
}
