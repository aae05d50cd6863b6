/*
 * Implements a loop node that keeps two sub-graphs, a condition and a body, between a header and a
 * footer proxy. The condition is block 0 and the body block 1, the order in which a test-first
 * loop needs them. setInputs() freezes the input twins, selectBranch() maps the boolean in cond to
 * 0 (stay in the loop) or 1 (leave), and setOutputs() carries the output twins over.
 */
#include "moxComposerNodeControlWhile.h"
#include "moxComposerNodeControlWhile_p.h"

moxComposerNodeControlWhile::moxComposerNodeControlWhile() : d(new moxComposerNodeControlWhilePrivate)
{
    d->header.removeEmitter(0);
    d->header.removeReceiver(0);
    d->header.setAsHeader(true);
    d->footer.removeEmitter(0);
    d->footer.removeReceiver(0);
    d->footer.setAsFooter(true);

    d->condBlock.setTitleHint(QStringLiteral("Conditional"));
    // Appending cond as the block's emitter lets the value computed inside the condition sub-graph
    // reach selectBranch(), which reads this same object.
    d->condBlock.appendEmitter(&d->cond);
    d->condBlock.setOutputLabelHint(QStringLiteral("cond"), 0);
    d->bodyBlock.setTitleHint(QStringLiteral("Body"));
}

moxComposerNodeControlWhile::~moxComposerNodeControlWhile()
{
    delete d;
}

QString moxComposerNodeControlWhile::type()
{
    return QStringLiteral("while");
}

QString moxComposerNodeControlWhile::titleHint()
{
    return QStringLiteral("While");
}

int moxComposerNodeControlWhile::blockCount()
{
    return 2;
}

moxComposerNodeLeaf *moxComposerNodeControlWhile::header()
{
    return &d->header;
}

moxComposerNodeLeaf *moxComposerNodeControlWhile::footer()
{
    return &d->footer;
}

moxComposerNodeComposite *moxComposerNodeControlWhile::block(int i)
{
    if (i == 0)
        return &d->condBlock;
    if (i == 1)
        return &d->bodyBlock;
    return nullptr;
}

void moxComposerNodeControlWhile::begin() {}

void moxComposerNodeControlWhile::end() {}

void moxComposerNodeControlWhile::setInputs()
{
    freezeInputTwins();
}

// An empty condition, or one that gives no boolean, leaves the loop.
int moxComposerNodeControlWhile::selectBranch()
{
    if (d->cond.isEmpty())
        return 1;
    bool *value = d->cond.data();
    // A null pointer is caught before the read and counts as false.
    return value && *value ? 0 : 1;
}

void moxComposerNodeControlWhile::setOutputs()
{
    carryOutputTwins();
}

void moxComposerNodeControlWhile::setVariables() {}
