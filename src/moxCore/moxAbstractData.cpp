#include "moxAbstractData.h"
#include "moxAbstractDataConverter.h"
#include "moxAbstractDataDeserializer.h"
#include "moxAbstractDataFactory.h"
#include "moxAbstractDataReader.h"
#include "moxAbstractDataSerializer.h"
#include "moxAbstractDataWriter.h"
#include "moxAbstractData_p.h"

#include <moxLog/moxLog>

#include <QPainter>

namespace {

// Keeps a data object alive while one of its plug-ins holds it: the plug-in's release at the end of
// the attempt must not delete an object whose caller holds no reference (a new object has a count of 0).
class moxAbstractDataAttemptHold
{
public:
    moxAbstractDataAttemptHold(moxAbstractData *data, moxAbstractObjectPrivate *d)
        : m_data(data), m_d(d), m_before(d->count.fetchAndAddOrdered(1))
    {
    }
    ~moxAbstractDataAttemptHold()
    {
        const int after = m_d->count.fetchAndAddOrdered(-1) - 1;
        // The holders let go during the attempt: delete as their last release would have.
        if (after == 0 && m_before > 0) {
            if (m_d->deferredDeletion)
                m_data->deleteLater();
            else
                delete m_data;
        }
    }

private:
    Q_DISABLE_COPY(moxAbstractDataAttemptHold)
    moxAbstractData *m_data;
    moxAbstractObjectPrivate *m_d;
    int m_before;
};

void enablePlugin(QMap<QString, bool> &plugins, const QString &name, const moxAbstractData *data,
                  const char *message)
{
    const auto it = plugins.find(name);
    if (it == plugins.end()) {
        moxDebug() << data->identifier() << message << name;
        return;
    }
    it.value() = true;
}

void disablePlugin(QMap<QString, bool> &plugins, const QString &name)
{
    const auto it = plugins.find(name);
    if (it != plugins.end())
        it.value() = false;
}

} // namespace

moxAbstractDataPrivate::~moxAbstractDataPrivate() {}

moxAbstractData::moxAbstractData(moxAbstractData *parent) : moxAbstractObject(*new moxAbstractDataPrivate, parent) {}

moxAbstractData::moxAbstractData(const moxAbstractData &other)
    : moxAbstractObject(*new moxAbstractDataPrivate(*other.d_func()), other)
{
}

moxAbstractData::moxAbstractData(moxAbstractDataPrivate &d, QObject *parent) : moxAbstractObject(d, parent) {}

moxAbstractData::moxAbstractData(moxAbstractDataPrivate &d, const moxAbstractData &other)
    : moxAbstractObject(d, other)
{
}

moxAbstractData::~moxAbstractData() {}

moxAbstractObject *moxAbstractData::clone()
{
    return new moxAbstractData(*this);
}

void moxAbstractData::copy(const moxAbstractObject &other)
{
    if (&other == this)
        return;
    moxAbstractObject::copy(other);
    const moxAbstractData *data = qobject_cast<const moxAbstractData *>(&other);
    if (!data || other.identifier() != identifier()) {
        moxWarn() << "Other is not of same type than this, slicing is occuring.";
        return;
    }
    Q_D(moxAbstractData);
    const moxAbstractDataPrivate *o = data->d_func();
    d->readers = o->readers;
    d->writers = o->writers;
    d->converters = o->converters;
    d->serializers = o->serializers;
    d->deserializers = o->deserializers;
    d->path = o->path;
    d->paths = o->paths;
    d->channelCount = o->channelCount;
    d->thumbnails = o->thumbnails;
}

moxAbstractData &moxAbstractData::operator=(const moxAbstractData &other)
{
    copy(other);
    return *this;
}

bool moxAbstractData::isEqual(const moxAbstractObject &other) const
{
    if (&other == this)
        return true;
    const moxAbstractData *data = qobject_cast<const moxAbstractData *>(&other);
    if (!data || other.identifier() != identifier())
        return false;
    Q_D(const moxAbstractData);
    const moxAbstractDataPrivate *o = data->d_func();
    return d->readers == o->readers && d->writers == o->writers && d->converters == o->converters &&
           d->serializers == o->serializers && d->deserializers == o->deserializers && d->path == o->path &&
           d->paths == o->paths && d->channelCount == o->channelCount && d->thumbnails == o->thumbnails &&
           moxAbstractObject::isEqual(other);
}

