/*
 * Supplies what the port tests share: a two-double data object with its byte form, functions that
 * make points and ports, and a reader of log output. registerPoint puts the point with its
 * serializer and deserializer into the moxAbstractDataFactory singleton, and newPoint calls it
 * before asking that factory for a point, so a test has no set-up order to respect. makePort turns
 * text into a transmitter, which lets data-driven tests keep ports in their rows as strings.
 * tstLogCapture changes the shared logger for as long as it lives and reads the lines back from a
 * file.
 */
#ifndef TRANSMITTERFIXTURES_H
#define TRANSMITTERFIXTURES_H

// Small fixtures of the port tests: a data object with a registered byte form, ports made from a
// short spelling, and a capture of the log lines.

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterProxy>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterReceiverVector>
#include <moxComposer/moxComposerTransmitterVariant>
#include <moxCore/moxAbstractDataFactory>
#include <moxLog/moxLog>
#include <moxMath/moxMatrixSquared>
#include <moxMath/moxQuaternion>
#include <moxMath/moxVector3D>

#include <QDataStream>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A point of two doubles; its byte form is the two doubles, big-endian.
class tstPoint : public moxAbstractData
{
    Q_OBJECT

public:
    // Both arguments have defaults, so this is the default constructor too; the factory function
    // in registerPoint relies on that.
    tstPoint(double x = 0, double y = 0) : x(x), y(y) {}
    tstPoint(const tstPoint &other) : moxAbstractData(other), x(other.x), y(other.y) {}
    QString identifier() const override { return QStringLiteral("tstPoint"); }
    QString description() const override { return QStringLiteral("point %1 %2").arg(x).arg(y); }
    moxAbstractObject *clone() override { return new tstPoint(*this); }
    // A source of another class still goes through the base copy, but the cast then gives null and
    // x and y keep their values.
    void copy(const moxAbstractObject &other) override
    {
        moxAbstractData::copy(other);
        if (const tstPoint *p = qobject_cast<const tstPoint *>(&other)) {
            x = p->x;
            y = p->y;
        }
    }
    // The variant holds a pointer, not a copy of the coordinates, so the point must outlive it.
    // Data of another class gives a variant around a null pointer.
    QVariant toVariant(moxAbstractData *data) override
    {
        return QVariant::fromValue(qobject_cast<tstPoint *>(data));
    }
    double x;
    double y;
};

class tstPointSerializer : public moxAbstractDataSerializer
{
    Q_OBJECT

public:
    QStringList handled() const override { return {QStringLiteral("tstPoint")}; }
    using moxAbstractDataSerializer::serialize;
    // Returns a new array to which the serializer keeps no pointer, or null if the object is not a
    // tstPoint. Two doubles of 8 bytes make the 16 bytes that tstPointDeserializer asks for.
    QByteArray *serialize(moxAbstractData *data) override
    {
        tstPoint *point = qobject_cast<tstPoint *>(data);
        if (!point)
            return nullptr;
        auto *bytes = new QByteArray;
        QDataStream stream(bytes, QIODevice::WriteOnly);
        // Pins the stream encoding whatever Qt the tests are built with. The deserializer has to
        // set the same version.
        stream.setVersion(QDataStream::Qt_4_8);
        stream << point->x << point->y;
        return bytes;
    }
};

// Fills the point it is given; refuses anything but 16 bytes.
class tstPointDeserializer : public moxAbstractDataDeserializer
{
    Q_OBJECT

public:
    QStringList handled() const override { return {QStringLiteral("tstPoint")}; }
    // Creates nothing: it writes into the object that data() gives and returns that same object.
    // If that is not a tstPoint, or the array has, say, 15 or 17 bytes, it returns null before
    // touching the coordinates.
    moxAbstractData *deserialize(const QByteArray &array) override
    {
        tstPoint *point = qobject_cast<tstPoint *>(data());
        if (!point || array.size() != 16)
            return nullptr;
        QDataStream stream(array);
        stream.setVersion(QDataStream::Qt_4_8);
        // x before y, as in the serializer; changing the order on one side alone would swap the
        // coordinates.
        stream >> point->x >> point->y;
        return point;
    }
};

// Can be called any number of times: once the factory counts tstPoint, it returns at once. The
// three registrations are made together, so the test on the data type stands for the serializer
// and deserializer too.
inline void registerPoint()
{
    moxAbstractDataFactory *factory = moxAbstractDataFactory::instance();
    if (factory->count(QStringLiteral("tstPoint")))
        return;
    factory->registerDataType(QStringLiteral("tstPoint"), []() -> moxAbstractData * { return new tstPoint; });
    factory->registerDataSerializerType(
        QStringLiteral("tstPointSerializer"), {QStringLiteral("tstPoint")},
        []() -> moxAbstractDataSerializer * { return new tstPointSerializer; });
    factory->registerDataDeserializerType(
        QStringLiteral("tstPointDeserializer"), {QStringLiteral("tstPoint")},
        []() -> moxAbstractDataDeserializer * { return new tstPointDeserializer; });
}

// A point made by the factory, so that its serializer is attached.
inline tstPoint *newPoint(double x, double y)
{
    // Has to come first, since it makes the name tstPoint known to the factory.
    registerPoint();
    tstPoint *point =
        qobject_cast<tstPoint *>(moxAbstractDataFactory::instance()->create(QStringLiteral("tstPoint")));
    point->x = x;
    point->y = y;
    return point;
}

