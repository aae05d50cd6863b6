/*
 * Holds the bundle's state as plain pointers, for which the forward declarations suffice.
 */
#ifndef KELVARADATA_P_H
#define KELVARADATA_P_H

#include <moxCore/moxAbstractData_p.h>

class Spot;
class Emission;
class Wealth;
class Control;
class Utility;
class Tax;
class PowerArray;

class kelvaraDataPrivate : public moxAbstractDataPrivate
{
public:
    kelvaraDataPrivate() = default;
    // Copies the addresses, not the models; the copy constructor of kelvaraData builds on this.
    kelvaraDataPrivate(const kelvaraDataPrivate &other) = default;
    ~kelvaraDataPrivate() override;

    // Null until the matching setter or a copy supplies an address.
    const Spot *spot = nullptr;
    const Emission *emission = nullptr;
    const Wealth *wealth = nullptr;
    const Control *control = nullptr;
    const Utility *utility = nullptr;
    const Tax *tax = nullptr;
    const PowerArray *powerArray = nullptr;
};

#endif // KELVARADATA_P_H
