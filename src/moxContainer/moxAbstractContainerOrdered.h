/*
 * Adds positions to the container interface and leaves storage to derived classes. Code that knows
 * just the plain interface can fill an ordered container, because both add() forms forward to
 * append(). Positional work is pure virtual, apart from the int forms of insert and replace, which
 * pass on to the long long ones.
 */
#ifndef MOXABSTRACTCONTAINERORDERED_H
#define MOXABSTRACTCONTAINERORDERED_H

#include "moxAbstractContainer.h"

// A declaration is enough for indicesOf to name it as return type; code that calls or implements
// indicesOf needs the full definition.
template <typename T>
class moxContainerVector;

// A container whose items have positions 0 .. count() - 1.
// Adding to an ordered container appends.
template <typename T>
class moxAbstractContainerOrdered : public moxAbstractContainer<T>
{
public:
    moxAbstractContainerOrdered() {}
    // Copies no items, and neither does the assignment below: a derived class has to copy its own.
    moxAbstractContainerOrdered(const moxAbstractContainerOrdered &other) : moxAbstractContainer<T>(other) {}
    moxAbstractContainerOrdered &operator=(const moxAbstractContainerOrdered &) { return *this; }
    ~moxAbstractContainerOrdered() override {}

    int type() const override { return 1; }
    void add(const T &item) override { append(item); }
    void add(const moxAbstractContainer<T> &other) override { append(other); }

    virtual void append(const T &item) = 0;
    virtual void append(const moxAbstractContainer<T> &other) = 0;
    virtual void prepend(const T &item) = 0;
    virtual void prepend(const moxAbstractContainer<T> &other) = 0;
    virtual void insert(long long index, const T &item) = 0;
    virtual void insert(long long from, const moxAbstractContainer<T> &other) = 0;
    virtual void insert(long long from, long long step, const moxAbstractContainer<T> &other) = 0;
    virtual void insert(long long *indices, const moxAbstractContainer<T> &other) = 0;
    virtual void replace(long long index, const T &item) = 0;
    virtual void replace(long long from, const moxAbstractContainer<T> &other) = 0;
    virtual void replace(long long from, long long step, const moxAbstractContainer<T> &other) = 0;
    virtual void replace(long long *indices, const moxAbstractContainer<T> &other) = 0;
    virtual void removeAt(long long index) = 0;
    virtual void removeAt(long long from, long long to, long long step) = 0;
    virtual long long indexOf(const T &item, long long from = 0) const = 0;
    virtual long long lastIndexOf(const T &item, long long from = -1) const = 0;
    virtual moxContainerVector<long long> indicesOf(const T &item, long long from = 0) const = 0;
    virtual const T &at(long long index) const = 0;
    virtual const T &first() const = 0;
    virtual const T &last() const = 0;
    // Returned by pointer, since an abstract class can't be returned by value.
    virtual moxAbstractContainerOrdered<T> *subContainer(const moxAbstractContainerOrdered<long long> &indices) const = 0;
    virtual moxAbstractContainerOrdered<T> *subContainer(long long from, long long to, long long step = 1) const = 0;
    virtual const T &operator[](long long index) const = 0;
    virtual T &operator[](long long index) = 0;

    // A literal 0 would otherwise match both the position and the index-list forms.
    void insert(int from, const moxAbstractContainer<T> &other) { insert((long long)from, other); }
    // The cast selects the long long form; without it the call would come straight back here and
    // never end. A derived class that declares its own replace hides this overload unless it adds
    // a using declaration.
    void replace(int from, const moxAbstractContainer<T> &other) { replace((long long)from, other); }
};

#endif // MOXABSTRACTCONTAINERORDERED_H
