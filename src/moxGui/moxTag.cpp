/*
 * Implements a value type whose fields live in a heap object of its own, so copying a tag copies
 * the fields and two tags never share state. The shorter constructors with arguments delegate to
 * the longest, which goes through the setters so that their handling of null strings applies from
 * the start. Free comparison functions order tags for std::sort.
 */
#include "moxTag.h"
#include "moxTag_p.h"

namespace {

QString notNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

moxTag::moxTag() : d(new moxTagPrivate) {}

moxTag::moxTag(const QString &text, int count) : moxTag(text, count, QStringList(), QString()) {}

moxTag::moxTag(const QString &text, int count, const QStringList &items)
    : moxTag(text, count, items, QString())
{
}

moxTag::moxTag(const QString &text, int count, const QStringList &items, const QString &color)
    : d(new moxTagPrivate)
{
    setText(text);
    setCount(count);
    setItems(items);
    setColor(color);
}

moxTag::moxTag(const moxTag &other) : d(new moxTagPrivate(*other.d)) {}

moxTag &moxTag::operator=(const moxTag &other)
{
    if (this != &other)
        *d = *other.d;
    return *this;
}

moxTag::~moxTag()
{
    delete d;
}

QString moxTag::text() const
{
    return d->text;
}

int moxTag::count() const
{
    return d->count;
}

QStringList moxTag::items() const
{
    return d->items;
}

QString moxTag::color() const
{
    return d->color;
}

void moxTag::setText(const QString &text)
{
    d->text = notNull(text);
}

void moxTag::setCount(int count)
{
    d->count = count;
}

void moxTag::setItems(const QStringList &items)
{
    d->items = items;
}

void moxTag::setColor(const QString &color)
{
    d->color = notNull(color);
}

bool moxTagAlphaLessThan(const moxTag &a, const moxTag &b)
{
    return a.text() < b.text();
}

bool moxTagNumLessThan(const moxTag &a, const moxTag &b)
{
    return a.count() < b.count();
}

bool moxTagAlphaMoreThan(const moxTag &a, const moxTag &b)
{
    // Swapping the operands, instead of negating the less-than, keeps equal texts unordered, as
    // the strict weak ordering of std::sort requires.
    return b.text() < a.text();
}

bool moxTagNumMoreThan(const moxTag &a, const moxTag &b)
{
    return b.count() < a.count();
}
