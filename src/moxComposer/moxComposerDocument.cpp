/*
 * Turns a composition document into text that does not depend on the hash order of its attributes,
 * and converts such text to and from the compressed file form. moxComposerDocumentText() hands
 * each top-level element to writeElement(), which calls itself for child elements and uses
 * writeAttributes() and escape() for the rest. For reading, moxComposerDecode() lets
 * moxComposerIsCompressed() choose between plain UTF-8 and the packed form, and checks the
 * declared length before expanding anything.
 */
#include "moxComposerDocument.h"

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

// Attribute order per element kind, as the writer sets them.
const QStringList &leafOrder()
{
    static const QStringList order{"x", "y", "id", "type", "title"};
    return order;
}

const QStringList &compositeOrder()
{
    static const QStringList order{"x", "y", "id", "title", "type", "blockid", "w", "h"};
    return order;
}

const QStringList &controlOrder()
{
    static const QStringList order{"x", "y", "id", "type", "w", "h", "title"};
    return order;
}

bool hasChildElement(const QDomElement &element, const QString &tag)
{
    return !element.firstChildElement(tag).isNull();
}

// Goes by the tag and, for a node, by its content: a block child makes it a control whatever its
// type says, and only then does the type tell composites from leaves. An unknown tag gets the
// empty list, so its attributes are sorted by name alone.
const QStringList &orderFor(const QDomElement &element)
{
    static const QStringList note{"x", "y", "w", "h"};
    static const QStringList port{"id", "type", "label", "loop", "kind", "block", "twin"};
    static const QStringList end{"node", "id", "type"};
    static const QStringList none;
    const QString tag = element.tagName();
    if (tag == QLatin1String("note"))
        return note;
    if (tag == QLatin1String("port"))
        return port;
    if (tag == QLatin1String("source") || tag == QLatin1String("destination"))
        return end;
    if (tag == QLatin1String("block"))
        return compositeOrder();
    if (tag == QLatin1String("header") || tag == QLatin1String("footer"))
        return leafOrder();
    if (tag == QLatin1String("node")) {
        if (hasChildElement(element, QStringLiteral("block")))
            return controlOrder();
        const QString type = element.attribute(QStringLiteral("type"));
        if (type == QLatin1String("composite") || type == QLatin1String("remote") ||
            type == QLatin1String("world"))
            return compositeOrder();
        return leafOrder();
    }
    return none;
}

QString escape(const QString &text, bool attribute)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            if (attribute)
                out += QLatin1String("&quot;");
            else
                out += c;
            break;
        case '\n':
            // A parser turns a bare line break or tab in an attribute value into a space; a
            // character reference survives.
            if (attribute)
                out += QLatin1String("&#xa;");
            else
                out += c;
            break;
        case '\r':
            // Escaped in element text too, since parsers turn a bare carriage return into a line
            // feed.
            out += QLatin1String("&#xd;");
            break;
        case '\t':
            if (attribute)
                out += QLatin1String("&#x9;");
            else
                out += c;
            break;
        default:
            out += c;
        }
    }
    return out;
}

void writeAttributes(const QDomElement &element, QString &out)
{
    const QDomNamedNodeMap map = element.attributes();
    QStringList names;
    names.reserve(map.count());
    for (int i = 0; i < map.count(); ++i)
        names << map.item(i).nodeName();
    const QStringList &order = orderFor(element);
    std::sort(names.begin(), names.end(), [&order](const QString &a, const QString &b) {
        int ia = order.indexOf(a);
        int ib = order.indexOf(b);
        // Names not in the list share the rank order.size() and so follow the known ones, by name
        // among themselves. For a port, id ranks 0, twin 6 and an unknown name 7.
        ia = ia < 0 ? order.size() : ia;
        ib = ib < 0 ? order.size() : ib;
        if (ia != ib)
            return ia < ib;
        return a < b;
    });
    for (const QString &name : qAsConst(names)) {
        out += QLatin1Char(' ');
        out += name;
        out += QLatin1String("=\"");
        out += escape(element.attribute(name), true);
        out += QLatin1Char('"');
    }
}

void writeElement(const QDomElement &element, int depth, QString &out)
{
    out += QString(depth, QLatin1Char(' '));
    out += QLatin1Char('<');
    out += element.tagName();
    writeAttributes(element, out);
    const QDomNodeList children = element.childNodes();
    bool elements = false;
    // One child element is enough for the indented layout. Without any, the text is written with
    // no white space added, so that it reads back unchanged.
    for (int i = 0; i < children.count(); ++i)
        elements = elements || children.at(i).isElement();
    if (children.isEmpty()) {
        out += QLatin1String("/>\n");
        return;
    }
    out += QLatin1Char('>');
    if (!elements) {
        for (int i = 0; i < children.count(); ++i)
            out += escape(children.at(i).nodeValue(), false);
    } else {
        out += QLatin1Char('\n');
        for (int i = 0; i < children.count(); ++i) {
            const QDomNode child = children.at(i);
            if (child.isElement()) {
                writeElement(child.toElement(), depth + 1, out);
            } else if (child.isText() || child.isCDATASection()) {
                out += QString(depth + 1, QLatin1Char(' '));
                out += escape(child.nodeValue(), false);
                out += QLatin1Char('\n');
            }
        }
        out += QString(depth, QLatin1Char(' '));
    }
    out += QLatin1String("</");
    out += element.tagName();
    out += QLatin1String(">\n");
}

} // namespace

