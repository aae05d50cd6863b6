/*
 * Keeps a registry of creator functions for data types and their plug-ins, and builds instances by
 * name. Each plug-in is registered with the data types it handles, and create() attaches the names
 * of the matching ones to the new object. Plug-ins must therefore be registered before the objects
 * that need them are created, as existing objects are not updated here. The name lists are sorted,
 * or follow the priority maps for readers, writers and converters.
 */
#include "moxAbstractDataFactory.h"
#include "moxAbstractDataFactory_p.h"

#include <QDebug>

#include <algorithm>

namespace {

// The list is taken by value, so sorting leaves the caller's list alone. QString ordering is
// case-sensitive: "B" comes before "a".
QStringList sorted(QStringList names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Registered names ordered by their smallest priority; all names when there are no priorities.
QStringList byPriority(const QStringList &registered, const QMap<int, QString> &priorities)
{
    if (priorities.isEmpty())
        return sorted(registered);
    // The map iterates in ascending key order, so the first occurrence of a name wins. With a, b
    // and c registered and priorities 1: b, 2: a, 3: b, 4: x, the result is b, a: the second b is
    // a duplicate, x is not registered, and c is left out because it has no priority.
    QStringList result;
    for (auto it = priorities.constBegin(); it != priorities.constEnd(); ++it)
        if (registered.contains(it.value()) && !result.contains(it.value()))
            result.append(it.value());
    return result;
}

// Shared by the five plug-in tables, whose entry types need only a handled list and a creator.
template <typename Info, typename Creator>
bool registerPlugin(QHash<QString, Info> &table, const QString &type, const QStringList &handled, Creator function)
{
    // The first registration of a name wins; a repeated name or a null function leaves the table
    // unchanged and returns false.
    if (table.contains(type) || !function)
        return false;
    Info info;
    info.handled = handled;
    info.creator = function;
    table.insert(type, info);
    return true;
}

// The return type is deduced from the creator's result, which lets one template serve all plug-in
// kinds. An unknown name gives null, and the creator runs on each call because nothing is cached
// here.
template <typename Info> auto makePlugin(const QHash<QString, Info> &table, const QString &type)
{
    const auto it = table.constFind(type);
    return it == table.constEnd() ? nullptr : it->creator();
}

} // namespace

moxAbstractDataFactory *moxAbstractDataFactory::s_instance = nullptr;

moxAbstractDataFactory *moxAbstractDataFactory::instance()
{
    // The factory is built on first use, and also on the first use after it has been deleted.
    if (!s_instance)
        s_instance = new moxAbstractDataFactory;
    return s_instance;
}

moxAbstractDataFactory::moxAbstractDataFactory() : d(new moxAbstractDataFactoryPrivate) {}

// Clearing the instance lets a later instance() build a fresh factory instead of a dangling one.
moxAbstractDataFactory::~moxAbstractDataFactory()
{
    delete d;
    // The comparison keeps the destruction of any other factory object from clearing the shared
    // pointer.
    if (s_instance == this)
        s_instance = nullptr;
}

bool moxAbstractDataFactory::registerDataType(const QString &type, creator function)
{
    if (d->creators.contains(type) || !function)
        return false;
    d->creators.insert(type, function);
    return true;
}

bool moxAbstractDataFactory::registerDataType(const QString &type, creator function, const QString &interface)
{
    // The interface is recorded only once the type has been accepted, so a refused type adds no
    // entry. A type already registered cannot be put under a second interface by calling this
    // again.
    if (!registerDataType(type, function))
        return false;
    d->interfaces.insert(interface, type);
    return true;
}

bool moxAbstractDataFactory::registerDataReaderType(const QString &type, const QStringList &handled,
                                                    readerCreator function)
{
    return registerPlugin(d->readers, type, handled, function);
}

bool moxAbstractDataFactory::registerDataWriterType(const QString &type, const QStringList &handled,
                                                    writerCreator function)
{
    return registerPlugin(d->writers, type, handled, function);
}

bool moxAbstractDataFactory::registerDataConverterType(const QString &type, const QStringList &handled,
                                                       const QString &toType, converterCreator function)
{
    if (!registerPlugin(d->converters, type, handled, function))
        return false;
    // The shared helper knows nothing of the target type, so it is added afterwards to the entry
    // just inserted. A refused registration returns earlier and keeps the existing entry's target.
    d->converters[type].toType = toType;
    return true;
}

bool moxAbstractDataFactory::registerDataSerializerType(const QString &type, const QStringList &handled,
                                                        serializerCreator function)
{
    return registerPlugin(d->serializers, type, handled, function);
}

bool moxAbstractDataFactory::registerDataDeserializerType(const QString &type, const QStringList &handled,
                                                          deserializerCreator function)
{
    return registerPlugin(d->deserializers, type, handled, function);
}

void moxAbstractDataFactory::setReaderPriorities(const QMap<int, QString> &priorities)
{
    // Replaces the whole map. It affects the order and content of readers() but not which readers
    // create() attaches; an empty map brings back name order.
    d->readerPriorities = priorities;
}

void moxAbstractDataFactory::setWriterPriorities(const QMap<int, QString> &priorities)
{
    d->writerPriorities = priorities;
}

void moxAbstractDataFactory::setConverterPriorities(const QMap<int, QString> &priorities)
{
    d->converterPriorities = priorities;
}

QMap<int, QString> moxAbstractDataFactory::readerPriorities() const
{
    return d->readerPriorities;
}

QMap<int, QString> moxAbstractDataFactory::writerPriorities() const
{
    return d->writerPriorities;
}

QMap<int, QString> moxAbstractDataFactory::converterPriorities() const
{
    return d->converterPriorities;
}

// Returns null for an unknown type or when the creator gives none; in both cases no signal is sent
// and the counter does not advance.
moxAbstractData *moxAbstractDataFactory::create(const QString &type)
{
    // One counter serves all types, so the numbers in object names are unique across types but not
    // consecutive within one.
    static int counter = 0;

    const creator function = d->creators.value(type, nullptr);
    if (!function)
        return nullptr;
    moxAbstractData *data = function();
    if (!data)
        return nullptr;

    // Readers and writers start disabled, the other plug-ins enabled.
    for (auto it = d->readers.constBegin(); it != d->readers.constEnd(); ++it)
        if (it->handled.contains(type))
            data->addReader(it.key());
    for (auto it = d->writers.constBegin(); it != d->writers.constEnd(); ++it)
        if (it->handled.contains(type))
            data->addWriter(it.key());
    for (auto it = d->converters.constBegin(); it != d->converters.constEnd(); ++it)
        if (it->handled.contains(type)) {
            // Adding comes before enabling, as the entry has to exist on the object to be switched
            // on.
            data->addConverter(it.key());
            data->enableConverter(it.key());
        }
    for (auto it = d->serializers.constBegin(); it != d->serializers.constEnd(); ++it)
        if (it->handled.contains(type)) {
            data->addSerializer(it.key());
            data->enableSerializer(it.key());
        }
    for (auto it = d->deserializers.constBegin(); it != d->deserializers.constEnd(); ++it)
        if (it->handled.contains(type)) {
            data->addDeserializer(it.key());
            data->enableDeserializer(it.key());
        }

    // The class name comes from the object's real class, not from the registered type name. A
    // moxAbstractDataComposite made when the counter is 7 would be named
    // moxAbstractDataComposite7.
    data->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(data->metaObject()->className())).arg(counter));
    ++counter;
    // Sent last, so that directly connected slots receive an object with its plug-ins and name
    // set; they run before create() returns.
    emit created(data, type);
    return data;
}

