/*
 * Walks a container with the shared container-loop parts. setInputs() looks up the container and
 * restarts the count, selectBranch() tests it, setVariables() loads the current item, and
 * setOutputs() closes the pass.
 */
#include "moxComposerNodeControlForEach.h"
#include "moxComposerNodeControlForEach_p.h"

moxComposerNodeControlForEach::moxComposerNodeControlForEach() : d(new moxComposerNodeControlForEachPrivate)
{
}

moxComposerNodeControlForEach::~moxComposerNodeControlForEach()
{
    delete d;
}

QString moxComposerNodeControlForEach::type()
{
    return QStringLiteral("foreach");
}

QString moxComposerNodeControlForEach::titleHint()
{
    return QStringLiteral("For Each");
}

int moxComposerNodeControlForEach::blockCount()
{
    return 1;
}

moxComposerNodeLeaf *moxComposerNodeControlForEach::header()
{
    return &d->header;
}

moxComposerNodeLeaf *moxComposerNodeControlForEach::footer()
{
    return &d->footer;
}

moxComposerNodeComposite *moxComposerNodeControlForEach::block(int i)
{
    if (i == 0)
        return &d->bodyBlock;
    return nullptr;
}

void moxComposerNodeControlForEach::begin() {}

void moxComposerNodeControlForEach::end() {}

// Without a container (nothing connected, or the input carries none) the loop runs zero times.
void moxComposerNodeControlForEach::setInputs()
{
    // Kept for the whole run, so setVariables() reads from the same container that gave the size.
    d->container = d->headerContainer.isEmpty() ? nullptr : d->headerContainer.constContainer();
    d->restart(d->container);
    if (!d->headerContainer.isEmpty())
        freezeInputTwins();
}

int moxComposerNodeControlForEach::selectBranch()
{
    return d->selectBranch();
}

void moxComposerNodeControlForEach::setVariables()
{
    d->setItem(d->container);
}

void moxComposerNodeControlForEach::setOutputs()
{
    carryOutputTwins();
    // Advancing here, after the body, keeps index and item in step during a pass. With two items
    // the counter goes from 1 to 2 and the next selectBranch() gives 1.
    d->counter += 1;
}
