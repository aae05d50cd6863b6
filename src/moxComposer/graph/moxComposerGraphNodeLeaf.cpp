/*
 * Wraps a leaf node: the constructor derives the kind from its dynamic type, and eval() calls its
 * run() and then sets Done.
 */
#include "moxComposerGraphNodeLeaf.h"
#include "moxComposerGraphNodeLeaf_p.h"
#include <moxComposer/moxComposerNodeLeafData>
#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerNodeLeafView>

moxComposerGraphNodeLeaf::moxComposerGraphNodeLeaf(moxComposerNode *node, const QString &title)
    : d(new moxComposerGraphNodeLeafPrivate)
{
    d->leaf = dynamic_cast<moxComposerNodeLeaf *>(node);
    // The first matching cast wins. A node that matches none of the three keeps the default kind
    // 1.
    if (dynamic_cast<moxComposerNodeLeafProcess *>(node))
        d->kind = 3;
    else if (dynamic_cast<moxComposerNodeLeafView *>(node))
        d->kind = 4;
    else if (dynamic_cast<moxComposerNodeLeafData *>(node))
        d->kind = 2;
    setTitle(title);
}

moxComposerGraphNodeLeaf::~moxComposerGraphNodeLeaf()
{
    delete d;
}

moxComposerNode *moxComposerGraphNodeLeaf::wrapee()
{
    return d->leaf;
}

int moxComposerGraphNodeLeaf::kind()
{
    return d->kind;
}

void moxComposerGraphNodeLeaf::eval()
{
    // A node that was not a leaf leaves this pointer null; eval() then returns without setting
    // Done.
    if (!d->leaf)
        return;
    d->leaf->run();
    setStatus(Done);
}
