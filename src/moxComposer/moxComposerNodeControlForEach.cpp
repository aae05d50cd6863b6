/*
 * Implements a loop node that runs one body block over the items of a container. setInputs()
 * fetches the container and resets the counter, selectBranch() compares counter with size,
 * setVariables() loads the current item, and setOutputs() carries the output twins and steps the
 * counter. These methods share counter, sizeValue and container, so setInputs() has to come before
 * the others.
 */
#include "moxComposerNodeControlForEach.h"
#include "moxComposerNodeControlForEach_p.h"

moxComposerNodeControlForEach::moxComposerNodeControlForEach() : d(new moxComposerNodeControlForEachPrivate)
{
    // Port 0 is taken off first, so that the container receiver appended below matches label 0.
    d->header.removeEmitter(0);
    d->header.removeReceiver(0);
    d->header.appendReceiver(&d->headerContainer);
    d->header.setInputLabelHint(QStringLiteral("container"), 0);
    d->header.setAsHeader(true);
    d->footer.removeEmitter(0);
    d->footer.removeReceiver(0);
    d->footer.setAsFooter(true);

    d->bodyBlock.setTitleHint(QStringLiteral("Body"));
    d->bodyBlock.setInputLabelHint(QStringLiteral("container"), 0);
    d->bodyBlock.setInputLabelHint(QStringLiteral("size"), 1);
    d->bodyBlock.setInputLabelHint(QStringLiteral("index"), 2);
    d->bodyBlock.setInputLabelHint(QStringLiteral("item"), 3);
    d->bodyBlock.appendReceiver(&d->blockContainer);
    d->bodyBlock.appendReceiver(&d->size);
    d->bodyBlock.appendReceiver(&d->index);
    d->bodyBlock.appendReceiver(&d->item);

    // The link is recorded on both ends: the body's container port gets its input from the
    // header's.
    d->blockContainer.appendPrevious(&d->headerContainer);
    d->headerContainer.appendNext(&d->blockContainer);
    d->counter = 0;
    // The port is given the counter's address here and nowhere else; setOutputs() changes the
    // counter itself.
    d->index.setData(&d->counter);
    d->sizeValue = -1;
    d->size.setData(&d->sizeValue);
    d->container = nullptr;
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
    d->container = nullptr;
    if (d->headerContainer.isEmpty()) {
        d->counter = 0;
        d->sizeValue = 0;
        return;
    }
    d->container = d->headerContainer.constContainer();
    d->counter = 0;
    // A negative count is clamped to 0, which also makes the loop run zero times.
    d->sizeValue = d->container ? qMax<long long>(d->container->count(), 0) : 0;
    freezeInputTwins();
}

int moxComposerNodeControlForEach::selectBranch()
{
    // With 3 items, counters 0, 1 and 2 give 0 (run the body) and counter 3 gives 1 (leave).
    return d->counter >= d->sizeValue ? 1 : 0;
}

void moxComposerNodeControlForEach::setVariables()
{
    d->item.setData(d->container ? d->container->at(d->counter) : QVariant());
}

void moxComposerNodeControlForEach::setOutputs()
{
    carryOutputTwins();
    // Stepping comes last in a round; setVariables() called after it would load the next item.
    d->counter += 1;
}
