/*
 * Declares the common interface through which data objects are filled, queried, copied and
 * converted. Plug-ins are attached by name, switched on or off by that name, and instantiated
 * through the accessor of their kind. Values enter through setData() and setParameter() and leave
 * through output() and data() as untyped pointers. Subclasses supply the behaviour by overriding
 * the virtual methods, while the plug-in bookkeeping methods are not virtual.
 */
#ifndef MOXABSTRACTDATA_H
#define MOXABSTRACTDATA_H

// Base of every data object: a path, channels and thumbnails, named reader, writer, converter,
// serializer and deserializer plug-ins tried in name order, and generic value operations.

#include "moxAbstractObject.h"

#include <moxMath/moxVector>

#include <QByteArray>
#include <QDebug>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QVariant>

// Only pointers to the plug-in classes appear below, so code that uses a returned plug-in must
// include that plug-in's own header.
class moxAbstractDataPrivate;
class moxAbstractDataReader;
class moxAbstractDataWriter;
class moxAbstractDataConverter;
class moxAbstractDataSerializer;
class moxAbstractDataDeserializer;

class moxAbstractData : public moxAbstractObject
{
    Q_OBJECT

public:
    moxAbstractData(moxAbstractData *parent = nullptr);
    moxAbstractData(const moxAbstractData &other);
    ~moxAbstractData() override;

    moxAbstractObject *clone() override;
    // This is the virtual counterpart of operator=, which is resolved by static type; a subclass
    // with extra state extends copy().
    void copy(const moxAbstractObject &other) override;
    moxAbstractData &operator=(const moxAbstractData &other);

    bool isEqual(const moxAbstractObject &other) const override;
    bool operator==(const moxAbstractData &other) const;

    virtual void draw();

public slots:
    virtual bool read(const QString &file);
    virtual bool read(const QStringList &files);
    virtual bool write(const QString &file);
    virtual bool write(const QStringList &files);
    virtual moxAbstractData *convert(const QString &toType);
    virtual QByteArray *serialize();
    virtual moxAbstractData *deserialize(const QByteArray &array);

    // The pointer carries no type, so the caller must know the concrete class before casting it.
    virtual void *output();
    virtual void *output(int channel);
    virtual void *data();
    virtual void *data(int channel);
    virtual double parameter(int channel);
    virtual int numberOfChannels();

    // Overloads follow the exact argument type: 5 takes int, 5.0 double and 5.0f float, while a
    // plain long is ambiguous. A subclass that overrides one overload hides the others unless it
    // adds a using declaration.
    virtual void setParameter(int parameter);
    virtual void setParameter(int parameter, int channel);
    virtual void setParameter(qlonglong parameter);
    virtual void setParameter(qlonglong parameter, int channel);
    virtual void setParameter(float parameter);
    virtual void setParameter(float parameter, int channel);
    virtual void setParameter(double parameter);
    virtual void setParameter(double parameter, int channel);
    virtual void setParameter(const QString &parameter);
    virtual void setParameter(const QString &parameter, int channel);
    virtual void setParameter(moxAbstractData *parameter);
    virtual void setParameter(moxAbstractData *parameter, int channel);
    virtual void setParameter(moxVectorReal parameter);
    virtual void setParameter(moxVectorReal parameter, int channel);

    virtual void setData(void *data);
    virtual void setData(void *data, int channel);
    virtual void setNumberOfChannels(int number);
    virtual void update();

    virtual QImage &thumbnail();
    virtual QList<QImage> &thumbnails();

public:
    virtual QVariant toVariant(moxAbstractData *data);
    virtual moxAbstractData *fromVariant(const QVariant &variant);

public slots:
    // The factory's create() calls this for matching readers but does not enable them, so
    // enableReader() must follow before reader() can give an instance.
    void addReader(const QString &name);
    void addWriter(const QString &name);
    void addConverter(const QString &name);
    void addSerializer(const QString &name);
    void addDeserializer(const QString &name);

    void enableReader(const QString &name);
    void enableWriter(const QString &name);
    void enableConverter(const QString &name);
    void enableSerializer(const QString &name);
    void enableDeserializer(const QString &name);

    void disableReader(const QString &name);
    void disableWriter(const QString &name);
    void disableConverter(const QString &name);
    void disableSerializer(const QString &name);
    void disableDeserializer(const QString &name);

    // New plug-in instances (owned by the caller) for enabled entries; null otherwise.
    moxAbstractDataReader *reader(const QString &type);
    moxAbstractDataWriter *writer(const QString &type);
    moxAbstractDataConverter *converter(const QString &type);
    moxAbstractDataSerializer *serializer(const QString &type);
    moxAbstractDataDeserializer *deserializer(const QString &type);

    QString path() const;
    QStringList paths() const;

protected:
    // Lets a subclass pass its own private object, derived from moxAbstractDataPrivate, down the
    // constructor chain.
    moxAbstractData(moxAbstractDataPrivate &d, QObject *parent);
    moxAbstractData(moxAbstractDataPrivate &d, const moxAbstractData &other);

private:
    MOX_DECLARE_PRIVATE(moxAbstractData)
};

QDebug operator<<(QDebug debug, const moxAbstractData &data);
// Without this overload a streamed pointer would go to Qt's own QObject pointer operator.
QDebug operator<<(QDebug debug, moxAbstractData *data);

// Relies on the public copy constructor and on the constructor that can be called without
// arguments.
Q_DECLARE_METATYPE(moxAbstractData)

#endif
