/*
 * Turns a DOM document into text with a fixed attribute order and indentation, and converts such
 * text to and from a compressed form. Writing walks the elements recursively and passes attribute
 * values and text through one escaping function; the first character XML cannot hold is reported
 * together with the element around it. The compressed form is the UTF-8 text in hexadecimal,
 * packed by qCompress and prefixed with a length, and reading undoes these steps while checking
 * the declared lengths. Bytes without that header are taken as plain UTF-8 text.
 */
#include "moxComposerDocument.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include <zlib.h>

namespace {

// Attribute order per element kind, as the writer sets them.
const QStringList &leafOrder()
{
    // A name's position here is its sort rank in writeAttributes, so moving an entry changes the
    // written text.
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
        // Tested before the type, so a node holding a block gets the control order even when its
        // type is composite.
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

// Text of white space only, which XML parsers drop unless it stands in character data.
bool isBlank(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            return false;
    }
    return true;
}

// The first character XML cannot hold, with the node element it stands in.
struct Problem {
    QString *error = nullptr;
    QDomElement node;

    // Appends the escaped text in either case, and fills error only when the caller passed one and
    // it is still empty. Later problems are dropped, so the message names the first.
    void append(QString &out, const QString &text, bool attribute, const QDomElement &element)
    {
        QString what;
        out += moxComposerEscaped(text, attribute, error && error->isEmpty() ? &what : nullptr);
        if (what.isEmpty())
            return;
        QDomElement owner = element;
        // Climbs from, say, a title inside a node to the node itself, whose id, type and title go
        // into the message. Past the root owner is null, and the starting element is named
        // instead.
        while (!owner.isNull() && owner.tagName() != QLatin1String("node") &&
               owner.tagName() != QLatin1String("block") && owner.tagName() != QLatin1String("header") &&
               owner.tagName() != QLatin1String("footer") && owner.tagName() != QLatin1String("note"))
            owner = owner.parentNode().toElement();
        if (owner.isNull())
            owner = element;
        *error = QStringLiteral("%1 in <%2 id=\"%3\" type=\"%4\" title=\"%5\">")
                     .arg(what, owner.tagName(), owner.attribute(QStringLiteral("id")),
                          owner.attribute(QStringLiteral("type")), owner.attribute(QStringLiteral("title")));
    }
};

void writeAttributes(const QDomElement &element, QString &out, Problem &problem)
{
    // The map gives no dependable order, so the names are collected and sorted; otherwise the same
    // document could be written differently from run to run.
    const QDomNamedNodeMap map = element.attributes();
    QStringList names;
    names.reserve(map.count());
    for (int i = 0; i < map.count(); ++i)
        names << map.item(i).nodeName();
    const QStringList &order = orderFor(element);
    std::sort(names.begin(), names.end(), [&order](const QString &a, const QString &b) {
        int ia = order.indexOf(a);
        int ib = order.indexOf(b);
        // Unlisted names share the rank after the last listed one and are sorted by name: title, x
        // and foo on a leaf come out as x, title, foo.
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
        problem.append(out, element.attribute(name), true, element);
        out += QLatin1Char('"');
    }
}

void writeElement(const QDomElement &element, int depth, QString &out, Problem &problem)
{
    out += QString(depth, QLatin1Char(' '));
    out += QLatin1Char('<');
    out += element.tagName();
    writeAttributes(element, out, problem);
    const QDomNodeList children = element.childNodes();
    // One child element decides the layout: without any, the text stays on the tag's line, since
    // added line breaks or indentation would become part of it.
    bool elements = false;
    for (int i = 0; i < children.count(); ++i)
        elements = elements || children.at(i).isElement();
    if (children.isEmpty()) {
        out += QLatin1String("/>\n");
        return;
    }
    out += QLatin1Char('>');
    if (!elements) {
        for (int i = 0; i < children.count(); ++i) {
            const QDomNode child = children.at(i);
            // Blank text stays in its CDATA section so that it survives reading. It needs no
            // escaping, as it cannot contain the brackets that end the section. Other CDATA is
            // written as escaped text.
            if (child.isCDATASection() && isBlank(child.nodeValue())) {
                out += QLatin1String("<![CDATA[");
                out += child.nodeValue();
                out += QLatin1String("]]>");
            } else {
                problem.append(out, child.nodeValue(), false, element);
            }
        }
    } else {
        out += QLatin1Char('\n');
        for (int i = 0; i < children.count(); ++i) {
            const QDomNode child = children.at(i);
            if (child.isElement()) {
                writeElement(child.toElement(), depth + 1, out, problem);
            } else if (child.isText() || child.isCDATASection()) {
                out += QString(depth + 1, QLatin1Char(' '));
                problem.append(out, child.nodeValue(), false, element);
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

// Returns the text with the characters XML cannot hold left out; the rest is kept. invalid may be
// null, and otherwise receives a description of the first such character, provided it was empty.
QString moxComposerEscaped(const QString &text, bool attribute, QString *invalid)
{
    QString out;
    out.reserve(text.size() + 8);
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        switch (u) {
        case '<':
            out += QLatin1String("&lt;");
            continue;
        case '>':
            out += QLatin1String("&gt;");
            continue;
        case '&':
            out += QLatin1String("&amp;");
            continue;
        case '"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            continue;
        // A parser turns a bare newline or tab in an attribute into a space, while a character
        // reference survives. A bare return would be read as a newline even in text, so it is a
        // reference in both places.
        case '\n':
            out += attribute ? QLatin1String("&#xa;") : QLatin1String("\n");
            continue;
        case '\r':
            out += QLatin1String("&#xd;");
            continue;
        case '\t':
            out += attribute ? QLatin1String("&#x9;") : QLatin1String("\t");
            continue;
        default:
            break;
        }
        // A valid pair is copied whole and i steps over its second half, which the test below
        // would otherwise reject as unpaired.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        // XML 1.0 holds neither C0 controls but tab, newline and return, nor U+FFFE, U+FFFF, nor
        // a surrogate of no pair.
        if (u < 0x20 || u == 0xfffe || u == 0xffff || c.isSurrogate()) {
            if (invalid && invalid->isEmpty())
                *invalid = QStringLiteral("character U+%1 that XML cannot hold")
                               .arg(QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0')));
            continue;
        }
        out += c;
    }
    return out;
}

QString moxComposerDocumentText(const QDomDocument &document, QString *error)
{
    QString out;
    // Cleared first, as an empty error is what marks that no problem has been seen. The text is
    // returned even after a problem, minus the character, so callers must look at error.
    if (error)
        error->clear();
    Problem problem;
    problem.error = error;
    const QString name = document.doctype().name();
    if (!name.isEmpty())
        out += QStringLiteral("<!DOCTYPE %1>\n").arg(name);
    for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            writeElement(child.toElement(), 0, out, problem);
    }
    return out;
}

QDomNode moxComposerTextNode(QDomDocument &document, const QString &text)
{
    if (isBlank(text))
        return document.createCDATASection(text);
    return document.createTextNode(text);
}

QString moxComposerShortNumber(double value)
{
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0") : QStringLiteral("0");
    char buffer[32];
    // Gives the shortest digits that read back as the same double, in at most 24 characters. No
    // terminator is written, so the length comes from result.ptr.
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

double moxComposerReadNumber(const QString &text, bool *ok)
{
    const QString trimmed = text.trimmed();
    // Only this spelling is handled here, to return a NaN with its sign bit set. ok must not be
    // null, as it is written directly.
    if (trimmed.compare(QLatin1String("-nan"), Qt::CaseInsensitive) == 0) {
        *ok = true;
        return -std::numeric_limits<double>::quiet_NaN();
    }
    return trimmed.toDouble(ok);
}

QByteArray moxComposerCompress(const QString &text)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The layout is four bytes of packed length from QDataStream, four of hexadecimal length from
    // qCompress, then the zlib data, with both lengths big-endian. The text A becomes 41, so its
    // second length is 2.
    stream << qCompress(text.toUtf8().toHex());
    return bytes;
}

namespace {

quint32 bigEndian32(const QByteArray &bytes, int at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + at;
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// zlib expands at most 1032 times. The text of a composition of 10^5 nodes is some tens of MB:
// a decoded text past 64 MiB is refused before anything is allocated for it.
const quint64 maxExpansion = 1032;
const quint64 maxHexLength = quint64(moxComposerMaxDecodedSize) * 2;

int hexDigit(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// The compressed form's header: the packed length (the whole size but these four bytes), an even text
// length, then a zlib header (deflate method, check bits). header holds at least the first 10 bytes.
static bool hasCompressedHeader(const QByteArray &header, qint64 size)
{
    if (size < 10 || header.size() < 10)
        return false;
    // size is that of the whole input, which may be longer than header: an input of 100 bytes must
    // declare 96.
    if (quint64(bigEndian32(header, 0)) != quint64(size - 4))
        return false;
    if (bigEndian32(header, 4) % 2 != 0)
        return false;
    const auto cmf = static_cast<unsigned char>(header.at(8));
    const auto flg = static_cast<unsigned char>(header.at(9));
    // The bytes 0x78 0x9c pass: the low half of 0x78 is 8, and 0x789c is 30876, or 31 times 996.
    return (cmf & 0x0f) == 8 && ((cmf << 8) | flg) % 31 == 0;
}

bool moxComposerIsCompressed(const QByteArray &bytes)
{
    return hasCompressedHeader(bytes, bytes.size());
}

bool moxComposerDecode(const QByteArray &bytes, QString *text, QString *error)
{
    if (!moxComposerIsCompressed(bytes)) {
        *text = QString::fromUtf8(bytes);
        return true;
    }
    const quint64 hexLength = bigEndian32(bytes, 4);
    const quint64 packed = quint64(bytes.size()) - 8;
    if (hexLength > maxHexLength) {
        *error = QStringLiteral("compressed text of %1 bytes is larger than the %2 bytes a composition may have")
                     .arg(hexLength / 2)
                     .arg(moxComposerMaxDecodedSize);
        return false;
    }
    // Computed in 64 bits. 100 bytes of data can yield at most 103200 digits, so a larger claim is
    // refused before the buffer is allocated.
    if (hexLength > packed * maxExpansion) {
        *error =
            QStringLiteral("compressed length %1 does not fit %2 bytes of data").arg(hexLength).arg(packed);
        return false;
    }
    // Inflated a chunk at a time and turned into bytes as it comes: the data may hold far more than it
    // declares, so nothing past the declared length is ever kept.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        *error = QStringLiteral("compressed data cannot be uncompressed");
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData())) + 8;
    stream.avail_in = uInt(packed);
    // Two digits make a byte. The contents start undefined, which does no harm because text is set
    // only once every byte has been written.
    QByteArray decoded(int(hexLength / 2), Qt::Uninitialized);
    char *out = decoded.data();
    quint64 taken = 0;
    int pending = -1; // the high half of a byte split between two chunks
    unsigned char chunk[64 * 1024];
    int status = Z_OK;
    bool hex = true;
    bool longer = false;
    while (status == Z_OK && hex && !longer) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        const uInt produced = uInt(sizeof chunk) - stream.avail_out;
        // Tested before any digit of the chunk is stored; this keeps out within decoded, which has
        // room for just hexLength / 2 bytes.
        if (taken + produced > hexLength) {
            longer = true;
            break;
        }
        for (uInt i = 0; i < produced; ++i) {
            const int digit = hexDigit(chunk[i]);
            if (digit < 0) {
                hex = false;
                break;
            }
            if (pending < 0) {
                pending = digit;
            } else {
                *out++ = char((pending << 4) | digit);
                pending = -1;
            }
        }
        taken += produced;
    }
    // The loop leaves by break and never returns, so this one call frees zlib's state on every
    // path.
    inflateEnd(&stream);
    if (!hex) {
        *error = QStringLiteral("compressed data is not hexadecimal text");
        return false;
    }
    if (longer) {
        *error = QStringLiteral("compressed data holds more than the %1 bytes it declares").arg(hexLength);
        return false;
    }
    // hexLength is even, so when taken equals it no half byte is pending and decoded is full.
    if (status != Z_STREAM_END || taken != hexLength) {
        *error = QStringLiteral("compressed data does not uncompress to %1 bytes").arg(hexLength);
        return false;
    }
    *text = QString::fromUtf8(decoded);
    return true;
}

bool moxIsBinary(const QString &fileName)
{
    // Known by the compressed form's own header, as the reader knows it: UTF-8 text with characters past
    // ASCII is text. Only a regular file is read (a FIFO would block).
    if (!QFileInfo(fileName).isFile())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Ten bytes are enough for the header; the file's size is checked against the declared length
    // without reading the rest. A shorter file does not count as binary.
    return hasCompressedHeader(file.read(10), file.size());
}
