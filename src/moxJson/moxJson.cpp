/*
 * Turns JSON text into QVariant trees and QVariant trees back into compact UTF-8 JSON. Reading is
 * a single pass: parse() sets a Reader on the text, document() asks value() for the one top-level
 * value, and value() picks a sub-reader by the first character, with object() and array() calling
 * back into value(). The sub-readers share one position, and a false from any of them travels
 * straight up and ends the parse. Writing recurses in a similar way: write() picks the form from
 * the variant's type and appends to one shared byte array.
 */
#include "moxJson.h"

#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <functional>

namespace {

// Recursive-descent reader over UTF-16 text; every read checks the end first.
class Reader
{
public:
    explicit Reader(const QString &text) : m_text(text), m_size(text.size()) {}

    // Accepts exactly one value with optional blanks around it. The closing atEnd() refuses
    // leftovers: in "01" number() stops after the zero, and the remaining "1" makes the whole text
    // invalid.
    bool document(QVariant &result)
    {
        skipBlanks();
        if (atEnd())
            return false;
        if (!value(result, 0))
            return false;
        skipBlanks();
        return atEnd();
    }

private:
    bool atEnd() const { return m_pos >= m_size; }
    // At the end this gives U+0000, which equals none of the characters the callers compare with,
    // so they need no end check of their own.
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }

    void skipBlanks()
    {
        while (!atEnd()) {
            const ushort c = m_text.at(m_pos).unicode();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++m_pos;
        }
    }

    // depth is the number of containers around this value: 0 at the top, so the outermost bracket
    // is read at depth 1.
    bool value(QVariant &result, int depth)
    {
        skipBlanks();
        if (atEnd())
            return false;
        const ushort c = peek().unicode();
        switch (c) {
        case '{':
            return object(result, depth + 1);
        case '[':
            return array(result, depth + 1);
        case '"': {
            QString text;
            if (!string(text))
                return false;
            result = text;
            return true;
        }
        case 't':
            return literal(QStringLiteral("true"), QVariant(true), result);
        case 'f':
            return literal(QStringLiteral("false"), QVariant(false), result);
        case 'n':
            return literal(QStringLiteral("null"), QVariant(), result);
        // Characters that start no value land here too, such as the ']' after a trailing comma;
        // number() refuses them for lack of digits.
        default:
            return number(result);
        }
    }

