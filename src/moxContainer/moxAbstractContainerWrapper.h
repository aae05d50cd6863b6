#ifndef MOXABSTRACTCONTAINERWRAPPER_H
#define MOXABSTRACTCONTAINERWRAPPER_H

// Data object through which generic code handles a typed container with QVariant items.
// A handle forwards every operation to the typed wrapper it holds; a typed wrapper holds itself.

#include <moxCore/moxAbstractData.h>

#include <QMetaType>
#include <QString>
#include <QVariant>

class moxAbstractContainerWrapperPrivate;

template <typename T> class moxContainerVector;
template <typename T> class moxContainerVectorWrapper;

class moxAbstractContainerWrapper : public moxAbstractData
{
    Q_OBJECT

public:
    moxAbstractContainerWrapper();
    // Holds a clone of the typed wrapper of other (none when other holds none).
    moxAbstractContainerWrapper(const moxAbstractContainerWrapper &other);
    ~moxAbstractContainerWrapper() override;

    moxAbstractContainerWrapper &operator=(const moxAbstractContainerWrapper &other);

    // The object owns wrapper unless it is the object itself; the former wrapper is not deleted.
    void init(moxAbstractContainerWrapper *wrapper);
    moxAbstractContainerWrapper *container();
    bool isReset() const;
    // Deletes the held wrapper of a handle; does nothing on a typed wrapper.
    void reset();

    void setName(const QString &name);

    moxAbstractContainerWrapper *clone() override;
    bool isEqual(const moxAbstractObject &other) const override;
    QString description() const override;
    QString identifier() const override;
    QString name() const override;

    virtual moxAbstractContainerWrapper *voidClone();
    virtual int type() const;
    virtual void clear();
    virtual void append(const QVariant &value);
    virtual void prepend(const QVariant &value);
    virtual void remove(const QVariant &value);
    virtual void insert(const QVariant &value, qlonglong index);
    virtual void replace(const QVariant &value, qlonglong index);
    virtual void resize(qlonglong size);
    virtual bool isEmpty() const;
    virtual bool contains(const QVariant &value) const;
    // Number of items; hides the reference count, which stays reachable as moxAbstractObject::count().
    virtual qlonglong count() const;
    virtual qlonglong indexOf(const QVariant &value, qlonglong from) const;
    virtual QVariant at(qlonglong index) const;

    bool operator==(const moxAbstractContainerWrapper &other) const;
    bool operator!=(const moxAbstractContainerWrapper &other) const;

    // The container behind a vector wrapper of items T; null when none is held or T does not match.
    template <typename T> moxContainerVector<T> *vector();
    template <typename T> void setVector(moxContainerVector<T> *vector);

private:
    // The held wrapper when it is another object; null for none or for the object itself.
    moxAbstractContainerWrapper *forwardTarget() const;
    // The wrapper that holds itself at the end of the chain of held wrappers; null when there is none.
    moxAbstractContainerWrapper *typedWrapper();

    MOX_DECLARE_PRIVATE(moxAbstractContainerWrapper)
};

Q_DECLARE_METATYPE(moxAbstractContainerWrapper)

// The member templates need the vector wrapper.
#include "moxContainerVectorWrapper.h"

#endif // MOXABSTRACTCONTAINERWRAPPER_H
