/*
 * Implements a data object that leaves reading, writing, converting and serializing to plug-ins
 * made by moxAbstractDataFactory. For each of these kinds the private object keeps a map from
 * plug-in name to an enabled flag. A name must first be added, which leaves it off, and then
 * enabled; an operation then goes through its map until one plug-in succeeds. Reading, writing and
 * converting raise the object's reference count while plug-ins work on it. The remaining virtual
 * methods are defaults that mostly log the call and return a neutral value, for derived classes to
 * replace.
 */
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
    // fetchAndAddOrdered returns the count before the addition, so m_before tells whether anybody
    // held the object when the attempt began.
    moxAbstractDataAttemptHold(moxAbstractData *data, moxAbstractObjectPrivate *d)
        : m_data(data), m_d(d), m_before(d->count.fetchAndAddOrdered(1))
    {
    }
    // A new object goes from 0 to 1 here, to 2 and back to 1 as a plug-in takes and releases it,
    // then to 0; m_before is 0, so it is kept for its caller. With one holder that lets go during
    // the attempt the count also ends at 0, but m_before is 1 and the object is deleted.
    ~moxAbstractDataAttemptHold()
    {
        // The old value comes back, so 1 is taken off to get the count that is left.
        const int after = m_d->count.fetchAndAddOrdered(-1) - 1;
        // The holders let go during the attempt: delete as their last release would have.
        if (after == 0 && m_before > 0) {
            // Deferred deletion leaves the object to the event loop, so that events and calls
            // still under way can finish.
            if (m_d->deferredDeletion)
                m_data->deleteLater();
            else
                delete m_data;
        }
    }

private:
    // A copy would lower the count a second time in its destructor.
    Q_DISABLE_COPY(moxAbstractDataAttemptHold)
    moxAbstractData *m_data;
    moxAbstractObjectPrivate *m_d;
    int m_before;
};

// Uses find() instead of the index operator, which would insert an unknown name. Only names added
// before can be enabled; others are logged and the map stays as it is.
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

// An unknown name counts as disabled already, so nothing is logged or inserted.
void disablePlugin(QMap<QString, bool> &plugins, const QString &name)
{
    const auto it = plugins.find(name);
    if (it != plugins.end())
        it.value() = false;
}

// Tries the enabled plug-ins of a list in name order until one gives a result: each is made by the
// factory for its attempt and deleted after it. The list is copied, as an attempt may change it.
template <typename Result, typename Plugin, typename Attempt>
Result firstEnabled(const QMap<QString, bool> plugins, Plugin *(moxAbstractDataFactory::*make)(const QString &),
                    Attempt attempt)
{
    // Gives false for bool and null for a pointer, which is also the answer when no plug-in is
    // enabled or none succeeds.
    Result result = Result();
    // QMap iterates in key order, so names decide priority, not the order of adding. With a and c
    // enabled and b disabled, a is tried first, b is skipped, and c is made only if a fails.
    for (auto it = plugins.constBegin(); it != plugins.constEnd() && !result; ++it) {
        if (!it.value())
            continue;
        // The member pointer selects the factory method for the kind wanted. A name the factory
        // cannot make is passed over like a disabled one.
        Plugin *plugin = (moxAbstractDataFactory::instance()->*make)(it.key());
        if (!plugin)
            continue;
        // The plug-in is deleted right after this, so the result must not depend on it.
        result = attempt(plugin);
        delete plugin;
    }
    return result;
}

} // namespace

moxAbstractDataPrivate::~moxAbstractDataPrivate() {}

moxAbstractData::moxAbstractData(moxAbstractData *parent) : moxAbstractObject(*new moxAbstractDataPrivate, parent) {}

// Copies the private object as well, so the plug-in lists, paths and thumbnails of the copy start
// out equal and can then change on their own.
moxAbstractData::moxAbstractData(const moxAbstractData &other)
    : moxAbstractObject(*new moxAbstractDataPrivate(*other.d_func()), other)
{
}

// Lets a derived class hand in its own private object, extended from moxAbstractDataPrivate,
// instead of having a plain one made here.
moxAbstractData::moxAbstractData(moxAbstractDataPrivate &d, QObject *parent) : moxAbstractObject(d, parent) {}

moxAbstractData::moxAbstractData(moxAbstractDataPrivate &d, const moxAbstractData &other)
    : moxAbstractObject(d, other)
{
}

moxAbstractData::~moxAbstractData() {}

