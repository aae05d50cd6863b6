/*
 * Holds a converter's state, including its input in a smart pointer, so the data stays retained
 * while the converter has it.
 */
#ifndef MOXABSTRACTDATACONVERTER_P_H
#define MOXABSTRACTDATACONVERTER_P_H

#include "moxAbstractData.h"
#include "moxAbstractObject_p.h"
#include "moxSmartPointer.h"

class moxAbstractDataConverterPrivate : public moxAbstractObjectPrivate
{
public:
    moxAbstractDataConverterPrivate() = default;
    // A copy starts disabled and retains the same data once more.
    moxAbstractDataConverterPrivate(const moxAbstractDataConverterPrivate &other)
        : moxAbstractObjectPrivate(other), enabled(false), data(other.data)
    {
    }
    ~moxAbstractDataConverterPrivate() override;

    bool enabled = false;
    // Null until setData() is called, so a conversion has to allow for it.
    moxSmartPointer<moxAbstractData> data;
};

#endif
