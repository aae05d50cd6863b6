/*
 * Supplies the type string and empty begin and end hooks, so a plain group adds no work.
 */
#include "moxComposerNodeComposite.h"

moxComposerNodeComposite::moxComposerNodeComposite() {}

moxComposerNodeComposite::~moxComposerNodeComposite() {}

QString moxComposerNodeComposite::type()
{
    return QStringLiteral("composite");
}

void moxComposerNodeComposite::begin() {}

void moxComposerNodeComposite::end() {}
