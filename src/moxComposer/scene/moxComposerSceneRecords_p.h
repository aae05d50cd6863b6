#ifndef MOXCOMPOSERSCENERECORDS_P_H
#define MOXCOMPOSERSCENERECORDS_P_H

// Values kept by scene item (a node, note or edge) that must not outlive the item: each table is
// listed under its items, and an item's destructor takes itself out of every table, so that a
// record never meets another item made later at the freed one's address.

#include <QHash>

class QGraphicsItem;

// Called by the destructors of the nodes, notes and edges.
void moxComposerSceneRecordsItemGone(QGraphicsItem *item);

class moxComposerSceneRecordsBase
{
public:
    moxComposerSceneRecordsBase() = default;
    moxComposerSceneRecordsBase(const moxComposerSceneRecordsBase &) = delete;
    moxComposerSceneRecordsBase &operator=(const moxComposerSceneRecordsBase &) = delete;
    virtual ~moxComposerSceneRecordsBase() = default;

protected:
    void file(QGraphicsItem *item);
    void unfile(QGraphicsItem *item);
    // The item goes away: its value goes (the registry forgets the table for it).
    virtual void forget(QGraphicsItem *item) = 0;
    friend void moxComposerSceneRecordsItemGone(QGraphicsItem *item);
};

template <typename T> class moxComposerSceneRecords : public moxComposerSceneRecordsBase
{
public:
    ~moxComposerSceneRecords() override { clear(); }

    const T *find(QGraphicsItem *item) const
    {
        auto it = m_values.constFind(item);
        return it == m_values.constEnd() ? nullptr : &*it;
    }
    void insert(QGraphicsItem *item, const T &value)
    {
        auto it = m_values.find(item);
        if (it != m_values.end()) {
            *it = value;
            return;
        }
        m_values.insert(item, value);
        file(item);
    }
    T value(QGraphicsItem *item) const { return m_values.value(item); }
    void copyFrom(const moxComposerSceneRecords &other)
    {
        clear();
        for (auto it = other.m_values.cbegin(); it != other.m_values.cend(); ++it)
            insert(it.key(), it.value());
    }
    void remove(QGraphicsItem *item)
    {
        if (m_values.remove(item))
            unfile(item);
    }
    void clear()
    {
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            unfile(it.key());
        m_values.clear();
    }
    const QHash<QGraphicsItem *, T> &values() const { return m_values; }

protected:
    void forget(QGraphicsItem *item) override { m_values.remove(item); }

private:
    QHash<QGraphicsItem *, T> m_values;
};

#endif // MOXCOMPOSERSCENERECORDS_P_H
