/*
 * Binds the While node to a conditional loop whose state and branch choice live in the inherited
 * private class. This class supplies the names, the block numbering and the hooks: setInputs()
 * freezes the input twins and setOutputs() carries the output twins.
 */
#include "moxComposerNodeControlWhile.h"
#include "moxComposerNodeControlWhile_p.h"

moxComposerNodeControlWhile::moxComposerNodeControlWhile() : d(new moxComposerNodeControlWhilePrivate) {}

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
    // Index 0 is the condition block and 1 the body, in line with blockCount(); other indexes give
    // null.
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

// A change to the rule for going on or stopping belongs in the base of the private class.
int moxComposerNodeControlWhile::selectBranch()
{
    return d->selectBranch();
}

void moxComposerNodeControlWhile::setOutputs()
{
    carryOutputTwins();
}

void moxComposerNodeControlWhile::setVariables() {}
