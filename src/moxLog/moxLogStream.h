#ifndef MOXLOGSTREAM_H
#define MOXLOGSTREAM_H

// What a log statement streams into: QDebug's formatting (a blank after each item), except that a
// QString item is written between double quotes exactly as it is, without Qt 5's escaping.

#include <QDebug>
#include <QString>

class moxLogStream
{
public:
    explicit moxLogStream(const QDebug &debug) : m_debug(debug) {}

    moxLogStream &space()
    {
        m_debug.space();
        return *this;
    }
    moxLogStream &nospace()
    {
        m_debug.nospace();
        return *this;
    }
    moxLogStream &quote()
    {
        m_quote = true;
        m_debug.quote();
        return *this;
    }
    moxLogStream &noquote()
    {
        m_quote = false;
        m_debug.noquote();
        return *this;
    }

    moxLogStream &operator<<(const QString &text)
    {
        if (!m_quote) {
            m_debug << text;
            return *this;
        }
        const bool spacing = m_debug.autoInsertSpaces();
        m_debug.nospace().noquote() << '"' << text << '"';
        m_debug.quote();
        if (spacing)
            m_debug.space(); // writes the blank that follows the item
        return *this;
    }
    moxLogStream &operator<<(const QStringRef &text) { return *this << text.toString(); }
    moxLogStream &operator<<(QLatin1String text) { return *this << QString(text); }

    template <typename T> moxLogStream &operator<<(const T &value)
    {
        m_debug << value;
        return *this;
    }

    QDebug &debug() { return m_debug; }

private:
    QDebug m_debug;
    bool m_quote = true;
};

#endif
