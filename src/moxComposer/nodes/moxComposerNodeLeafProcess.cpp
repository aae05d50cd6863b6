/*
 * Keeps one process object for a leaf and swaps it when another implementation name is chosen.
 * createProcess() passes a lambda to replace(), which calls it only if the name is neither empty,
 * the placeholder, nor the current one. The list of names on offer depends on
 * abstractProcessType(), which subclasses define.
 */
#include "moxComposerNodeLeafProcess.h"
#include "moxComposerNodeLeafImplementation_p.h"

#include <moxCore/moxAbstractProcess>
#include <moxCore/moxAbstractProcessFactory>

class moxComposerNodeLeafProcessPrivate : public moxComposerNodeLeafImplementation<moxAbstractProcess>
{
};

moxComposerNodeLeafProcess::moxComposerNodeLeafProcess() : d(new moxComposerNodeLeafProcessPrivate) {}

moxComposerNodeLeafProcess::~moxComposerNodeLeafProcess()
{
    // Deleting null is harmless, so a leaf that never had a process needs no test.
    delete d->object;
    delete d;
}

bool moxComposerNodeLeafProcess::implementationHasChanged() const
{
    return d->changed;
}

QString moxComposerNodeLeafProcess::currentImplementation() const
{
    return d->currentImplementation();
}

QStringList moxComposerNodeLeafProcess::implementations() const
{
    return moxAbstractProcessFactory::instance()->implementations(abstractProcessType());
}

moxAbstractProcess *moxComposerNodeLeafProcess::createProcess(const QString &implementation)
{
    return d->replace(implementation, [&] {
        // The old process is destroyed before the new one is built, so the two never exist side by
        // side and callers must fetch the pointer again.
        delete d->object;
        return moxAbstractProcessFactory::instance()->create(implementation);
    });
}

moxAbstractProcess *moxComposerNodeLeafProcess::process() const
{
    return d->object;
}
