/*
 * Lets a test see which plug-ins were tried, and in what order, by giving them fixed outcomes and
 * a shared call log. Readers and writers move text between a file and tstGridData, the converter
 * turns out an empty mesh, and the point serializer and deserializer must agree on one byte
 * layout. Nothing here empties the log, so a test has to clear it before comparing.
 */
#ifndef DATAFIXTURES_H
#define DATAFIXTURES_H

// Small data types and plug-ins registered by the data factory test. Every plug-in call is
// recorded in calls() as "<plug-in>:<argument>".

#include <moxCore/moxAbstractDataFactory>

#include <QDataStream>
#include <QFile>

// Being inline with a local static, it yields one list for the whole program even if several
// sources include this header.
inline QStringList &calls()
{
    static QStringList list;
    return list;
}

class tstGridData : public moxAbstractData
{
    Q_OBJECT

public:
    QString identifier() const override { return QStringLiteral("tstGrid"); }
    QString text;
};

class tstPointData : public moxAbstractData
{
    Q_OBJECT

public:
    QString identifier() const override { return QStringLiteral("tstPoint"); }
    double x = 0;
    double y = 0;
};

class tstMeshData : public moxAbstractData
{
    Q_OBJECT

public:
    QString identifier() const override { return QStringLiteral("tstMesh"); }
};

// Readers: R1 always fails, R2 reads the whole file into the grid, R3 is never enabled.
class tstReader : public moxAbstractDataReader
{
    Q_OBJECT

public:
    explicit tstReader(const QString &name, bool works) : m_name(name), m_works(works) {}
    QString description() const override { return m_name; }
    QStringList handled() const override { return {QStringLiteral("tstGrid")}; }
    using moxAbstractDataReader::read;
    bool read(const QString &file) override
    {
        // Recorded before any check, so failed attempts appear in the log too.
        calls() << m_name + ":" + file;
        // Null when no data is set or it is of another type; the read then fails instead of
        // writing to a foreign object.
        tstGridData *grid = qobject_cast<tstGridData *>(data());
        QFile input(file);
        if (!m_works || !grid || !input.open(QIODevice::ReadOnly))
            return false;
        grid->text = QString::fromUtf8(input.readAll());
        return true;
    }
    // Opens nothing: it logs the names joined by commas, such as "R2:a,b", and returns the fixed
    // outcome.
    bool read(const QStringList &files) override
    {
        calls() << m_name + ":" + files.join(',');
        return m_works;
    }

private:
    QString m_name;
    bool m_works;
};

// Writers: W1 always fails, W2 writes the grid's text.
class tstWriter : public moxAbstractDataWriter
{
    Q_OBJECT

public:
    explicit tstWriter(const QString &name, bool works) : m_name(name), m_works(works) {}
    QString description() const override { return m_name; }
    QStringList handled() const override { return {QStringLiteral("tstGrid")}; }
    using moxAbstractDataWriter::write;
    bool write(const QString &file) override
    {
        calls() << m_name + ":" + file;
        tstGridData *grid = qobject_cast<tstGridData *>(data());
        QFile output(file);
        if (!m_works || !grid || !output.open(QIODevice::WriteOnly))
            return false;
        // Compares bytes, not characters, because one character can take several bytes in UTF-8. A
        // failed write gives -1 and a partial one a smaller number, so both count as failure.
        return output.write(grid->text.toUtf8()) == grid->text.toUtf8().size();
    }

private:
    QString m_name;
    bool m_works;
};

class tstConverter : public moxAbstractDataConverter
{
    Q_OBJECT

public:
    explicit tstConverter(const QString &name, const QString &target) : m_name(name), m_target(target) {}
    QString description() const override { return m_name; }
    QStringList handled() const override { return {QStringLiteral("tstGrid")}; }
    QString toType() const override { return m_target; }
    // Returns a new mesh whatever target name was given, without looking at the source data. No
    // pointer to it is kept here.
    moxAbstractData *convert() override
    {
        calls() << m_name + ":convert";
        return new tstMeshData;
    }

private:
    QString m_name;
    QString m_target;
};

// A point is two big-endian doubles.
class tstPointSerializer : public moxAbstractDataSerializer
{
    Q_OBJECT

public:
    QStringList handled() const override { return {QStringLiteral("tstPoint")}; }
    using moxAbstractDataSerializer::serialize;
    QByteArray *serialize(moxAbstractData *data) override
    {
        // Also null for a null argument, so anything but a point yields no array.
        tstPointData *point = qobject_cast<tstPointData *>(data);
        if (!point)
            return nullptr;
        auto *bytes = new QByteArray;
        QDataStream stream(bytes, QIODevice::WriteOnly);
        // Version and byte order fix the layout: each double takes 8 bytes, so a point takes 16,
        // and x = 1 begins with the bytes 3F F0. Change them only together with the deserializer.
        stream.setVersion(QDataStream::Qt_4_8);
        stream.setByteOrder(QDataStream::BigEndian);
        stream << point->x << point->y;
        return bytes;
    }
};

class tstPointDeserializer : public moxAbstractDataDeserializer
{
    Q_OBJECT

public:
    QStringList handled() const override { return {QStringLiteral("tstPoint")}; }
    moxAbstractData *deserialize(const QByteArray &array) override
    {
        calls() << QStringLiteral("pointDeserializer:%1").arg(array.size());
        // Two doubles of 8 bytes each; any other length is refused before an object is created.
        // The size is logged first, so refused input shows up as well.
        if (array.size() != 16)
            return nullptr;
        auto *point = new tstPointData;
        QDataStream stream(array);
        stream.setVersion(QDataStream::Qt_4_8);
        stream.setByteOrder(QDataStream::BigEndian);
        stream >> point->x >> point->y;
        return point;
    }
};

class tstFailingDeserializer : public moxAbstractDataDeserializer
{
    Q_OBJECT

public:
    // Claims the same type as tstPointDeserializer but never succeeds, which makes it possible to
    // test what happens after a failed candidate.
    QStringList handled() const override { return {QStringLiteral("tstPoint")}; }
    moxAbstractData *deserialize(const QByteArray &) override { return nullptr; }
};

// Handles nothing: never attached, still created by name.
class tstLonelyReader : public moxAbstractDataReader
{
    Q_OBJECT

public:
    QString description() const override { return QStringLiteral("lonely"); }
    QStringList handled() const override { return {}; }
};

#endif
