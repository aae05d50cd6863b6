#ifndef MOXJSON_H
#define MOXJSON_H

// The framework's JSON reader and writer. Objects read as QVariantMap (keys in ascending order),
// arrays as QVariantList, and numbers as their own text in a QString.

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace moxJson {

// The value of the JSON text; an invalid variant for empty or invalid text.
QVariant parse(const QString &text);
// The same; ok is false when the text is not valid JSON (empty text included).
QVariant parse(const QString &text, bool &ok);
// Compact JSON text (UTF-8): maps as objects in ascending key order, lists as arrays, integers as
// numbers, doubles with six significant digits, strings escaped; an invalid variant as null.
QByteArray serialize(const QVariant &value);

// Nesting deeper than this is refused by the reader.
constexpr int maximumDepth = 256;

} // namespace moxJson

#endif
