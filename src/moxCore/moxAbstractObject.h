#ifndef MOXABSTRACTOBJECT_H
#define MOXABSTRACTOBJECT_H

// Root of the shared framework objects: an intrusive reference count with deferred deletion,
// declared string properties with allowed values, and free-form metadata.

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <type_traits>

class moxAbstractObjectPrivate;

// Gives a class X its d_func() returning the shared private pointer as XPrivate.
#define MOX_DECLARE_PRIVATE(Class)                                                                           \
    inline Class##Private *d_func() { return reinterpret_cast<Class##Private *>(mox_d_ptr); }                 \
    inline const Class##Private *d_func() const                                                              \
    {                                                                                                        \
        return reinterpret_cast<const Class##Private *>(mox_d_ptr);                                          \
    }                                                                                                        \
    friend class Class##Private;

// Fails to compile unless ClassPrivate derives from BasePrivate, so that d_func() may cast to it.
#define MOX_IMPLEMENT_PRIVATE(Class, Base)                                                                   \
    static_assert(std::is_base_of<Base##Private, Class##Private>::value,                                     \
                  #Class "Private must derive from " #Base "Private")

// Declares d, the private part of this object, as Q_D does; MOX_D(const Class) in const members.
#define MOX_D(Class)                                                                                         \
    Class##Private *const d = d_func();                                                                      \
    Q_UNUSED(d)

// Results of update(): 0 on success.
#define MOX_SUCCEED 0
#define MOX_FAILURE 1

class moxAbstractObject : public QObject
{
    Q_OBJECT

public:
    moxAbstractObject(moxAbstractObject *parent = nullptr);
    moxAbstractObject(const moxAbstractObject &other);
    ~moxAbstractObject() override;

    virtual moxAbstractObject *clone();
    virtual void copy(const moxAbstractObject &other);
    moxAbstractObject &operator=(const moxAbstractObject &other);

    virtual bool isEqual(const moxAbstractObject &other) const;
    bool operator==(const moxAbstractObject &other) const;

    virtual QString description() const;
    virtual QString identifier() const;
    virtual QString name() const;

    // Reference counting.
    int count() const;
    int retain() const;
    int release() const;
    void enableDeferredDeletion(bool value);
    bool isDeferredDeletionEnabled() const;

    // Properties.
    void addProperty(const QString &key, const QStringList &values);
    void addProperty(const QString &key, const QString &value);
    void setProperty(const QString &key, const QString &value);
    QString property(const QString &key) const;
    QStringList propertyList() const;
    QStringList propertyValues(const QString &key) const;
    bool hasProperty(const QString &key) const;

    // Metadata.
    void addMetaData(const QString &key, const QStringList &values);
    void addMetaData(const QString &key, const QString &value);
    void setMetaData(const QString &key, const QStringList &values);
    void setMetaData(const QString &key, const QString &value);
    QString metadata(const QString &key) const;
    QStringList metadatas(const QString &key) const;
    QStringList metaDataList() const;
    QStringList metaDataValues(const QString &key) const;
    bool hasMetaData(const QString &key) const;

signals:
    void propertySet(const QString &key, const QString &value);
    void metaDataSet(const QString &key, const QString &value);

public slots:
    virtual void onPropertySet(const QString &key, const QString &value);
    virtual void onMetaDataSet(const QString &key, const QString &value);

protected:
    moxAbstractObject(moxAbstractObjectPrivate &d, QObject *parent);
    moxAbstractObject(moxAbstractObjectPrivate &d, const moxAbstractObject &other);

    // The Debug line of a default implementation: the signature, then the most derived class name.
    void logDefaultImplementation(const char *signature) const;

    moxAbstractObjectPrivate *mox_d_ptr;

private:
    MOX_DECLARE_PRIVATE(moxAbstractObject)
};

Q_DECLARE_METATYPE(moxAbstractObject)

#endif
