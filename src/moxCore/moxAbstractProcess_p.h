#ifndef MOXABSTRACTPROCESS_P_H
#define MOXABSTRACTPROCESS_P_H

// Private part of moxAbstractProcess: no fields of its own; derived processes extend it.

#include "moxAbstractObject_p.h"

class moxAbstractProcessPrivate : public moxAbstractObjectPrivate
{
public:
    moxAbstractProcessPrivate() = default;
    explicit moxAbstractProcessPrivate(moxAbstractObject *owner) : moxAbstractObjectPrivate(owner) {}
    moxAbstractProcessPrivate(const moxAbstractProcessPrivate &other) = default;
    ~moxAbstractProcessPrivate() override;
};

#endif
