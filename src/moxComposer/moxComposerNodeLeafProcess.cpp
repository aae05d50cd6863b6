/*
 * Lets a node choose, by name, the process it runs. createProcess() gets the object from the
 * process factory, reuses it while the requested name equals its identifier(), and notes whether
 * the last call replaced it. The node owns the process and deletes it on replacement or
 * destruction, so callers must not keep an old pointer across a change.
 */
#include "moxComposerNodeLeafProcess.h"

#include <moxCore/moxAbstractProcess>
#include <moxCore/moxAbstractProcessFactory>

class moxComposerNodeLeafProcessPrivate
{
public:
    moxAbstractProcess *object = nullptr;
    bool changed = false;
};

moxComposerNodeLeafProcess::moxComposerNodeLeafProcess() : d(new moxComposerNodeLeafProcessPrivate) {}

moxComposerNodeLeafProcess::~moxComposerNodeLeafProcess()
{
    delete d->object;
    delete d;
}

bool moxComposerNodeLeafProcess::implementationHasChanged() const
{
    return d->changed;
}

QString moxComposerNodeLeafProcess::currentImplementation() const
{
    return d->object ? d->object->identifier() : QString();
}

QStringList moxComposerNodeLeafProcess::implementations() const
{
    return moxAbstractProcessFactory::instance()->implementations(abstractProcessType());
}

moxAbstractProcess *moxComposerNodeLeafProcess::createProcess(const QString &implementation)
{
    d->changed = false;
    // An empty name or the chooser's placeholder text yields null but leaves the current process
    // in place, still reachable through process().
    if (implementation.isEmpty() || implementation == QLatin1String("Choose implementation"))
        return nullptr;
    if (d->object && d->object->identifier() == implementation)
        return d->object;
    delete d->object;
    d->object = moxAbstractProcessFactory::instance()->create(implementation);
    d->changed = true;
    return d->object;
}

moxAbstractProcess *moxComposerNodeLeafProcess::process() const
{
    return d->object;
}
