/*
 * Supplies the defaults that a concrete writer overrides: they refuse every file and write
 * nothing. Only the data object and the enabled flag are kept; file names passed to write() are
 * not recorded.
 */
#include "moxAbstractDataWriter.h"
#include "moxAbstractDataWriter_p.h"

moxAbstractDataWriterPrivate::~moxAbstractDataWriterPrivate() {}

moxAbstractDataWriter::moxAbstractDataWriter() : moxAbstractObject(*new moxAbstractDataWriterPrivate, nullptr) {}

moxAbstractDataWriter::moxAbstractDataWriter(const moxAbstractDataWriter &other)
    : moxAbstractObject(*new moxAbstractDataWriterPrivate(*other.d_func()), other)
{
}

moxAbstractDataWriter::moxAbstractDataWriter(moxAbstractDataWriterPrivate &d, QObject *parent)
    : moxAbstractObject(d, parent)
{
}

moxAbstractDataWriter::moxAbstractDataWriter(moxAbstractDataWriterPrivate &d, const moxAbstractDataWriter &other)
    : moxAbstractObject(d, other)
{
}

moxAbstractDataWriter::~moxAbstractDataWriter() {}

// Storing the pointer in the smart pointer is what makes the writer retain the data object.
void moxAbstractDataWriter::setData(moxAbstractData *data)
{
    d_func()->data = data;
}

// An empty list means that the writer names no extensions; a subclass overrides this to announce
// its own.
QStringList moxAbstractDataWriter::supportedFileExtensions() const
{
    return QStringList();
}

bool moxAbstractDataWriter::enabled() const
{
    return d_func()->enabled;
}

void moxAbstractDataWriter::enable()
{
    d_func()->enabled = true;
}

void moxAbstractDataWriter::disable()
{
    d_func()->enabled = false;
}

moxAbstractData *moxAbstractDataWriter::data() const
{
    return d_func()->data.data();
}

bool moxAbstractDataWriter::canWrite(const QString &)
{
    return false;
}

// Does not forward a single-element list: canWrite({"a"}) stays false even when a subclass accepts
// canWrite("a"), unless it overrides this version too.
bool moxAbstractDataWriter::canWrite(const QStringList &)
{
    return false;
}

bool moxAbstractDataWriter::write(const QString &)
{
    return false;
}

bool moxAbstractDataWriter::write(const QStringList &)
{
    return false;
}

// Passes the value on as it is, with no range check and without storing it.
void moxAbstractDataWriter::setProgress(int value)
{
    emit progressed(value);
}