moxAbstractDataReader *moxAbstractDataFactory::reader(const QString &type)
{
    // Looks up the plug-in's own name, not a data type, and does not depend on what any data
    // object has enabled.
    return makePlugin(d->readers, type);
}

moxAbstractDataWriter *moxAbstractDataFactory::writer(const QString &type)
{
    return makePlugin(d->writers, type);
}

moxAbstractDataConverter *moxAbstractDataFactory::converter(const QString &type)
{
    return makePlugin(d->converters, type);
}

moxAbstractDataSerializer *moxAbstractDataFactory::serializer(const QString &type)
{
    return makePlugin(d->serializers, type);
}

moxAbstractDataDeserializer *moxAbstractDataFactory::deserializer(const QString &type)
{
    return makePlugin(d->deserializers, type);
}

moxSmartPointer<moxAbstractData> moxAbstractDataFactory::createSmartPointer(const QString &type)
{
    // Goes through create(), so plug-ins, name and signal are the same as for a plain pointer. An
    // unknown type gives a smart pointer around null.
    return moxSmartPointer<moxAbstractData>(create(type));
}

moxSmartPointer<moxAbstractDataReader> moxAbstractDataFactory::readerSmartPointer(const QString &type)
{
    return moxSmartPointer<moxAbstractDataReader>(reader(type));
}

