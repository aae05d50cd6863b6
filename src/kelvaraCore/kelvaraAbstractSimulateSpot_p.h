/*
 * Gives spot simulators a private class to derive from and the inline constructors that carry the
 * derived object to the process base, so only code that implements a simulator needs this header.
 */
#ifndef KELVARAABSTRACTSIMULATESPOT_P_H
#define KELVARAABSTRACTSIMULATESPOT_P_H

#include <kelvaraCore/kelvaraAbstractSimulateSpot.h>
#include <moxCore/moxAbstractProcess_p.h>

// No fields of its own: implementations keep their inputs and results in private parts
// derived from this one.
class kelvaraAbstractSimulateSpotPrivate : public moxAbstractProcessPrivate
{
public:
    kelvaraAbstractSimulateSpotPrivate() = default;
    kelvaraAbstractSimulateSpotPrivate(const kelvaraAbstractSimulateSpotPrivate &other) = default;
    // Virtual through the base, so deleting by a base pointer also destroys the fields of a
    // derived private part.
    ~kelvaraAbstractSimulateSpotPrivate() override;
};

// Unlike the public default constructor, this one accepts a parent.
inline kelvaraAbstractSimulateSpot::kelvaraAbstractSimulateSpot(kelvaraAbstractSimulateSpotPrivate &d,
                                                                QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

inline kelvaraAbstractSimulateSpot::kelvaraAbstractSimulateSpot(kelvaraAbstractSimulateSpotPrivate &d,
                                                                const kelvaraAbstractSimulateSpot &other)
    : moxAbstractProcess(d, other)
{
}

#endif // KELVARAABSTRACTSIMULATESPOT_P_H
