/*
 * Implements a loop node that keeps two sub-graphs, a body and a condition, between a header and a
 * footer proxy. The body is block 0 and the condition block 1, the reverse of the while node's
 * numbering. setInputs() freezes the input twins, selectBranch() turns the boolean that reached
 * cond into 0 (go round again) or 1 (leave), and setOutputs() carries the output twins over.
 */
#include "moxComposerNodeControlDoWhile.h"
#include "moxComposerNodeControlDoWhile_p.h"

moxComposerNodeControlDoWhile::moxComposerNodeControlDoWhile() : d(new moxComposerNodeControlDoWhilePrivate)
{
    d->header.removeEmitter(0);
    d->header.removeReceiver(0);
    d->header.setAsHeader(true);
    d->footer.removeEmitter(0);
    d->footer.removeReceiver(0);
    d->footer.setAsFooter(true);

    d->condBlock.setTitleHint(QStringLiteral("Conditional"));
    // The block's output port is the same receiver that selectBranch() reads, so this line is what
    // ties the condition sub-graph to the loop's decision.
    d->condBlock.appendEmitter(&d->cond);
    d->condBlock.setOutputLabelHint(QStringLiteral("cond"), 0);
    d->bodyBlock.setTitleHint(QStringLiteral("Body"));
}

moxComposerNodeControlDoWhile::~moxComposerNodeControlDoWhile()
{
    delete d;
}

QString moxComposerNodeControlDoWhile::type()
{
    return QStringLiteral("do while");
}

QString moxComposerNodeControlDoWhile::titleHint()
{
    return QStringLiteral("Do While");
}

int moxComposerNodeControlDoWhile::blockCount()
{
    return 2;
}

moxComposerNodeLeaf *moxComposerNodeControlDoWhile::header()
{
    return &d->header;
}

moxComposerNodeLeaf *moxComposerNodeControlDoWhile::footer()
{
    return &d->footer;
}

moxComposerNodeComposite *moxComposerNodeControlDoWhile::block(int i)
{
    if (i == 0)
        return &d->bodyBlock;
    if (i == 1)
        return &d->condBlock;
    return nullptr;
}

void moxComposerNodeControlDoWhile::begin() {}

void moxComposerNodeControlDoWhile::end() {}

void moxComposerNodeControlDoWhile::setInputs()
{
    freezeInputTwins();
}

// An empty condition, or one that gives no boolean, leaves the loop.
int moxComposerNodeControlDoWhile::selectBranch()
{
    if (d->cond.isEmpty())
        return 1;
    bool *value = d->cond.data();
    // The pointer is tested before it is read, so a null counts as false.
    return value && *value ? 0 : 1;
}

void moxComposerNodeControlDoWhile::setOutputs()
{
    carryOutputTwins();
}

void moxComposerNodeControlDoWhile::setVariables() {}