// Of the doctype only the name is kept, and other top-level nodes that are not elements, such as
// comments, are left out.
QString moxComposerDocumentText(const QDomDocument &document)
{
    QString out;
    const QString name = document.doctype().name();
    if (!name.isEmpty())
        out += QStringLiteral("<!DOCTYPE %1>\n").arg(name);
    for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            writeElement(child.toElement(), 0, out);
    }
    return out;
}

// For example, 0.5 gives 0.5 and 1234567 gives 1.23457e+06.
QString moxComposerShortNumber(double value)
{
    return QString::number(value, 'g', 6);
}

QByteArray moxComposerCompress(const QString &text)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The stream writes the array's length into bytes 0 to 3, qCompress() puts the uncompressed
    // length into bytes 4 to 7, both big-endian, and the zlib data start at byte 8. The text ab
    // becomes the digits 6162, so its inner length is 4.
    stream << qCompress(text.toUtf8().toHex());
    return bytes;
}

namespace {

// The caller makes sure that four bytes exist from at on. Reading them as unsigned keeps values of
// 128 and more from being sign-extended.
quint32 bigEndian32(const QByteArray &bytes, int at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + at;
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// zlib expands at most 1032 times; beyond this the text would not fit a QString anyway.
const quint64 maxExpansion = 1032;
// A ceiling of its own on the digits: 2^30 of them stand for 2^29 bytes of text.
const quint64 maxHexLength = quint64(1) << 30;

} // namespace

bool moxComposerIsCompressed(const QByteArray &bytes)
{
    // Ten bytes cover the two lengths and the two zlib header bytes read below.
    if (bytes.size() < 10)
        return false;
    if (bigEndian32(bytes, 0) != quint32(bytes.size() - 4))
        return false;
    // Each byte of text gives two digits, so an odd length cannot come from moxComposerCompress().
    if (bigEndian32(bytes, 4) % 2 != 0)
        return false;
    // zlib header: deflate method, check bits.
    const auto cmf = static_cast<unsigned char>(bytes.at(8));
    const auto flg = static_cast<unsigned char>(bytes.at(9));
    // With the header bytes 0x78 and 0x9c, the low half of the first is 8, and 0x789c is 30876,
    // which is 31 times 996.
    return (cmf & 0x0f) == 8 && ((cmf << 8) | flg) % 31 == 0;
}

bool moxComposerDecode(const QByteArray &bytes, QString *text, QString *error)
{
    // Whatever lacks the compressed structure is taken as plain text, so this branch cannot fail.
    if (!moxComposerIsCompressed(bytes)) {
        *text = QString::fromUtf8(bytes);
        return true;
    }
    const quint64 hexLength = bigEndian32(bytes, 4);
    const quint64 packed = quint64(bytes.size()) - 8;
    // Has to come before qUncompress(), which allocates by the declared length. 100 packed bytes
    // allow at most 103200 digits.
    if (hexLength > packed * maxExpansion || hexLength > maxHexLength) {
        *error =
            QStringLiteral("compressed length %1 does not fit %2 bytes of data").arg(hexLength).arg(packed);
        return false;
    }
    // Drops the stream's length but keeps the inner one, which qUncompress() expects in front of
    // the data.
    const QByteArray hex = qUncompress(bytes.mid(4));
    // qUncompress() returns an empty array for damaged data, so those declaring a nonzero length
    // end here.
    if (quint64(hex.size()) != hexLength) {
        *error = QStringLiteral("compressed data does not uncompress to %1 bytes").arg(hexLength);
        return false;
    }
    // QByteArray::fromHex() skips characters that are not digits without a word, so they are
    // looked for first.
    for (const char c : hex) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            *error = QStringLiteral("compressed data is not hexadecimal text");
            return false;
        }
    }
    *text = QString::fromUtf8(QByteArray::fromHex(hex));
    return true;
}

bool moxIsBinary(const QString &fileName)
{
    FILE *file = std::fopen(QFile::encodeName(fileName).constData(), "rb");
    if (!file)
        return false;
    bool binary = false;
    // An int, so that EOF stays distinct from the byte 255.
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        if (c >= 128) {
            binary = true;
            break;
        }
    }
    std::fclose(file);
    return binary;
}
