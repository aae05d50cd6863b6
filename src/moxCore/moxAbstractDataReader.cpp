/*
 * Supplies the defaults that a concrete reader overrides: they refuse every file, and the list
 * versions hand a single-element list on to the single-file version. setData() supplies the target
 * object, and read() records the names it was asked for. That state lives in a private part which
 * the base class owns and deletes.
 */
#include "moxAbstractDataReader.h"
#include "moxAbstractDataReader_p.h"

moxAbstractDataReaderPrivate::~moxAbstractDataReaderPrivate() {}

moxAbstractDataReader::moxAbstractDataReader() : moxAbstractObject(*new moxAbstractDataReaderPrivate, nullptr) {}

moxAbstractDataReader::moxAbstractDataReader(const moxAbstractDataReader &other)
    : moxAbstractObject(*new moxAbstractDataReaderPrivate(*other.d_func()), other)
{
}

moxAbstractDataReader::moxAbstractDataReader(moxAbstractDataReaderPrivate &d, QObject *parent)
    : moxAbstractObject(d, parent)
{
}

moxAbstractDataReader::moxAbstractDataReader(moxAbstractDataReaderPrivate &d, const moxAbstractDataReader &other)
    : moxAbstractObject(d, other)
{
}

moxAbstractDataReader::~moxAbstractDataReader() {}

void moxAbstractDataReader::setData(moxAbstractData *data)
{
    d_func()->data = data;
}

bool moxAbstractDataReader::enabled() const
{
    return d_func()->enabled;
}

void moxAbstractDataReader::enable()
{
    d_func()->enabled = true;
}

void moxAbstractDataReader::disable()
{
    d_func()->enabled = false;
}

// Hands out the raw pointer without adding a reference, so a caller that keeps it must retain the
// object itself.
moxAbstractData *moxAbstractDataReader::data() const
{
    return d_func()->data.data();
}

const QString &moxAbstractDataReader::file() const
{
    return d_func()->file;
}

const QStringList &moxAbstractDataReader::files() const
{
    return d_func()->files;
}

bool moxAbstractDataReader::canRead(const QString &)
{
    return false;
}

// The call is virtual, so {"a"} reaches a subclass's canRead("a"); an empty list or one with
// several files is refused.
bool moxAbstractDataReader::canRead(const QStringList &files)
{
    return files.size() == 1 ? canRead(files.first()) : false;
}

// Records the name but still reports failure, so an override that calls this for the record must
// return its own result.
bool moxAbstractDataReader::read(const QString &file)
{
    d_func()->file = file;
    return false;
}

// The list is stored first so that an override of read(file) can already see it. With these
// defaults, read({"a"}) followed by read("b") leaves file() as "b" and files() as {"a"}.
bool moxAbstractDataReader::read(const QStringList &files)
{
    d_func()->files = files;
    return files.size() == 1 ? read(files.first()) : false;
}

bool moxAbstractDataReader::readInformation(const QString &)
{
    return false;
}

bool moxAbstractDataReader::readInformation(const QStringList &paths)
{
    return paths.size() == 1 ? readInformation(paths.first()) : false;
}

void moxAbstractDataReader::setProgress(int value)
{
    emit progressed(value);
}