bool moxAbstractData::operator==(const moxAbstractData &other) const
{
    return isEqual(other);
}

void moxAbstractData::draw() {}

bool moxAbstractData::read(const QString &file)
{
    Q_D(moxAbstractData);
    moxAbstractDataAttemptHold hold(this, d);
    const QMap<QString, bool> readers = d->readers;
    bool done = false;
    for (auto it = readers.constBegin(); it != readers.constEnd() && !done; ++it) {
        if (!it.value())
            continue;
        moxAbstractDataReader *plugin = moxAbstractDataFactory::instance()->reader(it.key());
        if (!plugin)
            continue;
        plugin->setData(this);
        done = plugin->read(file);
        delete plugin;
    }
    if (done) {
        if (d->path.isEmpty())
            d->path = file;
        if (!d->paths.contains(file, Qt::CaseSensitive))
            d->paths.append(file);
    }
    return done;
}

bool moxAbstractData::read(const QStringList &files)
{
    Q_D(moxAbstractData);
    moxAbstractDataAttemptHold hold(this, d);
    const QMap<QString, bool> readers = d->readers;
    bool done = false;
    for (auto it = readers.constBegin(); it != readers.constEnd() && !done; ++it) {
        if (!it.value())
            continue;
        moxAbstractDataReader *plugin = moxAbstractDataFactory::instance()->reader(it.key());
        if (!plugin)
            continue;
        plugin->setData(this);
        done = plugin->read(files);
        delete plugin;
    }
    if (done) {
        for (const QString &file : files)
            if (!d->paths.contains(file, Qt::CaseSensitive))
                d->paths.append(file);
    }
    return done;
}

bool moxAbstractData::write(const QString &file)
{
    Q_D(moxAbstractData);
    moxAbstractDataAttemptHold hold(this, d);
    const QMap<QString, bool> writers = d->writers;
    bool done = false;
    for (auto it = writers.constBegin(); it != writers.constEnd() && !done; ++it) {
        if (!it.value())
            continue;
        moxAbstractDataWriter *plugin = moxAbstractDataFactory::instance()->writer(it.key());
        if (!plugin)
            continue;
        plugin->setData(this);
        done = plugin->write(file);
        delete plugin;
    }
    return done;
}

bool moxAbstractData::write(const QStringList &files)
{
    Q_D(moxAbstractData);
    moxAbstractDataAttemptHold hold(this, d);
    const QMap<QString, bool> writers = d->writers;
    bool done = false;
    for (auto it = writers.constBegin(); it != writers.constEnd() && !done; ++it) {
        if (!it.value())
            continue;
        moxAbstractDataWriter *plugin = moxAbstractDataFactory::instance()->writer(it.key());
        if (!plugin)
            continue;
        plugin->setData(this);
        done = plugin->write(files);
        delete plugin;
    }
    return done;
}

moxAbstractData *moxAbstractData::convert(const QString &toType)
{
    Q_D(moxAbstractData);
    moxAbstractDataAttemptHold hold(this, d);
    const QMap<QString, bool> converters = d->converters;
    moxAbstractData *result = nullptr;
    for (auto it = converters.constBegin(); it != converters.constEnd() && !result; ++it) {
        if (!it.value())
            continue;
        moxAbstractDataConverter *plugin = moxAbstractDataFactory::instance()->converter(it.key());
        if (!plugin)
            continue;
        if (plugin->canConvert(toType)) {
            plugin->setData(this);
            result = plugin->convert();
        }
        if (result) {
            // Metadata and property declarations travel with the result; current values do not.
            for (const QString &key : metaDataList())
                result->addMetaData(key, metaDataValues(key));
            for (const QString &name : propertyList())
                result->addProperty(name, propertyValues(name));
        }
        delete plugin;
    }
    return result;
}

QByteArray *moxAbstractData::serialize()
{
    const QMap<QString, bool> serializers = d_func()->serializers;
    QByteArray *result = nullptr;
    for (auto it = serializers.constBegin(); it != serializers.constEnd() && !result; ++it) {
        if (!it.value())
            continue;
        moxAbstractDataSerializer *plugin = moxAbstractDataFactory::instance()->serializer(it.key());
        if (!plugin)
            continue;
        result = plugin->serialize(this);
        delete plugin;
    }
    return result;
}

