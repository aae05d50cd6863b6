#include "moxComposerSceneRecords_p.h"

#include <QVector>

namespace {
// The tables holding a value for each item.
QHash<QGraphicsItem *, QVector<moxComposerSceneRecordsBase *>> &registry()
{
    // Never freed: items may outlive other statics at exit.
    static auto *map = new QHash<QGraphicsItem *, QVector<moxComposerSceneRecordsBase *>>;
    return *map;
}
} // namespace

void moxComposerSceneRecordsBase::file(QGraphicsItem *item)
{
    registry()[item].append(this);
}

void moxComposerSceneRecordsBase::unfile(QGraphicsItem *item)
{
    auto r = registry().find(item);
    if (r == registry().end())
        return;
    r->removeOne(this);
    if (r->isEmpty())
        registry().erase(r);
}

void moxComposerSceneRecordsItemGone(QGraphicsItem *item)
{
    auto r = registry().find(item);
    if (r == registry().end())
        return;
    const QVector<moxComposerSceneRecordsBase *> tables = *r;
    registry().erase(r);
    for (moxComposerSceneRecordsBase *table : tables)
        table->forget(item);
}
