/*
 * Fills a list entry's data at construction; afterwards the fields are only read. The shorter
 * constructors delegate to the longest one with empty values, so the fields are set in one place.
 */
#include "moxItem.h"
#include "moxItem_p.h"

moxItem::moxItem(const QString &name) : moxItem(name, QString(), QStringList(), QString(), QString()) {}

moxItem::moxItem(const QString &name, const QString &description)
    : moxItem(name, description, QStringList(), QString(), QString())
{
}

moxItem::moxItem(const QString &name, const QString &description, const QStringList &tags)
    : moxItem(name, description, tags, QString(), QString())
{
}

moxItem::moxItem(const QString &name, const QString &description, const QStringList &tags,
                 const QString &kind, const QString &type)
    : QListWidgetItem(name, nullptr, QListWidgetItem::Type), d(new moxItemPrivate)
{
    d->name = name;
    d->description = description;
    d->tags = tags;
    d->kind = kind;
    d->type = type;
}

// Copies the private object as well, because each item deletes its own d.
moxItem::moxItem(const moxItem &other) : QListWidgetItem(other), d(new moxItemPrivate(*other.d)) {}

moxItem::~moxItem()
{
    delete d;
}

QListWidgetItem *moxItem::clone() const
{
    // The base version would return a plain QListWidgetItem, without the description, tags, kind
    // and type.
    return new moxItem(*this);
}

QString moxItem::name() const
{
    return d->name;
}

QString moxItem::description() const
{
    return d->description;
}

QStringList moxItem::tags() const
{
    return d->tags;
}

QString moxItem::kind() const
{
    return d->kind;
}

QString moxItem::type() const
{
    return d->type;
}
