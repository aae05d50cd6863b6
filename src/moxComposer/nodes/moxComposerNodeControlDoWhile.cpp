/*
 * Puts the shared conditional-loop parts in body-first order and connects the hooks to the twin
 * lists. setInputs() fixes the starting values, selectBranch() reads the condition, and
 * setOutputs() copies the results of a pass into the inputs of the next.
 */
#include "moxComposerNodeControlDoWhile.h"
#include "moxComposerNodeControlDoWhile_p.h"

moxComposerNodeControlDoWhile::moxComposerNodeControlDoWhile() : d(new moxComposerNodeControlDoWhilePrivate)
{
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
    // This order is what sets the node apart from a While loop, which shares the same private
    // parts.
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

int moxComposerNodeControlDoWhile::selectBranch()
{
    // 0 for a true condition, 1 otherwise.
    return d->selectBranch();
}

void moxComposerNodeControlDoWhile::setOutputs()
{
    carryOutputTwins();
}

void moxComposerNodeControlDoWhile::setVariables() {}
