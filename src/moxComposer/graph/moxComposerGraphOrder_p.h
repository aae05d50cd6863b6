#ifndef MOXCOMPOSERGRAPHORDER_P_H
#define MOXCOMPOSERGRAPHORDER_P_H

// Containers of the graph that keep insertion order and still remove an element in constant
// time, so that building and editing large graphs stays linear. They hold their elements in plain
// arrays: a removal leaves a hole that walks pass over, and the array closes up once holes are
// half of it. Elements are pointers, never null (null marks a hole); what finds an element is an
// open-addressing table of the pointers, without an allocation per element, for a graph holds
// some ten of these per node.

#include <QHash>
#include <QList>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

// From a pointer to the slot where it is stored, and how many times it is stored (the first of
// them); linear probing, and a removal moves the entries after it back, so there are no tombstones.
template <class T> class moxComposerPointerIndex
{
    static_assert(std::is_pointer<T>::value, "the index files pointers");

public:
    struct Entry
    {
        T key = T();
        int slot = 0;
        int count = 0;
    };

    Entry *find(T key)
    {
        if (m_table.empty())
            return nullptr;
        const std::size_t mask = m_table.size() - 1;
        for (std::size_t i = bucket(key, mask);; i = (i + 1) & mask) {
            if (m_table[i].key == key)
                return &m_table[i];
            if (m_table[i].key == T())
                return nullptr;
        }
    }
    const Entry *find(T key) const { return const_cast<moxComposerPointerIndex *>(this)->find(key); }
    // The key must not be filed yet.
    void insert(T key, int slot, int count = 1)
    {
        if (4 * std::size_t(m_size + 1) > 3 * m_table.size())
            rehash(m_table.empty() ? 8 : 2 * m_table.size());
        place(Entry{key, slot, count});
        ++m_size;
    }
    void remove(T key)
    {
        if (m_table.empty())
            return;
        const std::size_t mask = m_table.size() - 1;
        std::size_t i = bucket(key, mask);
        while (m_table[i].key != key) {
            if (m_table[i].key == T())
                return;
            i = (i + 1) & mask;
        }
        for (std::size_t j = (i + 1) & mask; m_table[j].key != T(); j = (j + 1) & mask) {
            // An entry whose probe starts cyclically in (i, j] stays where it is.
            const std::size_t k = bucket(m_table[j].key, mask);
            if (i <= j ? (i < k && k <= j) : (i < k || k <= j))
                continue;
            m_table[i] = m_table[j];
            i = j;
        }
        m_table[i] = Entry();
        --m_size;
    }
    int size() const { return m_size; }
    void clear()
    {
        std::vector<Entry>().swap(m_table);
        m_size = 0;
    }

private:
    static std::size_t bucket(T key, std::size_t mask)
    {
        std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(key));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return std::size_t(h) & mask;
    }
    void place(const Entry &entry)
    {
        const std::size_t mask = m_table.size() - 1;
        std::size_t i = bucket(entry.key, mask);
        while (m_table[i].key != T())
            i = (i + 1) & mask;
        m_table[i] = entry;
    }
    void rehash(std::size_t size)
    {
        std::vector<Entry> old(size);
        old.swap(m_table);
        for (const Entry &entry : old) {
            if (entry.key != T())
                place(entry);
        }
    }

    std::vector<Entry> m_table;
    int m_size = 0;
};

