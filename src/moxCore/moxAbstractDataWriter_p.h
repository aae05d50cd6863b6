/*
 * Holds a writer's state: the enabled flag and the data object to be written.
 */
#ifndef MOXABSTRACTDATAWRITER_P_H
#define MOXABSTRACTDATAWRITER_P_H

#include "moxAbstractData.h"
#include "moxAbstractObject_p.h"
#include "moxSmartPointer.h"

class moxAbstractDataWriterPrivate : public moxAbstractObjectPrivate
{
public:
    moxAbstractDataWriterPrivate() = default;
    // A copy starts disabled and retains the same data once more.
    moxAbstractDataWriterPrivate(const moxAbstractDataWriterPrivate &other)
        : moxAbstractObjectPrivate(other), enabled(false), data(other.data)
    {
    }
    ~moxAbstractDataWriterPrivate() override;

    bool enabled = false;
    // Keeps the data object alive while the writer points to it; null until setData() is called.
    moxSmartPointer<moxAbstractData> data;
};

#endif
