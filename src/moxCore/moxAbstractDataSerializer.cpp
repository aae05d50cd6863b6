/*
 * Supplies the defaults that a concrete serializer overrides: both serialize() versions produce
 * nothing, and the rest only keeps a flag and a byte-array pointer or relays progress. The result
 * of serialize() is returned to the caller and is not stored behind data().
 */
#include "moxAbstractDataSerializer.h"
#include "moxAbstractDataSerializer_p.h"

moxAbstractDataSerializerPrivate::~moxAbstractDataSerializerPrivate() {}

moxAbstractDataSerializer::moxAbstractDataSerializer()
    : moxAbstractObject(*new moxAbstractDataSerializerPrivate, nullptr)
{
}

// Only the pointer is copied, so source and copy refer to the same byte array.
moxAbstractDataSerializer::moxAbstractDataSerializer(const moxAbstractDataSerializer &other)
    : moxAbstractObject(*new moxAbstractDataSerializerPrivate(*other.d_func()), other)
{
}

moxAbstractDataSerializer::moxAbstractDataSerializer(moxAbstractDataSerializerPrivate &d, QObject *parent)
    : moxAbstractObject(d, parent)
{
}

moxAbstractDataSerializer::moxAbstractDataSerializer(moxAbstractDataSerializerPrivate &d,
                                                     const moxAbstractDataSerializer &other)
    : moxAbstractObject(d, other)
{
}

moxAbstractDataSerializer::~moxAbstractDataSerializer() {}

bool moxAbstractDataSerializer::enabled() const
{
    return d_func()->enabled;
}

void moxAbstractDataSerializer::enable()
{
    d_func()->enabled = true;
}

void moxAbstractDataSerializer::disable()
{
    d_func()->enabled = false;
}

// Null until setData() is called. Nothing here keeps the array alive, so it must outlive its use
// through this pointer.
QByteArray *moxAbstractDataSerializer::data() const
{
    return d_func()->data;
}

QByteArray *moxAbstractDataSerializer::serialize()
{
    return nullptr;
}

// Neither overload calls the other, so a subclass has to override each one it wants to support.
QByteArray *moxAbstractDataSerializer::serialize(moxAbstractData *)
{
    return nullptr;
}

void moxAbstractDataSerializer::setProgress(int value)
{
    emit progressed(value);
}

void moxAbstractDataSerializer::setData(QByteArray *array)
{
    d_func()->data = array;
}
