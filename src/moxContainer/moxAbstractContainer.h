#ifndef MOXABSTRACTCONTAINER_H
#define MOXABSTRACTCONTAINER_H

#include <QString>

// Operations offered by every container of items of type T.
// Counts and indices are 64-bit signed integers.
template <typename T>
class moxAbstractContainer
{
public:
    moxAbstractContainer() {}
    moxAbstractContainer(const moxAbstractContainer &) {}
    moxAbstractContainer &operator=(const moxAbstractContainer &) { return *this; }
    // Virtual so that a container deleted through this interface is destroyed completely.
    virtual ~moxAbstractContainer() {}

    virtual QString identifier() const = 0;
    virtual QString description() const = 0;
    virtual int type() const = 0;
    virtual void clear() = 0;
    virtual void add(const T &item) = 0;
    virtual void add(const moxAbstractContainer<T> &other) = 0;
    virtual void remove(const T &item) = 0;
    virtual void remove(const moxAbstractContainer<T> &other) = 0;
    virtual bool isEmpty() const = 0;
    virtual bool contains(const T &item) const = 0;
    virtual bool contains(const moxAbstractContainer<T> &other) const = 0;
    virtual long long count() const = 0;
    virtual T *toArray(long long &count) = 0;
    virtual const T *toArray(long long &count) const = 0;
    virtual moxAbstractContainer<T> *clone() const = 0;
    virtual bool isEqual(const moxAbstractContainer<T> &other) const = 0;
};

#endif // MOXABSTRACTCONTAINER_H
