/*
 * Declares one shared object through which code obtains data objects and their plug-ins by type
 * name. Registration pairs a name with a creator function and, for plug-ins, with the data types
 * handled; the create, reader, writer and similar slots take such a name later, so registration
 * has to come first. The priority maps rank readers, writers and converters by number. The info
 * records at the end hold what a plug-in registration supplies, and the private part keeps them by
 * name.
 */
#ifndef MOXABSTRACTDATAFACTORY_H
#define MOXABSTRACTDATAFACTORY_H

// Process-wide registry of data types and of their reader, writer, converter, serializer and
// deserializer plug-ins; new data objects get the plug-ins that handle their type.

#include "moxAbstractData.h"
#include "moxAbstractDataConverter.h"
#include "moxAbstractDataDeserializer.h"
#include "moxAbstractDataReader.h"
#include "moxAbstractDataSerializer.h"
#include "moxAbstractDataWriter.h"
#include "moxAbstractFactory.h"
#include "moxSmartPointer.h"

#include <QMap>
#include <QStringList>

struct moxAbstractDataFactoryPrivate;

class moxAbstractDataFactory : public moxAbstractFactory
{
    Q_OBJECT

public:
    // Each creator returns a new object that the caller owns.
    typedef moxAbstractData *(*creator)();
    // These are plain function pointers, so a creator must be a free function, a static member
    // function or a lambda without captures, and it cannot carry state. A new reader starts with a
    // reference count of 0, so whoever receives it either deletes it or calls retain() before
    // release().
    typedef moxAbstractDataReader *(*readerCreator)();
    typedef moxAbstractDataWriter *(*writerCreator)();
    typedef moxAbstractDataConverter *(*converterCreator)();
    typedef moxAbstractDataSerializer *(*serializerCreator)();
    typedef moxAbstractDataDeserializer *(*deserializerCreator)();

    static moxAbstractDataFactory *instance();

    bool registerDataType(const QString &type, creator function);
    bool registerDataType(const QString &type, creator function, const QString &interface);
    bool registerDataReaderType(const QString &type, const QStringList &handled, readerCreator function);
    bool registerDataWriterType(const QString &type, const QStringList &handled, writerCreator function);
    bool registerDataConverterType(const QString &type, const QStringList &handled, const QString &toType,
                                   converterCreator function);
    bool registerDataSerializerType(const QString &type, const QStringList &handled, serializerCreator function);
    bool registerDataDeserializerType(const QString &type, const QStringList &handled,
                                      deserializerCreator function);

    // A map holds one name per number, so two plug-ins cannot share a priority: inserting key 1
    // twice keeps only the second name. Iteration runs from the lowest number up.
    void setReaderPriorities(const QMap<int, QString> &priorities);
    void setWriterPriorities(const QMap<int, QString> &priorities);
    void setConverterPriorities(const QMap<int, QString> &priorities);
    // Returned by value: changing the map has no effect on the factory until it is passed back
    // through setReaderPriorities().
    QMap<int, QString> readerPriorities() const;
    QMap<int, QString> writerPriorities() const;
    QMap<int, QString> converterPriorities() const;

    QStringList creators() const;
    QStringList readers() const;
    QStringList writers() const;
    QStringList converters() const;
    QStringList serializers() const;
    QStringList deserializers() const;
    QStringList implementations();
    QStringList implementations(const QString &interface);
    QStringList interfaces();

    int count(const QString &type) const;
    int countReaders(const QString &type) const;
    int countWriters(const QString &type) const;
    int countConverters(const QString &type) const;
    int countSerializers(const QString &type) const;
    int countDeserializers(const QString &type) const;

signals:
    void created(moxAbstractData *data, const QString &type);

public slots:
    moxAbstractData *create(const QString &type);
    moxAbstractDataReader *reader(const QString &type);
    moxAbstractDataWriter *writer(const QString &type);
    moxAbstractDataConverter *converter(const QString &type);
    moxAbstractDataSerializer *serializer(const QString &type);
    moxAbstractDataDeserializer *deserializer(const QString &type);

    moxSmartPointer<moxAbstractData> createSmartPointer(const QString &type);
    moxSmartPointer<moxAbstractDataReader> readerSmartPointer(const QString &type);
    moxSmartPointer<moxAbstractDataWriter> writerSmartPointer(const QString &type);
    moxSmartPointer<moxAbstractDataConverter> converterSmartPointer(const QString &type);
    moxSmartPointer<moxAbstractDataSerializer> serializerSmartPointer(const QString &type);
    moxSmartPointer<moxAbstractDataDeserializer> deserializerSmartPointer(const QString &type);

protected:
    // Protected like the destructor, so outside code goes through instance() and cannot delete the
    // factory; the base class does that through its virtual destructor when the application quits.
    moxAbstractDataFactory();
    ~moxAbstractDataFactory() override;

private:
    // The type is only forward-declared above, so its containers can change without touching this
    // header.
    moxAbstractDataFactoryPrivate *d;
    static moxAbstractDataFactory *s_instance;
};

// Registration records of the plug-ins: the data types they handle and their creator.
struct moxAbstractDataReaderInfo
{
    QStringList handled;
    // Null until a registration fills it in, so it must be set before it is called. These records
    // stand after the class because they name its nested creator types.
    moxAbstractDataFactory::readerCreator creator = nullptr;
};

struct moxAbstractDataWriterInfo
{
    QStringList handled;
    moxAbstractDataFactory::writerCreator creator = nullptr;
};

struct moxAbstractDataConverterInfo
{
    QStringList handled;
    QString toType;
    moxAbstractDataFactory::converterCreator creator = nullptr;
};

struct moxAbstractDataSerializerInfo
{
    QStringList handled;
    moxAbstractDataFactory::serializerCreator creator = nullptr;
};

struct moxAbstractDataDeserializerInfo
{
    QStringList handled;
    moxAbstractDataFactory::deserializerCreator creator = nullptr;
};

#endif
