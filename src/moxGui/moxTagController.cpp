/*
 * Keeps the items and filters of the browser and rebuilds what the attached widgets show. Every
 * change to them, whether from a caller or from a widget's signal, ends in render(), which derives
 * the tag table from the items and then fills the list, the cloud and the scope in turn. Attaching
 * does not render, so a widget attached after the last change stays unfilled until the next one.
 */
#include "moxTagController.h"
#include "moxItemView.h"
#include "moxTagController_p.h"

#include <QMap>

namespace {

// True when the item carries every filter; with no filters the loop is skipped and each item
// passes.
bool intersect(const QStringList &filters, const QStringList &tags)
{
    for (const QString &filter : filters)
        if (!tags.contains(filter))
            return false;
    return true;
}

bool unite(const QStringList &filters, const QStringList &tags)
{
    // Without this the loop would find no match for an empty filter list and hide every item,
    // where intersect() shows them all.
    if (filters.isEmpty())
        return true;
    for (const QString &filter : filters)
        if (tags.contains(filter))
            return true;
    return false;
}

} // namespace

moxTagController::moxTagController() : d(new moxTagControllerPrivate) {}

moxTagController::~moxTagController()
{
    delete d;
}

void moxTagController::attach(moxItemView *view)
{
    d->list = view ? view->list() : nullptr;
}

void moxTagController::attach(moxTagCloud *cloud)
{
    d->cloud = cloud;
    // The cloud has two tagClicked signals, so the one with a single argument must be picked
    // explicitly.
    if (cloud)
        connect(cloud, qOverload<const QString &>(&moxTagCloud::tagClicked), this,
                &moxTagController::addFilter);
}

void moxTagController::attach(moxTagScope *scope)
{
    d->scope = scope;
    if (!scope)
        return;
    connect(scope, &moxTagScope::tagSet, this, &moxTagController::setFilter);
    connect(scope, &moxTagScope::tagAdded, this, &moxTagController::addFilter);
    connect(scope, &moxTagScope::tagRemoved, this, &moxTagController::remFilter);
    connect(scope, &moxTagScope::cleared, this, &moxTagController::clear);
    connect(scope, &moxTagScope::unionMode, this, &moxTagController::onUnionMode);
}

void moxTagController::addItem(const QString &name)
{
    addItem(name, QString(), QStringList(), QString(), QString());
}

void moxTagController::addItem(const QString &name, const QString &description)
{
    addItem(name, description, QStringList(), QString(), QString());
}

void moxTagController::addItem(const QString &name, const QString &description, const QStringList &tags)
{
    addItem(name, description, tags, QString(), QString());
}

void moxTagController::addItem(const QString &name, const QString &description, const QStringList &tags,
                               const QString &kind, const QString &type)
{
    d->items.push_back(std::make_unique<moxItem>(name, description, tags, kind, type));
    // Each added item costs a full render, so adding n items renders n times.
    render();
}

QStringList moxTagController::filters() const
{
    return d->filters;
}

bool moxTagController::isUnion() const
{
    return d->unionFlag;
}

void moxTagController::onUnionMode(bool mode)
{
    // The switch reports true for "on", which means intersection, so the flag is its inverse.
    d->unionFlag = !mode;
    render();
}

void moxTagController::addFilter(const QString &tag)
{
    d->filters.append(tag);
    render();
}

void moxTagController::setFilter(const QString &tag)
{
    d->filters = QStringList{tag};
    render();
}

void moxTagController::remFilter(const QString &tag)
{
    // Takes out one occurrence: a tag added twice has to be removed twice.
    d->filters.removeOne(tag);
    render();
}

void moxTagController::clear()
{
    d->filters.clear();
    render();
}

void moxTagController::render()
{
    // Tag text to the names of the items carrying it, in item order; keys ascend by UTF-16 code units.
    d->tags.clear();
    // Items A with tags x and y and B with tag x give x: A, B and y: A, so x gets count 2 and y
    // count 1.
    QMap<QString, QStringList> table;
    for (const auto &item : d->items)
        for (const QString &tag : item->tags())
            table[tag].append(item->name());
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        d->tags.append(moxTag(it.key(), it.value().size(), it.value()));

    // False both when no list was attached and when the attached one has since been deleted.
    if (d->list) {
        d->list->clear();
        for (const auto &item : d->items) {
            const QStringList tags = item->tags();
            if (d->unionFlag ? unite(d->filters, tags) : intersect(d->filters, tags))
                d->list->addItem(*item);
        }
    }

    if (d->cloud) {
        d->cloud->clear();
        for (const moxTag &tag : qAsConst(d->tags))
            d->cloud->addTag(tag);
        d->cloud->render();
    }

    if (d->scope) {
        // Also empties the line edit, so typed text does not survive a render. It emits none of
        // the signals connected in attach(), so render() is not entered again.
        d->scope->clear();
        // A filter that no item carries enters the table with no names, and so the known tags.
        for (const QString &filter : qAsConst(d->filters))
            d->scope->addTag(filter, table[filter].size());
        d->scope->render();
        // Must follow the loop above, which may add keys to the table. The cloud was filled from
        // d->tags before that, so it does not show such filters.
        d->scope->setTags(table.keys());
    }
}