// A list in insertion order; removeOne takes the first occurrence out. Most lists of a graph hold
// one or two elements (the edges of a leaf, its successor): a single element is stored in the list
// itself, up to a few are searched in turn and closed up at once, and only a longer list pays for
// the index and its holes.
template <class T> class moxComposerOrderedList
{
    static_assert(std::is_pointer<T>::value, "the list holds pointers");
    static const std::uint32_t smallSize = 16;
    struct Indexed
    {
        moxComposerPointerIndex<T> where;
        std::uint32_t holes = 0;
    };

public:
    // Walks the array, passing over holes.
    class const_iterator
    {
    public:
        const_iterator(const T *at, const T *end) : m_at(at), m_end(end) { skip(); }
        T operator*() const { return *m_at; }
        // Where the element is stored, for a prefetch ahead of the walk.
        const void *address() const { return m_at; }
        const_iterator &operator++()
        {
            ++m_at;
            skip();
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator &other) const { return m_at != other.m_at; }

    private:
        void skip()
        {
            while (m_at != m_end && *m_at == T())
                ++m_at;
        }
        const T *m_at;
        const T *m_end;
    };

    moxComposerOrderedList() : m_one(T()) {}
    ~moxComposerOrderedList() { clear(); }
    // Copies build their own index.
    moxComposerOrderedList(const moxComposerOrderedList &other) : m_one(T())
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
        Q_ASSERT(value != T());
        if (m_size == m_capacity)
            grow();
        data()[m_size++] = value;
        if (m_indexed)
            index(value, m_size - 1);
        else if (m_size > smallSize)
            rebuild();
    }
    bool removeOne(T value)
    {
        T *items = data();
        if (!m_indexed) {
            T *it = std::find(items, items + m_size, value);
            if (it == items + m_size)
                return false;
            std::copy(it + 1, items + m_size, it);
            if (--m_size == 0)
                clear();
            return true;
        }
        auto *entry = m_indexed->where.find(value);
        if (!entry)
            return false;
        const std::uint32_t slot = std::uint32_t(entry->slot);
        items[slot] = T();
        ++m_indexed->holes;
        if (--entry->count == 0) {
            m_indexed->where.remove(value);
        } else {
            std::uint32_t next = slot + 1;
            while (items[next] != value)
                ++next;
            entry->slot = int(next);
        }
        while (m_size > 0 && items[m_size - 1] == T()) {
            --m_size;
            --m_indexed->holes;
        }
        if (m_size == 0)
            clear();
        else if (2 * m_indexed->holes > m_size)
            rebuild();
        return true;
    }
    bool contains(T value) const
    {
        if (!m_indexed)
            return std::find(data(), data() + m_size, value) != data() + m_size;
        return m_indexed->where.find(value) != nullptr;
    }
    int count() const { return int(m_size - (m_indexed ? m_indexed->holes : 0)); }
    bool isEmpty() const { return m_size == 0; }
    void clear()
    {
        if (m_capacity > 1)
            delete[] m_heap;
        m_one = T();
        m_size = 0;
        m_capacity = 1;
        delete m_indexed;
        m_indexed = nullptr;
    }
    QList<T> toList() const
    {
        QList<T> result;
        result.reserve(count());
        for (T value : *this)
            result.append(value);
        return result;
    }
    // Holes never end the array.
    T last() const { return data()[m_size - 1]; }
    const_iterator begin() const { return const_iterator(data(), data() + m_size); }
    const_iterator end() const { return const_iterator(data() + m_size, data() + m_size); }

private:
    T *data() { return m_capacity == 1 ? &m_one : m_heap; }
    const T *data() const { return m_capacity == 1 ? &m_one : m_heap; }
    void grow()
    {
        const std::uint32_t capacity = m_capacity < 4 ? 4 : 2 * m_capacity;
        T *items = new T[capacity];
        std::copy(data(), data() + m_size, items);
        if (m_capacity > 1)
            delete[] m_heap;
        m_heap = items;
        m_capacity = capacity;
    }
    void index(T value, std::uint32_t slot)
    {
        if (auto *entry = m_indexed->where.find(value))
            ++entry->count;
        else
            m_indexed->where.insert(value, int(slot));
    }
    // Closes the holes up; the index goes when few elements are left.
    void rebuild()
    {
        T *items = data();
        m_size = std::uint32_t(std::remove(items, items + m_size, T()) - items);
        delete m_indexed;
        m_indexed = nullptr;
        if (m_size <= smallSize) {
            // A long list emptied keeps no long array.
            if (m_capacity > 4 * smallSize) {
                T *kept = new T[smallSize];
                std::copy(items, items + m_size, kept);
                delete[] m_heap;
                m_heap = kept;
                m_capacity = smallSize;
            }
            return;
        }
        m_indexed = new Indexed;
        for (std::uint32_t i = 0; i < m_size; ++i)
            index(items[i], i);
    }

    // The one element in place while the capacity is one, else the array.
    union {
        T m_one;
        T *m_heap;
    };
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 1;
    Indexed *m_indexed = nullptr;
};

