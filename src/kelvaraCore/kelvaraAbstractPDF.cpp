/*
 * Holds the part common to the density estimators: construction with a private object, copying,
 * assignment and a default name.
 */
#include "kelvaraAbstractPDF.h"
#include "kelvaraAbstractPDF_p.h"

kelvaraAbstractPDFPrivate::~kelvaraAbstractPDFPrivate() = default;

kelvaraAbstractPDF::kelvaraAbstractPDF(moxAbstractProcess *parent)
    : moxAbstractProcess(*new kelvaraAbstractPDFPrivate, parent)
{
}

// Allocates exactly a kelvaraAbstractPDFPrivate, so a class with a derived private part must use
// the protected copy constructor.
kelvaraAbstractPDF::kelvaraAbstractPDF(const kelvaraAbstractPDF &other)
    : moxAbstractProcess(*new kelvaraAbstractPDFPrivate(*other.d_func()), other)
{
}

kelvaraAbstractPDF::~kelvaraAbstractPDF() = default;

// Assigns the process base only.
kelvaraAbstractPDF &kelvaraAbstractPDF::operator=(const kelvaraAbstractPDF &other)
{
    moxAbstractProcess::operator=(other);
    return *this;
}

QString kelvaraAbstractPDF::identifier() const
{
    return "kelvaraAbstractPDF";
}