    // Near the end of the text midRef() yields fewer characters, so "tru" simply compares unequal.
    // What follows the word is left to the caller: "truex" matches here and fails on the "x".
    bool literal(const QString &word, const QVariant &meaning, QVariant &result)
    {
        if (m_text.midRef(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        result = meaning;
        return true;
    }

    // Expects the position on the opening brace and leaves it just past the closing one. result is
    // set only when the object is complete.
    bool object(QVariant &result, int depth)
    {
        // Checked before anything deeper is read, so the limit also bounds the recursion and its
        // use of the stack. With a limit of 256, the 256th nested container is accepted and the
        // 257th refused.
        if (depth > moxJson::maximumDepth)
            return false;
        ++m_pos; // '{'
        QVariantMap map;
        skipBlanks();
        if (peek() == QLatin1Char('}')) {
            ++m_pos;
            result = map;
            return true;
        }
        for (;;) {
            skipBlanks();
            // This runs again after each comma, so a trailing comma as in {"a":1,} is refused
            // here.
            if (peek() != QLatin1Char('"'))
                return false;
            QString key;
            if (!string(key))
                return false;
            skipBlanks();
            if (peek() != QLatin1Char(':'))
                return false;
            ++m_pos;
            QVariant member;
            if (!value(member, depth))
                return false;
            // insert() replaces an earlier value, so the last of several equal keys wins.
            map.insert(key, member);
            skipBlanks();
            if (atEnd())
                return false;
            const QChar next = m_text.at(m_pos++);
            if (next == QLatin1Char('}'))
                break;
            if (next != QLatin1Char(','))
                return false;
        }
        result = map;
        return true;
    }

    bool array(QVariant &result, int depth)
    {
        if (depth > moxJson::maximumDepth)
            return false;
        ++m_pos; // '['
        QVariantList list;
        skipBlanks();
        // The empty array needs its own branch because the loop below starts by demanding an item.
        if (peek() == QLatin1Char(']')) {
            ++m_pos;
            result = list;
            return true;
        }
        for (;;) {
            QVariant item;
            if (!value(item, depth))
                return false;
            list.append(item);
            skipBlanks();
            if (atEnd())
                return false;
            const QChar next = m_text.at(m_pos++);
            if (next == QLatin1Char(']'))
                break;
            if (next != QLatin1Char(','))
                return false;
        }
        result = list;
        return true;
    }

    static int hexValue(ushort c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Expects the position on the opening quote and decodes up to the closing one. Running out of
    // text before that quote is a failure, whatever was collected so far.
    bool string(QString &result)
    {
        ++m_pos; // opening quote
        result.clear();
        while (!atEnd()) {
            const ushort c = m_text.at(m_pos++).unicode();
            if (c == '"')
                return pairedSurrogates(result);
            // Control characters must be written as escapes in JSON, so a raw line break inside a
            // string is refused.
            if (c < 0x20)
                return false;
            if (c != '\\') {
                result.append(QChar(c));
                continue;
            }
            if (atEnd())
                return false;
            const ushort e = m_text.at(m_pos++).unicode();
            switch (e) {
            case '"':
                result.append(QLatin1Char('"'));
                break;
            case '\\':
                result.append(QLatin1Char('\\'));
                break;
            case '/':
                result.append(QLatin1Char('/'));
                break;
            case 'b':
                result.append(QLatin1Char('\b'));
                break;
            case 'f':
                result.append(QLatin1Char('\f'));
                break;
            case 'n':
                result.append(QLatin1Char('\n'));
                break;
            case 'r':
                result.append(QLatin1Char('\r'));
                break;
            case 't':
                result.append(QLatin1Char('\t'));
                break;
            case 'u': {
                // One check covers all four reads below, which then need no end check each.
                if (m_size - m_pos < 4)
                    return false;
                int code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = hexValue(m_text.at(m_pos++).unicode());
                    if (digit < 0)
                        return false;
                    // Each digit shifts the earlier ones up by four bits: 20AC gives 2, 32, 522
                    // and finally 8364, which is U+20AC.
                    code = code * 16 + digit;
                }
                // UTF-16 code units: a surrogate pair written as two escapes becomes the pair itself;
                // an unpaired surrogate refuses the string when it ends.
                result.append(QChar(ushort(code)));
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    // A high surrogate followed by a low one, and no surrogate alone: written back as UTF-8, a lone
    // one would become another character.
    static bool pairedSurrogates(const QString &text)
    {
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.isLowSurrogate())
                return false;
            if (c.isHighSurrogate()) {
                if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                    return false;
                // Steps over the low half, which the next turn would otherwise take for a lone
                // one.
                ++i;
            }
        }
        return true;
    }

    // Moves past a possibly empty run of ASCII digits and tells whether there was at least one,
    // which is what makes "-", "1." and "1e+" fail in number().
    bool digits()
    {
        const int start = m_pos;
        while (!atEnd() && peek().unicode() >= '0' && peek().unicode() <= '9')
            ++m_pos;
        return m_pos > start;
    }

    // A number keeps its own text.
    bool number(QVariant &result)
    {
        const int start = m_pos;
        if (peek() == QLatin1Char('-'))
            ++m_pos;
        if (peek() == QLatin1Char('0'))
            ++m_pos;
        else if (!digits())
            return false;
        if (peek() == QLatin1Char('.')) {
            ++m_pos;
            if (!digits())
                return false;
        }
        if (peek() == QLatin1Char('e') || peek() == QLatin1Char('E')) {
            ++m_pos;
            if (peek() == QLatin1Char('+') || peek() == QLatin1Char('-'))
                ++m_pos;
            if (!digits())
                return false;
        }
        // Keeping the characters avoids rounding and leaves the conversion to the caller. It also
        // means that 2 and "2" read as the same value.
        result = m_text.mid(start, m_pos - start);
        return true;
    }

    // A reference, not a copy: the text must outlive the Reader, as it does in parse().
    const QString &m_text;
    const int m_size;
    // Index of the next unread code unit. It only moves forward; there is no backtracking.
    int m_pos = 0;
};

void writeString(const QString &text, QByteArray &out)
{
    out.append('"');
    // Runs of non-ASCII text are encoded whole, so that surrogate pairs stay one character.
    int run = -1;
    // Writes the pending run up to, but not including, end. For "aé€b" the run starts at 1 and is
    // flushed at 3, before the "b" is appended.
    auto flush = [&](int end) {
        if (run >= 0)
            out.append(text.midRef(run, end - run).toUtf8());
        run = -1;
    };
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (c >= 0x80) {
            if (run < 0)
                run = i;
            continue;
        }
        // Must come before the ASCII character is appended, or the two would change places in the
        // output.
        flush(i);
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (c < 0x20)
                out.append(QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0')).toLatin1());
            else
                out.append(char(c));
        }
    }
    // Text that ends in a non-ASCII character still has its run pending here.
    flush(text.size());
    out.append('"');
}

// Declared ahead because writeObject() and write() call each other.
void write(const QVariant &value, QByteArray &out);

// Writes the members in the order of keys, so the caller decides the order. The lookup function
// lets maps and hashes share this code.
void writeObject(const QStringList &keys, const std::function<QVariant(const QString &)> &member,
                 QByteArray &out)
{
    out.append('{');
    bool first = true;
    for (const QString &key : keys) {
        if (!first)
            out.append(',');
        first = false;
        writeString(key, out);
        out.append(':');
        write(member(key), out);
    }
    out.append('}');
}

void write(const QVariant &value, QByteArray &out)
{
    switch (int(value.type())) {
    case QMetaType::UnknownType:
        out.append("null");
        return;
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        writeObject(
            map.keys(), [&map](const QString &key) { return map.value(key); }, out);
        return;
    }
    case QMetaType::QVariantHash: {
        const QVariantHash hash = value.toHash();
        QStringList keys = hash.keys();
        // A hash has no defined order; sorting makes equal hashes give equal text.
        keys.sort();
        writeObject(
            keys, [&hash](const QString &key) { return hash.value(key); }, out);
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList list = value.toList();
        out.append('[');
        for (int i = 0; i < list.size(); ++i) {
            if (i > 0)
                out.append(',');
            write(list.at(i), out);
        }
        out.append(']');
        return;
    }
    case QMetaType::Bool:
        out.append(value.toBool() ? "true" : "false");
        return;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        out.append(QByteArray::number(value.toLongLong()));
        return;
    // Kept apart from the signed types because a 64-bit unsigned value above the signed maximum
    // would not survive toLongLong().
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        out.append(QByteArray::number(value.toULongLong()));
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (std::isfinite(number))
            out.append(QByteArray::number(number, 'g', 6));
        else
            out.append("null"); // JSON has no text for them
        return;
    }
    case QMetaType::QByteArray:
        writeString(QString::fromUtf8(value.toByteArray()), out);
        return;
    default:
        // Other types are written as strings where QVariant can convert them, and as null where it
        // cannot, so the output stays complete JSON.
        if (value.canConvert<QString>())
            writeString(value.toString(), out);
        else
            out.append("null");
    }
}

} // namespace

namespace moxJson {

// The text "null" also yields an invalid variant, so a caller who must tell it from a failure
// needs the overload with ok.
QVariant parse(const QString &text)
{
    bool ok = false;
    return parse(text, ok);
}

QVariant parse(const QString &text, bool &ok)
{
    QVariant result;
    Reader reader(text);
    ok = reader.document(result);
    // result may already be filled at this point: for "{} x" the map was read before the trailing
    // text failed. It is dropped so that a failure never exposes a partial value.
    if (!ok)
        return QVariant();
    return result;
}

QByteArray serialize(const QVariant &value)
{
    QByteArray out;
    write(value, out);
    return out;
}

} // namespace moxJson
