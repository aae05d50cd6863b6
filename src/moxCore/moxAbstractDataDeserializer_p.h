/*
 * Holds a deserializer's enabled flag and a plain pointer to its data object, without taking part
 * in that object's lifetime.
 */
#ifndef MOXABSTRACTDATADESERIALIZER_P_H
#define MOXABSTRACTDATADESERIALIZER_P_H

#include "moxAbstractObject_p.h"

class moxAbstractData;

class moxAbstractDataDeserializerPrivate : public moxAbstractObjectPrivate
{
public:
    moxAbstractDataDeserializerPrivate() = default;
    // A copy starts disabled.
    moxAbstractDataDeserializerPrivate(const moxAbstractDataDeserializerPrivate &other)
        : moxAbstractObjectPrivate(other), enabled(false), data(other.data)
    {
    }
    ~moxAbstractDataDeserializerPrivate() override;

    bool enabled = false;
    // Null until setData() is called; destroying the deserializer leaves the object alone.
    moxAbstractData *data = nullptr;
};

#endif