moxSmartPointer<moxAbstractDataWriter> moxAbstractDataFactory::writerSmartPointer(const QString &type)
{
    return moxSmartPointer<moxAbstractDataWriter>(writer(type));
}

moxSmartPointer<moxAbstractDataConverter> moxAbstractDataFactory::converterSmartPointer(const QString &type)
{
    return moxSmartPointer<moxAbstractDataConverter>(converter(type));
}

// Retained like the other kinds, so that releasing the smart pointer deletes the instance.
moxSmartPointer<moxAbstractDataSerializer> moxAbstractDataFactory::serializerSmartPointer(const QString &type)
{
    return moxSmartPointer<moxAbstractDataSerializer>(serializer(type));
}

moxSmartPointer<moxAbstractDataDeserializer> moxAbstractDataFactory::deserializerSmartPointer(const QString &type)
{
    return moxSmartPointer<moxAbstractDataDeserializer>(deserializer(type));
}

QStringList moxAbstractDataFactory::creators() const
{
    // Sorting makes the result repeatable, since it no longer depends on the container's own
    // order.
    return sorted(d->creators.keys());
}

QStringList moxAbstractDataFactory::readers() const
{
    return byPriority(d->readers.keys(), d->readerPriorities);
}

QStringList moxAbstractDataFactory::writers() const
{
    return byPriority(d->writers.keys(), d->writerPriorities);
}

QStringList moxAbstractDataFactory::converters() const
{
    // Once converter priorities are set, a converter missing from them is still registered and
    // attached by create(), but is not listed here.
    return byPriority(d->converters.keys(), d->converterPriorities);
}

QStringList moxAbstractDataFactory::serializers() const
{
    // Serializers and deserializers have no priorities, so their names are always in sorted order.
    return sorted(d->serializers.keys());
}

QStringList moxAbstractDataFactory::deserializers() const
{
    return sorted(d->deserializers.keys());
}

QStringList moxAbstractDataFactory::implementations()
{
    return sorted(d->interfaces.values());
}

QStringList moxAbstractDataFactory::implementations(const QString &interface)
{
    // The test separates an unknown interface, which is logged, from a known one; both give a list
    // that can be used without a null check.
    if (!d->interfaces.contains(interface)) {
        qDebug() << "There is no available implementation of " << interface;
        return QStringList();
    }
    // Unlike the overload without an argument, this keeps the container's order.
    return d->interfaces.values(interface);
}

QStringList moxAbstractDataFactory::interfaces()
{
    return sorted(d->interfaces.keys());
}

int moxAbstractDataFactory::count(const QString &type) const
{
    // A name can be registered only once, so the result is 0 or 1.
    return d->creators.contains(type) ? 1 : 0;
}

int moxAbstractDataFactory::countReaders(const QString &type) const
{
    return d->readers.contains(type) ? 1 : 0;
}

int moxAbstractDataFactory::countWriters(const QString &type) const
{
    return d->writers.contains(type) ? 1 : 0;
}

int moxAbstractDataFactory::countConverters(const QString &type) const
{
    // Counts the plug-in registered under this name, not the converters able to handle a data type
    // of that name.
    return d->converters.contains(type) ? 1 : 0;
}

int moxAbstractDataFactory::countSerializers(const QString &type) const
{
    return d->serializers.contains(type) ? 1 : 0;
}

int moxAbstractDataFactory::countDeserializers(const QString &type) const
{
    return d->deserializers.contains(type) ? 1 : 0;
}