moxAbstractData *moxAbstractData::deserialize(const QByteArray &array)
{
    const QMap<QString, bool> deserializers = d_func()->deserializers;
    moxAbstractData *result = nullptr;
    for (auto it = deserializers.constBegin(); it != deserializers.constEnd() && !result; ++it) {
        if (!it.value())
            continue;
        moxAbstractDataDeserializer *plugin = moxAbstractDataFactory::instance()->deserializer(it.key());
        if (!plugin)
            continue;
        plugin->setData(this);
        result = plugin->deserialize(array);
        if (!result)
            moxDebug() << "deserializer failed, try another one ...";
        delete plugin;
    }
    return result;
}

void *moxAbstractData::output()
{
    logDefaultImplementation("virtual void* moxAbstractData::output()");
    return nullptr;
}

void *moxAbstractData::output(int)
{
    logDefaultImplementation("virtual void* moxAbstractData::output(int)");
    return nullptr;
}

void *moxAbstractData::data()
{
    logDefaultImplementation("virtual void* moxAbstractData::data()");
    return nullptr;
}

void *moxAbstractData::data(int)
{
    logDefaultImplementation("virtual void* moxAbstractData::data(int)");
    return nullptr;
}

double moxAbstractData::parameter(int)
{
    logDefaultImplementation("virtual double moxAbstractData::parameter(int)");
    return -1.0;
}

int moxAbstractData::numberOfChannels()
{
    return d_func()->channelCount;
}

// The setters below only report that a derived class did not provide them.
#define MOX_DATA_DEFAULT_SETTER(params, names)                                                               \
    void moxAbstractData::params                                                                             \
    {                                                                                                        \
        logDefaultImplementation("virtual void moxAbstractData::" names);                                    \
    }

MOX_DATA_DEFAULT_SETTER(setParameter(int), "setParameter(int)")
MOX_DATA_DEFAULT_SETTER(setParameter(int, int), "setParameter(int, int)")
MOX_DATA_DEFAULT_SETTER(setParameter(qlonglong), "setParameter(qlonglong)")
MOX_DATA_DEFAULT_SETTER(setParameter(qlonglong, int), "setParameter(qlonglong, int)")
MOX_DATA_DEFAULT_SETTER(setParameter(float), "setParameter(float)")
MOX_DATA_DEFAULT_SETTER(setParameter(float, int), "setParameter(float, int)")
MOX_DATA_DEFAULT_SETTER(setParameter(double), "setParameter(double)")
MOX_DATA_DEFAULT_SETTER(setParameter(double, int), "setParameter(double, int)")
MOX_DATA_DEFAULT_SETTER(setParameter(const QString &), "setParameter(const QString&)")
MOX_DATA_DEFAULT_SETTER(setParameter(const QString &, int), "setParameter(const QString&, int)")
MOX_DATA_DEFAULT_SETTER(setParameter(moxAbstractData *), "setParameter(moxAbstractData*)")
MOX_DATA_DEFAULT_SETTER(setParameter(moxAbstractData *, int), "setParameter(moxAbstractData*, int)")
MOX_DATA_DEFAULT_SETTER(setParameter(moxVectorReal), "setParameter(moxVectorReal)")
MOX_DATA_DEFAULT_SETTER(setParameter(moxVectorReal, int), "setParameter(moxVectorReal, int)")
MOX_DATA_DEFAULT_SETTER(setData(void *), "setData(void*)")
MOX_DATA_DEFAULT_SETTER(setData(void *, int), "setData(void*, int)")
MOX_DATA_DEFAULT_SETTER(update(), "update()")

#undef MOX_DATA_DEFAULT_SETTER

void moxAbstractData::setNumberOfChannels(int number)
{
    d_func()->channelCount = number;
}

QImage &moxAbstractData::thumbnail()
{
    Q_D(moxAbstractData);
    QImage image(128, 128, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(image.rect(), Qt::black);
    }
    d->thumbnails.append(image);
    return d->thumbnails.last();
}

QList<QImage> &moxAbstractData::thumbnails()
{
    return d_func()->thumbnails;
}

