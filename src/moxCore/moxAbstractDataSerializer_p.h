/*
 * Holds a serializer's state: the enabled flag and the byte array set from outside.
 */
#ifndef MOXABSTRACTDATASERIALIZER_P_H
#define MOXABSTRACTDATASERIALIZER_P_H

#include "moxAbstractObject_p.h"

class QByteArray;

class moxAbstractDataSerializerPrivate : public moxAbstractObjectPrivate
{
public:
    moxAbstractDataSerializerPrivate() = default;
    // A copy starts disabled.
    moxAbstractDataSerializerPrivate(const moxAbstractDataSerializerPrivate &other)
        : moxAbstractObjectPrivate(other), enabled(false), data(other.data)
    {
    }
    ~moxAbstractDataSerializerPrivate() override;

    bool enabled = false;
    // Not deleted by the destructor; whoever passed the array in remains responsible for it.
    QByteArray *data = nullptr;
};

#endif
