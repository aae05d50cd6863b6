/*
 * Lets an implementation pass its own derived private object up to the process base through the
 * protected constructors, which are defined here because converting d to the base's type needs the
 * complete private class.
 */
#ifndef KELVARAABSTRACTSIMULATECONTROLPATH_P_H
#define KELVARAABSTRACTSIMULATECONTROLPATH_P_H

#include <kelvaraCore/kelvaraAbstractSimulateControlPath.h>
#include <moxCore/moxAbstractProcess_p.h>

// No fields of its own: implementations keep their inputs and results in private parts
// derived from this one.
class kelvaraAbstractSimulateControlPathPrivate : public moxAbstractProcessPrivate
{
public:
    // Must be spelled out, since declaring the copy constructor suppresses the implicit default
    // one.
    kelvaraAbstractSimulateControlPathPrivate() = default;
    kelvaraAbstractSimulateControlPathPrivate(const kelvaraAbstractSimulateControlPathPrivate &other) =
        default;
    ~kelvaraAbstractSimulateControlPathPrivate() override;
};

inline kelvaraAbstractSimulateControlPath::kelvaraAbstractSimulateControlPath(
    kelvaraAbstractSimulateControlPathPrivate &d, QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

// Forwards d as given, so the caller must have copied the fields already.
inline kelvaraAbstractSimulateControlPath::kelvaraAbstractSimulateControlPath(
    kelvaraAbstractSimulateControlPathPrivate &d, const kelvaraAbstractSimulateControlPath &other)
    : moxAbstractProcess(d, other)
{
}

#endif // KELVARAABSTRACTSIMULATECONTROLPATH_P_H