QVariant moxAbstractData::toVariant(moxAbstractData *data)
{
    logDefaultImplementation("virtual QVariant moxAbstractData::toVariant(moxAbstractData*)");
    QVariant variant = data ? QVariant::fromValue(moxAbstractData(*data)) : QVariant::fromValue(moxAbstractData());
    // The copy in the variant belongs to the variant alone: a QObject parent would delete it a second time.
    static_cast<moxAbstractData *>(variant.data())->setParent(nullptr);
    return variant;
}

moxAbstractData *moxAbstractData::fromVariant(const QVariant &)
{
    logDefaultImplementation("virtual moxAbstractData* moxAbstractData::fromVariant(const QVariant&)");
    return nullptr;
}

void moxAbstractData::addReader(const QString &name)
{
    d_func()->readers.insert(name, false);
}

void moxAbstractData::addWriter(const QString &name)
{
    d_func()->writers.insert(name, false);
}

void moxAbstractData::addConverter(const QString &name)
{
    d_func()->converters.insert(name, false);
}

void moxAbstractData::addSerializer(const QString &name)
{
    d_func()->serializers.insert(name, false);
}

void moxAbstractData::addDeserializer(const QString &name)
{
    d_func()->deserializers.insert(name, false);
}

void moxAbstractData::enableReader(const QString &name)
{
    enablePlugin(d_func()->readers, name, this, " has no such reader: ");
}

void moxAbstractData::enableWriter(const QString &name)
{
    enablePlugin(d_func()->writers, name, this, " has no such writer: ");
}

void moxAbstractData::enableConverter(const QString &name)
{
    enablePlugin(d_func()->converters, name, this, " has no such converter: ");
}

void moxAbstractData::enableSerializer(const QString &name)
{
    enablePlugin(d_func()->serializers, name, this, " has no such serializer: ");
}

void moxAbstractData::enableDeserializer(const QString &name)
{
    enablePlugin(d_func()->deserializers, name, this, " has no such deserializer: ");
}

void moxAbstractData::disableReader(const QString &name)
{
    disablePlugin(d_func()->readers, name);
}

void moxAbstractData::disableWriter(const QString &name)
{
    disablePlugin(d_func()->writers, name);
}

void moxAbstractData::disableConverter(const QString &name)
{
    disablePlugin(d_func()->converters, name);
}

void moxAbstractData::disableSerializer(const QString &name)
{
    disablePlugin(d_func()->serializers, name);
}

void moxAbstractData::disableDeserializer(const QString &name)
{
    disablePlugin(d_func()->deserializers, name);
}

moxAbstractDataReader *moxAbstractData::reader(const QString &type)
{
    return d_func()->readers.value(type, false) ? moxAbstractDataFactory::instance()->reader(type) : nullptr;
}

moxAbstractDataWriter *moxAbstractData::writer(const QString &type)
{
    return d_func()->writers.value(type, false) ? moxAbstractDataFactory::instance()->writer(type) : nullptr;
}

moxAbstractDataConverter *moxAbstractData::converter(const QString &type)
{
    return d_func()->converters.value(type, false) ? moxAbstractDataFactory::instance()->converter(type) : nullptr;
}

moxAbstractDataSerializer *moxAbstractData::serializer(const QString &type)
{
    return d_func()->serializers.value(type, false) ? moxAbstractDataFactory::instance()->serializer(type)
                                                     : nullptr;
}

moxAbstractDataDeserializer *moxAbstractData::deserializer(const QString &type)
{
    return d_func()->deserializers.value(type, false) ? moxAbstractDataFactory::instance()->deserializer(type)
                                                       : nullptr;
}

QString moxAbstractData::path() const
{
    return d_func()->path;
}

QStringList moxAbstractData::paths() const
{
    return d_func()->paths;
}

QDebug operator<<(QDebug debug, const moxAbstractData &data)
{
    // Spacing is switched back on without writing a blank after the identifier.
    debug.nospace() << data.identifier();
    debug.setAutoInsertSpaces(true);
    return debug;
}

QDebug operator<<(QDebug debug, moxAbstractData *data)
{
    if (!data) {
        debug << "moxAbstractData(0x0)";
        return debug;
    }
    return operator<<(debug, *data);
}