// Ports from a short spelling: "emitter:double", "receiver:longlong", "proxy", "variant:",
// "variant:4,6", "variant:wrapper", "containerEmitter:vector3D", "containerReceiver:double", ...
inline std::unique_ptr<moxComposerTransmitter> makePort(const QString &spelling)
{
    // The kind is the text before the first colon and the type is all that follows it:
    // "variant:4,6" gives "variant" and "4,6", while "proxy" has no colon and gets an empty type.
    const QString kind = spelling.section(QLatin1Char(':'), 0, 0);
    const QString type = spelling.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("proxy"))
        return std::make_unique<moxComposerTransmitterProxy>();
    if (kind == QLatin1String("variant")) {
        auto variant = std::make_unique<moxComposerTransmitterVariant>();
        QList<int> types;
        // Numbers are Qt meta-type ids, such as 1 for bool, 4 for long long and 6 for double. The
        // wrapper gets its id at run time, so it is spelled as a word. "variant:" leaves the list
        // empty, because empty parts are skipped.
        for (const QString &t : type.split(QLatin1Char(','), Qt::SkipEmptyParts))
            types << (t == QLatin1String("wrapper") ? qMetaTypeId<moxAbstractContainerWrapper>() : t.toInt());
        variant->setDataTypes(types);
        return variant;
    }
    if (kind == QLatin1String("emitter")) {
        if (type == QLatin1String("double"))
            return std::make_unique<moxComposerTransmitterEmitter<double>>();
        if (type == QLatin1String("longlong"))
            return std::make_unique<moxComposerTransmitterEmitter<long long>>();
        if (type == QLatin1String("bool"))
            return std::make_unique<moxComposerTransmitterEmitter<bool>>();
        if (type == QLatin1String("string"))
            return std::make_unique<moxComposerTransmitterEmitter<QString>>();
        if (type == QLatin1String("vector3D"))
            return std::make_unique<moxComposerTransmitterEmitter<moxVector3DReal>>();
        if (type == QLatin1String("data"))
            return std::make_unique<moxComposerTransmitterEmitter<moxAbstractData>>();
    }
    if (kind == QLatin1String("receiver")) {
        if (type == QLatin1String("double"))
            return std::make_unique<moxComposerTransmitterReceiver<double>>();
        if (type == QLatin1String("longlong"))
            return std::make_unique<moxComposerTransmitterReceiver<long long>>();
        if (type == QLatin1String("bool"))
            return std::make_unique<moxComposerTransmitterReceiver<bool>>();
        if (type == QLatin1String("int"))
            return std::make_unique<moxComposerTransmitterReceiver<int>>();
        if (type == QLatin1String("vector3D"))
            return std::make_unique<moxComposerTransmitterReceiver<moxVector3DReal>>();
        if (type == QLatin1String("data"))
            return std::make_unique<moxComposerTransmitterReceiver<moxAbstractData>>();
    }
    if (kind == QLatin1String("containerEmitter")) {
        if (type == QLatin1String("double"))
            return std::make_unique<moxComposerTransmitterEmitterVector<double>>();
        if (type == QLatin1String("vector3D"))
            return std::make_unique<moxComposerTransmitterEmitterVector<moxVector3DReal>>();
    }
    if (kind == QLatin1String("containerReceiver")) {
        if (type == QLatin1String("double"))
            return std::make_unique<moxComposerTransmitterReceiverVector<double>>();
        if (type == QLatin1String("vector3D"))
            return std::make_unique<moxComposerTransmitterReceiverVector<moxVector3DReal>>();
    }
    // A known kind with a type it does not list also ends here, for example "receiver:string" or
    // "emitter:int". qFatal ends the program, so a misspelt row cannot pass for a refused
    // connection.
    qFatal("makePort: unknown spelling %s", qPrintable(spelling));
    return nullptr;
}

// While alive, the logger runs at the given level into a temporary file; messages() gives the
// lines written so far as "<LEVEL> - <message>".
class tstLogCapture
{
public:
    // The former level is read in the initialiser list, before the body changes it. Each capture
    // restores the level it found, so nested captures have to end in the reverse order of their
    // creation.
    explicit tstLogCapture(moxLog::Level level = moxLog::Trace)
        : m_path(m_dir.filePath(QStringLiteral("capture.log"))), m_former(moxLogger::instance()->level())
    {
        moxLogger::instance()->setLevel(level);
        moxLogger::instance()->attachFile(m_path);
    }
    ~tstLogCapture()
    {
        // Detached in the body, before the members are destroyed and the temporary directory is
        // removed with the file.
        moxLogger::instance()->detachFile(m_path);
        moxLogger::instance()->setLevel(m_former);
    }
    // Reads the whole file again on each call, so lines logged since the last call are included. A
    // file that cannot be opened gives an empty list.
    QStringList messages() const
    {
        QFile file(m_path);
        QStringList result;
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return result;
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            // Drops the field between the first two separators. In "W - t - a - b" first is 1 and
            // second is 5, which gives "W - a - b"; later separators belong to the message and
            // stay.
            const int first = line.indexOf(QStringLiteral(" - "));
            const int second = line.indexOf(QStringLiteral(" - "), first + 3);
            result << line.left(first) + QStringLiteral(" - ") + line.mid(second + 3);
        }
        return result;
    }
    // Looks for the part in the shortened lines, so it may include the level but cannot match the
    // dropped middle field.
    bool contains(const QString &part) const
    {
        for (const QString &line : messages()) {
            if (line.contains(part))
                return true;
        }
        return false;
    }

private:
    Q_DISABLE_COPY(tstLogCapture)
    QTemporaryDir m_dir;
    // Must stay declared after m_dir: members are initialised in declaration order, and this path
    // is asked of m_dir.
    QString m_path;
    moxLog::Level m_former;
};

#endif // TRANSMITTERFIXTURES_H
