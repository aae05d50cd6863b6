/*
 * Supplies the shared state and default behaviour of deserializers: a target data pointer, an
 * enabled flag and progress reporting. A subclass overrides deserialize() and can reach the target
 * through data().
 */
#include "moxAbstractDataDeserializer.h"
#include "moxAbstractDataDeserializer_p.h"

moxAbstractDataDeserializerPrivate::~moxAbstractDataDeserializerPrivate() {}

moxAbstractDataDeserializer::moxAbstractDataDeserializer()
    : moxAbstractObject(*new moxAbstractDataDeserializerPrivate, nullptr)
{
}

moxAbstractDataDeserializer::moxAbstractDataDeserializer(const moxAbstractDataDeserializer &other)
    : moxAbstractObject(*new moxAbstractDataDeserializerPrivate(*other.d_func()), other)
{
}

moxAbstractDataDeserializer::moxAbstractDataDeserializer(moxAbstractDataDeserializerPrivate &d, QObject *parent)
    : moxAbstractObject(d, parent)
{
}

moxAbstractDataDeserializer::moxAbstractDataDeserializer(moxAbstractDataDeserializerPrivate &d,
                                                         const moxAbstractDataDeserializer &other)
    : moxAbstractObject(d, other)
{
}

moxAbstractDataDeserializer::~moxAbstractDataDeserializer() {}

void moxAbstractDataDeserializer::setData(moxAbstractData *data)
{
    // Only the pointer is stored, so the caller must keep the data object alive for as long as the
    // deserializer may use it.
    d_func()->data = data;
}

bool moxAbstractDataDeserializer::enabled() const
{
    return d_func()->enabled;
}

void moxAbstractDataDeserializer::enable()
{
    d_func()->enabled = true;
}

void moxAbstractDataDeserializer::disable()
{
    d_func()->enabled = false;
}

moxAbstractData *moxAbstractDataDeserializer::data() const
{
    return d_func()->data;
}

moxAbstractData *moxAbstractDataDeserializer::deserialize(const QByteArray &)
{
    // The base version ignores the bytes and reports no result.
    return nullptr;
}

void moxAbstractDataDeserializer::setProgress(int value)
{
    emit progressed(value);
}
