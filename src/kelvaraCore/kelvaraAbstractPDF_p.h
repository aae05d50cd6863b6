#ifndef KELVARAABSTRACTPDF_P_H
#define KELVARAABSTRACTPDF_P_H

#include <kelvaraCore/kelvaraAbstractPDF.h>
#include <moxCore/moxAbstractProcess_p.h>

// No fields of its own: implementations keep their inputs and results in private parts
// derived from this one.
class kelvaraAbstractPDFPrivate : public moxAbstractProcessPrivate
{
public:
    kelvaraAbstractPDFPrivate() = default;
    kelvaraAbstractPDFPrivate(const kelvaraAbstractPDFPrivate &other) = default;
    ~kelvaraAbstractPDFPrivate() override;
};

inline kelvaraAbstractPDF::kelvaraAbstractPDF(kelvaraAbstractPDFPrivate &d, QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

inline kelvaraAbstractPDF::kelvaraAbstractPDF(kelvaraAbstractPDFPrivate &d, const kelvaraAbstractPDF &other)
    : moxAbstractProcess(d, other)
{
}

#endif // KELVARAABSTRACTPDF_P_H
