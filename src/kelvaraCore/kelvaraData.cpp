/*
 * Carries a set of const model pointers from the code that fills it to the code that reads it,
 * without owning or inspecting the objects. Setters and getters work directly on the private part,
 * which construction allocates and passes to the base class. Copying duplicates addresses only, so
 * a copy and its source refer to the same models, which must outlive the use of both.
 */
#include "kelvaraData.h"
#include "kelvaraData_p.h"

kelvaraDataPrivate::~kelvaraDataPrivate() = default;

kelvaraData::kelvaraData(moxAbstractData *parent) : moxAbstractData(*new kelvaraDataPrivate, parent) {}

kelvaraData::kelvaraData(const kelvaraData &other)
    : moxAbstractData(*new kelvaraDataPrivate(*other.d_func()), other)
{
}

kelvaraData::~kelvaraData() = default;

void kelvaraData::copy(const moxAbstractObject &other)
{
    if (&other == this)
        return;
    // The base copies the object and data parts, or warns about slicing.
    moxAbstractData::copy(other);
    const kelvaraData *bundle = qobject_cast<const kelvaraData *>(&other);
    // The cast also accepts a subclass, so the identifiers must match too. On a mismatch the base
    // copy has already run, while the pointers below keep their old values.
    if (!bundle || other.identifier() != identifier())
        return;
    Q_D(kelvaraData);
    const kelvaraDataPrivate *o = bundle->d_func();
    d->spot = o->spot;
    d->emission = o->emission;
    d->wealth = o->wealth;
    d->control = o->control;
    d->utility = o->utility;
    d->tax = o->tax;
    d->powerArray = o->powerArray;
}

kelvaraData &kelvaraData::operator=(const kelvaraData &other)
{
    copy(other);
    return *this;
}

bool kelvaraData::isEqual(const moxAbstractObject &other) const
{
    return &other == this;
}

QString kelvaraData::identifier() const
{
    return "kelvaraData";
}

// None of the stored pointers has a value derived from it, so there is nothing to recompute.
void kelvaraData::update() {}

void kelvaraData::setSpot(const Spot *spot)
{
    // Stores the address alone: null clears the entry, and the object set before is not deleted.
    d_func()->spot = spot;
}
void kelvaraData::setEmission(const Emission *emission)
{
    d_func()->emission = emission;
}
void kelvaraData::setWealth(const Wealth *wealth)
{
    d_func()->wealth = wealth;
}
void kelvaraData::setControl(const Control *control)
{
    d_func()->control = control;
}
void kelvaraData::setUtility(const Utility *utility)
{
    d_func()->utility = utility;
}
void kelvaraData::setTax(const Tax *tax)
{
    d_func()->tax = tax;
}
void kelvaraData::setPowerArray(const PowerArray *powerArray)
{
    d_func()->powerArray = powerArray;
}

const Spot *kelvaraData::spot() const
{
    return d_func()->spot;
}
const Emission *kelvaraData::emission() const
{
    return d_func()->emission;
}
const Wealth *kelvaraData::wealth() const
{
    return d_func()->wealth;
}
const Control *kelvaraData::control() const
{
    return d_func()->control;
}
const Utility *kelvaraData::utility() const
{
    return d_func()->utility;
}
const Tax *kelvaraData::tax() const
{
    return d_func()->tax;
}
const PowerArray *kelvaraData::powerArray() const
{
    return d_func()->powerArray;
}

moxAbstractData *createKelvaraData()
{
    // Created without a parent, so the caller has to arrange its deletion.
    return new kelvaraData;
}
