#ifndef MOXCOMPOSERGRAPHORDER_P_H
#define MOXCOMPOSERGRAPHORDER_P_H

// Containers of the graph that keep insertion order and still remove an element in constant
// time, so that building and editing large graphs stays linear. Hash entries go by key: Qt 5's
// erase(iterator) looks for the next entry, which crosses every empty bucket of a hash that
// has lost most of its entries.

#include <QHash>
#include <QList>
#include <QVector>

#include <list>

// A list in insertion order; removeOne takes the first occurrence out.
template <class T> class moxComposerOrderedList
{
public:
    moxComposerOrderedList() = default;
    // Copies rebuild their own index, which points into their own items.
    moxComposerOrderedList(const moxComposerOrderedList &other)
    {
        for (T value : other.m_items)
            append(value);
    }
    moxComposerOrderedList &operator=(const moxComposerOrderedList &other)
    {
        if (this != &other) {
            clear();
            for (T value : other.m_items)
                append(value);
        }
        return *this;
    }
    void append(T value)
    {
        auto it = m_items.insert(m_items.end(), value);
        m_where[value].append(it);
    }
    bool removeOne(T value)
    {
        auto w = m_where.find(value);
        if (w == m_where.end())
            return false;
        m_items.erase(w->first());
        w->removeFirst();
        if (w->isEmpty())
            m_where.remove(value);
        return true;
    }
    bool contains(T value) const { return m_where.contains(value); }
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    void clear()
    {
        m_items.clear();
        m_where.clear();
    }
    QList<T> toList() const
    {
        QList<T> result;
        result.reserve(int(m_items.size()));
        for (T value : m_items)
            result.append(value);
        return result;
    }
    T last() const { return m_items.back(); }
    typename std::list<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::list<T>::const_iterator end() const { return m_items.end(); }

private:
    std::list<T> m_items;
    QHash<T, QVector<typename std::list<T>::iterator>> m_where;
};

// A multi-map in insertion order, over values that are filed once each.
template <class K, class V> class moxComposerOrderedMultiMap
{
    struct Entry
    {
        K key;
        V value;
    };
    using Iterator = typename std::list<Entry>::iterator;

public:
    void insert(K key, V value)
    {
        auto it = m_entries.insert(m_entries.end(), Entry{key, value});
        m_values.insert(value, it);
        m_keys[key].append(value);
    }
    // Takes the value out, under whichever key it is filed.
    bool remove(V value)
    {
        auto it = m_values.find(value);
        if (it == m_values.end())
            return false;
        const K key = (*it)->key;
        m_entries.erase(*it);
        m_values.remove(value);
        auto k = m_keys.find(key);
        if (k != m_keys.end()) {
            k->removeOne(value);
            if (k->isEmpty())
                m_keys.remove(key);
        }
        return true;
    }
    // Files the value under another key at the place it holds in filing order.
    bool rekey(V value, K key)
    {
        auto it = m_values.find(value);
        if (it == m_values.end())
            return false;
        const K former = (*it)->key;
        auto k = m_keys.find(former);
        if (k != m_keys.end()) {
            k->removeOne(value);
            if (k->isEmpty())
                m_keys.remove(former);
        }
        (*it)->key = key;
        m_keys[key].append(value);
        return true;
    }
    void removeKey(K key)
    {
        const QList<V> filed = values(key);
        for (V value : filed)
            remove(value);
    }
    bool contains(V value) const { return m_values.contains(value); }
    K key(V value, K fallback = K()) const
    {
        auto it = m_values.constFind(value);
        return it == m_values.constEnd() ? fallback : (*it)->key;
    }
    // The values of a key in filing order.
    QList<V> values(K key) const
    {
        auto k = m_keys.constFind(key);
        return k == m_keys.constEnd() ? QList<V>() : k->toList();
    }
    int count(K key) const
    {
        auto k = m_keys.constFind(key);
        return k == m_keys.constEnd() ? 0 : k->count();
    }
    V last(K key) const
    {
        auto k = m_keys.constFind(key);
        return k == m_keys.constEnd() || k->isEmpty() ? V() : k->last();
    }
    QList<V> values() const
    {
        QList<V> result;
        result.reserve(int(m_values.size()));
        for (const Entry &entry : m_entries)
            result.append(entry.value);
        return result;
    }
    // The first value in filing order that passes the test, else V(); nothing is copied.
    template <class Test> V firstValue(const Test &test) const
    {
        for (const Entry &entry : m_entries) {
            if (test(entry.value))
                return entry.value;
        }
        return V();
    }
    int size() const { return m_values.size(); }
    void clear()
    {
        m_entries.clear();
        m_values.clear();
        m_keys.clear();
    }

private:
    std::list<Entry> m_entries;
    QHash<V, Iterator> m_values;
    QHash<K, moxComposerOrderedList<V>> m_keys;
};

#endif // MOXCOMPOSERGRAPHORDER_P_H
