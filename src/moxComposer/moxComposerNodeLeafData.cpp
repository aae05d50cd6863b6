/*
 * Lets a node choose, by name, the data object it works on. createData() gets the object from the
 * data factory, keeps it as long as the same name is asked for, and records whether the last call
 * replaced it. The node owns the object, so pointers from createData() or data() die at the next
 * change of implementation.
 */
#include "moxComposerNodeLeafData.h"

#include <moxCore/moxAbstractData>
#include <moxCore/moxAbstractDataFactory>

class moxComposerNodeLeafDataPrivate
{
public:
    moxAbstractData *object = nullptr;
    bool changed = false;
};

moxComposerNodeLeafData::moxComposerNodeLeafData() : d(new moxComposerNodeLeafDataPrivate) {}

moxComposerNodeLeafData::~moxComposerNodeLeafData()
{
    delete d->object;
    delete d;
}

bool moxComposerNodeLeafData::implementationHasChanged() const
{
    return d->changed;
}

QString moxComposerNodeLeafData::currentImplementation() const
{
    return d->object ? d->object->identifier() : QString();
}

QStringList moxComposerNodeLeafData::implementations() const
{
    return moxAbstractDataFactory::instance()->implementations(abstractDataType());
}

moxAbstractData *moxComposerNodeLeafData::createData(const QString &implementation)
{
    // Cleared on entry, so the flag describes the latest call alone: asking for the same
    // implementation twice gives true, then false.
    d->changed = false;
    if (implementation.isEmpty() || implementation == QLatin1String("Choose implementation"))
        return nullptr;
    if (d->object && d->object->identifier() == implementation)
        return d->object;
    delete d->object;
    d->object = moxAbstractDataFactory::instance()->create(implementation);
    d->changed = true;
    return d->object;
}

moxAbstractData *moxComposerNodeLeafData::data() const
{
    return d->object;
}
