/*
 * Ties a leaf to one data object made by the data factory. The inherited replace() decides whether
 * a name calls for a new object, and createData() supplies the step that deletes the old one and
 * creates the next. data() lends the object out while the leaf keeps ownership.
 */
#include "moxComposerNodeLeafData.h"
#include "moxComposerNodeLeafImplementation_p.h"

#include <moxCore/moxAbstractData>
#include <moxCore/moxAbstractDataFactory>

class moxComposerNodeLeafDataPrivate : public moxComposerNodeLeafImplementation<moxAbstractData>
{
};

moxComposerNodeLeafData::moxComposerNodeLeafData() : d(new moxComposerNodeLeafDataPrivate) {}

moxComposerNodeLeafData::~moxComposerNodeLeafData()
{
    // The private class does not free the object itself, so this must come before d is deleted.
    delete d->object;
    delete d;
}

bool moxComposerNodeLeafData::implementationHasChanged() const
{
    return d->changed;
}

QString moxComposerNodeLeafData::currentImplementation() const
{
    return d->currentImplementation();
}

QStringList moxComposerNodeLeafData::implementations() const
{
    return moxAbstractDataFactory::instance()->implementations(abstractDataType());
}

moxAbstractData *moxComposerNodeLeafData::createData(const QString &implementation)
{
    return d->replace(implementation, [&] {
        // Reached only when a different implementation is asked for; pointers taken from data()
        // earlier are invalid from here on.
        delete d->object;
        return moxAbstractDataFactory::instance()->create(implementation);
    });
}

moxAbstractData *moxComposerNodeLeafData::data() const
{
    return d->object;
}
