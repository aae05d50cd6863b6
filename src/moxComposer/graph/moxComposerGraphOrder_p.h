#ifndef MOXCOMPOSERGRAPHORDER_P_H
#define MOXCOMPOSERGRAPHORDER_P_H

// Containers of the graph that keep insertion order and still remove an element in constant
// time, so that building and editing large graphs stays linear. Hash entries go by key: Qt 5's
// erase(iterator) looks for the next entry, which crosses every empty bucket of a hash that
// has lost most of its entries.

#include <QHash>
#include <QList>
#include <QVector>

#include <algorithm>
#include <list>
#include <memory>
#include <vector>

// A list in insertion order; removeOne takes the first occurrence out. Most lists of a graph hold
// one or two elements (the edges of a leaf, its successor): up to a few elements they are a plain
// array searched in turn, and only a longer list pays for the linked list and its index.
template <class T> class moxComposerOrderedList
{
    static const std::size_t smallSize = 16;
    struct Indexed
    {
        std::list<T> items;
        QHash<T, QVector<typename std::list<T>::iterator>> where;
    };

public:
    // Walks the array or the linked list, whichever holds the elements.
    class const_iterator
    {
    public:
        const_iterator(const T *at, typename std::list<T>::const_iterator it) : m_at(at), m_it(it) {}
        T operator*() const { return m_at ? *m_at : *m_it; }
        // Where the element is stored, for a prefetch ahead of the walk.
        const void *address() const { return m_at ? static_cast<const void *>(m_at) : &*m_it; }
        const_iterator &operator++()
        {
            if (m_at)
                ++m_at;
            else
                ++m_it;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_at == other.m_at && m_it == other.m_it; }
        bool operator!=(const const_iterator &other) const { return !(*this == other); }

    private:
        const T *m_at;
        typename std::list<T>::const_iterator m_it;
    };

    moxComposerOrderedList() = default;
    // Copies rebuild their own index, which points into their own items.
    moxComposerOrderedList(const moxComposerOrderedList &other)
    {
        for (T value : other)
            append(value);
    }
    moxComposerOrderedList &operator=(const moxComposerOrderedList &other)
    {
        if (this != &other) {
            clear();
            for (T value : other)
                append(value);
        }
        return *this;
    }
    void append(T value)
    {
        if (!m_indexed) {
            if (m_small.size() < smallSize) {
                m_small.push_back(value);
                return;
            }
            m_indexed.reset(new Indexed);
            for (T kept : m_small)
                index(kept);
            m_small.clear();
            m_small.shrink_to_fit();
        }
        index(value);
    }
    bool removeOne(T value)
    {
        if (!m_indexed) {
            for (auto it = m_small.begin(); it != m_small.end(); ++it) {
                if (*it == value) {
                    m_small.erase(it);
                    return true;
                }
            }
            return false;
        }
        auto w = m_indexed->where.find(value);
        if (w == m_indexed->where.end())
            return false;
        m_indexed->items.erase(w->first());
        w->removeFirst();
        if (w->isEmpty())
            m_indexed->where.remove(value);
        return true;
    }
    bool contains(T value) const
    {
        if (!m_indexed)
            return std::find(m_small.begin(), m_small.end(), value) != m_small.end();
        return m_indexed->where.contains(value);
    }
    int count() const { return int(m_indexed ? m_indexed->items.size() : m_small.size()); }
    bool isEmpty() const { return count() == 0; }
    void clear()
    {
        m_small.clear();
        m_small.shrink_to_fit();
        m_indexed.reset();
    }
    QList<T> toList() const
    {
        QList<T> result;
        result.reserve(count());
        for (T value : *this)
            result.append(value);
        return result;
    }
    T last() const { return m_indexed ? m_indexed->items.back() : m_small.back(); }
    const_iterator begin() const
    {
        return m_indexed ? const_iterator(nullptr, m_indexed->items.cbegin())
                         : const_iterator(m_small.data(), typename std::list<T>::const_iterator());
    }
    const_iterator end() const
    {
        return m_indexed ? const_iterator(nullptr, m_indexed->items.cend())
                         : const_iterator(m_small.data() + m_small.size(), typename std::list<T>::const_iterator());
    }

private:
    void index(T value)
    {
        auto it = m_indexed->items.insert(m_indexed->items.end(), value);
        m_indexed->where[value].append(it);
    }

    std::vector<T> m_small;
    std::unique_ptr<Indexed> m_indexed;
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
