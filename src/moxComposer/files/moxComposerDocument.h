#ifndef MOXCOMPOSERDOCUMENT_H
#define MOXCOMPOSERDOCUMENT_H

// Composition text helpers: the stable text of a document, the short number form and the two
// storage forms of a composition file.

#include <QByteArray>
#include <QDomDocument>
#include <QString>

// The document as text, indented by one space per level, attributes in the composition order
// (known names first in the order the writer sets them, any other name after them by name), so
// that the same composition always gives the same bytes. A character XML cannot hold is left out,
// and error (when given) names the first one and the node it stands in; empty otherwise.
QString moxComposerDocumentText(const QDomDocument &document, QString *error = nullptr);

// The text as XML character data (attribute: as an attribute value, with quotes, newlines and
// tabs as references). Characters XML cannot hold (C0 controls but tab, newline and return,
// U+FFFE, U+FFFF, unpaired surrogates) are left out; invalid (when given and empty) names the first.
QString moxComposerEscaped(const QString &text, bool attribute, QString *invalid = nullptr);

// The child that holds the text of a value or note element: XML parsers drop text of white space
// only, so such text (spaces, tabs, line ends) goes in a character data section, any other in text.
QDomNode moxComposerTextNode(QDomDocument &document, const QString &text);

// The shortest text that reads back to the same double; -0 keeps its sign.
QString moxComposerShortNumber(double value);

// A double from any decimal text that QString::toDouble reads, "inf", "-inf", "nan" and "-nan"
// (the form of a NaN with its sign bit, the default NaN of x86 arithmetic) included: every text
// moxComposerShortNumber writes reads back to the same double. ok is false for anything else.
double moxComposerReadNumber(const QString &text, bool *ok);

// Largest text a compressed composition may decode to, in bytes.
const int moxComposerMaxDecodedSize = 64 * 1024 * 1024;

// What opening a composition text takes, estimated from its markup before anything is built: the
// document parsed from it (per element, attribute, and text, comment or instruction) and the scene, nodes and graph made from
// it (per node element, port and edge element; a node's ports are its type's transmitters plus the
// port elements). The weights are bytes, rounded up from measured figures.
struct moxComposerCost
{
    static constexpr qint64 perElement = 256;
    static constexpr qint64 perAttribute = 576;
    static constexpr qint64 perText = 256;
    static constexpr qint64 perNode = 8192;
    static constexpr qint64 perPort = 1536;
    static constexpr qint64 perEdge = 1536;

    qint64 elements = 0;
    qint64 attributes = 0;
    qint64 texts = 0;
    qint64 nodes = 0;
    qint64 ports = 0;
    qint64 edges = 0;

    qint64 bytes() const
    {
        return elements * perElement + attributes * perAttribute + texts * perText + nodes * perNode +
               ports * perPort + edges * perEdge;
    }
};

// Texts whose cost passes this are refused: with the text itself and the program, the largest
// composition accepted opens within 2 GB.
const qint64 moxComposerMaxCost = qint64(1600) << 20;

// The compressed storage form of a text: a data-stream byte array of the zlib-compressed
// lowercase hexadecimal form of its UTF-8 bytes.
QByteArray moxComposerCompress(const QString &text);

// True when the bytes have the structure of the compressed form: outer length equal to the rest of
// the data, an even inner length and a zlib header.
bool moxComposerIsCompressed(const QByteArray &bytes);

// Decodes a file's bytes, compressed or plain UTF-8; false with a message for compressed data that
// does not decode.
bool moxComposerDecode(const QByteArray &bytes, QString *text, QString *error);

// True for a regular file in the compressed form (its header, as moxComposerIsCompressed tells it); false
// for text, UTF-8 past ASCII included, and for a file that is not regular or cannot be opened.
bool moxIsBinary(const QString &fileName);

#endif // MOXCOMPOSERDOCUMENT_H
