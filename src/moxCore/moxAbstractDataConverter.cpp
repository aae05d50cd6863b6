/*
 * Supplies the shared state and default behaviour of converters: the retained input, an enabled
 * flag and progress reporting. A subclass names its target type and overrides convert(), reading
 * its input through data().
 */
#include "moxAbstractDataConverter.h"
#include "moxAbstractDataConverter_p.h"

moxAbstractDataConverterPrivate::~moxAbstractDataConverterPrivate() {}

moxAbstractDataConverter::moxAbstractDataConverter()
    : moxAbstractObject(*new moxAbstractDataConverterPrivate, nullptr)
{
}

moxAbstractDataConverter::moxAbstractDataConverter(const moxAbstractDataConverter &other)
    : moxAbstractObject(*new moxAbstractDataConverterPrivate(*other.d_func()), other)
{
}

moxAbstractDataConverter::moxAbstractDataConverter(moxAbstractDataConverterPrivate &d, QObject *parent)
    : moxAbstractObject(d, parent)
{
}

moxAbstractDataConverter::moxAbstractDataConverter(moxAbstractDataConverterPrivate &d,
                                                   const moxAbstractDataConverter &other)
    : moxAbstractObject(d, other)
{
}

moxAbstractDataConverter::~moxAbstractDataConverter() {}

void moxAbstractDataConverter::setData(moxAbstractData *data)
{
    d_func()->data = data;
}

bool moxAbstractDataConverter::enabled() const
{
    // The flag is only stored here; neither canConvert() nor convert() consults it.
    return d_func()->enabled;
}

void moxAbstractDataConverter::enable()
{
    d_func()->enabled = true;
}

void moxAbstractDataConverter::disable()
{
    d_func()->enabled = false;
}

moxAbstractData *moxAbstractDataConverter::data() const
{
    return d_func()->data.data();
}

bool moxAbstractDataConverter::canConvert(const QString &toType)
{
    // The match is exact and case-sensitive, so a converter producing "mesh" refuses "Mesh". The
    // explicit this is needed because the parameter hides the method.
    return this->toType() == toType;
}

moxAbstractData *moxAbstractDataConverter::convert()
{
    return nullptr;
}

void moxAbstractDataConverter::setProgress(int value)
{
    // The value is passed on unchanged, without a range check.
    emit progressed(value);
}