// A multi-map in insertion order, over values that are filed once each. The null key keeps no list
// of its values (a graph files all its dummy edges there and never asks for them by key): its
// values are found by value only.
template <class K, class V> class moxComposerOrderedMultiMap
{
    struct Entry
    {
        K key;
        V value;
    };

public:
    void insert(K key, V value)
    {
        Q_ASSERT(value != V());
        m_values.insert(value, int(m_entries.size()));
        m_entries.push_back(Entry{key, value});
        if (key != K())
            m_keys[key].append(value);
    }
    // Takes the value out, under whichever key it is filed.
    bool remove(V value)
    {
        auto *filed = m_values.find(value);
        if (!filed)
            return false;
        Entry &entry = m_entries[std::size_t(filed->slot)];
        const K key = entry.key;
        entry.value = V();
        ++m_holes;
        m_values.remove(value);
        auto k = m_keys.find(key);
        if (k != m_keys.end()) {
            k->removeOne(value);
            if (k->isEmpty())
                m_keys.remove(key);
        }
        while (!m_entries.empty() && m_entries.back().value == V()) {
            m_entries.pop_back();
            --m_holes;
        }
        if (m_holes > 16 && 2 * m_holes > m_entries.size())
            closeUp();
        return true;
    }
    // Files the value under another key at the place it holds in filing order.
    bool rekey(V value, K key)
    {
        auto *filed = m_values.find(value);
        if (!filed)
            return false;
        Entry &entry = m_entries[std::size_t(filed->slot)];
        const K former = entry.key;
        auto k = m_keys.find(former);
        if (k != m_keys.end()) {
            k->removeOne(value);
            if (k->isEmpty())
                m_keys.remove(former);
        }
        entry.key = key;
        if (key != K())
            m_keys[key].append(value);
        return true;
    }
    void removeKey(K key)
    {
        const QList<V> filed = values(key);
        for (V value : filed)
            remove(value);
    }
    bool contains(V value) const { return m_values.find(value) != nullptr; }
    K key(V value, K fallback = K()) const
    {
        auto *filed = m_values.find(value);
        return filed ? m_entries[std::size_t(filed->slot)].key : fallback;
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
        result.reserve(m_values.size());
        for (const Entry &entry : m_entries) {
            if (entry.value != V())
                result.append(entry.value);
        }
        return result;
    }
    // The first value in filing order that passes the test, else V(); nothing is copied.
    template <class Test> V firstValue(const Test &test) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.value != V() && test(entry.value))
                return entry.value;
        }
        return V();
    }
    int size() const { return m_values.size(); }
    void clear()
    {
        std::vector<Entry>().swap(m_entries);
        m_holes = 0;
        m_values.clear();
        m_keys.clear();
    }

private:
    void closeUp()
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].value == V())
                continue;
            m_entries[kept] = m_entries[i];
            m_values.find(m_entries[kept].value)->slot = int(kept);
            ++kept;
        }
        m_entries.resize(kept);
        m_holes = 0;
    }

    std::vector<Entry> m_entries;
    std::size_t m_holes = 0;
    moxComposerPointerIndex<V> m_values;
    QHash<K, moxComposerOrderedList<V>> m_keys;
};

#endif // MOXCOMPOSERGRAPHORDER_P_H