// Makes a plain moxAbstractData; a derived class has to override this or its clones lose the
// derived part.
moxAbstractObject *moxAbstractData::clone()
{
    return new moxAbstractData(*this);
}

void moxAbstractData::copy(const moxAbstractObject &other)
{
    if (&other == this)
        return;
    // The base part is copied before the type check, so it has been taken over even when the
    // method stops at the warning below.
    moxAbstractObject::copy(other);
    const moxAbstractData *data = qobject_cast<const moxAbstractData *>(&other);
    // The cast alone would accept any derived class; comparing identifiers keeps two different
    // derived types apart.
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

// Goes through copy(), so assigning to itself does nothing and a type mismatch is handled in the
// same way.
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
    // QMap compares names and flags, so two objects with the same readers differ if a reader is
    // enabled in only one of them. The base class has the last word, after the members of this
    // class.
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
    // Declared ahead of the work, so it is destroyed after the last use of d. Its destructor may
    // delete this object, and nothing after it may touch a member.
    moxAbstractDataAttemptHold hold(this, d);
    const bool done = firstEnabled<bool>(d->readers, &moxAbstractDataFactory::reader,
                                         [&](moxAbstractDataReader *plugin) {
                                             // The plug-in's read() returns only success or
                                             // failure; what it reads goes into the object set
                                             // here, so this has to come first.
                                             plugin->setData(this);
                                             return plugin->read(file);
                                         });
    if (done) {
        // path keeps the first file read, paths collects them without duplicates. Reading a, b and
        // a again gives path a and paths a, b; a failed read changes neither here.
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
    const bool done = firstEnabled<bool>(d->readers, &moxAbstractDataFactory::reader,
                                         [&](moxAbstractDataReader *plugin) {
                                             plugin->setData(this);
                                             return plugin->read(files);
                                         });
    if (done) {
        // The files are recorded only once a reader has accepted the list as a whole, and names
        // already present are not added again.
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
    // The first writer that reports success ends the search, so the file is not written again by
    // the enabled writers after it. Writing leaves path and paths alone.
    return firstEnabled<bool>(d->writers, &moxAbstractDataFactory::writer, [&](moxAbstractDataWriter *plugin) {
        plugin->setData(this);
        return plugin->write(file);
    });
}

bool moxAbstractData::write(const QStringList &files)
{
    Q_D(moxAbstractData);
    moxAbstractDataAttemptHold hold(this, d);
    return firstEnabled<bool>(d->writers, &moxAbstractDataFactory::writer, [&](moxAbstractDataWriter *plugin) {
        plugin->setData(this);
        return plugin->write(files);
    });
}

moxAbstractData *moxAbstractData::convert(const QString &toType)
{
    Q_D(moxAbstractData);
    moxAbstractDataAttemptHold hold(this, d);
    return firstEnabled<moxAbstractData *>(
        d->converters, &moxAbstractDataFactory::converter, [&](moxAbstractDataConverter *plugin) {
            // Stays null if the plug-in does not know the type or its conversion fails;
            // firstEnabled then goes on to the next one. canConvert() is asked before setData(),
            // so a plug-in that does not fit never gets hold of this object.
            moxAbstractData *result = nullptr;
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
            return result;
        });
}

QByteArray *moxAbstractData::serialize()
{
    // The plug-in receives the object as an argument. The array is passed on to the caller and not
    // deleted here; null means that no serializer gave one.
    return firstEnabled<QByteArray *>(d_func()->serializers, &moxAbstractDataFactory::serializer,
                                      [&](moxAbstractDataSerializer *plugin) { return plugin->serialize(this); });
}

moxAbstractData *moxAbstractData::deserialize(const QByteArray &array)
{
    // A null result from one plug-in moves the search to the next, and null is returned once the
    // enabled ones are used up.
    return firstEnabled<moxAbstractData *>(d_func()->deserializers, &moxAbstractDataFactory::deserializer,
                                           [&](moxAbstractDataDeserializer *plugin) {
                                               plugin->setData(this);
                                               moxAbstractData *result = plugin->deserialize(array);
                                               if (!result)
                                                   moxDebug() << "deserializer failed, try another one ...";
                                               return result;
                                           });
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

// Returns -1.0, not 0, when a derived class provides no parameters.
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

// The first argument is the method name with its parameter types, unnamed because the body does
// not use them; the second is the same as text for the log. The comma in setParameter(int, int)
// stands inside parentheses, so the preprocessor still sees one argument. The lines need no
// semicolon, as each expands to a whole function definition.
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

// Not a plain getter: each call appends another black image of 128 by 128 pixels and returns a
// reference to it, so two calls leave two thumbnails. The reference points into the list and may
// become invalid when the list changes.
QImage &moxAbstractData::thumbnail()
{
    Q_D(moxAbstractData);
    QImage image(128, 128, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is copied into the list, since
        // painting must be finished before the image is used elsewhere.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // A new QImage has uninitialized pixels, so without this fill the thumbnail would show
        // random content.
        painter.fillRect(image.rect(), Qt::black);
    }
    d->thumbnails.append(image);
    return d->thumbnails.last();
}

// Hands out the list itself, so changes by the caller change this object, including what isEqual()
// compares and copy() passes on.
QList<QImage> &moxAbstractData::thumbnails()
{
    return d_func()->thumbnails;
}

QVariant moxAbstractData::toVariant(moxAbstractData *data)
{
    logDefaultImplementation("virtual QVariant moxAbstractData::toVariant(moxAbstractData*)");
    // The variant holds a moxAbstractData by value: the object passed in stays with its owner, a
    // derived object is reduced to this class, and null gives a default object instead of an
    // invalid variant.
    QVariant variant = data ? QVariant::fromValue(moxAbstractData(*data)) : QVariant::fromValue(moxAbstractData());
    // The copy in the variant belongs to the variant alone: a QObject parent would delete it a second time.
    static_cast<moxAbstractData *>(variant.data())->setParent(nullptr);
    return variant;
}

// The argument is ignored; a derived class that can restore itself from a variant has to override
// this.
moxAbstractData *moxAbstractData::fromVariant(const QVariant &)
{
    logDefaultImplementation("virtual moxAbstractData* moxAbstractData::fromVariant(const QVariant&)");
    return nullptr;
}

// The add, enable, disable and get members of one plug-in list (readers, writers, ...).
#define MOX_DATA_PLUGIN_LIST(Kind, kind, list)                                                                 \
    void moxAbstractData::add##Kind(const QString &name)                                                       \
    {                                                                                                          \
        d_func()->list.insert(name, false);                                                                    \
    }                                                                                                          \
    void moxAbstractData::enable##Kind(const QString &name)                                                    \
    {                                                                                                          \
        enablePlugin(d_func()->list, name, this, " has no such " #kind ": ");                                  \
    }                                                                                                          \
    void moxAbstractData::disable##Kind(const QString &name)                                                   \
    {                                                                                                          \
        disablePlugin(d_func()->list, name);                                                                   \
    }                                                                                                          \
    moxAbstractData##Kind *moxAbstractData::kind(const QString &type)                                          \
    {                                                                                                          \
        return d_func()->list.value(type, false) ? moxAbstractDataFactory::instance()->kind(type) : nullptr;   \
    }

// Kind is pasted into the method and class names, kind names the getter and the factory method,
// and list is the map in the private object. After addReader("a") the call reader("a") still gives
// null until enableReader("a"); a name never added gives null as well. Adding a name again sets
// its flag back to off. The getter makes its plug-in through the same factory method as
// firstEnabled, which deletes what it gets.
MOX_DATA_PLUGIN_LIST(Reader, reader, readers)
MOX_DATA_PLUGIN_LIST(Writer, writer, writers)
MOX_DATA_PLUGIN_LIST(Converter, converter, converters)
MOX_DATA_PLUGIN_LIST(Serializer, serializer, serializers)
MOX_DATA_PLUGIN_LIST(Deserializer, deserializer, deserializers)

#undef MOX_DATA_PLUGIN_LIST

QString moxAbstractData::path() const
{
    return d_func()->path;
}

QStringList moxAbstractData::paths() const
{
    return d_func()->paths;
}

// Writes the identifier only, not the plug-in lists or paths.
QDebug operator<<(QDebug debug, const moxAbstractData &data)
{
    // Spacing is switched back on without writing a blank after the identifier.
    debug.nospace() << data.identifier();
    debug.setAutoInsertSpaces(true);
    return debug;
}

// Tests for null before dereferencing, so a missing object can be logged too; without this
// overload a pointer would be printed as a bare address.
QDebug operator<<(QDebug debug, moxAbstractData *data)
{
    if (!data) {
        debug << "moxAbstractData(0x0)";
        return debug;
    }
    return operator<<(debug, *data);
}
