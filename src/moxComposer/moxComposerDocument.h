#ifndef MOXCOMPOSERDOCUMENT_H
#define MOXCOMPOSERDOCUMENT_H

// Composition text helpers: the stable text of a document, the short number form and the two
// storage forms of a composition file.

#include <QByteArray>
#include <QDomDocument>
#include <QString>

// The document as text, indented by one space per level, attributes in the composition order
// (known names first in the order the writer sets them, any other name after them by name), so
// that the same composition always gives the same bytes.
QString moxComposerDocumentText(const QDomDocument &document);

// Six significant digits in the general format.
QString moxComposerShortNumber(double value);

// The compressed storage form of a text: a data-stream byte array of the zlib-compressed
// lowercase hexadecimal form of its UTF-8 bytes.
QByteArray moxComposerCompress(const QString &text);

// True when the bytes have the structure of the compressed form: outer length equal to the rest of
// the data, an even inner length and a zlib header.
bool moxComposerIsCompressed(const QByteArray &bytes);

// Decodes a file's bytes, compressed or plain UTF-8; false with a message for compressed data that
// does not decode.
bool moxComposerDecode(const QByteArray &bytes, QString *text, QString *error);

// True at the first byte of 128 or more; false at the end and for a file that cannot be opened.
bool moxIsBinary(const QString &fileName);

#endif // MOXCOMPOSERDOCUMENT_H
